# Installs the Debian packages that a step needs, when they are missing.
# Usage (sourced): need_packages pkg1 pkg2 ...
need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # A package of another architecture (wine32:i386) needs that architecture known to dpkg.
    for pkg in "${missing[@]}"; do
        [[ $pkg == *:* ]] || continue
        dpkg --print-foreign-architectures | grep -qx "${pkg##*:}" || $sudo dpkg --add-architecture "${pkg##*:}"
    done
    # Others may be installing on this machine at the same time.
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What building and running the Linux game needs.
LINUX_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl1-mesa-dev
    libsdl2-dev libjpeg-dev fonts-liberation2 fonts-comic-neue shared-mime-info desktop-file-utils xdg-utils)
# What the tests need on top of that.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang clang-format libclang-rt-14-dev xvfb x11-utils xauth python3 libjpeg-turbo-progs
    dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 openbox
    orca speech-dispatcher speech-dispatcher-audio-plugins libao4 espeak-ng locales xdotool)
# What making and checking the release packages needs on top of the Linux build.
PACKAGE_PACKAGES=(dpkg-dev fakeroot file zip unzip lintian appstream desktop-file-utils libglib2.0-bin
    shared-mime-info nsis)
# What the browser build and its tests need on top of the tests' packages:
# Emscripten (clang, lld and binaryen come with it), node, the sources of
# GoogleTest to build it with emcc, the fonts the site ships with fonttools to
# cut them down, and the browser the tests drive.
WEB_PACKAGES=(emscripten nodejs googletest fonts-liberation2 fonts-comic-neue fonttools chromium)

# Installs the browser tests' driver, at the versions of
# tests/web/browser/package-lock.json, with npm ci into <build-dir>/browser-driver
# (never into the source tree), unless that folder holds exactly them already.
# Usage (sourced): need_browser_driver <build-dir>
need_browser_driver() {
    local locked into
    locked=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/web/browser" && pwd)
    into="$1/browser-driver"
    cmp -s "$locked/package-lock.json" "$into/package-lock.json" && [ -d "$into/node_modules/playwright-core" ] &&
        return 0
    echo "Installing the browser driver into $into"
    rm -rf "$into" && mkdir -p "$into" && cp "$locked/package.json" "$locked/package-lock.json" "$into/" &&
        (cd "$into" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
}
