#!/usr/bin/env bash
# Start-up of the Windows program (x86_64 build) under wine64 against a bare
# Win32 window (the shared startbench tool's Win32 floor), with the tool's
# other baselines beside them. Results go to bench/results/startup-windows.txt.
#   bench/startup-windows.sh        (RUNS=n sets the runs per row, default 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/wine-env.sh"
need_packages "${WINDOWS_PACKAGES[@]}" libx11-dev libxdamage-dev qt6-base-dev
win64=${VELMORA_WIN64_BUILD:-$root/build/win64}
[ -f "$win64/app/velmora.exe" ] || "$root/scripts/build-windows" x86_64 --no-tests
out="$root/bench/results"
mkdir -p "$out"

# The program starts in a folder with its Data, in a Wine prefix of its own.
stage=$(mktemp -d /tmp/velmora-startup.XXXXXX)
trap 'rm -rf "$stage"' EXIT
# The tool builds into its own folder, so it runs from a copy.
cp -r "${STARTBENCH:-$root/../shared/tools/startbench}" "$stage/startbench" && chmod -R u+w "$stage/startbench"
cp "$win64/app/velmora.exe" "$stage/" && cp -r "$root/assets/Data" "$stage/Data"
# A display nobody uses (the lock file tells), which the tool starts itself.
display=92
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
STARTBENCH_WINEPREFIX="$stage/prefix" bash "$stage/startbench/run.sh" -C -D ":$display" -n "${RUNS:-10}" -o "$stage/results" \
    -t "Velmora" -l velmora-wine64 -- env -C "$stage" "$WINE64" "$stage/velmora.exe" | tee "$out/startup-windows.txt"
