#!/usr/bin/env bash
# Times BinaryFormatter (mono) on the graph of bench/nrbf.cpp: compare its figures with
# bench_nrbf's. Usage: bench/nrbf_mono.sh [RECORDS [RUNS]]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "nrbf_mono: mono (mcs and mono) is not installed" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -optimize+ -out:"$work/NrbfBench.exe" "$here/nrbf_mono.cs"
mono --optimize=all "$work/NrbfBench.exe" "${1:-2000}" "${2:-50}"
