# What the package tests share, sourced by scripts/test-package and its two
# parts, scripts/test-package-windows and scripts/test-package-linux: the
# version, the packages and the saved game they open, and counted checks.
#   check WHAT COMMAND...     runs the command and counts it, passed or failed
#   finish NAME               ends the script with the line
#                             "NAME: N passed, N failed, N skipped", failing when a check did
#   eventually COMMAND...     the command succeeds within 10 s
#   wait_for TEXT COMMAND...  waits (10 s at most) until the command prints the text
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
version=$(sed -nE 's/^project\(velmora VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
company=$(sed -nE 's/.*CompanyName = "([^"]*)".*/\1/p' "$root/config/settings.h")
packages=${VELMORA_PACKAGES:-$root/build/packages}
deb=$packages/velmora_${version}_amd64.deb
saved_game='#;3,4,1;4,3,3;5,5,2:3#'

passed=0 failed=0 skipped=0
# check WHAT COMMAND...: runs the command and counts it.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
        passed=$((passed + 1))
    else
        echo "FAILED: $what"
        failed=$((failed + 1))
    fi
}
finish() {
    echo
    echo "$1: $passed passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ]
    exit
}
# The uninstaller, for one, runs from a copy of itself and returns at once.
eventually() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; "$@"; }
wait_for() {
    local text=$1
    shift
    for _ in $(seq 100); do [ "$("$@" 2>/dev/null)" = "$text" ] && return 0; sleep 0.1; done
    echo "  $* gives '$("$@" 2>&1)', not '$text'"
    return 1
}
