#!/usr/bin/env bash
# Key to screen, measured from outside the program, held against the bare SDL2 programs in one run.
#
# Runs keyfloor, floor and xwatch (bench/, built by `make test-build` into build/test/bench, or
# $BENCH_DIR) and the game one after the other under one Xvfb of its own, at scale 2. xwatch
# presses keys through XTEST and times each press to the window's first change through DAMAGE.
# Cases:
#   keyfloor  a bare SDL2 window polled at 60 Hz, as a fixed-clock game polls: the least a
#             60 Hz program can do (the wait for the next frame plus the present)
#   title     the title card: Space starts the intro
#   play      in play: P to the pause sign over the whole window
#   gameover  the game-over box: Return closes it and the title card comes back
#   watch     watching the bot's game: P to the pause sign
# The game runs CYCLES times round its loop: title card, a little play with pauses, the box. Then
# the frame pacing while a replay is watched, against the floor's: the intervals between the
# window's changes.
#
# usage: scripts/measure-latency.sh [BINARY] [CYCLES]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/release/munyope}")
cycles=${2:-15}
bench=${BENCH_DIR:-build/test/bench}
pace_secs=${PACE_SECONDS:-15}
work=$(mktemp -d)
source scripts/x-bench.sh

[ -x "$bin" ] || { echo "measure-latency: no program at $bin (build it first)" >&2; exit 1; }
need_bench xwatch keyfloor floor

# One press: `xwatch key` once; appends "CASE MS" to the samples, or counts a miss.
press() {  # $1: case, $2: key, $3: xwatch's mode
  local out ms
  out=$("$bench/xwatch" key "$wid" "$2" 1 "$3" 2>&1) || return 1
  ms=$(echo "$out" | sed -n 's/.* min \([0-9.]*\) .*/\1/p')
  if [ -n "$ms" ]; then echo "$1 $ms" >>"$work/samples"; else echo "$1 miss" >>"$work/samples"; fi
}
alive() { kill -0 "$pid" 2>/dev/null || { echo "measure-latency: the $1 run ended early" >&2; exit 1; }; }

start_xvfb
# The first XTEST press on a fresh server switches its keyboard: done here, before any timing.
xdotool key shift

"$bench/keyfloor" & pid=$!
wait_window keyfloor || { echo "measure-latency: no keyfloor window" >&2; exit 1; }
focus
for _ in $(seq $((cycles * 2))); do press keyfloor x once; done
end "$pid"

"$bin" --scale 2 & pid=$!
wait_window 'EPISODE 1' || { echo "measure-latency: no game window" >&2; exit 1; }
focus
for c in $(seq "$cycles"); do
  alive game
  press title space once
  sleep 0.7  # the intro: the chick flies in for half a second
  press play p sign
  press play p sign
  # The chick, left alone, is shot down within a few seconds; the box is the still window that
  # xwatch waits for (it gives up after three seconds of motion without pressing).
  for _ in 1 2 3 4 5; do press gameover Return once && break; done
  echo "cycle $c of $cycles" >&2
done
end "$pid"

"$bin" --scale 2 --replay tests/data/bot-game.replay & pid=$!
wait_window 'EPISODE 1' || { echo "measure-latency: no game window" >&2; exit 1; }
focus
"$bench/xwatch" pace "$wid" "$pace_secs" >"$work/pace-game"
for _ in $(seq "$cycles"); do alive watch; press watch p sign; done
end "$pid"

"$bench/floor" --seconds $((pace_secs + 30)) >/dev/null & pid=$!
wait_window floor || { echo "measure-latency: no floor window" >&2; exit 1; }
sleep 1
"$bench/xwatch" pace "$wid" "$pace_secs" >"$work/pace-floor"
end "$pid"

echo
echo "key to the window's first change, ms (Xvfb, scale 2, one run); ratio: mean to keyfloor's mean"
printf '%-10s %4s %6s %7s %7s %7s %7s %6s\n' case n missed mean median min max ratio
floor_mean=$(awk '$1 == "keyfloor" && $2 != "miss" { s += $2; n++ } END { print s / n }' "$work/samples")
for case in keyfloor title play gameover watch; do
  awk -v c="$case" '$1 == c && $2 == "miss" { m++ } $1 == c && $2 != "miss" { print $2 }
    END { print "missed", m + 0 > "/dev/stderr" }' "$work/samples" 2>"$work/missed" | sort -g >"$work/one"
  awk -v c="$case" -v f="$floor_mean" -v m="$(awk '{ print $2 }' "$work/missed")" '
    { v[NR] = $1; s += $1 }
    END {
      if (NR == 0) { printf "%-10s %4d %6d   none\n", c, 0, m; exit }
      printf "%-10s %4d %6d %7.1f %7.1f %7.1f %7.1f %6.2f\n", c, NR, m, s / NR,
        v[int((NR + 1) / 2)], v[1], v[NR], s / NR / f
    }' "$work/one"
done
echo
echo "frame pacing while watching a replay, against the floor's ($pace_secs s each):"
sed 's/^/  game:  /' "$work/pace-game"
sed 's/^/  floor: /' "$work/pace-floor"
