#!/usr/bin/env bash
# Builds a static libjpeg with Emscripten and installs it under
# <build-dir>/web-deps, where the web preset looks for libraries.
#   scripts/build-libjpeg-emscripten.sh <build-dir>
# Does nothing when the library is installed already.
set -euo pipefail
build=${1:?usage: build-libjpeg-emscripten.sh <build-dir>}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/web-env.sh"
# The configure step's size checks run their probes, which need node.
exec "$root/scripts/build-libjpeg.sh" "$WEB_TOOLCHAIN" "$build" web-deps -DCMAKE_CROSSCOMPILING_EMULATOR="$WEB_EMULATOR"
