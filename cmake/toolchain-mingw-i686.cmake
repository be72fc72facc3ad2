# Cross-building for 32-bit Windows (the release target) with MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELMORA_MINGW_TRIPLE i686-w64-mingw32)
# The 32-bit loader, which runs the tests in a 32-bit prefix.
set(VELMORA_WINE_LOADER /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
