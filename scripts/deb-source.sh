#!/usr/bin/env bash
# Fetches Debian source packages and unpacks each into OUTDIR/, printing the unpacked tree's path.
# usage: scripts/deb-source.sh OUTDIR PACKAGE[/SUITE]...    (e.g. libsdl2/bookworm libpng1.6/bookworm)
#
# The machine's apt configuration is left alone: the deb-src entries are made at run time from its
# own /etc/apt/sources.list.d/*.sources (and /etc/apt/sources.list), into a private configuration
# with its own package lists and cache under OUTDIR/.deb-source/. A package already unpacked there
# is reused without asking the network. One run at a time per OUTDIR (the web and Windows libraries
# are built side by side from the same cache). Quiet unless something fails.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OUTDIR PACKAGE[/SUITE]..." >&2; exit 2; }
command -v apt-get >/dev/null && command -v dpkg-source >/dev/null || {
  echo "$0: needs apt-get and dpkg-source (Debian's apt and dpkg-dev)" >&2
  exit 1
}
mkdir -p "$1"
out=$(cd "$1" && pwd)
shift
state=$out/.deb-source
apt_dir=$state/apt
log=$state/apt.log
mkdir -p "$state"
exec 9>"$state/lock"
flock 9

# The unpacked tree of PACKAGE[/SUITE], if it was fetched before: its marker names the directory.
marker() { echo "$state/$(echo "$1" | tr / @).dir"; }
unpacked() {
  local m
  m=$(marker "$1")
  [ -f "$m" ] && [ -d "$out/$(cat "$m")" ] && echo "$out/$(cat "$m")"
}

apt_options=()
private_apt() {
  [ ${#apt_options[@]} -gt 0 ] && return 0
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  # The same entries as the machine's own, as source entries; a suite asked for that the machine
  # does not list is taken from the same archive as its release (the entries naming a suite
  # with no dash, as bookworm), with that suite in its place.
  local f n=0 suite
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    for suite in "${extra_suites[@]}"; do
      grep -qE '^Suites:(.* )?[a-z]+( |$)' "$f" || continue
      sed -E -e 's/^Types:.*/Types: deb-src/' -e "s/^Suites:.*/Suites: $suite/" "$f" \
        >"$apt_dir/sources.list.d/$suite-$(basename "$f")"
    done
    n=$((n + 1))
  done
  touch "$apt_dir/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
    for suite in "${extra_suites[@]}"; do
      sed -nE "s/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+[a-z]+[[:space:]]+/deb-src \1\2 $suite /p" \
        "$f" >>"$apt_dir/sources.list"
    done
    n=$((n + 1))
  done
  [ "$n" -gt 0 ] || { echo "$0: no apt sources found in /etc/apt" >&2; exit 1; }
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
               -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
               -o "Dir::State::Lists=$apt_dir/lists"
               -o "Dir::Cache=$apt_dir/cache"
               -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
  # Root would hand the downloads to the _apt user, who cannot write into this private folder.
  [ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)
  # A source that has no deb-src index only warns; a package that cannot be found fails below.
  apt-get "${apt_options[@]}" update >"$log" 2>&1 || true
}

# The suites asked for that no entry of the machine names.
extra_suites=()
for pkg in "$@"; do
  suite=${pkg#*/}
  [ "$suite" != "$pkg" ] || continue
  grep -qsE "^Suites:(.* )?$suite( |$)|^[[:space:]]*deb[[:space:]].*[[:space:]]$suite[[:space:]]" \
    /etc/apt/sources.list /etc/apt/sources.list.d/* && continue
  [[ " ${extra_suites[*]} " == *" $suite "* ]] || extra_suites+=("$suite")
done

for pkg in "$@"; do
  if dir=$(unpacked "$pkg"); then
    echo "$dir"
    continue
  fi
  private_apt
  work=$state/work
  rm -rf "$work"
  mkdir -p "$work"
  if ! (cd "$work" && apt-get "${apt_options[@]}" -qq source "$pkg") >>"$log" 2>&1; then
    echo "$0: could not fetch the source of $pkg; the end of $log:" >&2
    tail -n 15 "$log" >&2
    exit 1
  fi
  trees=("$work"/*/)
  [ ${#trees[@]} -eq 1 ] && [ -d "${trees[0]}" ] || { echo "$0: $pkg did not unpack into one folder" >&2; exit 1; }
  name=$(basename "${trees[0]}")
  rm -rf "${out:?}/$name"
  mv "${trees[0]}" "$out/$name"
  echo "$name" >"$(marker "$pkg")"
  rm -rf "$work"
  echo "$out/$name"
done
