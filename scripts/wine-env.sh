# A private Wine prefix and virtual display for running the Windows build.
# Sourced by scripts/test-windows and scripts/screenshots-windows.
#   wine_start <work-dir> [dpi]   sets WINEPREFIX, HOME, DISPLAY and starts Xvfb
#                                 and wineserver; the prefix's screen has `dpi`
#                                 dots per inch (96 unless given)
#   wine_stop               stops both again
# Facts behind the settings: see the Windows notes of the project. Mail and
# web addresses that the program opens are written to C:\launched.txt
# instead of reaching a program of the machine.

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
WINDOWS_PACKAGES=(g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 wine wine64 fonts-wine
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

wine_start() {
    local work=$1 dpi=${2:-96}
    mkdir -p "$work/home"
    export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    xvfb_start "$work" || return 1
    if [ ! -d "$WINEPREFIX/drive_c" ]; then
        "$WINE64" wineboot --init >/dev/null 2>&1
        "$WINESERVER" -w
        cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/sserife*.fon "$WINEPREFIX/drive_c/windows/Fonts/"
        # regedit loads the graphics libraries, so the font list is brought up
        # to date here and not during the first test's start.
        wine_settings "$dpi" >"$work/settings.reg"
        "$WINE64" regedit /S "$(winepath_of "$work/settings.reg")" >/dev/null 2>&1
        "$WINESERVER" -w
    fi
    # The server read the screen's DPI when it started, so the one that
    # loaded the settings has ended (above); this one keeps running, so each
    # program starts in a fraction of a second.
    "$WINESERVER" -p
    # Wine's background programs (its services, the desktop) start with the
    # first program and inherit its output; started here with none, they
    # cannot keep a test's output open after the test has ended.
    "$WINE64" wineboot >/dev/null 2>&1
    "$WINE64" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1
}

# The Windows name of a Linux path (drive Z: is the root).
winepath_of() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }

wine_stop() {
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k >/dev/null 2>&1
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -w >/dev/null 2>&1
    xvfb_stop
}
