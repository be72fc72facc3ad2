#!/usr/bin/env bash
# Builds one benchmark program of the bench preset and runs it once for each
# case named, each in a process of its own; the lines it prints go to
# bench/results/<results>.txt.
#   bench/cases.sh <program> <results> <case>...
set -euo pipefail
program=$1 results=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/results"
mkdir -p "$out"
if [[ ! -f "$root/build/bench/CMakeCache.txt" ]]; then
  cmake --preset bench -S "$root" >/dev/null
fi
cmake --build "$root/build/bench" -j2 --target "$program"
for name in "$@"; do
  "$root/build/bench/bench/$program" "$name"
done | tee "$out/$results.txt"
