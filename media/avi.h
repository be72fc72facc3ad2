// Reading the silent AVI clips that the about dialog's animation plays:
// RIFF 'AVI ' files with one video stream whose frames are uncompressed DIBs
// (8-bit palettised, 16, 24 or 32 bits) or RLE8. Every frame is decoded up
// front, since such clips are small and are played in an endless loop.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::media {

struct Frame {
    std::vector<std::uint32_t> pixels;  // width * height, top row first, 0xAARRGGBB
};

struct AviClip {
    int width = 0;
    int height = 0;
    std::uint32_t microsecondsPerFrame = 0;  // the loop's pace
    std::vector<Frame> frames;               // every frame, in order; never empty
    // 0xFFRRGGBB of frame 0's top-left pixel. The clip is drawn with a
    // transparent background: pixels of this colour have alpha 0 in every
    // frame, all others alpha 0xFF.
    std::uint32_t transparentColor = 0;
};

// The one failure of the reader, whatever went wrong; the animation control
// reports it with this text.
struct AviError : std::runtime_error {
    AviError();  // what() == "Cannot open AVI"
};

// Throws AviError on anything it cannot read: not a RIFF 'AVI ' file, chunks
// running past their parent, no video stream or frame, an unsupported pixel
// format, an uncompressed frame shorter than its image, more than 4096 * 4096
// pixels a frame, more than 100000 frames or a clip too large to hold decoded.
// An empty frame chunk repeats the frame before. Damaged RLE8 records inside a readable clip
// are not an error: that frame keeps the pixels of the one before where its
// records stop making sense.
AviClip ReadAvi(std::span<const std::uint8_t> bytes);

// Reads the whole file and decodes it like ReadAvi; a file that cannot be
// read is an AviError too.
AviClip ReadAviFile(const std::string& path);

}  // namespace velmora::media
