#!/usr/bin/env bash
# Settings kept between starts, in the real program under a window manager: F11 and a window
# moved are written to the settings file when the game closes, and the next start opens as it
# was left; the file's scale opens the window at that scale; --scale wins for its start and is
# not written back; the file lives where XDG_CONFIG_HOME says; a place off every screen is not
# used; what is not a regular file is neither waited on, read without end, nor written over; a
# link is written through to its target, whose mode is kept.
# usage: settings_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
export XVFB_SCREEN=1280x1024x24
source "$here/window_helpers.sh" "$@"
start_window_manager
file=$XDG_CONFIG_HOME/munyope/settings.ini

start() {  # the game with ARGS, its window in $wid
  "$bin" "$@" 2>game-stderr.txt &
  pid=$!
  wid=$(window)
}
close() {  # the game stopped; it said nothing, or the N lines, matching PATTERN, of: close N PATTERN
  stop_game TERM
  [ "$status" -eq 0 ] || fail "exit status $status"
  if [ $# -eq 0 ]; then
    [ ! -s game-stderr.txt ] || fail "the game said: $(cat game-stderr.txt)"
  else
    [ "$(grep -c . game-stderr.txt)" -eq "$1" ] && [ "$(grep -c "$2" game-stderr.txt)" -eq "$1" ] ||
      fail "the game did not say $1 lines of '$2': $(cat game-stderr.txt)"
  fi
}

# No file yet: the largest scale that fits, and nothing written while nothing changes.
start
wait_geometry "$wid" 1176 858
close
[ ! -e "$file" ] || fail "a file was written though nothing changed: $(cat "$file")"

# The player's file: scale 2 and a place; --scale 1 wins for this start only.
mkdir -p "$(dirname "$file")"
printf '[window]\nscale = 2\nplace = 100 120\n[keys]\nfire = Z Space\n' >"$file"
start --scale 1
wait_geometry "$wid" 392 286
xdotool key --window "$wid" F11
wait_geometry "$wid" 1280 1024
close
grep -qx 'fullscreen = yes' "$file" || fail "F11 was not kept: $(cat "$file")"
grep -qx 'scale = 2' "$file" || fail "--scale was written back: $(cat "$file")"
grep -qx 'fire = Z Space' "$file" || fail "the keys were lost: $(cat "$file")"

# The next start is fullscreen; F11 back to the window, at the file's scale and place, moved.
start
wait_geometry "$wid" 1280 1024
xdotool key --window "$wid" F11
wait_geometry "$wid" 784 572
read -r x y _ _ < <(geometry "$wid")
# The window manager puts its frame there: the window itself is inside it, under the title bar.
[ $((x - 100)) -ge 0 ] && [ $((x - 100)) -le 10 ] && [ $((y - 120)) -ge 0 ] && [ $((y - 120)) -le 40 ] ||
  fail "the window opened at $x $y, not at the kept 100 120"
kept="$x $y"
xdotool windowmove "$wid" 300 200
for _ in $(seq 100); do
  read -r x y _ _ < <(geometry "$wid")
  [ "$x $y" != "$kept" ] && break
  sleep 0.1
done
moved="$x $y"
close
grep -qx 'fullscreen = no' "$file" || fail "F11 back was not kept: $(cat "$file")"
start
wait_geometry "$wid" 784 572
read -r x y _ _ < <(geometry "$wid")
[ "$x $y" = "$moved" ] || fail "the moved window opened at $x $y, not at $moved: $(cat "$file")"
close

# A place on a screen no longer there: centred on this one instead.
printf '[window]\nscale = 2\nplace = 9000 -9000\n' >"$file"
start
wait_geometry "$wid" 784 572
read -r x y _ _ < <(geometry "$wid")
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + 784)) -le 1280 ] && [ $((y + 572)) -le 1024 ] ||
  fail "a place off every screen opened the window at $x $y"
close

# Not a file: a named pipe nothing writes to (waited on, the window would never come: window()
# fails after its wait), a link to a device that never ends, and one given by --settings. Each
# said in a line; the game plays with the defaults and leaves them as they were.
rm "$file"
mkfifo "$file"
start
wait_geometry "$wid" 1176 858
close 1 "$file: is a named pipe, not a file: the game starts with the default settings"
[ -p "$file" ] || fail "the named pipe is gone"
rm "$file"
ln -s /dev/zero "$file"
start
xdotool key --window "$wid" F11
wait_geometry "$wid" 1280 1024
close 2 "$file"
grep -q "could not be read, so it is left as it is" game-stderr.txt || fail "$(cat game-stderr.txt)"
[ "$(readlink "$file")" = /dev/zero ] || fail "the link to /dev/zero was replaced"
start --settings /dev/urandom
close 1 "/dev/urandom: is a device, not a file"
[ -c /dev/urandom ] || fail "/dev/urandom is no device now"

# A named pipe put there while the game runs is not written over when it closes.
rm "$file"
start
mkfifo "$file"
xdotool key --window "$wid" F11
wait_geometry "$wid" 1280 1024
close 1 "the settings cannot be kept in $file (it is a named pipe, not a file)"
[ -p "$file" ] || fail "the named pipe was written over"

# A link into the player's dotfiles: written through to its target, whose mode stays 600.
rm "$file"
mkdir -p dotfiles
printf '[window]\nscale = 2\n' >dotfiles/munyope.ini
chmod 600 dotfiles/munyope.ini
ln -s "$PWD/dotfiles/munyope.ini" "$file"
start
wait_geometry "$wid" 784 572
xdotool key --window "$wid" F11
wait_geometry "$wid" 1280 1024
close
[ -L "$file" ] || fail "the link was replaced by a file"
grep -qx 'fullscreen = yes' dotfiles/munyope.ini || fail "F11 was not kept: $(cat dotfiles/munyope.ini)"
[ "$(stat -c %a dotfiles/munyope.ini)" = 600 ] || fail "mode $(stat -c %a dotfiles/munyope.ini), not 600"
echo "settings: ok"
