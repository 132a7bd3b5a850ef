#!/usr/bin/env bash
# An error nobody would read on standard error is shown in a message box too: started with no
# terminal at all (setsid) and standard error sent nowhere (/dev/null), a bad option opens a box
# titled "munyope" with the same words; closing it ends the program with the same status. With
# standard error sent to a file the one line goes there and no box opens; nor does one open for
# a batch run (--headless), or from a terminal.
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

# ends_alone HOW ARGS...: started with standard error HOW, the program ends by itself with status 2
# and no box: a batch run (--headless) never waits for a click, whoever started it, and from a
# terminal `2>/dev/null` is somebody choosing not to see the messages. A box left up fails the
# test within half a minute, never hangs it.
ends_alone() {
  local how=$1
  shift
  case $how in
    null) setsid "$bin" "$@" </dev/null >/dev/null 2>/dev/null & ;;
    closed) setsid "$bin" "$@" </dev/null >/dev/null 2>&- & ;;
    terminal)  # script(1) gives the program a terminal of its own; every stream is sent elsewhere
      script -qefc "$(printf '%q ' "$bin" "$@") </dev/null >/dev/null 2>/dev/null" /dev/null \
        </dev/null >/dev/null & ;;
  esac
  pid=$!
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    xwininfo -root -tree | grep -q '"munyope":' && fail "a box waits for a click: $how $*"
    fail "still running after 30 seconds: $how $*"
  fi
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 2 ] || fail "exit status $status, not 2: $how $*"
}
ends_alone null --headless --replay missing.replay --trace t.jsonl
ends_alone closed --headless --replay missing.replay --trace t.jsonl
ends_alone null --headless --bogus
ends_alone null --replay missing.replay --headless
ends_alone terminal --replay missing.replay
ends_alone terminal --bogus
echo "error box: ok"
