#!/usr/bin/env bash
# Cross-builds GoogleTest for MinGW and installs it under
# <build-dir>/mingw-deps, where the toolchain files look for packages.
#   scripts/build-gtest-mingw.sh <triple> <build-dir>
# Does nothing when it is installed already.
set -euo pipefail
triple=${1:?usage: build-gtest-mingw.sh <triple> <build-dir>}
build=${2:?usage: build-gtest-mingw.sh <triple> <build-dir>}
root=$(cd "$(dirname "$0")/.." && pwd)
case $triple in
    i686-w64-mingw32) toolchain=$root/cmake/toolchain-mingw-i686.cmake ;;
    x86_64-w64-mingw32) toolchain=$root/cmake/toolchain-mingw-x86_64.cmake ;;
    *) echo "unknown triple: $triple" >&2; exit 2 ;;
esac
# The win32 thread model of this GCC has no std::mutex, which only the
# Notification helper of GoogleTest's own thread tests needs; the header
# supplies one built on an atomic flag instead.
exec "$root/scripts/build-gtest.sh" "$toolchain" "$build" mingw-deps "$root/cmake/gtest-port-mingw.h"
