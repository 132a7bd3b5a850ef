#!/usr/bin/env bash
# What the page fetches before its first frame, raw and gzipped, file by file and in all:
#   scripts/page-size.sh [WEB-DIR]        (default build/web)
set -euo pipefail
dir=${1:-build/web}
[ -d "$dir" ] || { echo "$0: $dir is not a folder; build the page with make web" >&2; exit 2; }
[ -f "$dir/index.html" ] || { echo "$0: $dir/index.html is missing" >&2; exit 1; }
# The page's modules, as its head preloads them.
modules=$(sed -n 's/.*<link rel="modulepreload" href="\([^"]*\)".*/\1/p' "$dir/index.html")
[ -n "$modules" ] || { echo "$0: $dir/index.html preloads no modules" >&2; exit 1; }
total=0 total_gz=0
printf '%-18s %10s %10s\n' file bytes gzipped
for f in index.html page.css $modules favicon.png munyope.js munyope.wasm munyope.data; do
  [ -f "$dir/$f" ] || { echo "$0: $dir/$f is missing" >&2; exit 1; }
  raw=$(stat -c %s "$dir/$f") gz=$(gzip -9 -c "$dir/$f" | wc -c)
  printf '%-18s %10d %10d\n' "$f" "$raw" "$gz"
  total=$((total + raw)) total_gz=$((total_gz + gz))
done
printf '%-18s %10d %10d\n' "in all" "$total" "$total_gz"
