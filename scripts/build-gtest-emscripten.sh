#!/usr/bin/env bash
# Builds GoogleTest with Emscripten and installs it under <build-dir>/web-deps,
# where the web preset looks for packages.
#   scripts/build-gtest-emscripten.sh <build-dir>
# Does nothing when it is installed already.
set -euo pipefail
build=${1:?usage: build-gtest-emscripten.sh <build-dir>}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/web-env.sh"
# The runner catches what a test throws, which Emscripten compiles only with
# -fexceptions; the configure step's checks run their probes under node.
exec "$root/scripts/build-gtest.sh" "$WEB_TOOLCHAIN" "$build" web-deps "" \
    -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_EMULATOR"
