#include "media/riff.h"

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

std::int32_t I32(Bytes bytes, std::size_t offset) {
    return static_cast<std::int32_t>(U32(bytes, offset));
}

std::string_view Tag(Bytes bytes, std::size_t offset) {
    return {reinterpret_cast<const char*>(bytes.data() + offset), 4};
}

std::optional<Bytes> FormBody(Bytes file, std::string_view formType) {
    if (file.size() < kHeaderSize + 4 || Tag(file, 0) != "RIFF") return std::nullopt;
    const std::uint32_t size = U32(file, 4);
    if (size < 4 || size > file.size() - kHeaderSize) return std::nullopt;
    if (Tag(file, kHeaderSize) != formType) return std::nullopt;
    return file.subspan(kHeaderSize + 4, size - 4);
}

bool SplitChunks(Bytes region, std::vector<Chunk>& chunks) {
    std::size_t at = 0;
    while (at < region.size()) {
        if (region.size() - at < kHeaderSize) return false;
        const std::uint32_t size = U32(region, at + 4);
        if (size > region.size() - at - kHeaderSize) return false;
        chunks.push_back({Tag(region, at), region.subspan(at + kHeaderSize, size)});
        at += kHeaderSize + size;
        if (size % 2 != 0 && at < region.size()) ++at;
    }
    return true;
}

bool IsList(const Chunk& chunk, std::string_view listType) {
    return chunk.id == "LIST" && chunk.data.size() >= 4 && Tag(chunk.data, 0) == listType;
}

Bytes ListBody(const Chunk& chunk) {
    return chunk.data.subspan(4);
}

const Chunk* FindChunk(const std::vector<Chunk>& chunks, std::string_view id) {
    for (const Chunk& chunk : chunks) {
        if (chunk.id == id) return &chunk;
    }
    return nullptr;
}

const Chunk* FindList(const std::vector<Chunk>& chunks, std::string_view listType) {
    for (const Chunk& chunk : chunks) {
        if (IsList(chunk, listType)) return &chunk;
    }
    return nullptr;
}

}  // namespace velmora::media::riff
