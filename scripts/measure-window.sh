#!/usr/bin/env bash
# What the game costs in a window, held against the bare SDL2 floor program in one run.
#
# Runs, ROUNDS times over and alternating, the floor (bench/floor.cpp, built by `make test-build`
# into build/test/bench, or $BENCH_DIR) and the game's three cases at scale 2, each under an Xvfb
# of its own:
#   title     the title card, left alone
#   watch     watching the bot's game (tests/data/bot-game.replay)
#   gameover  the game-over box, left up
# For each run it counts the program's CPU time plus the X server's over SECONDS, once the
# window is up, and the program's peak resident memory. It prints the medians and each case's
# ratio to the floor's CPU time.
#
# usage: scripts/measure-window.sh [BINARY] [SECONDS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/release/munyope}")
secs=${2:-30}
rounds=${3:-3}
bench=${BENCH_DIR:-build/test/bench}
work=$(mktemp -d)
source scripts/x-bench.sh

[ -x "$bin" ] || { echo "measure-window: no program at $bin (build it first)" >&2; exit 1; }
need_bench floor

# Time on a CPU of all a process's threads, in nanoseconds: the scheduler's own count, far finer
# than the clock ticks of /proc/PID/stat (10 ms), which a still picture barely reaches.
cpu() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%d\n", n }'; }

# One run: prints "CASE program-cpu-s xserver-cpu-s peak-rss-kb".
start() {  # $1: the case; false when its window does not come up
  start_xvfb
  case $1 in
    floor) "$bench/floor" --seconds $((secs + 60)) >/dev/null &
      pid=$! ; wait_window floor ;;
    title) "$bin" --scale 2 & pid=$! ; wait_window 'EPISODE 1' && focus ;;
    watch) "$bin" --scale 2 --replay tests/data/bot-game.replay & pid=$! ; wait_window 'EPISODE 1' && focus ;;
    gameover)
      "$bin" --scale 2 & pid=$! ; wait_window 'EPISODE 1' || return 1 ; focus
      xdotool key --window "$wid" space
      sleep 5 ;;  # the chick, left alone, is shot down within about three seconds
  esac
}

run() {
  local case=$1 try
  for try in 1 2 3; do  # on a busy machine a display now and then refuses the first client
    start "$case" && break
    end "$pid"
    pid=""
    stop_xvfb
    [ "$try" -lt 3 ] || { echo "measure-window: the $case window never came up" >&2; exit 1; }
  done
  sleep 1
  local p0 x0 p1 x1 peak
  p0=$(cpu $pid); x0=$(cpu $xvfb)
  sleep "$secs"
  kill -0 $pid 2>/dev/null || { echo "measure-window: the $case run ended early" >&2; exit 1; }
  p1=$(cpu $pid); x1=$(cpu $xvfb)
  peak=$(awk '/VmHWM/{print $2}' /proc/$pid/status)
  end "$pid"
  pid=""
  stop_xvfb
  awk -v c="$case" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v m="$peak" \
    'BEGIN { printf "%s %.3f %.3f %d\n", c, p / 1e9, x / 1e9, m }'
}

for r in $(seq "$rounds"); do
  for case in floor title watch gameover; do
    echo "$r $(run $case)" >>"$work/runs"
    tail -n 1 "$work/runs" >&2
  done
done

# Lines of runs: round case program-cpu-s xserver-cpu-s peak-rss-kb. The machine's speed drifts,
# so each run is held against the floor of its own round, and the ratio is the median of those.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
column() {  # $1: case, $2: 3 program, 4 X server, 5 peak RSS, 6 both
  awk -v c="$1" -v k="$2" '$2 == c { print (k == 6 ? $3 + $4 : $k) }' "$work/runs" | median
}
ratio() {  # $1: case
  awk -v c="$1" '$2 == "floor" { f[$1] = $3 + $4 } $2 == c { s[$1] = $3 + $4 }
    END { for (r in s) if (f[r] > 0) print s[r] / f[r] }' "$work/runs" | median
}
echo "scale 2 under Xvfb, $secs s runs, medians of $rounds; CPU is the program's plus the X server's;"
echo "ratio: to the floor's CPU in the same round"
printf '%-10s %10s %10s %10s %10s %10s\n' case program X-server CPU-s ratio peak-RSS
for case in floor title watch gameover; do
  awk -v c="$case" -v p="$(column $case 3)" -v x="$(column $case 4)" -v s="$(column $case 6)" \
    -v q="$(ratio $case)" -v m="$(column $case 5)" \
    'BEGIN { printf "%-10s %10.3f %10.3f %10.3f %10.3f %7.1f MB\n", c, p, x, s, q, m / 1024 }'
done
