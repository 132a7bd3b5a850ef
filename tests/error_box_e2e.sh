#!/usr/bin/env bash
# An error nobody would read on standard error is shown in a message box too: started with no
# terminal at all (setsid) and standard error sent nowhere (/dev/null), a bad option opens a box
# titled "munyope" with the same words; closing it ends the program with the same status. With
# standard error sent to a file the one line goes there and no box opens.
# usage: error_box_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/window_helpers.sh" "$@"

setsid -w "$bin" --bogus </dev/null >/dev/null 2>/dev/null &
pid=$!
box=""
for _ in $(seq 300); do
  # (xdotool does not find SDL's box by its name: it has no WM_CLASS)
  box=$(xwininfo -root -tree | awk '/^ *0x[0-9a-f]+ "munyope":/{print $1; exit}')
  [ -n "$box" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended without a box"
  sleep 0.1
done
[ -n "$box" ] || fail "no message box"
has_text() { [ "$(convert "$1" -format %k info:)" -gt 2 ]; }
shot_until "$box" box.png has_text || fail "the box stays blank"
xdotool key --window "$box" Return
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 2 ] || fail "exit status $status after the box, not 2"

# From a file (a redirect someone chose), no box: the program ends on its own with the line.
status=0
setsid -w "$bin" --bogus </dev/null >/dev/null 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "exit status $status with standard error in a file"
grep -q "^munyope: unknown option '--bogus'" err.txt || fail "standard error had '$(cat err.txt)'"
echo "error box: ok"
