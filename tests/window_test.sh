# Sourced by the window tests with BINARY OUTDIR: resolves the binary, starts afresh in OUTDIR,
# gives the test `fail` (which stops the game in $pid and shows what it said on
# game-stderr.txt) and an Xvfb of its own (xvfb.sh). Sets bin, out and pid.
window_test_dir=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
bin=$(realpath "$1")
out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
pid=""
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -s game-stderr.txt ] && echo "the game said: $(cat game-stderr.txt)" >&2
  exit 1
}
source "$window_test_dir/xvfb.sh"
