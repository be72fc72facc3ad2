#!/usr/bin/env bash
# Start-up of the browser program against a bare page that draws the same
# grid (bench/web-bare/): bytes transferred (gzip, as a static host sends
# them) and time to the first frame, medians of fresh contexts of headless
# Chromium (bench/web-startup.mjs says what is measured). Builds the web
# preset's site first. Results go to bench/results/web-startup.txt.
#   bench/web-startup.sh [runs]        (default 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
need_packages "${WEB_PACKAGES[@]}"
need_browser_driver "$root/build/web"
runs=${1:-7}
"$root/scripts/build-libjpeg-emscripten.sh" "$root/build/web"
"$root/scripts/build-gtest-emscripten.sh" "$root/build/web"
(. "$root/scripts/web-env.sh" && cmake --preset web -S "$root" >/dev/null && cmake --build "$root/build/web" -j4)
mkdir -p "$root/bench/results"
VELMORA_BROWSER_DRIVER="$root/build/web/browser-driver" \
    node "$root/bench/web-startup.mjs" "$root/build/web/site" "$root/bench/web-bare" "$runs" |
    tee "$root/bench/results/web-startup.txt"
