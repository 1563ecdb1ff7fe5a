#!/usr/bin/env bash
# Builds and runs every test: the debug build (AddressSanitizer and UndefinedBehaviorSanitizer),
# the release build with its tests, the thread tests under ThreadSanitizer, and a short run of
# each fuzz target (FUZZ_SECONDS each, 10 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

# The release build runs the same tests: what differs without assertions must hold too.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

# Only the programs whose code leaves the main thread run under ThreadSanitizer.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target engine_core_tests engine_threads_tests engine_bundles_tests \
  engine_net_tests engine_cloud_tests services_tests services_account_tests account_standin_tests cloudsave_tests
ctest --preset tsan -j "$jobs"  # TSAN_OPTIONS come from the preset

# The readers of outside input: save streams, cipher texts with their Base64, the bundle manifest,
# bundles from memory, scene and template files, CSV text tables, XLIFF, preference files, images,
# the account service's replies, the cloud services' replies, the message log's lines.
fuzz_seconds="${FUZZ_SECONDS:-10}"
while read -r target corpus max_len; do
  bash scripts/fuzz.sh "$target" "$corpus" "$max_len" "$fuzz_seconds" </dev/null
done <<'TARGETS'
nrbf_reader_fuzz nrbf 65536
nrbf_game_records_fuzz nrbf 65536
cipher_fuzz cipher 4096
manifest_fuzz manifest 16384
bundle_fuzz bundle 65536
tree_fuzz tree 16384
csv_fuzz csv 8192
xliff_fuzz xliff 16384
prefs_fuzz prefs 4096
image_fuzz image 16384
account_replies_fuzz account 65536
cloud_replies_fuzz cloud 8192
message_log_fuzz message_log 8192
TARGETS
echo "All tests passed."
