#!/usr/bin/env bash
# Cross-builds GoogleTest with a CMake toolchain file from the sources that
# Debian's googletest package puts in /usr/src/googletest, and installs it
# under <build-dir>/<deps-folder>, where that build looks for packages.
#   scripts/build-gtest.sh <toolchain-file> <build-dir> <deps-folder> <port-header> [cmake option...]
# <port-header>, when not empty, becomes GoogleTest's customisation header
# gtest/internal/custom/gtest-port.h. The options go to its configure step.
# Does nothing when it is installed already.
set -euo pipefail
usage="usage: build-gtest.sh <toolchain-file> <build-dir> <deps-folder> <port-header> [cmake option...]"
toolchain=${1:?$usage}
build=${2:?$usage}
deps=${3:?$usage}
port_header=${4?$usage}
shift 4
if [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
    echo "/usr/src/googletest is missing: install the googletest package" >&2
    exit 1
fi
mkdir -p "$build"
build=$(cd "$build" && pwd)
prefix=$build/$deps
[ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ] && exit 0

source=$build/gtest-src
rm -rf "$source"
cp -r /usr/src/googletest "$source"
[ -z "$port_header" ] || cp "$port_header" "$source/googletest/include/gtest/internal/custom/gtest-port.h"

cmake -S "$source" -B "$build/gtest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -Wno-dev "$@" >/dev/null
cmake --build "$build/gtest-build" -j2 >/dev/null
cmake --install "$build/gtest-build" >/dev/null
