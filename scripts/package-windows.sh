#!/usr/bin/env bash
# Packs the Windows build into the zip a player unpacks and plays:
#   scripts/package-windows.sh GAME.exe PREFIX OUT.zip
# The zip holds one folder munyope-<version>/ with the program (munyope.exe, and munyope.com, its
# console launcher for the command line), its DLLs, the two fonts cut down by the build beside
# GAME.exe, a README for players and the licences of everything in it. Checks that every DLL the
# programs and their DLLs import is either shipped or a part of Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 3 ] || { echo "usage: $0 GAME.exe PREFIX OUT.zip" >&2; exit 2; }
exe=$1 prefix=$2 zip=$(realpath -m "$3")
name=$(basename "$zip" -win64.zip)
version=${name#munyope-}
stage=$(dirname "$zip")/stage
dir=$stage/$name
rm -rf "$stage" "$zip"
mkdir -p "$dir/licences"

strip=x86_64-w64-mingw32-strip
cp "$exe" "$dir/munyope.exe"
com=${exe%.exe}.com
[ -f "$com" ] || { echo "$0: munyope.com is not beside $exe; build it first" >&2; exit 1; }
cp "$com" "$dir/munyope.com"
cp "$prefix/bin/SDL2.dll" "$prefix/bin/SDL2_ttf.dll" "$dir/"
$strip --strip-unneeded "$dir"/*.exe "$dir"/*.com "$dir"/*.dll
for font in munyope-gothic.ttf munyope-sans.ttf; do
  [ -f "$(dirname "$exe")/$font" ] || { echo "$0: $font is not beside $exe; build it first" >&2; exit 1; }
  cp "$(dirname "$exe")/$font" "$dir/"
done

# Every DLL imported by what ships is shipped too, or belongs to Windows itself.
windows_dlls='^(kernel32|user32|gdi32|winmm|imm32|ole32|oleaut32|version|setupapi|shell32|advapi32|msvcrt|cfgmgr32|hid)\.dll$'
for f in "$dir"/*.exe "$dir"/*.com "$dir"/*.dll; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\tDLL Name: //p'); do
    [ -f "$dir/$dll" ] || echo "${dll,,}" | grep -qE "$windows_dlls" || {
      echo "$0: $(basename "$f") needs $dll, which is neither shipped nor part of Windows" >&2
      exit 1
    }
  done
done

src=build/deps-src  # the sources build-deps.sh built the DLLs from
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
sed "s/@VERSION@/$version/" packaging/windows/README.txt >"$stage/README.txt"
crlf "$stage/README.txt" "$dir/README.txt"
crlf packaging/windows/munyope-licence.txt "$dir/licences/munyope.txt"
crlf "$(echo $src/libsdl2-2*/LICENSE.txt)" "$dir/licences/SDL2.txt"
crlf "$(echo $src/libsdl2-ttf-*/LICENSE.txt)" "$dir/licences/SDL2_ttf.txt"
crlf "$(echo $src/freetype-*/docs/FTL.TXT)" "$dir/licences/FreeType.txt"
crlf "$(echo $src/libpng1.6-*/LICENSE)" "$dir/licences/libpng.txt"
crlf "$(echo $src/double-conversion-*/LICENSE)" "$dir/licences/double-conversion.txt"
crlf "$(echo $src/libinih-*/debian/copyright)" "$dir/licences/inih.txt"
crlf /usr/share/doc/libz-mingw-w64/copyright "$dir/licences/zlib.txt"
crlf /usr/share/doc/mingw-w64-common/copyright "$dir/licences/MinGW-w64-runtime.txt"
crlf /usr/share/doc/fonts-ipafont-gothic/copyright "$dir/licences/IPA-font.txt"
crlf /usr/share/doc/fonts-dejavu-core/copyright "$dir/licences/DejaVu-fonts.txt"
crlf packaging/fonts/fonts.txt "$dir/licences/fonts.txt"

(cd "$stage" && TZ=UTC zip -q -X -r -9 "$zip" "$name")
rm -rf "$stage"
echo "wrote $zip ($(du -k "$zip" | cut -f1) KiB)"
