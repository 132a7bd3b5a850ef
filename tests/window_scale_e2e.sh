#!/usr/bin/env bash
# The window's size on a small screen (1024 x 768, under a window manager): without --scale the
# largest scale that fits, silently; a --scale that does not fit is lowered to that one, in one
# line; the window, title bar and borders included, is wholly on the screen.
# usage: window_scale_e2e.sh BINARY OUTDIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
export XVFB_SCREEN=1024x768x24
source "$here/window_helpers.sh" "$@"
start_window_manager

# open_at ARGS... W H SAYS: the window is W x H on the screen, and the game said SAYS.
open_at() {
  local says=${*: -1} w=${*: -3:1} h=${*: -2:1}
  "$bin" "${@:1:$#-3}" 2>game-stderr.txt &
  pid=$!
  wid=$(window)
  wait_geometry "$wid" "$w" "$h"
  local extents=""
  for _ in $(seq 300); do  # the window manager frames the window a moment after mapping it
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ,)
    [ -n "$extents" ] && break
    sleep 0.1
  done
  [ -n "$extents" ] || fail "the window manager never framed the window"
  read -r left right top bottom <<<"$extents"
  read -r x y w h < <(geometry "$wid")
  [ "$top" -gt 0 ] || fail "no title bar: frame extents $extents"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le 1024 ] &&
    [ $((y + h + bottom)) -le 768 ] ||
    fail "$*: the window and its frame ($x,$y ${w}x$h, extents $extents) leave the 1024x768 screen"
  kill -TERM "$pid"
  wait "$pid" || fail "$*: exit status $?"
  pid=""
  [ "$(cat game-stderr.txt)" = "$says" ] || fail "$*: the game said '$(cat game-stderr.txt)', not '$says'"
}

open_at 784 572 ""
open_at --scale 1 392 286 ""
open_at --scale 2 784 572 ""
open_at --scale 5 784 572 "munyope: --scale 5 does not fit the screen (1024 x 768 usable); the window opens at scale 2"
echo "window scale: ok"
