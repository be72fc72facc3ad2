#!/usr/bin/env bash
# Time and peak memory of the clips that once made the program hang or grow
# (bench/clip_bench.cpp says what each case does). Results go to
# bench/results/clip.txt.
exec "$(dirname "$0")/cases.sh" clip_bench clip empty-chunks small-frames many-frames catch-up paint
