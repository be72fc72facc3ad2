// Reading the silent AVI clips that the about dialog's animation plays:
// RIFF 'AVI ' files with one video stream whose frames are uncompressed DIBs
// (8-bit palettised, 16, 24 or 32 bits) or RLE8. Opening reads the headers
// and finds the frames; a frame is decoded when it is asked for, into the
// clip's one frame buffer, so a clip costs the memory of one frame however
// long it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/dib_frame.h"
#include "media/riff.h"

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
    std::size_t frameCount() const { return frames_.size(); }                     // never 0
    // 0xFFRRGGBB of frame 0's top-left pixel. The clip is drawn with a
    // transparent background: pixels of this colour have alpha 0 in every
    // frame, all others alpha 0xFF.
    std::uint32_t transparentColor() const { return transparentColor_; }

    // The pixels of frame `index` (below frameCount()): width * height
    // 0xAARRGGBB values, top row first. A frame may paint only part of the
    // one before, so a frame is decoded from the frame the clip holds when
    // that is before it, else from the nearest key frame before it: a frame
    // that paints the whole picture, which are frame 0, every non-empty
    // uncompressed frame and the RLE8 frames that the clip's index marks as
    // key frames. The view stays valid until the next call.
    std::span<const std::uint32_t> frame(std::size_t index);

    // Like frame(), but decodes at most `maxDecodes` (at least 1) frames on
    // the way and returns the index of the frame it got to, which pixels()
    // then holds: a player that falls behind shows a frame before the one
    // due rather than stalling.
    std::size_t decodeToward(std::size_t index, std::size_t maxDecodes);
    std::size_t heldFrame() const { return next_ - 1; }
    std::span<const std::uint32_t> pixels() const { return pixels_; }
    // Frames decoded since the clip was opened, frame 0 included.
    std::uint64_t framesDecoded() const { return framesDecoded_; }

private:
    // Where a frame's data lies in the file, which is at most 256 MiB.
    struct FrameEntry {
        std::uint32_t offset;
        std::uint32_t size : 31;
        std::uint32_t key : 1;
    };
    friend AviClip OpenAviSource(std::unique_ptr<riff::Source> source);

    std::size_t nearestKeyFrame(std::size_t index) const;
    void restartAt(std::size_t index);
    void decodeNext();
    void clearTransparentPixels();

    std::unique_ptr<riff::Source> source_;
    FrameFormat format_;
    std::uint32_t microsecondsPerFrame_ = 0;
    std::vector<FrameEntry> frames_;
    std::uint32_t transparentColor_ = 0;
    std::size_t frameDataLimit_ = 0;       // the most bytes of one frame worth reading
    std::vector<std::uint8_t> frameData_;  // the data of the frame being decoded
    std::vector<std::uint32_t> pixels_;    // the frame held
    std::size_t next_ = 0;                 // the frame after the one held
    std::uint64_t framesDecoded_ = 0;
};

// Takes the file's bytes and reads the headers and the frame table; decodes
// frame 0 (for the transparent colour). Throws AviError on anything it
// cannot read: not a RIFF 'AVI ' file, a file of more than 256 MiB, chunks
// running past their parent, no video stream or frame, an unsupported pixel
// format, an uncompressed frame shorter than its image, a frame of more than
// kMaxFrameBytes decoded, more than 100000 frames, or more chunks or index
// entries than such a clip can need (400000). An empty frame chunk repeats
// the frame before. Opening walks the chunks one at a time and holds one
// small entry per frame, so its memory stays within a few MiB.
// Damaged RLE8 records inside a readable clip are not an error: that frame
// keeps the pixels of the one before where its records stop making sense.
// Of a frame's data, no more is read than its image needs (uncompressed) or
// than records painting every pixel one at a time could take (RLE8).
AviClip OpenAvi(std::vector<std::uint8_t> bytes);
AviClip OpenAviSource(std::unique_ptr<riff::Source> source);  // the same, from any source
AviClip ReadAvi(std::span<const std::uint8_t> bytes);         // a copy of the bytes, opened

// Opens a clip file like OpenAvi, without reading it whole: the clip keeps
// the file open and reads a frame's data when it decodes the frame. A file
// that cannot be read is an AviError too; a frame that can no longer be read
// later repeats the one before.
AviClip ReadAviFile(const std::string& path);

// The drawing of `clip` (opened from `path`) at `scale`: the file beside it
// that ScaledFileName names, opened as ReadAviFile does, when it holds as many
// frames at that scale. Nothing at scale 1, nor when the file is missing,
// damaged or of another clip.
std::optional<AviClip> ReadScaledDrawing(const std::string& path, const AviClip& clip, double scale);

}  // namespace velmora::media
