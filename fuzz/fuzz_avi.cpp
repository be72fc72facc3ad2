// The AVI reader either refuses the bytes with AviError or opens a clip
// every frame of which decodes to width * height pixels, also after the
// loop wraps back to the first frame. The clip read from a file, as the game
// reads it, is the same as the clip read from memory. A paint of the
// animation view, however far behind the clip's pace, decodes no more frames
// than it is allowed.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "media/avi.h"

namespace {

using namespace velmora::media;

constexpr std::size_t kDecodesPerPaint = 8;

// One file per fuzzing process; it is removed as soon as the clip has
// opened it, and the clip goes on reading it.
const std::string& ClipPath() {
    static const std::string path = "/tmp/velmora-fuzz-avi-" + std::to_string(getpid()) + ".avi";
    return path;
}

std::optional<AviClip> OpenFromFile(const std::uint8_t* data, std::size_t size) {
    std::ofstream(ClipPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::optional<AviClip> clip;
    try {
        clip = ReadAviFile(ClipPath());
    } catch (const AviError&) {}
    std::remove(ClipPath().c_str());
    return clip;
}

void CheckClip(AviClip& clip, AviClip& fromFile) {
    const std::size_t pixels = static_cast<std::size_t>(clip.width()) * static_cast<std::size_t>(clip.height());
    if (pixels == 0 || pixels * 4 > kMaxFrameBytes || clip.frameCount() == 0) std::abort();
    if (clip.microsecondsPerFrame() == 0 || clip.transparentColor() >> 24 != 0xFF) std::abort();
    if (fromFile.frameCount() != clip.frameCount() || fromFile.transparentColor() != clip.transparentColor())
        std::abort();
    // Enough frames to cover every kind of record; a long clip of large
    // frames would only slow the search.
    for (std::size_t index = 0; index < std::min<std::size_t>(clip.frameCount(), 64); ++index) {
        const std::span<const std::uint32_t> frame = clip.frame(index);
        if (frame.size() != pixels || !std::ranges::equal(frame, fromFile.frame(index))) std::abort();
    }
    if (clip.frame(0).size() != pixels) std::abort();
    const std::uint64_t before = clip.framesDecoded();
    const std::size_t reached = clip.decodeToward(clip.frameCount() - 1, kDecodesPerPaint);
    if (clip.framesDecoded() - before > kDecodesPerPaint || reached >= clip.frameCount()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<AviClip> clip;
    try {
        clip = ReadAvi({data, size});
    } catch (const AviError&) {}
    std::optional<AviClip> fromFile = OpenFromFile(data, size);
    if (clip.has_value() != fromFile.has_value()) std::abort();
    if (clip) CheckClip(*clip, *fromFile);
    return 0;
}
