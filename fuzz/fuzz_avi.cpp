// The AVI reader either refuses the bytes with AviError or returns a clip
// every frame of which holds width * height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/avi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::media;
    try {
        const AviClip clip = ReadAvi({data, size});
        const std::size_t pixels = static_cast<std::size_t>(clip.width) * static_cast<std::size_t>(clip.height);
        if (pixels == 0 || clip.frames.empty() || clip.microsecondsPerFrame == 0) std::abort();
        if (clip.transparentColor >> 24 != 0xFF) std::abort();
        for (const Frame& frame : clip.frames) {
            if (frame.pixels.size() != pixels) std::abort();
        }
    } catch (const AviError&) {
    }
    return 0;
}
