#!/usr/bin/env bash
# Builds the Debian package of the game: an optimised build with Debian's hardening flags,
# installed by the CMake install rules into a staging tree with the program in /usr/games, then
# the control file (dependencies worked out from the binary by dpkg-shlibdeps) and dpkg-deb.
# usage: scripts/build-deb.sh [BUILD_DIR]   (default build/deb); prints the package's path.
# dpkg-dev (dpkg-buildflags, dpkg-shlibdeps, dpkg-gencontrol) comes with build-essential.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/deb}
mkdir -p "$out"
out=$(realpath "$out")
root=$out/root
jobs=${JOBS:-$(nproc)}

# Every file the package gets a timestamp no later than the newest changelog entry.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/linux/changelog -STimestamp)
export SOURCE_DATE_EPOCH

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$out/build" -DCMAKE_BUILD_TYPE=Release -DMUNYOPE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" >/dev/null
cmake --build "$out/build" -j "$jobs" --target munyope desktop-icons >&2

rm -rf "$root" "$out"/*.deb
DESTDIR=$root cmake --install "$out/build" >/dev/null
strip --remove-section=.comment --remove-section=.note "$root/usr/games/munyope"
# Debian keeps manual pages and changelogs compressed, without a name or time in the gzip header.
gzip -9n "$root/usr/share/man/man6/munyope.6"
gzip -9n "$root/usr/share/doc/munyope/changelog"
chmod -R u=rwX,go=rX "$root"

# dpkg-shlibdeps and dpkg-gencontrol read debian/control and debian/changelog from the current
# folder: give them a scratch one.
meta=$out/meta
rm -rf "$meta"
mkdir -p "$meta/debian" "$root/DEBIAN"
cp packaging/linux/control packaging/linux/changelog "$meta/debian/"
(
  cd "$meta"
  dpkg-shlibdeps -Tdebian/substvars "$root/usr/games/munyope"
  dpkg-gencontrol -pmunyope -P"$root" -Tdebian/substvars -fdebian/files
)
(cd "$root" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | LC_ALL=C sort -z |
  xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/md5sums"
deb=$out/$(awk '{print $1}' "$meta/debian/files")
dpkg-deb --build --root-owner-group -Zxz "$root" "$deb" >/dev/null
echo "$deb"
