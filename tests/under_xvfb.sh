#!/usr/bin/env bash
# Runs a command under an Xvfb of its own: under_xvfb.sh OUTDIR COMMAND...
set -euo pipefail
here=$(realpath "$(dirname "$0")")
out=$1
shift
mkdir -p "$out"
cd "$out"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$here/xvfb.sh"
"$@"
