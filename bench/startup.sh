#!/usr/bin/env bash
# Start-up of the Linux program against a bare Qt 6 window of the same size
# (the qt-xcb row of the shared startbench tool): interleaved starts under
# Xvfb, medians of the time to the mapped and first drawn window and of the
# CPU time at the map. Then one start under callgrind, dumped once the
# window has been up for a second, whose heaviest calls go to
# bench/results/startup-profile.txt. Builds the bench preset (optimised, with
# symbols). Results go to bench/results/.
#   bench/startup.sh [runs]        (default 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
need_packages "${LINUX_BUILD_PACKAGES[@]}" valgrind xvfb x11-utils libx11-dev libxdamage-dev
runs=${1:-10}
out="$root/bench/results"
mkdir -p "$out"
cmake --preset bench -S "$root" >/dev/null
cmake --build "$root/build/bench" -j"$(nproc)" --target velmora

tool=${STARTBENCH:-$root/../shared/tools/startbench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tool builds into its own folder, so it runs from a copy.
cp -r "$tool" "$work/startbench" && chmod -R u+w "$work/startbench"
stage="$work/stage"
mkdir -p "$stage"
cp "$root/build/bench/app/velmora" "$stage/" && cp -r "$root/assets/Data" "$stage/Data"
# A user who has started the game before: the association is in place (the
# warm-up start of each row writes it).
export XDG_DATA_HOME="$stage/xdg" XDG_CONFIG_HOME="$stage/config"

echo "== $runs interleaved starts of the bare Qt window and of the game"
# The welcome ticker draws every 80 ms: a first frame is complete after 60 ms
# without drawing, not the tool's usual 200.
(cd "$stage" && bash "$work/startbench/run.sh" -W -C -Q 60 -n "$runs" -t "Velmora" -l velmora -- "$stage/velmora") |
    tee "$out/startup.txt"

echo "== one start under callgrind, to the first frame"
profile() {
    cd "$stage"
    QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" ./velmora \
        >/dev/null 2>"$work/valgrind.log" &
    local game=$!
    for _ in $(seq 300); do
        xwininfo -root -tree 2>/dev/null | grep -qF '"Velmora":' && break
        sleep 0.1
    done
    sleep 1
    callgrind_control --dump=first-frame "$game" >/dev/null
    sleep 0.5
    kill "$game"
    wait "$game" 2>/dev/null || true
}
export -f profile
export stage work
"$root/tests/support/with_xvfb.sh" bash -c profile
dump=$(ls "$work"/cg.out.* | head -n 1)
# The whole listing first: head closing the pipe early would fail the script.
callgrind_annotate --inclusive=yes "$dump" >"$work/annotated.txt"
head -n 60 "$work/annotated.txt" >"$out/startup-profile.txt"
grep -m1 "PROGRAM TOTALS" "$out/startup-profile.txt"
echo "heaviest calls: $out/startup-profile.txt"
