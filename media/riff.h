// Reading RIFF containers: a file is a tree of chunks, each a four-character
// id, a 32-bit little-endian size, the data and a pad byte when the size is odd.
// Nothing here allocates beyond the chunk list; every view points into the
// caller's bytes and stays valid only as long as they do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velmora::media::riff {

using Bytes = std::span<const std::uint8_t>;

struct Chunk {
    std::string_view id;  // four characters
    Bytes data;           // without the pad byte
};

// Little-endian fields. The caller has checked that offset + width <= bytes.size().
std::uint16_t U16(Bytes bytes, std::size_t offset);
std::uint32_t U32(Bytes bytes, std::size_t offset);
std::int32_t I32(Bytes bytes, std::size_t offset);
std::string_view Tag(Bytes bytes, std::size_t offset);

// The body of a whole RIFF file of the given form type ("AVI ", "WAVE"), after
// the form type. Empty when the bytes are not such a file or the RIFF size
// claims more bytes than there are; bytes past the RIFF chunk are ignored.
std::optional<Bytes> FormBody(Bytes file, std::string_view formType);

// Splits a region into consecutive chunks. False when a chunk header or chunk
// data runs past the region, or bytes are left over that make no chunk; a
// missing pad byte after the very last chunk is tolerated.
bool SplitChunks(Bytes region, std::vector<Chunk>& chunks);

// True for a "LIST" chunk of the given list type.
bool IsList(const Chunk& chunk, std::string_view listType);
// The children region of a LIST chunk (after its list type).
Bytes ListBody(const Chunk& chunk);

// The first chunk with this id, or the first LIST of this type; null when absent.
const Chunk* FindChunk(const std::vector<Chunk>& chunks, std::string_view id);
const Chunk* FindList(const std::vector<Chunk>& chunks, std::string_view listType);

}  // namespace velmora::media::riff
