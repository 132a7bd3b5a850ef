# Sourced by the window tests: starts an Xvfb of the test's own (it picks a free display number
# itself, so parallel runs never race for one), exports DISPLAY and stops it on exit. -noreset:
# otherwise the server resets whenever its last client leaves (a short-lived xdotool, say), and
# a game connecting just then finds no display. -r: no auto-repeat, whose release and press pairs,
# read apart on a loaded machine, would let a held key go for a moment. Nothing here waits a
# fixed time: every step
# polls for what it waits for, so the tests hold on a loaded machine.
# XVFB_SCREEN sets the screen (WxHxDEPTH, 1280x1024x24 unless given).
# Needs a function `fail` and the current folder to be the test's output folder; `pid`, when
# set, is the game's process.
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null' EXIT
exec 3> display.txt
Xvfb -displayfd 3 -noreset -r -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 2>xvfb.log &
xvfb=$!
exec 3>&-
for _ in $(seq 300); do
  [ -s display.txt ] && break
  sleep 0.1
done
[ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$(head -n 1 display.txt)"

# Waits for the game's window to show a picture, gives it the keyboard and prints its id. A
# window that has drawn something is the one that stays: with the vsync renderer SDL opens its
# window anew at the start, and the first one goes before anything is drawn in it (import,
# asked for a window that goes meanwhile, can wait for ever: it gets ten seconds).
window() {
  local wid
  for _ in $(seq 300); do
    for wid in $(xdotool search --onlyvisible --name 'EPISODE 1' 2>/dev/null || true); do
      if timeout 10 import -window "$wid" window-probe.png 2>/dev/null &&
        [ "$(convert window-probe.png -format %k info:)" -gt 1 ]; then
        xdotool windowfocus --sync "$wid" 2>/dev/null || true
        echo "$wid"
        return 0
      fi
    done
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      fail "the game ended before its window showed"
    fi
    sleep 0.1
  done
  fail "no window with the game's caption"
}

differing() {  # how many pixels differ between two pictures of the same size
  local n
  n=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  echo "${n%% *}"
}

# shot_until WID FILE CHECK...: screenshots of the window into FILE until `CHECK... FILE`
# succeeds (up to about a minute); false if it never does, or once the game in $pid has ended.
shot_until() {
  local wid=$1 file=$2
  shift 2
  for _ in $(seq 300); do
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then return 1; fi
    if timeout 10 import -window "$wid" "$file" 2>/dev/null && "$@" "$file"; then return 0; fi
    sleep 0.2
  done
  return 1
}
same_as() { [ "$(differing "$1" "$2")" = 0 ]; }                # same_as PICTURE FILE
unlike() { [ "$(differing "$1" "$2")" -gt 1000 ] 2>/dev/null; } # unlike PICTURE FILE
# box_up FILE: the game-over box is up in the screenshot (the right end of its dark blue title
# bar shows across the middle of the window).
box_up() { [ "$(convert "$1" -format '%[hex:p{262,100}]' info:)" = 0A246A ]; }
# sign_up FILE: the run time's sign (a recording stopped) is up: its grey face across the foot.
sign_up() {
  [ "$(convert "$1" -crop 392x30+0+256 +repage -fill black +opaque '#D4D0C8' -fill white \
    -opaque '#D4D0C8' -format '%[fx:int(mean*w*h)]' info:)" -gt 500 ]
}
