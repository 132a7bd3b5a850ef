#!/usr/bin/env bash
# Starts the real program in a window (under an Xvfb of its own), finds it by its caption, checks
# the client size at scale 1, checks that it shows the title card exactly as a headless run draws
# it, covers and uncovers it, presses F11 with no window manager to go fullscreen, presses a key
# and closes it; then loses the X server under a
# running game, which the game reports in one line of its own.
# usage: window_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/window_helpers.sh" "$@"

# The title card as the headless run draws it.
printf 'munyope-replay 1\nseed 1\n1 end\n' > title.replay
rm -rf title && mkdir title
"$bin" --headless --replay title.replay --frames title || fail "headless title card failed"
convert title/frame-000000.png -alpha off title-headless.png

"$bin" --scale 1 2>game-stderr.txt &
pid=$!
wid=$(window)

[ "$(xdotool getwindowname "$wid")" = "むにょぺ  EPISODE 1　ver1.00" ] || fail "caption is '$(xdotool getwindowname "$wid")'"
size=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[ "$size" = "392x286" ] || fail "client area is $size, not 392x286"
shot_until "$wid" title.png same_as title-headless.png ||
  fail "the window never showed the title card (it differs from the headless one in $(differing title.png title-headless.png) pixels)"

# Covered by another window and uncovered again, the still title card is drawn again whole.
convert -size 600x500 xc:red cover.png
display -geometry +340+262 cover.png &
cover=$!
shot_until "$wid" covered.png unlike title.png ||
  fail "the second window covered only $(differing title.png covered.png) pixels"
kill -TERM "$cover"
wait "$cover" 2>/dev/null || true
shot_until "$wid" uncovered.png same_as title.png ||
  fail "uncovered, the window differs from before in $(differing title.png uncovered.png) pixels"
# No window manager runs here, and nothing else can show the window fullscreen: F11 says so
# once, and the window goes on showing the whole frame.
xdotool key --window "$wid" F11
for _ in $(seq 300); do
  grep -q fullscreen game-stderr.txt && break
  sleep 0.1
done
[ "$(cat game-stderr.txt)" = "munyope: no window manager here shows the window fullscreen; it stays a window" ] ||
  fail "F11 without a window manager: '$(cat game-stderr.txt)'"
shot_until "$wid" no-fullscreen.png same_as title.png ||
  fail "after F11 the window differs from the title card in $(differing title.png no-fullscreen.png) pixels"
xdotool key --window "$wid" z
shot_until "$wid" after-key.png unlike title.png ||
  fail "the key changed only $(differing title.png after-key.png) pixels"

kill -TERM "$pid"  # SDL turns it into the same quit as the close box
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing"

# The X server goes away under a running game: one line in the game's words, status 1.
"$bin" --scale 1 2>lost-stderr.txt &
pid=$!
window >/dev/null
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=""
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 1 ] || fail "exit status $status when the display was lost"
[ "$(cat lost-stderr.txt)" = "munyope: lost the display $DISPLAY: its X server closed the connection" ] ||
  fail "when the display was lost the game said: $(cat lost-stderr.txt)"
echo "window end-to-end: ok ($out)"
