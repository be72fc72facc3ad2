// Reading RIFF containers: a file is a tree of chunks, each a four-character
// id, a 32-bit little-endian size, the data and a pad byte when the size is odd.
// Chunks are walked one header at a time from a byte source, never listed, so
// reading a container costs the memory of one header however many chunks it
// holds; the caller decides how many it is willing to walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::media::riff {

using Bytes = std::span<const std::uint8_t>;

// Little-endian fields. The caller has checked that offset + width <= bytes.size().
std::uint16_t U16(Bytes bytes, std::size_t offset);
std::uint32_t U32(Bytes bytes, std::size_t offset);
std::int32_t I32(Bytes bytes, std::size_t offset);
std::string_view Tag(Bytes bytes, std::size_t offset);

// Where the bytes of a container come from: bytes in memory or a file read
// piece by piece.
class Source {
public:
    virtual ~Source() = default;
    virtual std::uint64_t size() const = 0;
    // Fills `out` from `offset`; false when the bytes are not all there.
    virtual bool read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

class MemorySource final : public Source {
public:
    explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads an open file. Small reads go through a window of 64 KiB, so that
// walking chunks costs at most one call into the file system for every
// 64 KiB of the file, however small or large the chunks are.
class FileSource final : public Source {
public:
    // Empty when the file cannot be opened.
    static std::optional<FileSource> Open(const std::string& path);
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    static constexpr std::size_t kWindowBytes = 64 * 1024;
    bool readFile(std::uint64_t offset, std::span<std::uint8_t> out);

    std::ifstream file_;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowOffset_ = 0;
};

// A chunk as its header describes it: where its data lies in the source.
struct ChunkHeader {
    char id[4] = {};
    std::uint64_t dataOffset = 0;  // just after the header
    std::uint32_t size = 0;        // without the pad byte
    char listType[4] = {};         // for a "LIST" of at least four bytes, else blank

    std::string_view tag() const { return {id, 4}; }
    bool isList(std::string_view type) const;
    // The children of a LIST chunk: the region after its list type.
    std::uint64_t listBegin() const { return dataOffset + 4; }
    std::uint64_t end() const { return dataOffset + size; }
};

// Walks the consecutive chunks of a region of the source, one header at a
// time. A region is broken when a chunk header or chunk data runs past it, or
// bytes are left over that make no chunk; a missing pad byte after the very
// last chunk is tolerated.
class ChunkWalker {
public:
    enum class Step { Chunk, End, Broken };
    ChunkWalker(Source& source, std::uint64_t begin, std::uint64_t end) : source_(source), at_(begin), end_(end) {}
    Step next(ChunkHeader& chunk);

private:
    Source& source_;
    std::uint64_t at_;
    std::uint64_t end_;
};

// The body region [begin, end) of a whole RIFF file of the given form type
// ("AVI ", "WAVE"), after the form type. Empty when the source is not such a
// file or the RIFF size claims more bytes than there are; bytes past the
// RIFF chunk are ignored.
struct Region {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};
std::optional<Region> FormBody(Source& source, std::string_view formType);

}  // namespace velmora::media::riff
