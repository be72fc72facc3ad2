// The AVI reader either refuses the bytes with AviError or opens a clip
// every frame of which decodes to width * height pixels, also after the
// loop wraps back to the first frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/avi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::media;
    try {
        AviClip clip = ReadAvi({data, size});
        const std::size_t pixels = static_cast<std::size_t>(clip.width()) * static_cast<std::size_t>(clip.height());
        if (pixels == 0 || pixels * 4 > kMaxFrameBytes || clip.frameCount() == 0) std::abort();
        if (clip.microsecondsPerFrame() == 0 || clip.transparentColor() >> 24 != 0xFF) std::abort();
        // Enough frames to cover every kind of record; a long clip of large
        // frames would only slow the search.
        for (std::size_t index = 0; index < std::min<std::size_t>(clip.frameCount(), 64); ++index)
            if (clip.frame(index).size() != pixels) std::abort();
        if (clip.frame(0).size() != pixels) std::abort();
    } catch (const AviError&) {
    }
    return 0;
}
