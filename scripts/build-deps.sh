#!/usr/bin/env bash
# Builds the libraries a cross build links against, from Debian's own source packages, into a
# private prefix. The prefix is reused as long as its inputs (this script, the compiler and the
# source versions) are unchanged; a stamp with their hash says so.
# usage: scripts/build-deps.sh web PREFIX        (WebAssembly through emscripten)
#        scripts/build-deps.sh windows PREFIX    (64-bit Windows through MinGW-w64: build-deps-windows.sh)
set -euo pipefail
[ "${1:-}" = windows ] && exec "$(dirname "$0")/build-deps-windows.sh" "$@"
cd "$(dirname "$0")/.."
[ $# -eq 2 ] && [ "$1" = web ] || { echo "usage: $0 web PREFIX" >&2; exit 2; }
target=$1
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
src=$PWD/build/deps-src
jobs=${JOBS:-2}

# Debian's bookworm suite itself: the security suite's sources are not kept on every mirror.
packages=(libsdl2/bookworm freetype/bookworm libsdl2-ttf/bookworm double-conversion/bookworm
          zlib/bookworm libpng1.6/bookworm)

command -v emcc >/dev/null || { echo "$0: emcc not found: install the Debian package emscripten" >&2; exit 1; }
# Debian's emscripten needs its JavaScript modules (acorn and friends) from the system's node path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Only the prefix's own .pc files: never the host's SDL2.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=

stamp=$( { cat "$0"; emcc -dumpversion; printf '%s\n' "${packages[@]}"; } | sha256sum | cut -c1-16)
if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp" ]; then
  exit 0
fi
# Other inputs than last time: start afresh. The same inputs: go on after the last library that
# was built whole (an interrupted build need not start again).
if [ "$(cat "$prefix/.inputs" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  echo "$stamp" >"$prefix/.inputs"
fi
echo "Building the $target libraries into $prefix (once; a few minutes)"
mkdir -p "$prefix/lib/pkgconfig"
trees=()
mapfile -t trees < <(scripts/deb-source.sh "$src" "${packages[@]}")
tree() { printf '%s\n' "${trees[@]}" | grep "/$1-[0-9]" | head -n 1; }

log=$prefix/build.log
failed() {
  echo "$0: building $1 failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}
build() {  # build NAME [cmake options...]
  local name=$1 dir
  shift
  [ -f "$prefix/.built-$name" ] && return 0
  dir=$(tree "$name")
  echo "  $name ($(basename "$dir"))"
  rm -rf "$prefix/build/$name"
  { emcmake cmake -S "$dir" -B "$prefix/build/$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$prefix/build/$name" -j "$jobs" &&
    cmake --install "$prefix/build/$name"; } >>"$log" 2>&1 || failed "$name"
  touch "$prefix/.built-$name"
}
# zlib's CMake file wants a Windows resource that Debian's source leaves out: its configure.
build_zlib() {
  [ -f "$prefix/.built-zlib" ] && return 0
  echo "  zlib ($(basename "$(tree zlib)"))"
  rm -rf "$prefix/build/zlib"
  cp -r "$(tree zlib)" "$prefix/build/zlib"
  (cd "$prefix/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >>"$log" 2>&1 || failed zlib
  touch "$prefix/.built-zlib"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_zlib
# FreeType on the same zlib as libpng: its own copy would clash with it at link time.
build freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
build double-conversion -DBUILD_TESTING=OFF
build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"

# Two of them write no .pc file for a static build: the game finds every library through one.
cat >"$prefix/lib/pkgconfig/SDL2_ttf.pc" <<PC
prefix=$prefix
Name: SDL2_ttf
Description: TrueType fonts for SDL2
Version: 2.20.1
Requires: sdl2 freetype2
Libs: -L\${prefix}/lib -lSDL2_ttf
Cflags: -I\${prefix}/include/SDL2
PC
cat >"$prefix/lib/pkgconfig/double-conversion.pc" <<PC
prefix=$prefix
Name: double-conversion
Description: binary-decimal and decimal-binary conversion of doubles
Version: 3.2.1
Libs: -L\${prefix}/lib -ldouble-conversion
Cflags: -I\${prefix}/include
PC
rm -rf "$prefix/build"
echo "$stamp" >"$prefix/.stamp"
