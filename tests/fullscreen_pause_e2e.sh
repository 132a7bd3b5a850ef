#!/usr/bin/env bash
# Fullscreen and pause in the real window, under an Xvfb of its own with a small window manager
# (openbox: without one, nothing resizes an X window to the screen). F11 fills the 1280 x 1024
# screen with the title card at 3x, centred on black, exactly as the headless frame scaled; F11
# again (Alt+Enter here) gives the window back at its size and place without starting a game
# (Alt alone starts one), and a storm of Alt+Enter
# lets no Return and no unreleased Alt through to the game. Losing the focus stops the
# trace until the focus returns, P stops it until P again, and the recording of that session plays
# back headless to the same trace. Watching a replay, P pauses it and a focus change does not.
# usage: fullscreen_pause_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/window_helpers.sh" "$@"

start_window_manager

# The title card as the headless run draws it, scaled 3x pixel for pixel.
printf 'munyope-replay 1\nseed 1\n1 end\n' > title.replay
mkdir -p title
"$bin" --headless --replay title.replay --frames title || fail "headless title card failed"
convert title/frame-000000.png -scale 300% title-3x.png

trace=session.jsonl  # the trace that stands_still and grows follow
shows_up() {  # shows_up PATTERN WHAT: waits up to a minute for PATTERN in the trace
  for _ in $(seq 600); do
    grep -q "$1" "$trace" && return 0
    sleep 0.1
  done
  fail "$2"
}
lines() { wc -l < "$trace"; }
# Waits for the trace to stand still over a second (paused: running, it grows ten lines and more
# a second), or to grow (running).
stands_still() {
  local a b
  for _ in $(seq 20); do
    a=$(lines)
    sleep 1
    b=$(lines)
    [ "$a" -eq "$b" ] && return 0
  done
  fail "$1: the trace still grows, from $a to $b lines in a second"
}
grows() {
  local a b
  a=$(lines)
  for _ in $(seq 300); do
    sleep 0.1
    b=$(lines)
    [ "$b" -gt "$a" ] && return 0
  done
  fail "$1: the trace stayed at $a lines"
}
sign_shows() {  # the PAUSED sign's grey face is in the window, and no game-over box
  import -window "$wid" "$1"
  box_up "$1" && fail "a game over came too early: its box is in $1"
  local grey
  grey=$(convert "$1" -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' \
    -format '%[fx:int(mean*w*h)]' info:)
  [ "$grey" -gt 500 ] || fail "no PAUSED sign in $1 ($grey grey pixels)"
}

focus_elsewhere() {  # another program's window takes the focus (kill xmessage_pid to end it)
  xmessage -title "another program" "another program" >xmessage.log 2>&1 &
  xmessage_pid=$!
  local other=""
  for _ in $(seq 300); do
    other=$(xdotool search --name 'another program' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.1
  done
  [ -n "$other" ] || fail "the other program's window never showed"
  xdotool windowactivate --sync "$other"
}

# Gives the game the focus back until it keeps it, playing on over two seconds: on a loaded
# machine the window manager may see the other program go only afterwards, and move the focus
# once more.
focus_back() {
  local a
  for _ in $(seq 20); do
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    a=$(lines)
    sleep 1
    [ "$(lines)" -gt "$a" ] || continue
    a=$(lines)
    sleep 1
    [ "$(lines)" -gt "$a" ] && return 0
  done
  fail "focus back: the game never played on"
}

# A slow clock (10 frames a second) leaves the enemies' shots no time to end the game.
"$bin" --scale 1 --hz 10 --record session.replay --trace session.jsonl 2>game-stderr.txt &
pid=$!
wid=$(window)
wait_geometry "$wid" 392 286
read -r x0 y0 _ _ < <(geometry "$wid")

# Fullscreen: the whole screen, the title card at 3x in the middle, black around it.
xdotool key --window "$wid" F11
wait_geometry "$wid" 1280 1024
shows_title_3x() {
  convert "$1" -crop 1176x858+52+83 +repage fullscreen-frame.png
  same_as title-3x.png fullscreen-frame.png
}
shot_until root fullscreen.png shows_title_3x ||
  fail "the fullscreen frame differs from the title card at 3x in $(differing fullscreen-frame.png title-3x.png) pixels"
for bar in 52x1024+0+0 52x1024+1228+0 1176x83+52+0 1176x83+52+941; do
  max=$(convert fullscreen.png -crop "$bar" +repage -format '%[max]' info:)
  [ "$max" = 0 ] || fail "the border $bar is not black (max $max)"
done

# Back in a window with Alt+Enter: its former size and place. Neither key reached the game.
xdotool key --window "$wid" alt+Return
wait_geometry "$wid" 392 286
for _ in $(seq 300); do  # the window manager may place it a moment after sizing it
  read -r x y _ _ < <(geometry "$wid")
  [ "$x $y" = "$x0 $y0" ] && break
  sleep 0.1
done
[ "$x $y" = "$x0 $y0" ] || fail "the window came back at $x,$y, not $x0,$y0"
grep -qE '"event":"key(down|up)","code":(122|13|18)\b' session.jsonl &&
  fail "F11, Alt or Enter reached the game"
grep -q '"event":"tick1"' session.jsonl && fail "Alt+Enter on the title card started a game"

# Alt alone is any key: it starts a game. Once in play, another program takes the focus and
# gives it back.
xdotool windowfocus --sync "$wid"
xdotool key --window "$wid" alt
shows_up '"event":"tick1"' "the game never started playing"
xdotool keydown --window "$wid" Right
grows "flying right"
focus_elsewhere
stands_still "focus lost"
sign_shows unfocused.png
# The other program goes before the focus comes back, so that its going cannot take the focus
# (and with it the keys held) from the game again later on.
kill "$xmessage_pid"
wait "$xmessage_pid" 2>/dev/null || true
focus_back

# since LINE TEXT: the trace holds TEXT from its line LINE on. Read by awk itself: with pipefail,
# tail piped into grep -q fails when grep stops reading before tail has written everything.
since() { awk -v from="$1" -v text="$2" 'NR >= from && index($0, text) { found = 1; exit }
  END { exit !found }' session.jsonl; }

# P pauses, P resumes; Right let go while paused is let go for the game on resuming.
held_from=$(lines)
# The server still holds Right from before the focus went (the game let it go then), and without
# auto-repeat a press of a held key is no press: let it go first.
xdotool keyup --window "$wid" Right
xdotool keydown --window "$wid" Right
for _ in $(seq 300); do  # the game has Right pressed before the pause
  since "$held_from" '"event":"keydown","code":39' && break
  sleep 0.1
done
since "$held_from" '"event":"keydown","code":39' ||
  fail "Right, pressed again, never reached the game"
xdotool key --window "$wid" p
stands_still "paused with P"
sign_shows paused.png
before=$(lines)
xdotool keyup --window "$wid" Right
xdotool key --window "$wid" p
grows "resumed with P"
since "$before" '"event":"keyup","code":39' ||
  fail "Right, let go while paused, was not let go for the game"
grep -q '"code":80' session.jsonl && fail "P reached the game"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status after closing"

"$bin" --headless --replay session.replay --trace replayed.jsonl || fail "the recording does not play back"
cmp session.jsonl replayed.jsonl || fail "the paused session's recording traces differently"

# Watching a replay (the bot's whole game): P pauses and resumes the playback, a focus change
# does not pause it, and what it traced is the start of the headless trace.
trace=watched.jsonl
"$bin" --scale 1 --replay "$here/data/bot-game.replay" --trace watched.jsonl 2>game-stderr.txt &
pid=$!
wid=$(window)
for _ in $(seq 300); do  # some way into play: hundreds of frames sent by their changed areas
  grep -q '"frame":400,' watched.jsonl 2>/dev/null && break
  sleep 0.1
done
# Stopped in its tracks (nothing redrawn whole, as a pause would), the window shows the frame
# the game had reached, pixel for pixel: drawn by the changed areas sent since the title card.
# The trace may already hold the start of the next frame: it is one of the last two traced.
kill -STOP "$pid"
for _ in $(seq 300); do  # stopped once the kernel says so: the trace then holds all it will
  [ "$(sed 's/.*) //' "/proc/$pid/stat" | cut -d' ' -f1)" = T ] && break
  sleep 0.1
done
reached=$(tail -n 1 watched.jsonl | sed 's/^{"frame":\([0-9]*\),.*/\1/')
{ grep -v -E '^[0-9]+ ' "$here/data/bot-game.replay"
  awk -v last="$reached" '$1 ~ /^[0-9]+$/ && $1 <= last && $2 != "end"' "$here/data/bot-game.replay"
  echo "$((reached + 1)) end"; } >watched.replay
"$bin" --headless --replay watched.replay --frames watched || fail "headless frames of the bot's game failed"
for f in "$reached" $((reached - 1)); do
  convert "watched/frame-$(printf %06d "$f").png" -alpha off "watched-$f.png"
done
# The X server may still be drawing what the game sent last.
shows_reached() { same_as "watched-$reached.png" "$1" || same_as "watched-$((reached - 1)).png" "$1"; }
shot_until "$wid" watching-stopped.png shows_reached ||
  fail "stopped at frame $reached, the window differs from the headless frame in" \
    "$(differing watching-stopped.png "watched-$reached.png") pixels"
kill -CONT "$pid"
xdotool key --window "$wid" p
stands_still "watching, paused with P"
sign_shows watching-paused.png
xdotool key --window "$wid" p
grows "watching, resumed with P"
focus_elsewhere
grows "watching without the focus"
kill "$xmessage_pid"
wait "$xmessage_pid" 2>/dev/null || true  # gone before the next window comes, not as it does
kill -TERM "$pid"
wait "$pid" || fail "watching the replay ended with status $?"
pid=""
"$bin" --headless --replay "$here/data/bot-game.replay" --trace bot-headless.jsonl
cmp -n "$(wc -c < watched.jsonl)" watched.jsonl bot-headless.jsonl ||
  fail "watching a replay with a pause traces differently"

# --fullscreen starts in it; F11 then gives the window at its scale.
"$bin" --scale 1 --fullscreen 2>game-stderr.txt &
pid=$!
wid=$(window)
wait_geometry "$wid" 1280 1024
xdotool windowfocus --sync "$wid"
xdotool key --window "$wid" F11
wait_geometry "$wid" 392 286
kill -TERM "$pid"
wait "$pid" || fail "exit status $? after closing the one started in fullscreen"
pid=""
# A storm of Alt+Enter in a game, as fast as xdotool sends them, on a clock of one frame a
# second that leaves the enemies no time to end it: no Return reaches the game, every Alt it gets
# is let go, and after an even number of switches the window is a window again.
trace=storm.jsonl
"$bin" --scale 1 --hz 1 --trace storm.jsonl 2>game-stderr.txt &
pid=$!
wid=$(window)
xdotool key --window "$wid" space
shows_up '"event":"tick2"' "the storm's game never started"
for _ in $(seq 100); do xdotool key alt+Return; done
xdotool key z  # once the game has it, it has had the whole storm
shows_up '"event":"keydown","code":90,' "Z after the storm never reached the game"
grep -q '"code":13,' storm.jsonl && fail "Return of Alt+Enter reached the game"
alt_down=$(grep -c '"event":"keydown","code":18,' storm.jsonl || true)
alt_up=$(grep -c '"event":"keyup","code":18,' storm.jsonl || true)
[ "$alt_down" -eq "$alt_up" ] ||
  fail "the game got Alt pressed $alt_down times and let go $alt_up"
wait_geometry "$wid" 392 286
kill -TERM "$pid"
wait "$pid" || fail "exit status $? after the storm"
pid=""
echo "fullscreen and pause end-to-end: ok ($out)"
