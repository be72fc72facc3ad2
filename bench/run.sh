#!/usr/bin/env bash
# Benchmarks: the board paint and the hit-test (Google Benchmark), the
# instructions of one full paint (callgrind), and start-up against a bare Qt
# window (bench/startup.sh). Results go to bench/results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
need_packages "${LINUX_BUILD_PACKAGES[@]}" libbenchmark-dev valgrind xvfb x11-utils libx11-dev libxdamage-dev
out="$root/bench/results"
mkdir -p "$out"
cmake --preset bench -S "$root" >/dev/null
cmake --build "$root/build/bench" -j"$(nproc)" --target board_bench paint_count velmora

"$root/build/bench/bench/board_bench" --benchmark_min_time=0.5 | tee "$out/board_bench.txt"

paints=100
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/paint.callgrind" \
    "$root/build/bench/bench/paint_count" $paints 2>"$out/callgrind.log"
total=$(grep -E '^totals:' "$out/paint.callgrind" | awk '{print $2}')
echo "instructions per full board paint: $((total / paints))" | tee "$out/paint_instructions.txt"

"$root/bench/startup.sh" "${RUNS:-10}"
