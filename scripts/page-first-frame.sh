#!/usr/bin/env bash
# How soon the page shows its title card over a 10 Mbit/s and a 1.6 Mbit/s network, served
# uncompressed, what it fetched before that, and how many frames a second it draws, in headless
# Chromium (tests/web/first-frame.js), beside the page's floor (a bare SDL2 page, build/web-floor)
# where it is built. Prints; never fails on a time.
#   scripts/page-first-frame.sh [WEB-DIR] [RUNS]      (default build/web, 3 runs a network)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/web}
[ -f "$dir/index.html" ] || { echo "$0: $dir holds no page; build it with make web" >&2; exit 2; }
[ -d tests/web/node_modules/puppeteer-core ] || {
  echo "$0: puppeteer-core is missing: cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci" >&2
  exit 1
}
# The page's floor, where make web builds it beside the page.
floor=${dir%/}-floor
[ -f "$floor/index.html" ] && [ -f "$floor/webfloor.wasm" ] || floor=
exec node tests/web/first-frame.js "$dir" "${2:-3}" ${floor:+"$floor"}
