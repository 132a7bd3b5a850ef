#!/usr/bin/env bash
# The README shipped to players (packaging/windows/README.txt) names every option that --help
# names and every key of the key table in README.md's "Playing".
# usage: players_readme_check.sh BINARY SOURCE_DIR
set -euo pipefail
bin=$1 src=$2
readme=$src/packaging/windows/README.txt
fail() { echo "FAIL: $*" >&2; exit 1; }
missing=()
for option in $("$bin" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$option" "$readme" || missing+=("$option")
done
keys=$(sed -n '/^| key | does |$/,/^$/p' "$src/README.md" | sed -n 's/^| \([^|]*\) |.*/\1/p' |
  grep -vE '^(key|---)$' | sed 's/ or /\n/g')
[ -n "$keys" ] || fail "no key table in README.md"
while IFS= read -r key; do
  grep -qF -- "$key" "$readme" || missing+=("$key")
done <<<"$keys"
[ ${#missing[@]} -eq 0 ] || fail "packaging/windows/README.txt does not name: ${missing[*]}"
echo "players' README: ok"
