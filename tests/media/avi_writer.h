// Test-only AVI writer: builds RIFF chunks and whole clips byte by byte, so
// tests can make valid clips with known pixels and damage them on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::media::testkit {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint16_t value);
void PutU32(Bytes& out, std::uint32_t value);
void PutTag(Bytes& out, std::string_view tag);

Bytes Chunk(std::string_view id, const Bytes& data);  // with a pad byte when the size is odd
Bytes List(std::string_view listType, const std::vector<Bytes>& children);
Bytes Riff(std::string_view formType, const std::vector<Bytes>& children);

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

struct ClipRecipe {
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: rows stored top row first
    std::uint16_t bitCount = 8;
    std::uint32_t compression = kBiRgb;
    std::uint32_t microsecondsPerFrame = 100000;
    std::uint32_t totalFrames = 0;  // 0: the number of frames given
    std::uint32_t scale = 1;
    std::uint32_t rate = 10;
    std::uint32_t colorsUsed = 0;          // 0: the palette's size
    std::vector<std::uint32_t> palette{};  // 0x00RRGGBB
    std::vector<Bytes> frames{};           // frame data as stored in the chunks
};

Bytes MainHeader(const ClipRecipe& clip);                                    // 'avih'
Bytes StreamHeader(const ClipRecipe& clip, std::string_view type = "vids");  // 'strh'
Bytes StreamFormat(const ClipRecipe& clip);                                  // 'strf'
Bytes StreamList(const ClipRecipe& clip);                                    // 'strl' list
Bytes HeaderList(const ClipRecipe& clip);                                    // 'hdrl' list
Bytes FrameChunks(const ClipRecipe& clip);  // every frame as a "00dc" chunk (RLE8) or "00db"
Bytes WriteAvi(const ClipRecipe& clip);
// 'idx1': an entry for every frame chunk in order, a key frame where `keys` says so.
Bytes IndexChunk(const ClipRecipe& clip, const std::vector<bool>& keys);
// The clip followed by its index.
Bytes WriteIndexedAvi(const ClipRecipe& clip, const std::vector<bool>& keys);

// Hostile clips of the sizes that once made the reader slow, for tests and
// benchmarks.
// The clip's headers and first frame, then `chunk` again and again filling
// its 'movi' list, `fileBytes` in all; written in pieces, never held whole.
void WriteRepeatedChunkClip(const std::string& path, const ClipRecipe& clip, const Bytes& chunk, std::size_t fileBytes);
// A valid clip of one 1 x 1 frame followed by empty 'JUNK' chunks.
void WriteEmptyChunkClip(const std::string& path, std::size_t fileBytes);
// A clip of 32 x 32 frames of 32-bit pixels, 4 KiB each: the most headers
// a file can hold that are each a little apart.
void WriteSmallFramesClip(const std::string& path, std::size_t fileBytes);
// 100,000 RLE8 frames of 1024 x 1024 pixels at 1 ms, each of which ends at
// once: about 1 MB, and 4 MiB of pixels for every frame decoded.
ClipRecipe ManyLargeFramesClip();
void SaveBytes(const std::string& path, const Bytes& bytes);

// DIB rows from rows given top row first: each row padded to four bytes,
// stored bottom row first unless topDown.
Bytes PackRows(const std::vector<Bytes>& rowsTopFirst, bool topDown);

}  // namespace velmora::media::testkit
