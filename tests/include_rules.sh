#!/usr/bin/env bash
# Each folder of src/ is one library, and includes only the folders below it and the system
# headers its job needs: the game never sees SDL, the session core never draws, and a
# platform's own headers stay in that platform's files.
# usage: tests/include_rules.sh SRC_DIR [TESTS_DIR]
set -euo pipefail
src=${1:?usage: include_rules.sh SRC_DIR [TESTS_DIR]}
tests=${2:-}

# folder: the project folders it may include (besides itself) | the non-standard system headers
# it may include (an extended regular expression; the standard library's are always allowed).
rules=(
  "common:|double-conversion/"
  "forms:common|"
  "game:forms common|"
  "session:game forms common|"
  "bot:session game forms common|"
  "draw:game forms common|SDL_ttf\.h|png\.h"
  "settings:forms common|SDL|ini\.h"
  "platform:draw session settings game forms common|SDL|X11/|sys/|fontconfig/|windows\.h|io\.h|fcntl\.h|unistd\.h|emscripten"
  "app:platform draw session settings game forms common|"
)
# A platform's own headers, and the files that alone may include them. A header named by two
# rules is held to both.
platform_only=(
  "X11/|sys/ipc\.h|sys/shm\.h:_x11\.cpp$"
  "windows\.h|io\.h:_windows\.cpp$"
  "emscripten:_browser\.cpp$"
  "fontconfig/:_fontconfig\.cpp$"
  # The window system's own handles behind an SDL window.
  "SDL_syswm\.h:_(x11|windows)\.cpp$"
  # POSIX's calls: descriptors, locks, processes, signals, threads (the browser's C library is
  # POSIX's too).
  "unistd\.h|sys/file\.h|sys/wait\.h|sys/mman\.h|sys/socket\.h|sys/select\.h|signal\.h|poll\.h|dirent\.h|pthread\.h|termios\.h|dlfcn\.h|spawn\.h:_(posix|x11|fontconfig|browser)\.cpp$"
  # The C run time's file calls, which Windows' has too (O_BINARY, _stat).
  "fcntl\.h|sys/:_(posix|x11|fontconfig|browser|windows)\.cpp$"
)
# In the tests only Windows' headers are held: a test that needs them goes in a file of its own
# for Windows, as those that use POSIX's are kept out of the Windows build by tests/CMakeLists.txt.
tests_only=("windows\.h|io\.h:_windows\.cpp$")

status=0
bad() {
  echo "include rules: $1" >&2
  status=1
}
folders=""
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  folders="$folders $folder"
  rest=${rule#*:}
  allowed="$folder ${rest%%|*}"
  system=${rest#*|}
  [ -d "$src/$folder" ] || bad "no folder $folder in $src"
  while IFS= read -r line; do
    file=${line%%:*}
    header=$(echo "$line" | sed -E 's/.*#include *[<"]([^>"]+)[>"].*/\1/')
    if [[ $line == *'#include "'* ]]; then
      [[ $header == */* ]] || { bad "$file: include \"$header\" by its folder"; continue; }
      dir=${header%%/*}
      [[ " $allowed " == *" $dir "* ]] || bad "$file: $folder/ may not include $header"
    elif [[ $header == *.* ]]; then
      { [ -n "$system" ] && [[ $header =~ ^($system) ]]; } || bad "$file: $folder/ may not include <$header>"
    fi
  done < <(grep -rHE '^#include' "$src/$folder" --include='*.cpp' --include='*.h' || true)
done
for dir in "$src"/*/; do
  name=$(basename "$dir")
  [[ " $folders " == *" $name "* ]] || bad "src/$name/ has no include rule"
done
hold() {  # $1: a folder; the rest: rules "HEADERS:FILES"
  local dir=$1 rule headers files line file
  shift
  for rule in "$@"; do
    headers=${rule%%:*}
    files=${rule#*:}
    while IFS= read -r line; do
      file=${line%%:*}
      [[ $file =~ $files ]] || bad "$file: a platform's own header outside its platform file: ${line#*:}"
    done < <(grep -rHE "^#include *<($headers)" "$dir" --include='*.cpp' --include='*.h' || true)
  done
}
hold "$src" "${platform_only[@]}"
[ -z "$tests" ] || hold "$tests" "${tests_only[@]}"
[ $status -eq 0 ] && echo "include rules hold in $src${tests:+ and $tests}"
exit $status
