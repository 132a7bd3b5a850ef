#!/usr/bin/env bash
# Builds the libraries the game links against for another platform, from Debian's own source
# packages, into a private prefix:
#   scripts/build-deps.sh windows PREFIX    (SDL2, SDL2_ttf over a static FreeType, libpng,
#                                            double-conversion and GoogleTest, with MinGW-w64)
# Each library is built once and reused while its inputs are unchanged: its source package's
# version and its options; the whole prefix is rebuilt when the toolchain file or the compiler
# change. Quiet unless a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 windows PREFIX" >&2; exit 2; }
target=$1
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
case $target in
  windows)
    toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
    compiler=x86_64-w64-mingw32-gcc-posix
    ;;
  *) echo "$0: unknown target '$target' (windows)" >&2; exit 2 ;;
esac
command -v "$compiler" >/dev/null || { echo "$0: $compiler is missing" >&2; exit 1; }
work=$(dirname "$prefix")/deps
jobs=${JOBS:-$(nproc)}

# libpng from bookworm itself: the security suite's files are not always on the mirror.
packages=(libsdl2/bookworm freetype/bookworm libsdl2-ttf/bookworm libpng1.6/bookworm
          double-conversion/bookworm googletest/bookworm)
mapfile -t trees < <(scripts/deb-source.sh "$work/src" "${packages[@]}")
[ ${#trees[@]} -eq ${#packages[@]} ] || exit 1

toolchain_stamp=$( { cat "$toolchain"; "$compiler" --version; } | sha256sum | cut -d' ' -f1)
if [ "$(cat "$prefix/.stamps/toolchain" 2>/dev/null)" != "$toolchain_stamp" ]; then
  rm -rf "${prefix:?}"/* "$prefix/.stamps" "$work/build"
  mkdir -p "$prefix/.stamps"
  echo "$toolchain_stamp" >"$prefix/.stamps/toolchain"
fi

# build NAME TREE CMAKE-OPTIONS...: configure, build and install one library into the prefix.
build() {
  local name=$1 tree=$2 log=$work/build/$1.log stamp
  shift 2
  stamp=$(echo "$(basename "$tree") $*" | sha256sum | cut -d' ' -f1)
  [ "$(cat "$prefix/.stamps/$name" 2>/dev/null)" = "$stamp" ] && return 0
  rm -rf "$work/build/$name"
  mkdir -p "$work/build/$name"
  echo "building $name ($(basename "$tree"))"
  if ! { cmake -S "$tree" -B "$work/build/$name" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMUNYOPE_DEPS_PREFIX="$prefix" \
           -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
         cmake --build "$work/build/$name" -j "$jobs" &&
         cmake --install "$work/build/$name"; } >"$log" 2>&1; then
    echo "$0: building $name failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  echo "$stamp" >"$prefix/.stamps/$name"
}

build sdl2 "${trees[0]}" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
build freetype "${trees[1]}" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
build sdl2_ttf "${trees[2]}" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libpng "${trees[3]}" -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
build double-conversion "${trees[4]}" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
# Debian writes double-conversion's pkg-config file itself; the game looks it up by that name.
cat >"$prefix/lib/pkgconfig/double-conversion.pc" <<PC
Name: double-conversion
Description: binary-decimal and decimal-binary routines for IEEE doubles
Version: ${trees[4]##*-}
Libs: -L$prefix/lib -ldouble-conversion
Cflags: -I$prefix/include
PC
build googletest "${trees[5]}" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
