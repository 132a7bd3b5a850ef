#!/usr/bin/env bash
# Checks an installed tree of the game, from `make install` or from the Debian package: every
# file is there, the desktop entry and AppStream metadata pass their validators, the entry
# starts the installed program, the icons have their sizes, and the manual page formats cleanly
# and covers every option the program knows.
# usage: installed_tree_check.sh ROOT PREFIX BINDIR   (e.g. build/deb/x /usr /usr/games)
set -euo pipefail
root=$1 prefix=$2 bindir=$3
id=jp.munyope.episode1
share=$root$prefix/share
fail() { echo "FAIL: $*" >&2; exit 1; }

bin=$root$bindir/munyope
[ -x "$bin" ] || fail "no program at $bindir/munyope"
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
man=$(ls "$share"/man/man6/munyope.6* 2>/dev/null | head -n 1)
[ -n "$man" ] || fail "no manual page in $prefix/share/man/man6"
for f in "$desktop" "$metainfo" "$share/doc/munyope/copyright"; do
  [ -f "$f" ] || fail "missing ${f#"$root"}"
done
ls "$share"/doc/munyope/changelog* >/dev/null 2>&1 || fail "no changelog in $prefix/share/doc/munyope"

for size in 16 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  got=$(identify -format '%wx%h' "$icon")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "$bindir/munyope %f" ] || fail "the menu entry runs '$exec_line', not $bindir/munyope %f"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the menu entry's icon is not $id"
said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || {
  echo "$said"
  fail "appstreamcli rejects the metadata"
}

# A replay is known by its ending, and by its header line without it, in a scratch data home
# that holds only the package's MIME file; the menu entry opens that type.
mime=$share/mime/packages/$id.xml
[ -f "$mime" ] || fail "no MIME type for replays in $prefix/share/mime/packages"
type=application/x-munyope-replay
grep -qx "MimeType=$type;" "$desktop" || fail "the menu entry does not open $type"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data/mime/packages"
cp "$mime" "$scratch/data/mime/packages/"
update-mime-database "$scratch/data/mime"
printf 'munyope-replay 1\nseed 1\n10 down 32\n' >"$scratch/game.replay"
cp "$scratch/game.replay" "$scratch/no-ending"
printf 'munyope-replay 2\n' >"$scratch/other.txt"
filetype() {
  XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS=/usr/share \
    xdg-mime query filetype "$scratch/$1"
}
for f in game.replay no-ending; do
  [ "$(filetype $f)" = $type ] || fail "xdg-mime says $f is $(filetype $f), not $type"
done
[ "$(filetype other.txt)" != $type ] || fail "a file that is no replay is taken for one"

version=$("$bin" --version)
grep -q "<release version=\"${version#munyope }\"" "$metainfo" || fail "the metadata has no release $version"

# The manual page formats without a warning and names every option the program accepts.
page=$( (zcat -f "$man" | MANWIDTH=80 man --warnings -l - >/dev/null) 2>&1)
[ -z "$page" ] || fail "the manual page formats with warnings: $page"
source=$(zcat -f "$man")
options=$( ("$bin" --help; "$bin" -0 2>&1 || true) | grep -oE -- '--[a-z][a-z-]*' | sort -u)
for option in $options; do
  escaped=${option//-/\\-}
  grep -qF -- "$escaped" <<<"$source" || fail "the manual page does not mention $option"
done
echo "installed tree: ok ($root$prefix)"
