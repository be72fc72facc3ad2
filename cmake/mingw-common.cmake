# What both MinGW-w64 widths share; the width's own file sets
# CMAKE_SYSTEM_PROCESSOR, VELMORA_MINGW_TRIPLE and VELMORA_WINE_LOADER first.
# The exes are static, so they need no DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VELMORA_MINGW_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW_TRIPLE}-g++)
set(CMAKE_RC_COMPILER ${VELMORA_MINGW_TRIPLE}-windres)

# Libraries cross-built for this width (libjpeg, GoogleTest) are installed
# under VELMORA_MINGW_PREFIX; the toolchain's own ones live in /usr/<triple>.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_TRIPLE} ${VELMORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# GCC 12 warns falsely about std::string's operator+ once it is inlined
# (GCC bug 105329); the warning says nothing about our code.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# ctest starts the test exes through the width's Wine loader (VELMORA_WINE_LOADER,
# set by the width's file), by way of a script that starts a program once more
# when Wine failed to start it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run ${VELMORA_WINE_LOADER})
