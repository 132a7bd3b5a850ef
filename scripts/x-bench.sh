# Sourced by the window measurements: an Xvfb of their own at a time, the program's window
# found by its caption, and processes ended however they went. Needs `work`, a scratch folder,
# and `bench`, the folder of bench/'s programs; sets `xvfb`, `pid` (the measured program,
# started by the caller) and `wid`.
pid=""
xvfb=""
wid=""
end() {  # $1: a process of ours to end, if it is still there
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
trap 'end "$pid"; end "$xvfb"; rm -rf "$work"' EXIT

stop_xvfb() { end "$xvfb"; xvfb=""; }
start_xvfb() {
  rm -f "$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "${0##*/}: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
}
wait_window() {  # $1: a caption to look for; sets wid
  for _ in $(seq 100); do
    wid=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && return
    sleep 0.1
  done
  return 1
}
focus() {  # the window has the keyboard: a game without it pauses
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.5
}
need_bench() {  # $@: bench/'s programs the measurement runs, and the tools it runs them with
  local p tool
  for p in "$@"; do
    [ -x "$bench/$p" ] || { echo "${0##*/}: no $p in $bench (make test-build builds it)" >&2; exit 1; }
  done
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "${0##*/}: $tool is missing (scripts/setup-deps.sh test)" >&2; exit 1; }
  done
}
