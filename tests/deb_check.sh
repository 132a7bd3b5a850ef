#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error, the dependencies were worked out from the
# binary, and the package unpacked into a scratch root holds exactly the expected files, which
# pass installed_tree_check.sh.
# usage: deb_check.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(dirname "$deb")/check
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cd "$work"

lintian --info "$deb" >lintian.log 2>&1 || true
cat lintian.log
! grep -q '^E: ' lintian.log || fail "lintian reports errors"
grep -q '^W: ' lintian.log && echo "(lintian warnings above)"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libpng16-16 libinih1 libc6 fonts-ipafont-gothic; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -x "$deb" root
(cd root && find . ! -type d | sed 's|^\./|/|' | LC_ALL=C sort) >files.txt
id=jp.munyope.episode1
{
  echo /usr/games/munyope
  echo /usr/share/applications/$id.desktop
  echo /usr/share/doc/munyope/changelog.gz
  echo /usr/share/doc/munyope/copyright
  for size in 16 24 32 48 64 128 256; do
    echo /usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  done
  echo /usr/share/man/man6/munyope.6.gz
  echo /usr/share/metainfo/$id.metainfo.xml
  echo /usr/share/mime/packages/$id.xml
} | LC_ALL=C sort >expected.txt
diff -u expected.txt files.txt || fail "the package's files differ from the list (- expected, + found)"

"$here/installed_tree_check.sh" "$work/root" /usr /usr/games
echo "Debian package: ok ($deb, $(stat -c %s "$deb") bytes)"
