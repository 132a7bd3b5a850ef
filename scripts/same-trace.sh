#!/usr/bin/env bash
# Checks that programs trace the same replays byte for byte the same: builds of one platform
# (optimised, debug, sanitizer, the package's) or of several (Linux, Windows, node).
# usage: scripts/same-trace.sh PROGRAM PROGRAM [PROGRAM...] [-- REPLAY...]
# A PROGRAM named *.exe runs under Wine (scripts/wine-run.sh), one named *.js under node, any
# other as it is. The replays are tests/data/*.replay unless given. The traces of a replay that
# differs are kept, and named.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage() { echo "usage: $0 PROGRAM PROGRAM [PROGRAM...] [-- REPLAY...]" >&2; exit 2; }
programs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  [ -f "$1" ] || { echo "$0: no program $1" >&2; exit 2; }
  programs+=("$(realpath "$1")")
  shift
done
[ ${#programs[@]} -ge 2 ] || usage
replays=()
if [ $# -gt 0 ]; then
  shift
  [ $# -gt 0 ] || usage
  for r in "$@"; do
    [ -f "$r" ] || { echo "$0: no replay $r" >&2; exit 2; }
    replays+=("$(realpath "$r")")
  done
else
  replays=("$(dirname "$here")"/tests/data/*.replay)
fi

# Wine's own path for a Linux path: drive Z: is the Linux root.
winpath() { echo "Z:${1//\//\\}"; }
# trace PROGRAM REPLAY OUT: the program's state trace of the replay into OUT. The native and
# Windows programs write it to standard output (binary there too), node to the file.
trace() {
  case $1 in
    *.exe) "$here/wine-run.sh" "$1" --headless --replay "$(winpath "$2")" --trace - >"$3" ;;
    *.js) node "$1" --headless --replay "$2" --trace "$3" ;;
    *) "$1" --headless --replay "$2" --trace - >"$3" ;;
  esac
}

work=$(mktemp -d)
keep=""
trap '[ -n "$keep" ] || rm -rf "$work"' EXIT
passed=0
failed=0
for n in "${!replays[@]}"; do
  replay=${replays[$n]}
  same=1
  for i in "${!programs[@]}"; do
    out=$work/$n.$i.jsonl
    if ! trace "${programs[$i]}" "$replay" "$out"; then
      echo "FAIL: ${programs[$i]} failed on $replay" >&2
      same=0
      [ "$i" -gt 0 ] || break
    elif [ "$i" -gt 0 ] && ! cmp -s "$work/$n.0.jsonl" "$out"; then
      echo "FAIL: $replay traces differently from ${programs[$i]} ($out) than from ${programs[0]}" \
        "($work/$n.0.jsonl), from $(cmp "$work/$n.0.jsonl" "$out" 2>&1 | sed -n 's/.*differ: //p')" >&2
      same=0
    fi
  done
  if [ "$same" -eq 1 ]; then
    passed=$((passed + 1))
    echo "same trace from ${#programs[@]} programs: $replay ($(wc -l <"$work/$n.0.jsonl") lines," \
      "$(sha256sum <"$work/$n.0.jsonl" | cut -c1-16))"
    rm -f "$work/$n".*.jsonl
  else
    failed=$((failed + 1))
    keep=1
  fi
done
echo "same-trace: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
