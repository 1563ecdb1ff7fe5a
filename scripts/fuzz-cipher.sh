#!/usr/bin/env bash
# Builds the fuzz preset and runs the cipher fuzzer (Base64 decoding and pass-phrase deciphering)
# for a while (default 30 s) on a copy of the seed corpus in tests/fuzz/corpus/cipher.
# Usage: scripts/fuzz-cipher.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="$root/build/fuzz"

cmake --preset fuzz -S "$root" -B "$build" >/dev/null
ninja -C "$build" -j4 cipher_fuzz
fuzzer="$(find "$build" -name cipher_fuzz -type f -perm -u+x | head -n 1)"
if [[ -z "$fuzzer" ]]; then
  echo "fuzz-cipher: cipher_fuzz was not built (is tests/fuzz added with VOR_BUILD_FUZZ=ON?)" >&2
  exit 1
fi

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus/cipher/* "$corpus"/
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
