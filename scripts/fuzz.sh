#!/usr/bin/env bash
# Builds the fuzz preset and runs one libFuzzer target for a while on a copy of its seed corpus
# (tests/fuzz/corpus/<corpus>).
# Usage: scripts/fuzz.sh TARGET CORPUS MAX_LEN [SECONDS]   e.g. scripts/fuzz.sh nrbf_reader_fuzz nrbf 65536 30
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="$1"
corpus_name="$2"
max_len="$3"
seconds="${4:-30}"
build="$root/build/fuzz"

cmake --preset fuzz -S "$root" -B "$build" >/dev/null
ninja -C "$build" -j4 "$target"
fuzzer="$(find "$build" -name "$target" -type f -perm -u+x | head -n 1)"
if [[ -z "$fuzzer" ]]; then
  echo "fuzz: $target was not built (is tests/fuzz added with VOR_BUILD_FUZZ=ON?)" >&2
  exit 1
fi

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus/"$corpus_name"/* "$corpus"/
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
