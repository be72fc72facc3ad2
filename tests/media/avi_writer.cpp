/*
 * Turns a ClipRecipe into the bytes of an AVI clip, either in memory or straight into a file.
 * Small functions append little-endian numbers and tags, Chunk wraps data in a header, and lists
 * are chunks whose data is a type tag followed by finished chunks, so a clip is built from the
 * inside out. Nothing checks that the recipe makes sense: its values go into the headers as given,
 * which is how tests obtain clips that contradict themselves. Very large files are written in
 * blocks, with the sizes worked out in advance.
 */
#include "tests/media/avi_writer.h"

#include <algorithm>
#include <fstream>

namespace velmora::media::testkit {

void PutU16(Bytes& out, std::uint16_t value) {
    // The low byte goes first, as RIFF requires: 0x1234 is stored as 34 12. PutU32 keeps that
    // order by writing its low half first.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// Writes the characters alone, with no length or terminator. Callers must pass exactly four, since
// the fields after a tag are found by position.
void PutTag(Bytes& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

Bytes Chunk(std::string_view id, const Bytes& data) {
    Bytes out;
    PutTag(out, id);
    // The size leaves out the 8-byte header and the pad byte. Three bytes of data store a size of
    // 3 and make a chunk of 12 bytes.
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) out.push_back(0);
    return out;
}

namespace {
Bytes Concatenate(std::string_view head, const std::vector<Bytes>& children) {
    Bytes body;
    PutTag(body, head);
    // The children are complete chunks, already padded to an even length, so they can be placed
    // end to end.
    for (const Bytes& child : children) body.insert(body.end(), child.begin(), child.end());
    return body;
}
}  // namespace

Bytes List(std::string_view listType, const std::vector<Bytes>& children) {
    // The list type is part of the data, so it counts in the size: a list with no children has
    // size 4, not 0.
    return Chunk("LIST", Concatenate(listType, children));
}

Bytes Riff(std::string_view formType, const std::vector<Bytes>& children) {
    return Chunk("RIFF", Concatenate(formType, children));
}

namespace {
std::uint32_t FrameCount(const ClipRecipe& clip) {
    // A nonzero total replaces the real count in both headers, which lets a clip announce more or
    // fewer frames than it holds.
    return clip.totalFrames != 0 ? clip.totalFrames : static_cast<std::uint32_t>(clip.frames.size());
}
}  // namespace

Bytes MainHeader(const ClipRecipe& clip) {
    Bytes data;
    PutU32(data, clip.microsecondsPerFrame);
    PutU32(data, 0);  // max bytes per second
    PutU32(data, 0);  // padding granularity
    PutU32(data, 0);  // flags
    PutU32(data, FrameCount(clip));
    PutU32(data, 0);  // initial frames
    PutU32(data, 1);  // streams
    PutU32(data, 0);  // suggested buffer size
    PutU32(data, static_cast<std::uint32_t>(clip.width));
    // This header has the height without its sign. Only the stream format tells the row order.
    PutU32(data, static_cast<std::uint32_t>(clip.height < 0 ? -clip.height : clip.height));
    for (int i = 0; i < 4; ++i) PutU32(data, 0);
    return Chunk("avih", data);
}

Bytes StreamHeader(const ClipRecipe& clip, std::string_view type) {
    Bytes data;
    PutTag(data, type);
    PutTag(data, clip.compression == kBiRle8 ? "RLE " : "DIB ");
    PutU32(data, 0);  // flags
    PutU16(data, 0);  // priority
    PutU16(data, 0);  // language
    PutU32(data, 0);  // initial frames
    // One frame lasts scale / rate seconds. The defaults, 1 and 10, give 100000 microseconds, the
    // same as the default in the main header.
    PutU32(data, clip.scale);
    PutU32(data, clip.rate);
    PutU32(data, 0);  // start
    PutU32(data, FrameCount(clip));
    for (int i = 0; i < 3; ++i) PutU32(data, 0);  // buffer size, quality, sample size
    for (int i = 0; i < 4; ++i) PutU16(data, 0);  // frame rectangle
    return Chunk("strh", data);
}

Bytes StreamFormat(const ClipRecipe& clip) {
    Bytes data;
    PutU32(data, 40);
    PutU32(data, static_cast<std::uint32_t>(clip.width));
    // A negative height keeps its bits: -2 is stored as 0xFFFFFFFE, which marks rows stored top
    // row first.
    PutU32(data, static_cast<std::uint32_t>(clip.height));
    PutU16(data, 1);  // planes
    PutU16(data, clip.bitCount);
    PutU32(data, clip.compression);
    PutU32(data, 0);  // image size
    PutU32(data, 0);  // horizontal resolution
    PutU32(data, 0);  // vertical resolution
    // A count set by hand changes only this field. The loop below still writes just the entries of
    // the palette, so the two can disagree.
    PutU32(data, clip.colorsUsed != 0 ? clip.colorsUsed : static_cast<std::uint32_t>(clip.palette.size()));
    PutU32(data, 0);  // important colours
    // Entries are stored as blue, green, red and a zero byte, so red, 0xFF0000, becomes 00 00 FF
    // 00.
    for (std::uint32_t rgb : clip.palette) {
        data.push_back(static_cast<std::uint8_t>(rgb));
        data.push_back(static_cast<std::uint8_t>(rgb >> 8));
        data.push_back(static_cast<std::uint8_t>(rgb >> 16));
        data.push_back(0);
    }
    return Chunk("strf", data);
}

Bytes StreamList(const ClipRecipe& clip) { return List("strl", {StreamHeader(clip), StreamFormat(clip)}); }

Bytes HeaderList(const ClipRecipe& clip) { return List("hdrl", {MainHeader(clip), StreamList(clip)}); }

Bytes FrameChunks(const ClipRecipe& clip) {
    Bytes out;
    for (const Bytes& frame : clip.frames) {
        const Bytes chunk = Chunk(clip.compression == kBiRle8 ? "00dc" : "00db", frame);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

Bytes WriteAvi(const ClipRecipe& clip) { return Riff("AVI ", {HeaderList(clip), List("movi", {FrameChunks(clip)})}); }

Bytes IndexChunk(const ClipRecipe& clip, const std::vector<bool>& keys) {
    Bytes data;
    // Offsets count from the list type, so the first chunk header, right after those four bytes,
    // is at 4.
    std::uint32_t offset = 4;  // from the 'movi' list type
    for (std::size_t i = 0; i < clip.frames.size(); ++i) {
        const auto size = static_cast<std::uint32_t>(clip.frames[i].size());
        PutTag(data, clip.compression == kBiRle8 ? "00dc" : "00db");
        // The flag 0x10 marks a key frame. Frames beyond the end of `keys` are written as delta
        // frames.
        PutU32(data, i < keys.size() && keys[i] ? 0x10 : 0);
        PutU32(data, offset);
        PutU32(data, size);
        // Steps over the header, the data and the pad byte, as Chunk lays them out. After a first
        // frame of 5 bytes the next offset is 4 + 8 + 5 + 1 = 18.
        offset += 8 + size + size % 2;
    }
    return Chunk("idx1", data);
}

Bytes WriteIndexedAvi(const ClipRecipe& clip, const std::vector<bool>& keys) {
    return Riff("AVI ", {HeaderList(clip), List("movi", {FrameChunks(clip)}), IndexChunk(clip, keys)});
}

void SaveBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteRepeatedChunkClip(const std::string& path, const ClipRecipe& clip, const Bytes& chunk,
                            std::size_t fileBytes) {
    // The recipe needs at least one frame, and `chunk` must be a finished chunk, header and
    // padding included, as its length is a divisor below.
    const Bytes headers = HeaderList(clip);
    const Bytes frame = Chunk(clip.compression == kBiRle8 ? "00dc" : "00db", clip.frames.front());
    // The two twelves are the RIFF header with its form type and the movie list's header with its
    // list type.
    const std::size_t fixed = 12 + headers.size() + 12 + frame.size();
    // Taking the larger value first keeps the unsigned subtraction from wrapping when `fileBytes`
    // is less than the fixed part; the file then gets no repeats. The division rounds down, so
    // only whole chunks are written.
    const std::size_t repeats = (std::max(fileBytes, fixed) - fixed) / chunk.size();
    const std::size_t moviSize = 4 + frame.size() + repeats * chunk.size();

    Bytes head;
    PutTag(head, "RIFF");
    // Counts the form type, the header list, the movie list's own 8-byte header and its contents.
    // Riff and List are not used here because they would need the whole body in memory.
    PutU32(head, static_cast<std::uint32_t>(4 + headers.size() + 8 + moviSize));
    PutTag(head, "AVI ");
    head.insert(head.end(), headers.begin(), headers.end());
    PutTag(head, "LIST");
    PutU32(head, static_cast<std::uint32_t>(moviSize));
    PutTag(head, "movi");
    head.insert(head.end(), frame.begin(), frame.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));

    Bytes block;
    // Copies are grouped into blocks of up to 64 KiB, which is 8192 empty chunks at a time. A
    // chunk larger than that still gets a block of its own, so the loop below always advances.
    const std::size_t perBlock = std::max<std::size_t>(1, 65536 / chunk.size());
    for (std::size_t i = 0; i < perBlock; ++i) block.insert(block.end(), chunk.begin(), chunk.end());
    for (std::size_t left = repeats; left > 0;) {
        // The last block may be written only in part, and the cut falls between two chunks.
        const std::size_t count = std::min(left, perBlock);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(count * chunk.size()));
        left -= count;
    }
}

void WriteEmptyChunkClip(const std::string& path, std::size_t fileBytes) {
    // The defaults describe one 8-bit pixel, whose row is padded to the four bytes given here.
    const ClipRecipe clip{.palette = {0xFF00FF}, .frames = {{0, 0, 0, 0}}};
    WriteRepeatedChunkClip(path, clip, Chunk("JUNK", {}), fileBytes);
}

void WriteSmallFramesClip(const std::string& path, std::size_t fileBytes) {
    // 32 x 32 pixels of four bytes fill exactly 4096 bytes, with no row padding. The first frame
    // differs from the repeated ones in its byte value.
    const ClipRecipe clip{.width = 32, .height = 32, .bitCount = 32, .frames = {Bytes(4096, 0x80)}};
    WriteRepeatedChunkClip(path, clip, Chunk("00db", Bytes(4096, 0x40)), fileBytes);
}

ClipRecipe ManyLargeFramesClip() {
    ClipRecipe clip{.width = 1024,
                    .height = 1024,
                    .compression = kBiRle8,
                    .microsecondsPerFrame = 1000,
                    .palette = {0xFF00FF, 0xFF0000}};
    // Each frame is just an end of bitmap, 10 bytes with its chunk header. The count is the
    // highest the reader accepts.
    clip.frames.assign(100000, Bytes{0, 1});
    return clip;
}

Bytes PackRows(const std::vector<Bytes>& rowsTopFirst, bool topDown) {
    Bytes out;
    for (std::size_t i = 0; i < rowsTopFirst.size(); ++i) {
        // Going bottom-up, the last row given is stored first. Rows {0, 1, 2} and {3, 0, 0} become
        // 3 0 0 0, then 0 1 2 0.
        const Bytes& row = rowsTopFirst[topDown ? i : rowsTopFirst.size() - 1 - i];
        // Each row starts at a multiple of four, so padding the total length also pads the row
        // itself.
        out.insert(out.end(), row.begin(), row.end());
        while (out.size() % 4 != 0) out.push_back(0);
    }
    return out;
}

}  // namespace velmora::media::testkit
