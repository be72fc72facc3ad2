# What the Emscripten builds need from this machine (sourced).
# Debian's emcc runs its JavaScript tools on the machine's node, which does
# not look in Debian's own module folder, where they find acorn.
export NODE_PATH=/usr/share/nodejs
# Emscripten's toolchain file, from Debian's emscripten package.
WEB_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Node's own fetch cannot read a file path, and the generated loader prefers
# it for the .wasm beside it; without it the loader reads the file itself.
WEB_EMULATOR="/usr/bin/node;--no-experimental-fetch"
