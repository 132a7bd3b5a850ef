# Sourced by the window tests with BINARY OUTDIR: resolves the binary, starts afresh in OUTDIR,
# gives the test `fail` (which stops the game in $pid and shows what it said on
# game-stderr.txt) and an Xvfb of its own (xvfb.sh). Sets bin, out and pid.
window_helpers_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
bin=$(realpath "$1")
out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
# The game's settings file is the test's own: nothing of the machine's, nothing kept for the next.
export XDG_CONFIG_HOME=$PWD/config
pid=""
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -s game-stderr.txt ] && echo "the game said: $(cat game-stderr.txt)" >&2
  exit 1
}
source "$window_helpers_dir/xvfb.sh"

stop_game() {  # sends signal $1 to the game in $pid and waits for it to end: its status in $status
  kill "-$1" "$pid"
  status=0
  wait "$pid" || status=$?
  pid=""
}

start_window_manager() {  # openbox: a title bar, and fullscreen; it ends with the X server
  openbox --sm-disable >openbox.log 2>&1 &
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat openbox.log)"
}
geometry() {  # x y w h of the window on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
wait_geometry() {  # waits up to 10 s for the window's size to be W H
  for _ in $(seq 300); do
    read -r _ _ w h < <(geometry "$1")
    [ "$w $h" = "$2 $3" ] && return 0
    sleep 0.1
  done
  fail "the window is ${w}x$h, not $2x$3"
}
