#!/usr/bin/env bash
# Builds the fuzz preset and runs the MS-NRBF reader fuzzer for a while (default 30 s) on a
# copy of the seed corpus in tests/fuzz/corpus/nrbf. Usage: scripts/fuzz-nrbf.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="$root/build/fuzz"

cmake --preset fuzz -S "$root" -B "$build" >/dev/null
ninja -C "$build" -j4 nrbf_reader_fuzz
fuzzer="$(find "$build" -name nrbf_reader_fuzz -type f -perm -u+x | head -n 1)"
if [[ -z "$fuzzer" ]]; then
  echo "fuzz-nrbf: nrbf_reader_fuzz was not built (is tests/fuzz added with VOR_BUILD_FUZZ=ON?)" >&2
  exit 1
fi

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus/nrbf/* "$corpus"/
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
