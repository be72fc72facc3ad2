// Reading the silent AVI clips that the about dialog's animation plays:
// RIFF 'AVI ' files with one video stream whose frames are uncompressed DIBs
// (8-bit palettised, 16, 24 or 32 bits) or RLE8. Opening reads the headers
// and finds the frames; a frame is decoded when it is asked for, into the
// clip's one frame buffer, so a clip costs the memory of one frame however
// long it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/dib_frame.h"

namespace velmora::media {

// The largest frame a clip may have, decoded: 4 MiB of 32-bit pixels
// (1024 x 1024). The animation plays small clips; a frame beyond this is
// refused before anything is decoded.
inline constexpr std::size_t kMaxFrameBytes = 4u * 1024 * 1024;

// The one failure of the reader, whatever went wrong; the animation control
// reports it with this text.
struct AviError : std::runtime_error {
    AviError();  // what() == "Cannot open AVI"
};

class AviClip {
public:
    int width() const { return format_.width; }
    int height() const { return format_.height; }
    std::uint32_t microsecondsPerFrame() const { return microsecondsPerFrame_; }  // the loop's pace
    std::size_t frameCount() const { return frames_.size(); }  // never 0
    // 0xFFRRGGBB of frame 0's top-left pixel. The clip is drawn with a
    // transparent background: pixels of this colour have alpha 0 in every
    // frame, all others alpha 0xFF.
    std::uint32_t transparentColor() const { return transparentColor_; }

    // The pixels of frame `index` (below frameCount()): width * height
    // 0xAARRGGBB values, top row first. A frame may paint only part of the
    // one before, so frames are decoded in order: asking for the next frame
    // decodes one, asking for an earlier one starts again from frame 0 (the
    // loop's wrap). The view stays valid until the next call.
    std::span<const std::uint32_t> frame(std::size_t index);

private:
    struct FrameData {
        std::size_t offset;
        std::size_t size;
    };
    friend AviClip OpenAvi(std::vector<std::uint8_t> bytes);

    void restart();
    void decodeNext();

    std::vector<std::uint8_t> bytes_;
    FrameFormat format_;
    std::uint32_t microsecondsPerFrame_ = 0;
    std::vector<FrameData> frames_;  // where each frame's data lies in bytes_
    std::uint32_t transparentColor_ = 0;
    std::vector<std::uint32_t> pixels_;  // the frame last decoded
    std::size_t decoded_ = 0;            // how many frames pixels_ has taken in since the start
};

// Takes the file's bytes and reads the headers and the frame index; decodes
// frame 0 (for the transparent colour). Throws AviError on anything it
// cannot read: not a RIFF 'AVI ' file, chunks running past their parent, no
// video stream or frame, an unsupported pixel format, an uncompressed frame
// shorter than its image, a frame of more than kMaxFrameBytes decoded, or
// more than 100000 frames. An empty frame chunk repeats the frame before.
// Damaged RLE8 records inside a readable clip are not an error: that frame
// keeps the pixels of the one before where its records stop making sense.
AviClip OpenAvi(std::vector<std::uint8_t> bytes);
AviClip ReadAvi(std::span<const std::uint8_t> bytes);  // a copy of the bytes, opened

// Reads the whole file and opens it like OpenAvi; a file that cannot be read
// is an AviError too.
AviClip ReadAviFile(const std::string& path);

}  // namespace velmora::media
