#!/usr/bin/env bash
# Time and peak memory of a move's sound: a huge Click.wav, the largest one
# played, and the shipped sounds opened again at every move
# (bench/sound_bench.cpp says what each case does). Results go to
# bench/results/sound.txt.
exec "$(dirname "$0")/cases.sh" sound_bench sound huge largest click dead
