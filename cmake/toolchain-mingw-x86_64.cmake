# Cross-building for 64-bit Windows (the width that runs under wine64 here) with MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELMORA_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# This machine runs 64-bit Windows programs only (no 32-bit code at all), so
# ctest starts the test exes through the 64-bit loader, by way of a script
# that starts a program once more when Wine failed to start it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
