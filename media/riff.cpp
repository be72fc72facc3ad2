/*
 * Reads the headers of a RIFF container and leaves the chunk data where it lies. FormBody checks
 * the outer header and returns the region that a ChunkWalker can step through. Each successful
 * call of next reads one header and moves past that chunk's data, so the children of a LIST are
 * reached only by giving their region to another walker.
 */
#include "media/riff.h"

#include <algorithm>
#include <cstring>

namespace velmora::media::riff {

namespace {
constexpr std::size_t kHeaderSize = 8;
}

std::uint16_t U16(Bytes bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t U32(Bytes bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::int32_t I32(Bytes bytes, std::size_t offset) { return static_cast<std::int32_t>(U32(bytes, offset)); }

std::string_view Tag(Bytes bytes, std::size_t offset) {
    // The view points into the given bytes and must not outlive them.
    return {reinterpret_cast<const char*>(bytes.data() + offset), 4};
}

bool MemorySource::read(std::uint64_t offset, std::span<std::uint8_t> out) {
    // Subtracting after the first test avoids a sum that could wrap around.
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
}

bool ChunkHeader::isList(std::string_view type) const {
    return tag() == "LIST" && size >= 4 && std::string_view(listType, 4) == type;
}

ChunkWalker::Step ChunkWalker::next(ChunkHeader& chunk) {
    if (at_ >= end_) return Step::End;
    std::uint8_t header[kHeaderSize + 4];
    if (end_ - at_ < kHeaderSize || !source_.read(at_, {header, kHeaderSize})) return Step::Broken;
    const std::uint32_t size = U32(header, 4);
    if (size > end_ - at_ - kHeaderSize) return Step::Broken;
    chunk = ChunkHeader{};
    std::memcpy(chunk.id, header, 4);
    chunk.dataOffset = at_ + kHeaderSize;
    chunk.size = size;
    if (chunk.tag() == "LIST" && size >= 4) {
        if (!source_.read(chunk.dataOffset, {header + kHeaderSize, 4})) return Step::Broken;
        std::memcpy(chunk.listType, header + kHeaderSize, 4);
    }
    at_ = chunk.end();
    // A chunk of size 5 at offset 12 ends at 25, so the next header is at 26.
    if (size % 2 != 0 && at_ < end_) ++at_;
    return Step::Chunk;
}

std::optional<Region> FormBody(Source& source, std::string_view formType) {
    std::uint8_t header[kHeaderSize + 4];
    if (source.size() < sizeof header || !source.read(0, header)) return std::nullopt;
    if (Tag(header, 0) != "RIFF") return std::nullopt;
    const std::uint32_t size = U32(header, 4);
    // The source holds at least 12 bytes here, so the subtraction cannot wrap; the size counts the
    // form type, hence the 4.
    if (size < 4 || size > source.size() - kHeaderSize) return std::nullopt;
    if (Tag(header, kHeaderSize) != formType) return std::nullopt;
    return Region{kHeaderSize + 4, kHeaderSize + std::uint64_t{size}};
}

}  // namespace velmora::media::riff
