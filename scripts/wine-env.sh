# A private Wine prefix and virtual display for running the Windows build.
# Sourced by scripts/test-windows, scripts/test-package-windows and scripts/screenshots-windows.
#   wine_start <work-dir> <i686|x86_64> [dpi]
#                           sets WINEPREFIX, HOME, DISPLAY and WINE_LOADER (the
#                           loader that runs programs of that width) and starts
#                           Xvfb and wineserver; an i686 prefix is a 32-bit one,
#                           which runs 32-bit programs only; the prefix's screen
#                           has `dpi` dots per inch (96 unless given)
#   wine_stop               stops both again
#   wine32_runs             whether this machine runs 32-bit Wine; if not, says
#                           why on standard output (the kernel may run no
#                           32-bit code at all)
# Facts behind the settings: see the Windows notes of the project. Mail and
# web addresses that the program opens are written to C:\launched.txt
# instead of reaching a program of the machine.

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

WINE32=/usr/lib/wine/wine
WINE64=/usr/lib/wine/wine64
# One server for both widths.
WINESERVER=/usr/lib/wine/wineserver64
WINDOWS_PACKAGES=(g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 wine wine64 wine32:i386 fonts-wine
    xvfb x11-utils xdotool imagemagick fonts-liberation2 fonts-comic-neue googletest ninja-build cmake python3)

wine_settings() {  # dpi
    cat <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="Y"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Comic Sans MS"="Comic Neue"

[HKEY_CURRENT_USER\Software\Wine\FileOpenAssociations]
"Enable"="N"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""

[HKEY_CLASSES_ROOT\mailto\shell\open\command]
@="C:\\windows\\system32\\cmd.exe /c echo %1>>C:\\launched.txt"

[HKEY_CLASSES_ROOT\http\shell\open\command]
@="C:\\windows\\system32\\cmd.exe /c echo %1>>C:\\launched.txt"

[HKEY_CLASSES_ROOT\https\shell\open\command]
@="C:\\windows\\system32\\cmd.exe /c echo %1>>C:\\launched.txt"
REG
    # The screen's dots per inch, as the display settings keep them.
    printf '\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1"
    printf '\n[HKEY_CURRENT_CONFIG\\Software\\Fonts]\n"LogPixels"=dword:%08x\n' "$1"
}

wine32_runs() {
    local why
    why=$("$WINE32" --version 2>&1 >/dev/null) && return 0
    echo "this machine cannot run 32-bit Wine: $WINE32 --version: ${why:-failed}"
    return 1
}

wine_start() {
    local work=$1 width=$2 dpi=${3:-96}
    case $width in
        i686) WINE_LOADER=$WINE32; export WINEARCH=win32 ;;
        x86_64) WINE_LOADER=$WINE64; export WINEARCH=win64 ;;
        *) echo "wine_start: unknown width '$width'" >&2; return 2 ;;
    esac
    mkdir -p "$work/home"
    export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    xvfb_start "$work" || return 1
    if [ ! -d "$WINEPREFIX/drive_c" ]; then
        "$WINE_LOADER" wineboot --init >/dev/null 2>&1
        "$WINESERVER" -w
        cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/sserife*.fon "$WINEPREFIX/drive_c/windows/Fonts/"
        # regedit loads the graphics libraries, so the font list is brought up
        # to date here and not during the first test's start.
        wine_settings "$dpi" >"$work/settings.reg"
        "$WINE_LOADER" regedit /S "$(winepath_of "$work/settings.reg")" >/dev/null 2>&1
        "$WINESERVER" -w
    fi
    # The server read the screen's DPI when it started, so the one that
    # loaded the settings has ended (above); this one keeps running, so each
    # program starts in a fraction of a second.
    "$WINESERVER" -p
    # Wine's background programs (its services, the desktop) start with the
    # first program and inherit its output; started here with none, they
    # cannot keep a test's output open after the test has ended.
    "$WINE_LOADER" wineboot >/dev/null 2>&1
    "$WINE_LOADER" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1
}

# The Windows name of a Linux path (drive Z: is the root).
winepath_of() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }

wine_stop() {
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k >/dev/null 2>&1
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -w >/dev/null 2>&1
    xvfb_stop
}
