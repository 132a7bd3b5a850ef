#!/usr/bin/env bash
# Records a session played in a window (under Xvfb, keys sent with xdotool, a game over and its
# box included), then plays the recording back headless and in a window: all three trace the
# same. Starts its own Xvfb.
# usage: record_replay_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/window_helpers.sh" "$@"

# Waits up to a minute for PATTERN in the window's trace (written out every frame in a window).
wait_for() {
  for _ in $(seq 600); do
    grep -q "$1" window.jsonl 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the window's trace never showed $1"
}

# Play: start, fly about and fire, then stand still until the shots end the game; close the
# box with Return, start again, fire, and close the window.
"$bin" --scale 1 --record rec.replay --trace window.jsonl 2>game-stderr.txt &
pid=$!
wid=$(window)
for _ in $(seq 60); do  # a key sent before the window takes the keyboard may be lost
  xdotool key --window "$wid" space
  sleep 0.5
  grep -q '"event":"tick2"' window.jsonl && break
done
wait_for '"event":"tick1"'
xdotool keydown --window "$wid" Right
sleep 0.3
xdotool keyup --window "$wid" Right
xdotool key --window "$wid" z
xdotool keydown --window "$wid" Down
sleep 0.2
xdotool keyup --window "$wid" Down
xdotool key --window "$wid" z
# Standing still, the enemies' shots end the game: the box opens and the clock stands still.
shot_until "$wid" box.png box_up || fail "no game-over box within a minute"
xdotool key --window "$wid" Return
wait_for msgbox
xdotool key --window "$wid" Up
wait_for '"event":"keydown","code":38'
sleep 0.3
xdotool key --window "$wid" z
sleep 0.3
stop_game TERM
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"

tail -n 1 rec.replay | grep -qE '^[0-9]+ end$' || fail "the recording has no end line"
[ "$(grep -c '^seed ' rec.replay)" -ge 2 ] || fail "no game over in the recording (one seed only)"
grep -q '"msgbox":\[\["SCORE' window.jsonl || fail "no game-over box in the window's trace"
grep -q '"event":"keydown","code":38' window.jsonl || fail "the Up key never reached the game"

"$bin" --headless --replay rec.replay --trace headless.jsonl || fail "headless replay failed"
cmp window.jsonl headless.jsonl || fail "the headless replay traces differently from the window"

# Watching it in a window: the same, at the highest speed; it ends by itself.
timeout 60 "$bin" --scale 1 --hz 1000 --replay rec.replay --trace watched.jsonl ||
  fail "watching the replay in a window failed"
cmp window.jsonl watched.jsonl || fail "watching the replay traces differently"

# Waiting on the title card, where the window sleeps until a key comes, the clock still counts
# every frame: the recording notes a second of frames and more with no key, and a key pressed
# then lands after them.
"$bin" --scale 1 --record waited.replay &
pid=$!
wid=$(window)
noted=0
for _ in $(seq 300); do
  noted=$(awk '$2 == "played" { f = $1 } END { print f + 0 }' waited.replay)
  [ "$noted" -ge 60 ] && break
  sleep 0.1
done
[ "$noted" -ge 60 ] || fail "the clock stood still on the title card (the recording got to frame $noted)"
xdotool key --window "$wid" space
for _ in $(seq 300); do  # the key is written as soon as the game takes it
  grep -q ' down ' waited.replay && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || fail "the waiting session exited with $?"
pid=""
first=$(awk '$2 == "down" { print $1; exit }' waited.replay)
[ "${first:-0}" -ge "$noted" ] || fail "a key pressed after frame $noted went to frame '${first:-none}'"
echo "record and replay end-to-end: ok ($out)"
