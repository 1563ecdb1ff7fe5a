#!/usr/bin/env bash
# Builds and runs every test: the debug build (AddressSanitizer and UndefinedBehaviorSanitizer),
# the thread tests under ThreadSanitizer, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

# Only the programs whose code leaves the main thread run under ThreadSanitizer.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target engine_core_tests engine_threads_tests engine_cloud_tests services_tests \
  account_standin_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --preset tsan -j "$jobs"

# The readers of outside input: save streams, cipher texts with their Base64, and the cloud
# services' replies.
bash scripts/fuzz.sh nrbf_reader_fuzz nrbf 65536 "${FUZZ_SECONDS:-20}"
bash scripts/fuzz.sh cipher_fuzz cipher 4096 "${FUZZ_SECONDS:-20}"
bash scripts/fuzz.sh cloud_replies_fuzz cloud 8192 "${FUZZ_SECONDS:-20}"
echo "All tests passed."
