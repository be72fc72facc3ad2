# Starting and stopping a private Xvfb server, sourced by every script that
# needs a display (tests, screenshots, benchmarks, the Wine environment).
#   xvfb_start [work-dir]   starts a server on the first free display (the
#                           server picks it, so two runs never race for one)
#                           and exports DISPLAY; fails with the server's log.
#                           XVFB_SCREEN sets its screen (1024x768x24)
#   xvfb_stop               stops it again
XVFB_PID=

xvfb_start() {
    local dir
    dir=$(mktemp -d "${1:-${TMPDIR:-/tmp}}/xvfb.XXXXXX") || return 1
    mkfifo "$dir/display"
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
    XVFB_PID=$!
    local number=""
    read -r number <"$dir/display"
    if [ -z "$number" ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/log" >&2
        rm -rf "$dir"
        xvfb_stop
        return 1
    fi
    rm -rf "$dir"
    export DISPLAY=":$number"
}

xvfb_stop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    fi
}
