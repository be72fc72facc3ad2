#!/usr/bin/env bash
# Builds the libFuzzer targets, then for every fuzz_NAME in the build replays
# fuzz/corpus/NAME/ and fuzzes from it for a bounded time.
#
#   fuzz/run.sh [BUILD_DIR]    default: build/fuzz, configured with the "fuzz" preset
#   FUZZ_SECONDS=20            fuzzing time per target
#
# Fuzzing works on a temporary copy of each corpus, so the tree is left as it
# was; make_large_seeds.py adds a few inputs near the target's largest to the
# copy. A crash, a timeout or running out of memory fails the run; the input
# that did it is kept under BUILD_DIR/fuzz-artifacts/NAME/.
#
# Every target may take inputs up to a size fitting its format, and no input
# may make it take more than 64 MiB at once or 1 GiB in all (the sanitizers'
# own memory included): a reader of outside files stays within a few tens of
# MiB whatever the file.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/fuzz}")"
seconds="${FUZZ_SECONDS:-20}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  (cd "$root" && cmake --preset fuzz -B "$build")
fi
cmake --build "$build" --target velmora_fuzz_targets -j2

# The largest input for each target: a clip of 100,000 frames fits in 1 MiB;
# the pictures shipped are some 20 KiB, and 256 KiB leaves room for many
# scans and segments; a saved game is a few hundred bytes, and 256 KiB is
# four times the reader's window, so that inputs make the window move on.
max_len() {
  case "$1" in
    avi) echo 1048576 ;;
    jpeg) echo 262144 ;;
    savedgame) echo 262144 ;;
    *) echo 65536 ;;
  esac
}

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
  limit="$(max_len "$name")"
  python3 "$root/fuzz/make_large_seeds.py" "$name" "$corpus" "$limit"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$artifacts"
  options=(-max_len="$limit" -malloc_limit_mb=64 -rss_limit_mb=1024 -timeout=10 "-artifact_prefix=$artifacts/")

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
