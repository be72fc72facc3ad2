#!/usr/bin/env bash
# Cross-builds GoogleTest for MinGW from the sources that Debian's
# googletest package puts in /usr/src/googletest, and installs it under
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
if [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
    echo "/usr/src/googletest is missing: install the googletest package" >&2
    exit 1
fi
mkdir -p "$build"
build=$(cd "$build" && pwd)
prefix=$build/mingw-deps
[ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ] && exit 0

# The win32 thread model of this GCC has no std::mutex, which only the
# Notification helper of GoogleTest's own thread tests needs. GoogleTest's
# customisation header supplies one built on an atomic flag instead.
source=$build/gtest-src
rm -rf "$source"
cp -r /usr/src/googletest "$source"
cat >"$source/googletest/include/gtest/internal/custom/gtest-port.h" <<'HEADER'
#ifndef GOOGLETEST_INCLUDE_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_
#define GOOGLETEST_INCLUDE_GTEST_INTERNAL_CUSTOM_GTEST_PORT_H_
// MinGW's win32 thread model has no std::mutex: Notification waits on an
// atomic flag.
#include <atomic>
#define GTEST_HAS_NOTIFICATION_ 1
namespace testing {
namespace internal {
class Notification {
 public:
  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};
}  // namespace internal
}  // namespace testing
#endif
HEADER

cmake -S "$source" -B "$build/gtest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -Wno-dev >/dev/null
cmake --build "$build/gtest-build" -j2 >/dev/null
cmake --install "$build/gtest-build" >/dev/null
