#!/usr/bin/env bash
# Starts the Linux program with arguments that Qt would read as its own
# options. The program takes none: they all name the saved game, so the
# reader's error box for that name must come up before the main window.
# Usage: program_arguments_test.sh <velmora> (with DISPLAY set)
set -uo pipefail
program=$1
work=$(mktemp -d)
game=""
stop_game() {
    [ -n "$game" ] && kill -- -"$game" 2>/dev/null
    [ -n "$game" ] && wait "$game" 2>/dev/null
    game=""
}
trap 'stop_game; rm -rf "$work"' EXIT

# Damaged saved games: the reader says CODE:10 for them.
for name in "-reverse" "-title" "-title Velmora" "-style windows -geometry 10x10"; do
    printf 'not a saved game' >"$work/$name"
done

# The title of the first of these windows to be on screen, or nothing.
# Unmapped windows do not count: Qt names some of its hidden ones after the
# application.
first_of() {
    local title id
    for _ in $(seq 150); do
        for title in "$@"; do
            for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\":" | awk '{print $1}'); do
                if xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
                    echo "$title"
                    return
                fi
            done
        done
        sleep 0.1
    done
}

failures=0
# expect <caption of the box> <argument>...
expect() {
    local caption=$1
    shift
    # The program on this X server, whatever platform the other tests use.
    (cd "$work" && QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/config" exec setsid "$program" "$@" >/dev/null 2>&1) &
    game=$!
    local seen
    seen=$(first_of "$caption" "Velmora")
    stop_game
    if [ "$seen" = "$caption" ]; then
        echo "ok: velmora $* -> \"$caption\""
    else
        echo "FAILED: velmora $* showed ${seen:-no window}, not \"$caption\"" >&2
        failures=$((failures + 1))
    fi
}

expect "Error --[CODE:10]--" -reverse
expect "Error --[CODE:10]--" -title
expect "Error --[CODE:10]--" -title Velmora
expect "Error --[CODE:10]--" -style windows -geometry 10x10
# Not taken as the platform to run on: the box comes up on this display.
expect "Error --[CODE:01]--" -platform offscreen
exit $((failures > 0))
