#!/usr/bin/env bash
# The page as one zip for any static host or game-jam site (make web-dist): the files the
# service worker keeps (as its sw.js lists them), the worker itself and HOSTING.md, and beside
# each file but the pictures (PNG compresses no further) a .gz and a .br copy, for hosts that
# serve those in its place. Nothing else: not the sample replays, not munyope-node.js.
#   scripts/package-web.sh WEB-DIR ZIP
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 WEB-DIR ZIP" >&2; exit 2; }
dir=$1 zip=$2
[ -f "$dir/sw.js" ] || { echo "$0: $dir/sw.js is missing; build the page with make web" >&2; exit 2; }
for tool in gzip brotli zip node; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/setup-deps.sh web installs it)" >&2; exit 1; }
done
files=$(node -e '
  const m = /^const build = (.*);$/m.exec(require("fs").readFileSync(process.argv[1], "utf8"));
  if (!m) { console.error(process.argv[1] + " names no version: build the page again"); process.exit(1); }
  console.log(Object.keys(JSON.parse(m[1]).files).join("\n"));' "$dir/sw.js")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for f in $files sw.js; do
  mkdir -p "$stage/$(dirname "$f")"
  cp "$dir/$f" "$stage/$f"
done
cp packaging/web/HOSTING.md "$stage/"
for f in $files sw.js; do
  case $f in *.png) continue ;; esac
  gzip -9 -n -k "$stage/$f"
  brotli -q 11 -k "$stage/$f"
done
out=$(realpath -m "$zip")
mkdir -p "$(dirname "$out")"
rm -f "$out"
# The same files, the same zip: every date the same.
find "$stage" -exec touch -h -d "2000-01-01 00:00:00 UTC" {} +
(cd "$stage" && TZ=UTC zip -q -X -r "$out" .)
echo "wrote $zip ($(stat -c %s "$out") bytes)"
