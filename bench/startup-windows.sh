#!/usr/bin/env bash
# Start-up of the Windows program under Wine, for each width against the bare
# Win32 window of the same width (the shared startbench tool's win32floor, the
# same 418 x 407 puzzle window in Win32/GDI), both in one Wine prefix of that
# width with its server and services kept up: interleaved starts, medians
# [min-max] of the time to the map, the process's own CPU time at the map and
# its peak memory (VmHWM) half a second after the map. A start ends at the
# map: the welcome ticker repaints every 80 ms, so a quiet frame never comes.
# Then one start of each program under WINEDEBUG=+loaddll, ended at the map,
# lists the libraries Wine loaded for it. Results go to
# bench/results/startup-windows.txt, the lists beside it.
#   bench/startup-windows.sh [x86_64|i686|both]     (RUNS=n starts a row, default 10)
# The prefixes stay in build/bench-windows (VELMORA_BENCH_WINE moves it), so a
# second run does not make them again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
. "$root/scripts/wine-env.sh"
need_packages "${WINDOWS_PACKAGES[@]}" gcc libx11-dev libxdamage-dev
widths=${1:-both}
[ "$widths" = both ] && widths="x86_64 i686"
runs=${RUNS:-10}
tool=${STARTBENCH:-$root/../shared/tools/startbench}
work=${VELMORA_BENCH_WINE:-$root/build/bench-windows}
out="$root/bench/results"
mkdir -p "$work" "$out"
trap wine_stop EXIT

gcc -O2 -Wall -o "$work/mapwait" "$tool/mapwait.c" -lX11 -lXdamage

# stats FILE FIELD [divisor] -> "median [min-max]" of the successful starts
stats() {
    grep -v '^FAIL' "$1" | grep -o "\b$2=[0-9.]*" | cut -d= -f2 | sort -g |
        awk -v s="${3:-1}" '{v[NR] = $1 / s} END {
            if (NR == 0) { print "-"; exit }
            printf "%.1f [%.1f-%.1f]", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
}
median() { stats "$@" | cut -d' ' -f1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.2fx" : "-"), a / b }'; }

# start TITLE PROGRAM [mapwait options]: one start of the stage's PROGRAM,
# ended at the map; prints mapwait's line, or FAIL and its status.
start() {
    local title=$1 program=$2 line status=0
    shift 2
    line=$("$work/mapwait" -T 20000 "$@" -t "$title" -- env -C "$stage" "$WINE_LOADER" "$stage/$program") ||
        status=$?
    if [ "$status" = 0 ]; then echo "$line"; else echo "FAIL rc=$status $line"; fi
}

# measure ROW [mapwait options]: one start of the row's program.
measure() {
    local row=$1
    shift
    case $row in
        bare-*) start "StartBench Win32" bare.exe "$@" ;;
        *) start "Velmora" velmora.exe "$@" ;;
    esac
}

# libraries ROW: what Wine loaded for the row's program, without the program.
libraries() { grep -v '\.exe ' "$out/startup-windows-$1-dlls.txt" || true; }

# The rows of one width; the prefix, the display and the server are its own.
bench_width() {
    local width=$1 triple bare build
    case $width in
        x86_64) triple=x86_64-w64-mingw32 bare=bare-win64 build=${VELMORA_WIN64_BUILD:-$root/build/win64} ;;
        i686) triple=i686-w64-mingw32 bare=bare-win32 build=${VELMORA_WIN32_BUILD:-$root/build/win32-i686} ;;
        *) echo "unknown width: $width" >&2; return 2 ;;
    esac
    [ -f "$build/app/velmora.exe" ] || "$root/scripts/build-windows" "$width" --no-tests
    stage="$work/$width/stage"
    rm -rf "$stage" && mkdir -p "$stage"
    cp "$build/app/velmora.exe" "$stage/" && cp -r "$root/assets/Data" "$stage/Data"
    # Built as the tool builds it.
    "$triple-gcc" -Os -s -mwindows -o "$stage/bare.exe" "$tool/win32floor.c"
    wine_start "$work/$width" "$width" || { echo "$width: Wine did not start" >&2; return 1; }
    local rows="$bare velmora-$width"
    for row in $rows; do : >"$work/$width/$row.txt"; done
    echo "== $width: one warm-up start a row, then $runs interleaved (load $(cut -d' ' -f1 /proc/loadavg))" >&2
    # The game's warm-up start writes the association, as a user's first start did.
    for row in $rows; do measure "$row" -q -c -r 500 >/dev/null; done
    for _ in $(seq "$runs"); do
        for row in $rows; do measure "$row" -q -c -r 500 >>"$work/$width/$row.txt"; done
    done
    # What Wine loads for each program before its window maps.
    for row in $rows; do
        WINEDEBUG=+loaddll measure "$row" 2>"$work/$width/$row.loaddll" >/dev/null
        grep -o 'Loaded L"[^"]*" at [0-9A-Fa-f]*: [a-z]*' "$work/$width/$row.loaddll" |
            sed 's/^Loaded L"\(.*\)" at [0-9A-Fa-f]*: \(.*\)/\1 \2/; s/.*\\//' | tr 'A-Z' 'a-z' |
            sort -u >"$out/startup-windows-$row-dlls.txt"
    done
    wine_stop
    {
        echo "$width (load $(cut -d' ' -f1-3 /proc/loadavg), $runs starts a row)"
        printf "%-16s %-24s %-22s %-20s %s\n" row map_ms cpu_ms_at_map VmHWM_MiB fails
        for row in $rows; do
            f="$work/$width/$row.txt"
            printf "%-16s %-24s %-22s %-20s %s\n" "$row" "$(stats "$f" map_ms)" "$(stats "$f" cpu_ms)" \
                "$(stats "$f" hwm_kb 1024)" "$(grep -c '^FAIL' "$f" || true)"
        done
        local b="$work/$width/$bare.txt" g="$work/$width/velmora-$width.txt"
        echo "program / bare window: map $(ratio "$(median "$g" map_ms)" "$(median "$b" map_ms)")," \
            "CPU $(ratio "$(median "$g" cpu_ms)" "$(median "$b" cpu_ms)")," \
            "peak memory $(ratio "$(median "$g" hwm_kb)" "$(median "$b" hwm_kb)")"
        echo "libraries Wine loaded before the map: bare window $(libraries "$bare" | wc -l)," \
            "program $(libraries "velmora-$width" | wc -l); the program's beyond the bare window's:" \
            "$(comm -13 <(libraries "$bare") <(libraries "velmora-$width") | cut -d' ' -f1 | xargs | sed 's/^$/none/')"
        echo
    } | tee -a "$out/startup-windows.txt"
}

: >"$out/startup-windows.txt"
for width in $widths; do
    if [ "$width" = i686 ] && ! wine32_runs >/dev/null; then
        echo "i686: not measured: $(wine32_runs)" | tee -a "$out/startup-windows.txt"
        continue
    fi
    bench_width "$width"
done
