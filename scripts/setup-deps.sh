#!/usr/bin/env bash
# Installs what building (and, with "test", testing) the game needs, through apt-get.
# Only what is missing is installed; on a system without apt-get it names the packages and stops.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev
      fonts-ipafont-gothic fonts-dejavu-core libpng-dev libx11-dev libxext-dev libdouble-conversion-dev libinih-dev)
case "${1:-}" in
  # fonttools: the fonts cut down for the page and the zip (scripts/font-subset.py), checked by
  # the tests against the whole fonts. libxdamage-dev, libxtst-dev: bench/'s X observer, which
  # presses keys and watches a window's pixels for the window measurements (scripts/measure-*.sh).
  test) pkgs+=(fonttools libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool x11-utils
              xauth imagemagick openbox desktop-file-utils appstream lintian man-db
              xdg-utils shared-mime-info libglib2.0-bin libxdamage-dev libxtst-dev) ;;
  # The web page: emscripten and Debian's sources (dpkg-dev); brotli and zip for its zip
  # (make web-dist); its tests: Chromium, npm and unzip.
  web) pkgs+=(emscripten dpkg-dev xz-utils fonttools brotli zip) ;;
  test-web)
    pkgs+=(emscripten dpkg-dev xz-utils fonttools brotli zip unzip chromium)
    command -v npm >/dev/null 2>&1 || pkgs+=(npm)  # node's own packages may bring npm along
    ;;
  # The Windows build: MinGW-w64, and dpkg-dev and zip for the sources and the zip.
  windows) pkgs+=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev dpkg-dev zip fonttools) ;;
  # Its tests: Wine, the Linux build's own test tools, and icoutils to read the programs' icon back.
  test-windows)
    pkgs+=(wine wine64 unzip libgtest-dev libbenchmark-dev xvfb xdotool x11-utils xauth imagemagick icoutils) ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "Please install these packages (Debian names): ${missing[*]}" >&2
  exit 1
fi
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Installing: ${missing[*]}"
# Wait for another apt-get (a parallel build installing its own tools) instead of failing.
lock=(-o DPkg::Lock::Timeout=900)
$sudo apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
