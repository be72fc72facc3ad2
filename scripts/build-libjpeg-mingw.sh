#!/usr/bin/env bash
# Cross-builds a static libjpeg for MinGW and installs it under
# <build-dir>/mingw-deps, where the toolchain files look for libraries.
#   scripts/build-libjpeg-mingw.sh <triple> <build-dir>
# <triple> is i686-w64-mingw32 or x86_64-w64-mingw32. Does nothing when the
# library is installed already.
set -euo pipefail
triple=${1:?usage: build-libjpeg-mingw.sh <triple> <build-dir>}
build=${2:?usage: build-libjpeg-mingw.sh <triple> <build-dir>}
root=$(cd "$(dirname "$0")/.." && pwd)
case $triple in
    i686-w64-mingw32) toolchain=$root/cmake/toolchain-mingw-i686.cmake ;;
    x86_64-w64-mingw32) toolchain=$root/cmake/toolchain-mingw-x86_64.cmake ;;
    *) echo "unknown triple: $triple" >&2; exit 2 ;;
esac
exec "$root/scripts/build-libjpeg.sh" "$toolchain" "$build" mingw-deps
