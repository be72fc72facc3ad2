#!/usr/bin/env bash
# Runs a command under a real window manager: openbox with its stock settings
# on an Xvfb server of its own (1280 x 1024), stopped afterwards. The
# command's status is the script's.
set -uo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"
home=$(mktemp -d)
wm=""
stop() {
    if [ -n "$wm" ]; then
        kill "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
    fi
    xvfb_stop
    rm -rf "$home"
}
trap stop EXIT
XVFB_SCREEN=1280x1024x24 xvfb_start || exit 1
# No configuration, session or theme of the user's.
XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" openbox >"$home/log" 2>&1 &
wm=$!
# It is up once it names its check window on the root window.
running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 100); do
    running && break
    sleep 0.05
done
if ! running; then
    echo "openbox did not start:" >&2
    cat "$home/log" >&2
    exit 1
fi
"$@"
