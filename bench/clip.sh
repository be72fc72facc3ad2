#!/usr/bin/env bash
# Time and peak memory of the clips that once made the program hang or grow
# (bench/clip_bench.cpp says what each case does). Results go to
# bench/results/clip.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/results"
mkdir -p "$out"
if [[ ! -f "$root/build/bench/CMakeCache.txt" ]]; then
  cmake --preset bench -S "$root" >/dev/null
fi
cmake --build "$root/build/bench" -j2 --target clip_bench
for name in empty-chunks small-frames many-frames catch-up paint; do
  "$root/build/bench/bench/clip_bench" "$name"
done | tee "$out/clip.txt"
