#!/usr/bin/env bash
# Builds the libraries a cross build links against from Debian's own source packages into a
# private prefix:
#   scripts/build-deps.sh web PREFIX       WebAssembly through emscripten (make web-deps)
#   scripts/build-deps.sh windows PREFIX   64-bit Windows through MinGW-w64 (make windows-deps)
# The sources are fetched once by deb-source.sh into build/deps-src, one cache for both targets.
# Each library is built on its own and keeps a stamp in PREFIX/.libs/: the hash of its source
# version, the toolchain, its recipe (its line below, its step and the steps every library goes
# through) and the stamps of the libraries built before it, which it may link in. It is rebuilt
# only when that hash changes, its files from the last build removed first.
# The .pc files are those the libraries' builds install; where a build installs none, the
# library's own template is filled in. Quiet unless a step fails; each step's log is in
# build/deps-work/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 web|windows PREFIX" >&2; exit 2; }
target=$1
case $target in
  web | windows) ;;
  *) echo "$0: unknown target '$target' (web or windows)" >&2; exit 2 ;;
esac
mkdir -p "$2"
# Its real path: a prefix kept elsewhere and linked in (as CI keeps them) records the same paths
# in its .pc and CMake files from whichever checkout builds it.
prefix=$(cd "$2" && pwd -P)
cache=$PWD/build/deps-src
work=$PWD/build/deps-work/$target
libs=$prefix/.libs
jobs=${JOBS:-$(nproc)}

case $target in
  web)
    command -v emcc >/dev/null || { echo "$0: emcc not found: install the Debian package emscripten" >&2; exit 1; }
    # Debian's emscripten needs its JavaScript modules (acorn and friends) from the system's node path.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    # Only the prefix's own .pc files: never the host's SDL2.
    export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
    export PKG_CONFIG_PATH=
    toolchain=$(emcc --version)  # its first line: emcc fails on a pipe closed early
    toolchain=${toolchain%%$'\n'*}
    cmake=(emcmake cmake)
    target_options=(-DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
    ;;
  windows)
    compiler=x86_64-w64-mingw32-gcc-posix
    command -v "$compiler" >/dev/null || { echo "$0: $compiler not found: install g++-mingw-w64-x86-64-posix" >&2; exit 1; }
    toolchain_file=$PWD/cmake/mingw-w64-x86_64.cmake
    toolchain=$("$compiler" --version)
    toolchain=$(cat "$toolchain_file"; echo "${toolchain%%$'\n'*}")
    cmake=(cmake)
    target_options=(-DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DMUNYOPE_DEPS_PREFIX="$prefix")
    ;;
esac

# The steps every library goes through; a change to them rebuilds every library.
# cmake_step OPTIONS...: configure the source tree with CMake, build, install into the prefix.
cmake_step() {
  "${cmake[@]}" -S "$tree" -B "$dir" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${target_options[@]}" "$@"
  cmake --build "$dir" -j "$jobs"
  cmake --install "$dir"
}
# fill_pc TEMPLATE NAME [KEY=VALUE...]: a library's own .pc template, for a build that installs
# none, as lib/pkgconfig/NAME.pc: its prefix this prefix, each @KEY@ replaced by VALUE.
fill_pc() {
  local template=$1 pc=$prefix/lib/pkgconfig/$2.pc kv
  shift 2
  mkdir -p "$(dirname "$pc")"
  sed "s|^prefix=.*|prefix=$prefix|" "$template" >"$pc"
  for kv in "$@"; do
    sed -i "s|@${kv%%=*}@|${kv#*=}|g" "$pc"
  done
  if grep -n '@[A-Za-z_]*@' "$pc"; then
    echo "$template: the placeholders above are left unfilled" >&2
    return 1
  fi
}

# The steps of single libraries.
# zlib's CMake file wants a Windows resource that Debian's source leaves out: its own configure,
# in a copy of the tree (it builds in place).
zlib_web() {
  cp -r "$tree/." "$dir"
  cd "$dir"
  emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  emmake make install
}
# FreeType's list of modules, read by its ftinit.c only: the build's own include folder comes
# before the source's, so a list there is the one built in. The other modules are still
# compiled, but nothing links them. Two TrueType fonts drawn smooth need these four.
freetype_trimmed() {
  mkdir -p "$dir/include/freetype/config"
  printf 'FT_USE_MODULE( %s )\n' 'FT_Module_Class, autofit_module_class' \
    'FT_Driver_ClassRec, tt_driver_class' 'FT_Module_Class, sfnt_module_class' \
    'FT_Renderer_Class, ft_smooth_renderer_class' >"$dir/include/freetype/config/ftmodule.h"
  cmake_step "$@"
}
# SDL2_ttf installs a .pc file only for a shared library. Static, its users link FreeType too:
# the game's CMake asks pkg-config for the shared flags, so FreeType is required outright.
sdl2_ttf_web() {
  cmake_step "$@"
  fill_pc "$tree/SDL2_ttf.pc.in" SDL2_ttf prefix="$prefix" exec_prefix='${prefix}' \
    libdir='${exec_prefix}/lib' includedir='${prefix}/include' \
    VERSION="$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$dir/SDL2_ttfConfigVersion.cmake")" \
    SDL_VERSION="$(sed -n 's/^set(SDL_REQUIRED_VERSION \(.*\))$/\1/p' "$tree/CMakeLists.txt")" \
    PC_REQUIRES= PC_LIBS=
  sed -i 's|^Requires: .*|& freetype2|' "$prefix/lib/pkgconfig/SDL2_ttf.pc"
}
# double-conversion's CMake file writes no .pc file; Debian's packaging writes one from its own
# template, made for /usr, where the compiler and linker need no -I or -L.
double_conversion() {
  cmake_step "$@"
  fill_pc "$tree/debian/double-conversion.pc.in" double-conversion DEB_HOST_MULTIARCH=
  sed -i -e 's|^libdir=.*|libdir=${prefix}/lib|' -e 's|^Libs: |&-L${libdir} |' \
    -e 's|^Cflags:.*|Cflags: -I${includedir}|' "$prefix/lib/pkgconfig/double-conversion.pc"
}

# inih, the settings file's parser, builds with meson, which nothing else here needs: its one
# source file compiled as Debian's build compiles it (with ini.h's own defaults), as a static
# library with its header and a .pc file like Debian's. OPTIONS are the compiler's.
inih_static() {
  local cc ar
  case $target in
    web) cc=emcc ar=emar ;;
    windows) cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-gcc-ar-posix ;;
  esac
  "$cc" "$@" -c "$tree/ini.c" -o "$dir/ini.o"
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  "$ar" rcs "$prefix/lib/libinih.a" "$dir/ini.o"
  cp "$tree/ini.h" "$prefix/include/ini.h"
  printf '%s\n' "prefix=$prefix" 'includedir=${prefix}/include' 'libdir=${prefix}/lib' '' \
    'Name: inih' 'Description: simple .INI file parser' "Version: ${tree##*/libinih-}" \
    'Libs: -L${libdir} -linih' 'Cflags: -I${includedir}' >"$prefix/lib/pkgconfig/inih.pc"
}

# The recipes: lib NAME PACKAGE[/SUITE] STEP [OPTIONS...] builds Debian's source package PACKAGE
# from bookworm itself (the security suite's sources are not on every mirror), or from SUITE,
# with STEP OPTIONS. inih comes from trixie: bookworm's inih 55 source is gone from the pools of
# some mirrors while its binary package stays. Trixie's 59 reads a file as 55 does: ini.h's
# defaults are the same, and the settings tests run on both (natively 55, under Wine and in the
# page 59).
recipes() {
  case $target in
    web)
      # SDL2 with what the game uses only: video (the canvas's own pixels, no renderer and no
      # OpenGL ES), events, timers, files, pads; no audio, haptics, sensors, locale, power,
      # HIDAPI, URLs, nor the dummy and offscreen drivers (node has no window).
      lib sdl2 libsdl2 cmake_step -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF \
        -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
        -DSDL_LOCALE=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_MISC=OFF -DSDL_DUMMYVIDEO=OFF \
        -DSDL_OFFSCREEN=OFF
      lib zlib zlib zlib_web
      # FreeType with the modules two TrueType fonts drawn smooth need (freetype_trimmed), on the
      # same zlib as libpng: its own copy would clash with it at link time.
      lib freetype freetype freetype_trimmed -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
      lib sdl2-ttf libsdl2-ttf sdl2_ttf_web -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
      lib double-conversion double-conversion double_conversion -DBUILD_TESTING=OFF
      lib libpng libpng1.6 cmake_step -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
      lib inih libinih/trixie inih_static -O3
      ;;
    windows)
      # DLLs beside the program for SDL2 and SDL2_ttf, built for size (the zip's); FreeType
      # inside SDL2_ttf.dll; libpng inside the programs, over MinGW's static zlib, so only the
      # little of it that writes a PNG ships. SDL2 keeps video, events, timers, files and every
      # pad backend, and the dummy video driver the tests run on; it leaves out audio, haptics,
      # sensors, locale, power, URLs, Vulkan, OpenGL ES and the offscreen driver.
      lib sdl2 libsdl2 cmake_step -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL_SHARED=ON -DSDL_STATIC=OFF \
        -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
        -DSDL_POWER=OFF -DSDL_MISC=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_OFFSCREEN=OFF
      lib freetype freetype freetype_trimmed -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_ZLIB=ON
      lib sdl2-ttf libsdl2-ttf cmake_step -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=ON \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
      lib libpng libpng1.6 cmake_step -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_C_FLAGS='-ffunction-sections -fdata-sections' -DPNG_SHARED=OFF -DPNG_STATIC=ON \
        -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
      lib double-conversion double-conversion double_conversion -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
      lib googletest googletest cmake_step -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
      lib inih libinih/trixie inih_static -Os -ffunction-sections -fdata-sections
      ;;
  esac
}

# Every file and link in the prefix, by its path in it.
prefix_files() { (cd "$prefix" && find . -path ./.libs -prune -o ! -type d -printf '%P\n' | LC_ALL=C sort); }

# lib NAME PACKAGE[/SUITE] STEP [OPTIONS...]: the first pass lists the source packages (from
# bookworm unless a suite is named), the second builds.
packages=()
declare -A trees=()
told=""
built_before=""  # the stamps of the libraries above: a library is rebuilt with any it may link
lib() {
  local name=$1 package=$2 step=$3 tree dir=$work/$1 log=$work/$1.log stamp status
  shift 3
  [[ $package == */* ]] || package+=/bookworm
  if [ "$pass" = list ]; then
    packages+=("$package")
    return 0
  fi
  tree=${trees[$package]}
  stamp=$({ echo "$toolchain"; declare -f cmake_step fill_pc "$step"; basename "$tree"; printf '%s\n' "$@"
    [ -z "$built_before" ] || echo "$built_before"; } | sha256sum | cut -c1-16)
  built_before+=" $stamp"
  [ "$(cat "$libs/$name.stamp" 2>/dev/null)" = "$stamp" ] && return 0
  [ -n "$told" ] || echo "Building the $target libraries into $prefix (each again only when its inputs change)"
  told=1
  echo "  $name ($(basename "$tree"))"
  rm -f "$libs/$name.stamp"
  if [ -f "$libs/$name.files" ]; then
    (cd "$prefix" && xargs -d '\n' rm -f <"$libs/$name.files")
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  prefix_files >"$work/$name.before"
  # Each command of the step must succeed: errexit holds only outside a condition.
  set +e
  (set -e; "$step" "$@") >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    echo "$0: building $name for $target failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  prefix_files | comm -13 "$work/$name.before" - >"$libs/$name.files"
  rm -rf "$dir" "$work/$name.before"
  echo "$stamp" >"$libs/$name.stamp"
}

# A prefix left by the builders before this one (one stamp for all, or stamps of another kind)
# starts afresh.
if [ ! -d "$libs" ] && { [ -e "$prefix/.stamp" ] || [ -e "$prefix/.inputs" ] || [ -d "$prefix/.stamps" ]; }; then
  find "$prefix" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
fi
mkdir -p "$libs" "$work"

pass=list
recipes
mapfile -t found < <(scripts/deb-source.sh "$cache" "${packages[@]}")
[ ${#found[@]} -eq ${#packages[@]} ] || { echo "$0: fetching the sources failed" >&2; exit 1; }
for i in "${!packages[@]}"; do
  trees[${packages[$i]}]=${found[$i]}
done
pass=build
recipes
