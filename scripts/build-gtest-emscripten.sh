#!/usr/bin/env bash
# Builds GoogleTest with Emscripten from the sources that Debian's googletest
# package puts in /usr/src/googletest, and installs it under
# <build-dir>/web-deps, where the web preset looks for packages.
#   scripts/build-gtest-emscripten.sh <build-dir>
# Does nothing when it is installed already.
set -euo pipefail
build=${1:?usage: build-gtest-emscripten.sh <build-dir>}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/web-env.sh"
if [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
    echo "/usr/src/googletest is missing: install the googletest package" >&2
    exit 1
fi
mkdir -p "$build"
build=$(cd "$build" && pwd)
prefix=$build/web-deps
[ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ] && exit 0

# The browser build has no threads; the runner catches what a test throws,
# which Emscripten compiles only with -fexceptions.
cmake -S /usr/src/googletest -B "$build/gtest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WEB_TOOLCHAIN" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_EMULATOR" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-fexceptions \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -Wno-dev >/dev/null
cmake --build "$build/gtest-build" -j2 >/dev/null
cmake --install "$build/gtest-build" >/dev/null
