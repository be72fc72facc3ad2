# The main window's layout for the scripts that click on it, read from the
# file a native build writes, window-layout.sh in the build folder
# (tests/layout/write_window_layout.cpp says what it holds): the client
# area's size, the middle of each square, each widget's bounds.
#   load_window_layout [build]   brings the file of the build (build/debug
#                                unless given, configured with the debug
#                                preset when new) up to date with the code and
#                                reads it into the calling shell
load_window_layout() {
    local root build
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    build=${1:-$root/build/debug}
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake --preset debug -S "$root" -B "$build" >/dev/null || return 1
    fi
    cmake --build "$build" --target window_layout -j4 >/dev/null || return 1
    . "$build/window-layout.sh"
}
