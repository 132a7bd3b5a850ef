#!/usr/bin/env bash
# A recording in a window when things go wrong (under an Xvfb of its own): the terminal hangs up
# (a clean quit, the end line written; under nohup nothing), the game is killed outright (the
# file plays back as far as the session got, past its last key), and the disk fills up (the game
# says so at once, on a sign over the window and in one line, plays on, and the file plays
# back to its last whole line).
# usage: recording_faults_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/window_helpers.sh" "$@"

# Starts a game in window $1, whose trace is $2: space until the game's timers run.
start_game() {
  for _ in $(seq 60); do
    xdotool key --window "$1" space
    sleep 0.5
    grep -q '"event":"tick1"' "$2" && return 0
  done
  fail "the game never started"
}
# The terminal hangs up: the same clean quit as SIGTERM, status 0 and an end line.
"$bin" --scale 1 --record hup.replay --trace hup.jsonl 2>hup-stderr.txt &
pid=$!
wid=$(window)
start_game "$wid" hup.jsonl
stop_game HUP
[ "$status" -eq 0 ] || fail "exit status $status after a hang-up: $(cat hup-stderr.txt)"
tail -n 1 hup.replay | grep -qE '^[0-9]+ end$' || fail "no end line after a hang-up"

# A signal ignored when the game started stays ignored: under nohup a hang-up, and likewise an
# interrupt or a termination that its starter chose to ignore, leave the game playing on.
for ignored in HUP "INT TERM"; do
  # shellcheck disable=SC2086 # the signals are words of their own
  ( trap '' $ignored; exec "$bin" --scale 1 --trace ignored.jsonl 2>ignored-stderr.txt ) &
  pid=$!
  wid=$(window)
  start_game "$wid" ignored.jsonl
  for signal in $ignored; do kill -"$signal" "$pid"; done
  lines=$(wc -l <ignored.jsonl)
  for _ in $(seq 300); do  # a second of play, about 60 lines, after the signals
    [ "$(wc -l <ignored.jsonl)" -gt $((lines + 60)) ] && break
    kill -0 "$pid" 2>/dev/null || fail "SIG$ignored, ignored at the start, ended the game"
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null || fail "SIG$ignored, ignored at the start, ended the game"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
done

# Standing still until the shots end the game, the box answered, then killed outright: no key
# came after the start, yet the file plays back through the game over, as far as the window got.
"$bin" --scale 1 --record killed.replay --trace killed.jsonl &
pid=$!
wid=$(window)
start_game "$wid" killed.jsonl
shot_until "$wid" box.png box_up || fail "no game-over box within a minute"
xdotool key --window "$wid" Return
for _ in $(seq 600); do
  grep -q msgbox killed.jsonl && break
  sleep 0.1
done
box=$(grep msgbox killed.jsonl | sed -E 's/^\{"frame":([0-9]+),.*/\1/')
[ -n "$box" ] || fail "the game-over box never closed"
for _ in $(seq 600); do  # the recorder notes how far the session got about once a second
  [ "$(grep ' played$' killed.replay | tail -n 1 | cut -d' ' -f1)" -gt "$box" ] 2>/dev/null && break
  sleep 0.1
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
grep -q ' end$' killed.replay && fail "a killed session wrote an end line"
"$bin" --headless --replay killed.replay --trace killed-again.jsonl || fail "the killed session does not play back"
cmp killed.jsonl killed-again.jsonl ||
  fail "the killed session plays back differently (the game over in frame $box; its last key in $(grep -E ' (down|up) ' killed.replay | tail -n 1 | cut -d' ' -f1))"

# The disk fills up (a file-size limit of 1 KiB on the game): keys pressed until the recording
# stops, then the game plays on under its sign. A slow clock (10 frames a second) keeps the
# enemies' shots from ending the game soon; Return closes the box if they do.
( ulimit -f 1; exec "$bin" --scale 1 --hz 10 --record full.replay 2>full-stderr.txt ) &
pid=$!
wid=$(window)
for _ in $(seq 120); do
  grep -q 'stopped at frame' full-stderr.txt && break
  xdotool key --window "$wid" --delay 20 z z z z Return
done
grep -q 'stopped at frame' full-stderr.txt || fail "the recording never filled up: $(cat full-stderr.txt)"
shot_until "$wid" full.png sign_up || fail "no sign that the recording stopped"
xdotool key --window "$wid" Return  # should a game-over box be up
shot_until "$wid" full-later.png unlike full.png || fail "the game stopped with the recording"
stop_game TERM
[ "$status" -eq 1 ] || fail "exit status $status after the recording failed"
[ "$(wc -l < full-stderr.txt)" -eq 1 ] || fail "more than one line: $(cat full-stderr.txt)"
grep -qE '^munyope: recording to full.replay stopped at frame [0-9]+: File too large; the file plays back up to there$' full-stderr.txt ||
  fail "the game said: $(cat full-stderr.txt)"
[ "$(tail -c 1 full.replay | od -An -c | tr -d ' ')" = '\n' ] || fail "the recording ends in a cut line"
"$bin" --headless --replay full.replay >/dev/null || fail "the cut recording does not play back"
echo "recording faults end-to-end: ok ($out)"
