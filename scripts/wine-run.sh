#!/usr/bin/env bash
# Runs a Windows program under Wine, in the project's own Wine prefix (build/windows/wine),
# with Wine's own messages off. Used as CTest's emulator for the cross-built tests and by
# scripts/test-windows.sh.
#   scripts/wine-run.sh PROGRAM.exe [ARGS...]
# The DLLs are looked for beside the program and on WINEPATH, by default the libraries' prefix
# (build/windows/prefix/bin); WINEPATH= (set, empty) leaves only the program's own folder.
# The first run creates the prefix, headless, under a lock, so parallel runs do not race.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPATH=${WINEPATH-$root/build/windows/prefix/bin}
# No Mono or Gecko installer dialogs: the game needs neither .NET nor a web view.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
command -v wine >/dev/null || { echo "$0: wine is missing (Debian packages wine, wine64)" >&2; exit 1; }
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    rm -rf "$WINEPREFIX"
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 wineboot --init >/dev/null 2>&1
    timeout 120 wineserver -w
    touch "$WINEPREFIX/.ready"
  fi
) 9>"$WINEPREFIX.lock"
exec wine "$@"
