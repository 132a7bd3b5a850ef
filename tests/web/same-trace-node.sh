#!/usr/bin/env bash
# The node build (munyope-node.js) against the Linux build: the same replays must give the same
# state trace byte for byte (scripts/same-trace.sh), and the same frames as PNG files. Replays:
# the samples, fresh bot games and fresh random-key sessions (their seed is printed;
# WEB_CHECK_SEED=N repeats a run).
# usage: tests/web/same-trace-node.sh NATIVE_BUILD_DIR WEB_DIR OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -eq 3 ] || { echo "usage: $0 NATIVE_BUILD_DIR WEB_DIR OUT_DIR" >&2; exit 2; }
native=$1/munyope
bot=$1/munyope-bot
node_js=$2/munyope-node.js
out=$3
rm -rf "$out/node-vs-linux"
mkdir -p "$out/node-vs-linux"
work=$out/node-vs-linux
seed=${WEB_CHECK_SEED:-$(($(date +%s) % 1000000))}
echo "fresh sessions from seed $seed (WEB_CHECK_SEED=$seed repeats them)"

replays=(tests/data/*.replay)
for k in 1 2; do
  "$bot" "$work/bot-$k.replay" $((seed + k)) >/dev/null
  node tests/web/random-replay.js "$work/random-$k.replay" $((seed + k)) 15000
  replays+=("$work/bot-$k.replay" "$work/random-$k.replay")
done

passed=0
failed=0
check() {  # check WHAT: counts a comparison that has just been made by its exit status
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
    echo "same: $1"
  else
    failed=$((failed + 1))
    echo "FAIL: $1 differs between node and Linux" >&2
  fi
}
scripts/same-trace.sh "$native" "$node_js" -- "${replays[@]}" && status=0 || status=$?
check "traces of ${#replays[@]} replays" $status

# Frames: the same pixels from the same drawing code and fonts.
"$native" --headless --replay tests/data/bot-game.replay --frames "$work/linux-frames" --frame-every 400
node "$node_js" --headless --replay tests/data/bot-game.replay --frames "$work/node-frames" --frame-every 400
for f in "$work"/linux-frames/*.png; do
  cmp -s "$f" "$work/node-frames/$(basename "$f")" && status=0 || status=$?
  check "frame $(basename "$f") of bot-game.replay" $status
done

# Bad input gets the same one-line answer and status.
printf 'munyope-replay 1\n9 down 90\n3 down 90\n' >"$work/bad.replay"
for prog in "$native" "node $node_js"; do
  $prog --headless --replay "$work/bad.replay" 2>"$work/bad-$(basename "${prog##* }").txt" && status=0 || status=$?
  [ "$status" -eq 2 ] || { echo "FAIL: $prog gave status $status for a bad replay" >&2; failed=$((failed + 1)); }
done
cmp -s "$work/bad-munyope.txt" "$work/bad-munyope-node.js.txt" && status=0 || status=$?
check "message for a bad replay: $(cat "$work/bad-munyope.txt")" $status

# A replay that runs out of seeds in the middle stops the same way: status 2, the same line, and
# the trace kept up to the event that took the missing seed. The session ends there as a state,
# not by an exception: the browser build has no exception handling at all.
awk '!/^seed / || ++n <= 20' tests/data/random-keys.replay >"$work/few-seeds.replay"
for prog in "$native" "node $node_js"; do
  name=$(basename "${prog##* }")
  $prog --headless --replay "$work/few-seeds.replay" --trace "$work/few-seeds-$name.jsonl" \
    2>"$work/few-seeds-$name.txt" && status=0 || status=$?
  [ "$status" -eq 2 ] || { echo "FAIL: $prog gave status $status for a replay out of seeds" >&2; failed=$((failed + 1)); }
done
cmp -s "$work/few-seeds-munyope.txt" "$work/few-seeds-munyope-node.js.txt" &&
  cmp -s "$work/few-seeds-munyope.jsonl" "$work/few-seeds-munyope-node.js.jsonl" && status=0 || status=$?
check "a replay out of seeds: $(cat "$work/few-seeds-munyope.txt"), and the trace up to there" $status

# A replay from a pipe, standard input or a named one, is read whole as from a file, as the
# native program reads it, and a trace goes into a pipe as into a file: the same trace.
"$native" --headless --replay tests/data/bot-game.replay --trace "$work/piped-want.jsonl"
status=0
cat tests/data/bot-game.replay | node "$node_js" --headless --replay /dev/stdin \
  --trace "$work/piped-cat.jsonl" 2>"$work/piped.txt" || status=$?
node "$node_js" --headless --replay tests/data/bot-game.replay --trace /dev/stdout 2>>"$work/piped.txt" |
  cat >"$work/piped-out.jsonl" || status=$?
rm -f "$work/replay.fifo"
mkfifo "$work/replay.fifo"
timeout 60 cp tests/data/bot-game.replay "$work/replay.fifo" &
writer=$!
timeout 60 node "$node_js" --headless --replay "$work/replay.fifo" --trace "$work/piped-fifo.jsonl" \
  2>>"$work/piped.txt" || status=$?
wait "$writer" || status=$?
[ "$status" -eq 0 ] && for piped in cat fifo out; do
  cmp -s "$work/piped-want.jsonl" "$work/piped-$piped.jsonl" || status=1
done
check "a replay from a pipe and a named pipe, a trace into a pipe: $(tr "\n" " " <"$work/piped.txt" | head -c 300)" $status

# Without --headless node has no window to open, whatever DISPLAY says.
status=0
DISPLAY=:0 node "$node_js" 2>"$work/no-window.txt" || status=$?
[ "$status" -eq 1 ] && grep -qx 'munyope: munyope-node.js has no window: it runs replays with --headless --replay FILE' \
  "$work/no-window.txt" && status=0 || status=1
check "munyope-node.js without --headless: $(cat "$work/no-window.txt")" $status

echo "node-vs-linux: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
