#!/usr/bin/env bash
# Builds vor (release) and runs it on the sample content; arguments are passed to vor.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vor
exec build/release/app/vor "$@"
