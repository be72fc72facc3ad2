#!/usr/bin/env bash
# Builds the libFuzzer targets, then for every fuzz_NAME in the build replays
# fuzz/corpus/NAME/ and fuzzes from it for a bounded time.
#
#   fuzz/run.sh [BUILD_DIR]    default: build/fuzz, configured with the "fuzz" preset
#   FUZZ_SECONDS=20            fuzzing time per target
#
# Fuzzing works on a temporary copy of each corpus, so the tree is left as it
# was. A crash, a timeout or running out of memory fails the run; the input
# that did it is kept under BUILD_DIR/fuzz-artifacts/NAME/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/fuzz}")"
seconds="${FUZZ_SECONDS:-20}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  (cd "$root" && cmake --preset fuzz -B "$build")
fi
cmake --build "$build" --target velmora_fuzz_targets -j2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
targets=0
for target in "$build"/fuzz/fuzz_*; do
  [[ -f "$target" && -x "$target" ]] || continue
  targets=$((targets + 1))
  name="$(basename "$target")"
  name="${name#fuzz_}"
  corpus="$work/$name"
  mkdir -p "$corpus"
  if [[ -d "$root/fuzz/corpus/$name" ]]; then
    cp -R "$root/fuzz/corpus/$name/." "$corpus/"
  else
    echo "warning: no fuzz/corpus/$name/; fuzzing fuzz_$name from nothing" >&2
  fi
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$artifacts"
  options=(-rss_limit_mb=2048 -timeout=10 "-artifact_prefix=$artifacts/")

  echo "== fuzz_$name: replaying the corpus"
  if ! "$target" "${options[@]}" -runs=0 "$corpus"; then
    echo "!! fuzz_$name failed on its corpus; see $artifacts" >&2
    status=1
    continue
  fi
  echo "== fuzz_$name: fuzzing for ${seconds}s"
  if ! "$target" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$corpus"; then
    echo "!! fuzz_$name found a failure; see $artifacts" >&2
    status=1
  fi
done

if [[ $targets -eq 0 ]]; then
  echo "no fuzz_* targets in $build/fuzz" >&2
  exit 1
fi
exit $status
