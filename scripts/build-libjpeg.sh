#!/usr/bin/env bash
# Cross-builds a static libjpeg with a CMake toolchain file and installs the
# library and its four headers under <build-dir>/<deps-folder>, where that
# build looks for libraries. The cross toolchains have no libjpeg of their
# own, so Debian's source package is fetched into the build folder (never into
# the repository) through a private apt list made from this machine's own
# Debian entries with deb-src in place of deb.
#   scripts/build-libjpeg.sh <toolchain-file> <build-dir> <deps-folder> [cmake option...]
# The options go to the library's configure step. Does nothing when the
# library is installed already.
set -euo pipefail
toolchain=${1:?usage: build-libjpeg.sh <toolchain-file> <build-dir> <deps-folder> [cmake option...]}
build=${2:?usage: build-libjpeg.sh <toolchain-file> <build-dir> <deps-folder> [cmake option...]}
deps=${3:?usage: build-libjpeg.sh <toolchain-file> <build-dir> <deps-folder> [cmake option...]}
shift 3
mkdir -p "$build"
build=$(cd "$build" && pwd)
prefix=$build/$deps
if [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ]; then
    exit 0
fi
work=$build/libjpeg-src
mkdir -p "$work"

# One-line deb-src entries for the Debian archives of this machine, read from
# both apt source formats (one-line .list files and deb822 .sources files).
debian_source_lines() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]+(.*debian.*)$/deb-src \1/p' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /deb/ && uris ~ /debian/) {
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                        printf "deb-src %s%s %s %s\n", opts, u[i], s[j], comps
                }
                types = uris = suites = comps = opts = ""
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
            /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
            /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
            /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
            /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); opts = "[signed-by=" $0 "] " }
            END { flush() }
        ' "$f"
    done
}

apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/none"
debian_source_lines | sort -u >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
    echo "no Debian archive found in the apt sources of this machine" >&2
    exit 1
fi
apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/none"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
if ! ls "$work"/libjpeg-turbo_*.orig.tar.* >/dev/null 2>&1; then
    apt-get -qq "${apt_options[@]}" update
    (cd "$work" && apt-get -qq "${apt_options[@]}" source --download-only libjpeg-turbo)
fi

# Unpack the upstream tarball alone: the Debian patches change only the
# packaging, not the library.
rm -rf "$work/source"
mkdir -p "$work/source"
tar -xf "$(ls "$work"/libjpeg-turbo_*.orig.tar.* | head -n 1)" -C "$work/source" --strip-components=1

cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JPEG8=OFF -Wno-dev "$@" >/dev/null
cmake --build "$work/build" -j2 --target jpeg-static >/dev/null
# Only the library and its four headers are needed; the package's own
# install rules also want the programs, which are not built here.
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/build/libjpeg.a" "$prefix/lib/"
cp "$work/build/jconfig.h" "$work/source/jpeglib.h" "$work/source/jmorecfg.h" \
    "$work/source/jerror.h" "$prefix/include/"
