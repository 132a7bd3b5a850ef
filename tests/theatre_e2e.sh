#!/usr/bin/env bash
# Watching a replay in the real window, under an Xvfb of its own: the viewer's keys seek both
# ways, and the frame shown paused after a seek is the headless run's, pixel for pixel, above
# the timeline; the trace followed meanwhile holds each frame once (the headless trace, byte for
# byte, once watched to the end); at the end, reached by a key, the viewer stands; T with
# --record takes the run over, and the new replay is the watched run up to the frame taken, or,
# on a full disk, the recording says it stopped.
# usage: theatre_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/window_helpers.sh" "$@"
replay=$here/data/bot-game.replay

"$bin" --headless --replay "$replay" --trace headless.jsonl --frames frames --frame-every 1 ||
  fail "the headless run of the bot's game failed"
until_traced() {  # until_traced FRAME: waits up to a minute for the watched trace to reach it
  for _ in $(seq 600); do
    grep -q "\"frame\":$1," watched.jsonl 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the watched trace never reached frame $1"
}

# Whether the window's screenshot FILE shows frame N above the timeline: shows N FILE.
shows() {
  local want
  want=want-$(printf %06d "$1").png
  [ -e "$want" ] || convert "frames/frame-${want#want-}" -alpha off -crop 392x240+0+0 +repage "$want"
  convert "$2" -crop 392x240+0+0 +repage "$2-top.png" && same_as "$want" "$2-top.png"
}
# Whether the timeline's panel, with the signs' grey face, is over the foot of the screenshot.
timeline_up() {
  [ "$(convert "$1" -crop 392x46+0+240 +repage -fill black +opaque '#D4D0C8' -fill white \
    -opaque '#D4D0C8' -format '%[fx:int(mean*w*h)]' info:)" -gt 2000 ]
}

# 5 is half the run: frame 2051 of 4102. Paused there, the window shows the headless frame above
# the timeline.
"$bin" --scale 1 --replay "$replay" --trace watched.jsonl 2>game-stderr.txt &
pid=$!
wid=$(window)
until_traced 300
xdotool key --window "$wid" p 5
shot_until "$wid" paused-half.png shows 2051 ||
  fail "paused at half the run the window differs from frame 2051 in" \
    "$(differing want-002051.png paused-half.png-top.png) pixels"
timeline_up paused-half.png || fail "no timeline over the foot of the paused frame"
# Back to the start, a step back and forth, then played out to the end at eight times the speed
# (the last event is in the headless trace's last line), and closed there.
xdotool key --window "$wid" Home period comma 3 Up Up Up p
until_traced "$(tail -n 1 headless.jsonl | sed -E 's/^\{"frame":([0-9]+),.*/\1/')"
stop_game TERM
[ "$status" -eq 0 ] || fail "watching to the end: status $status"
cmp -s watched.jsonl headless.jsonl ||
  fail "the trace followed while seeking is not the headless trace: $(cmp watched.jsonl headless.jsonl 2>&1)"

# Right within 5 s of the end (here --to 45: frame 2699 is the last), or End, while the run
# plays: the viewer stands at the end. The last frame stays, paused under the timeline, and the
# window answers keys until it is closed.
"$bin" --scale 1 --replay "$replay" --from 40 --to 45 2>game-stderr.txt &
pid=$!
wid=$(window)
xdotool key --window "$wid" Right
shot_until "$wid" at-end.png shows 2699 || fail "Right near the end did not stand at the last frame"
timeline_up at-end.png || fail "no timeline over the last frame"
xdotool key --window "$wid" Home 2>/dev/null || fail "the window closed at the end"
shot_until "$wid" back-home.png shows 0 || fail "at the end, Home did not go back to the start"
xdotool key --window "$wid" p End
shot_until "$wid" end-key.png shows 2699 || fail "End did not stand at the last frame"
timeline_up end-key.png || fail "no timeline over the last frame after End"
xdotool key --window "$wid" Left 2>/dev/null || fail "the window closed after End"
stop_game TERM
[ "$status" -eq 0 ] || fail "closed at the end: status $status"

# Taken over soon after 0:40: the replay taken is the watched run up to frame 2400 at least.
"$bin" --scale 1 --replay "$replay" --from 40 --record taken.replay 2>game-stderr.txt &
pid=$!
wid=$(window)
xdotool key --window "$wid" t
for _ in $(seq 300); do grep -qs ' played$' taken.replay && break; sleep 0.1; done
xdotool key --window "$wid" Up z
stop_game TERM
"$bin" --headless --replay taken.replay --to f2400 --trace taken-part.jsonl ||
  fail "the replay taken over does not play back"
"$bin" --headless --replay "$replay" --to f2400 --trace watched-part.jsonl
cmp -s taken-part.jsonl watched-part.jsonl ||
  fail "the replay taken over is not the watched run up to its frame"
end=$(tail -n 1 taken.replay | sed -n 's/^\([0-9]*\) end$/\1/p')
[ -n "$end" ] && [ "$end" -gt 2400 ] || fail "the replay taken over ends '$(tail -n 1 taken.replay)'"
grep -q ' down 90$' <(awk '$1 >= 2400' taken.replay) || fail "the player's Z is not in the replay"

# Taken over with the recording's disk all but full (a file-size limit of 1 KiB): the watched
# part does not fit. Said as any recording that stops: in one line and on the sign, the game
# played on, status 1; the file plays back up to its last whole line.
( ulimit -f 1; exec "$bin" --scale 1 --replay "$replay" --from 40 --record full.replay 2>game-stderr.txt ) &
pid=$!
wid=$(window)
xdotool key --window "$wid" t
for _ in $(seq 300); do grep -q 'stopped at frame' game-stderr.txt && break; sleep 0.1; done
grep -qE '^munyope: recording to full.replay stopped at frame [0-9]+: File too large; the file plays back up to there$' game-stderr.txt ||
  fail "the recording taken over did not say that it stopped"
shot_until "$wid" full.png sign_up || fail "no sign that the recording taken over stopped"
stop_game TERM
[ "$status" -eq 1 ] || fail "exit status $status after the recording taken over failed"
[ "$(wc -l <game-stderr.txt)" -eq 1 ] || fail "more than one line: $(cat game-stderr.txt)"
[ "$(tail -c 1 full.replay | od -An -c | tr -d ' ')" = '\n' ] || fail "the recording ends in a cut line"
"$bin" --headless --replay full.replay >/dev/null || fail "the cut recording does not play back"
echo "theatre end to end: ok"
