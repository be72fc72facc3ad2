// Linked into every test program of the browser build: Emscripten's C library
// starts with umask 0777, under which each file a test makes gets mode 0, and
// an ordinary user's saved game reads back as access denied. The usual mask
// is set before main runs.
#include <sys/stat.h>

namespace {

const bool kUsualMaskSet = (::umask(022), true);

}  // namespace
