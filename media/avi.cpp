#include "media/avi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "media/dib_frame.h"
#include "media/drawing_scale.h"
#include "media/riff.h"

namespace velmora::media {

namespace {

using riff::ChunkHeader;
using riff::ChunkWalker;
using riff::Source;

constexpr std::int64_t kMaxFramePixels = kMaxFrameBytes / sizeof(std::uint32_t);
constexpr std::size_t kMaxFrames = 100000;
// A playable clip has, for each frame, its chunk and a few others at most:
// a 'rec ' list, another stream's chunk, a palette change. More chunks or
// index entries than this only make opening slow.
constexpr std::size_t kMaxChunks = 4 * kMaxFrames;
constexpr std::uint64_t kMaxFileBytes = 256ULL * 1024 * 1024;
// 'rec ' lists group chunks inside 'movi'; they do not nest deeper in practice.
constexpr int kMaxListDepth = 4;

constexpr std::size_t kMainHeaderSize = 56;
constexpr std::size_t kStreamHeaderSize = 56;
constexpr std::size_t kBitmapHeaderSize = 40;
constexpr std::size_t kIndexEntrySize = 16;
constexpr std::uint32_t kIndexKeyFrame = 0x10;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

struct VideoStream {
    int index = 0;  // position among the stream lists; names its chunks "NNdb"/"NNdc"
    std::uint32_t scale = 0;
    std::uint32_t rate = 0;
    FrameFormat format;
};

struct Headers {
    std::uint32_t microsecondsPerFrame = 0;
    VideoStream video;
};

[[noreturn]] void Fail() { throw AviError(); }

// Walks chunks for one opening, counting them against kMaxChunks.
class Walk {
public:
    explicit Walk(Source& source) : source_(source) {}
    Source& source() { return source_; }

    // Calls visit(chunk) for every chunk of the region; fails when the region
    // is broken or the clip has more chunks than it can need.
    template <class Visit>
    void region(std::uint64_t begin, std::uint64_t end, Visit visit) {
        ChunkWalker walker(source_, begin, end);
        ChunkHeader chunk;
        for (;;) {
            const ChunkWalker::Step step = walker.next(chunk);
            if (step == ChunkWalker::Step::End) return;
            if (step == ChunkWalker::Step::Broken || ++chunks_ > kMaxChunks) Fail();
            visit(chunk);
        }
    }
    template <class Visit>
    void list(const ChunkHeader& list, Visit visit) {
        region(list.listBegin(), list.end(), visit);
    }

    // The first N bytes of a chunk's data; fails when it is shorter.
    template <std::size_t N>
    std::array<std::uint8_t, N> head(const ChunkHeader& chunk) {
        std::array<std::uint8_t, N> bytes{};
        if (chunk.size < N || !source_.read(chunk.dataOffset, bytes)) Fail();
        return bytes;
    }

private:
    Source& source_;
    std::size_t chunks_ = 0;
};

void ReadPalette(Walk& walk, const ChunkHeader& format, std::uint32_t biSize, std::uint32_t used, FrameFormat& frame) {
    const std::uint32_t colours = used == 0 ? 256 : used;
    if (colours > 256 || biSize + std::size_t{colours} * 4 > format.size) Fail();
    std::array<std::uint8_t, 256 * 4> palette{};
    if (!walk.source().read(format.dataOffset + biSize, std::span(palette).first(std::size_t{colours} * 4))) Fail();
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = std::size_t{i} * 4;
        frame.palette[i] =
            0xFF000000u | std::uint32_t{palette[at + 2]} << 16 | std::uint32_t{palette[at + 1]} << 8 | palette[at];
    }
}

void ReadPixelFormat(riff::Bytes format, FrameFormat& frame) {
    const int bitCount = riff::U16(format, 14);
    const std::uint32_t compression = riff::U32(format, 16);
    const bool plain = compression == kBiRgb && (bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32);
    const bool rle8 = compression == kBiRle8 && bitCount == 8;
    if (!plain && !rle8) Fail();
    // RLE8 bitmaps are bottom-up by definition.
    if (rle8 && frame.topDown) Fail();
    frame.bitCount = bitCount;
    frame.rle8 = rle8;
}

// The stream format: a BITMAPINFOHEADER followed by the palette.
FrameFormat ReadFrameFormat(Walk& walk, const ChunkHeader& chunk) {
    const auto format = walk.head<kBitmapHeaderSize>(chunk);
    const std::uint32_t biSize = riff::U32(format, 0);
    if (biSize < kBitmapHeaderSize || biSize > chunk.size) Fail();
    const std::int32_t width = riff::I32(format, 4);
    const std::int32_t height = riff::I32(format, 8);
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) Fail();
    FrameFormat frame;
    frame.width = width;
    frame.height = height < 0 ? -height : height;
    frame.topDown = height < 0;
    if (std::int64_t{frame.width} * frame.height > kMaxFramePixels) Fail();
    frame.palette.fill(0xFF000000u);
    ReadPixelFormat(format, frame);
    if (frame.bitCount == 8) ReadPalette(walk, chunk, biSize, riff::U32(format, 32), frame);
    return frame;
}

// A stream list: 'strh' then 'strf'. Empty unless it is a video stream.
std::optional<VideoStream> ReadVideoStream(Walk& walk, const ChunkHeader& list, int index) {
    std::optional<ChunkHeader> header;
    std::optional<ChunkHeader> format;
    walk.list(list, [&](const ChunkHeader& part) {
        if (!header && part.tag() == "strh") header = part;
        if (!format && part.tag() == "strf") format = part;
    });
    if (!header) Fail();
    const auto streamHeader = walk.head<kStreamHeaderSize>(*header);
    if (riff::Tag(streamHeader, 0) != "vids") return std::nullopt;
    if (!format) Fail();
    VideoStream stream;
    stream.index = index;
    stream.scale = riff::U32(streamHeader, 20);
    stream.rate = riff::U32(streamHeader, 24);
    stream.format = ReadFrameFormat(walk, *format);
    return stream;
}

Headers ReadHeaders(Walk& walk, const ChunkHeader& headerList) {
    std::optional<ChunkHeader> main;
    walk.list(headerList, [&](const ChunkHeader& part) {
        if (!main && part.tag() == "avih") main = part;
    });
    if (!main) Fail();
    const auto mainHeader = walk.head<kMainHeaderSize>(*main);
    if (riff::U32(mainHeader, 16) > kMaxFrames) Fail();
    Headers headers;
    headers.microsecondsPerFrame = riff::U32(mainHeader, 0);
    int streamIndex = 0;
    bool found = false;
    walk.list(headerList, [&](const ChunkHeader& part) {
        if (found || !part.isList("strl")) return;
        if (auto video = ReadVideoStream(walk, part, streamIndex)) {
            headers.video = *video;
            found = true;
        }
        ++streamIndex;
    });
    if (!found) Fail();
    return headers;
}

std::uint32_t FrameDuration(const Headers& headers) {
    if (headers.microsecondsPerFrame != 0) return headers.microsecondsPerFrame;
    const VideoStream& video = headers.video;
    if (video.rate == 0) Fail();
    const std::uint64_t duration = std::uint64_t{video.scale} * 1000000 / video.rate;
    if (duration == 0 || duration > std::numeric_limits<std::uint32_t>::max()) Fail();
    return static_cast<std::uint32_t>(duration);
}

bool IsFrameChunk(std::string_view id, int streamIndex) {
    const char tens = static_cast<char>('0' + streamIndex / 10);
    const char units = static_cast<char>('0' + streamIndex % 10);
    return id[0] == tens && id[1] == units && id[2] == 'd' && (id[3] == 'b' || id[3] == 'c');
}

struct FrameRef {
    std::uint64_t offset;
    std::uint32_t size;
};

// Frame data of the video stream in file order; other streams' chunks, junk
// and palette changes are passed over. Uncompressed frames must hold their
// whole image; checked here, so that a clip that opens never fails later.
template <class Add>
void WalkFrames(Walk& walk, const ChunkHeader& list, const VideoStream& video, int depth, Add add) {
    const std::size_t needed = video.format.rle8 ? 0 : DibFrameBytes(video.format);
    walk.list(list, [&](const ChunkHeader& chunk) {
        if (chunk.isList("rec ") && depth < kMaxListDepth) {
            WalkFrames(walk, chunk, video, depth + 1, add);
        } else if (IsFrameChunk(chunk.tag(), video.index)) {
            if (chunk.size != 0 && chunk.size < needed) Fail();
            add(FrameRef{chunk.dataOffset, chunk.size});
        }
    });
}

// The key frame flags of the index ('idx1'): one entry per chunk, those of
// the video stream's frames in the order of the frames. Left alone when the
// index does not list exactly the frames found.
template <class Frames>
void ReadKeyFrames(Walk& walk, const ChunkHeader& index, int streamIndex, Frames& frames) {
    const std::size_t entries = index.size / kIndexEntrySize;
    if (entries > kMaxChunks) Fail();
    std::vector<bool> keys;
    std::array<std::uint8_t, kIndexEntrySize> entry{};
    for (std::size_t i = 0; i < entries; ++i) {
        if (!walk.source().read(index.dataOffset + i * kIndexEntrySize, entry)) Fail();
        if (!IsFrameChunk(riff::Tag(entry, 0), streamIndex)) continue;
        if (keys.size() == frames.size()) return;
        keys.push_back((riff::U32(entry, 4) & kIndexKeyFrame) != 0);
    }
    if (keys.size() != frames.size()) return;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (keys[i] && frames[i].size != 0) frames[i].key = 1;
}

// The most bytes of a frame's data that can matter: an uncompressed frame's
// image, or RLE8 records painting every pixel one at a time and ending every
// row. Bytes beyond are never read.
std::size_t FrameDataLimit(const FrameFormat& format) {
    if (!format.rle8) return DibFrameBytes(format);
    const std::size_t pixels = static_cast<std::size_t>(format.width) * static_cast<std::size_t>(format.height);
    return 2 * pixels + 4 * static_cast<std::size_t>(format.height) + 64;
}

}  // namespace

AviError::AviError() : std::runtime_error("Cannot open AVI") {}

AviClip OpenAviSource(std::unique_ptr<riff::Source> source) {
    if (source->size() > kMaxFileBytes) Fail();
    Walk walk(*source);
    const std::optional<riff::Region> body = riff::FormBody(*source, "AVI ");
    if (!body) Fail();
    std::optional<ChunkHeader> headerList;
    std::optional<ChunkHeader> movie;
    std::optional<ChunkHeader> index;
    walk.region(body->begin, body->end, [&](const ChunkHeader& chunk) {
        if (!headerList && chunk.isList("hdrl")) headerList = chunk;
        if (!movie && chunk.isList("movi")) movie = chunk;
        if (!index && chunk.tag() == "idx1") index = chunk;
    });
    if (!headerList || !movie) Fail();

    const Headers headers = ReadHeaders(walk, *headerList);
    // Two decimal digits name a stream's chunks.
    if (headers.video.index > 99) Fail();
    const FrameFormat& format = headers.video.format;
    AviClip clip;
    WalkFrames(walk, *movie, headers.video, 0, [&](FrameRef frame) {
        if (clip.frames_.size() == kMaxFrames) Fail();
        const bool complete = !format.rle8 && frame.size != 0;
        clip.frames_.push_back({static_cast<std::uint32_t>(frame.offset), frame.size, complete ? 1u : 0u});
    });
    if (clip.frames_.empty()) Fail();
    if (index && format.rle8) ReadKeyFrames(walk, *index, headers.video.index, clip.frames_);
    clip.frames_.front().key = 1;

    clip.source_ = std::move(source);
    clip.format_ = format;
    clip.microsecondsPerFrame_ = FrameDuration(headers);
    clip.frameDataLimit_ = FrameDataLimit(format);
    clip.restartAt(0);
    clip.decodeNext();
    clip.transparentColor_ = clip.pixels_.front();
    clip.clearTransparentPixels();
    return clip;
}

AviClip OpenAvi(std::vector<std::uint8_t> bytes) {
    return OpenAviSource(std::make_unique<riff::MemorySource>(std::move(bytes)));
}

AviClip ReadAvi(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileBytes) Fail();
    return OpenAvi(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::span<const std::uint32_t> AviClip::frame(std::size_t index) {
    decodeToward(index, std::numeric_limits<std::size_t>::max());
    return pixels_;
}

std::size_t AviClip::decodeToward(std::size_t index, std::size_t maxDecodes) {
    if (index >= frames_.size()) throw std::out_of_range("no such frame in the clip");
    if (next_ == index + 1) return index;
    // Going on from the frame held costs no more than starting again from the
    // key frame, unless that lies after it or the loop has wrapped.
    const std::size_t key = nearestKeyFrame(index);
    if (next_ == 0 || next_ > index || next_ < key) restartAt(key);
    for (std::size_t decoded = 0; next_ <= index && decoded < std::max<std::size_t>(maxDecodes, 1); ++decoded)
        decodeNext();
    return next_ - 1;
}

std::size_t AviClip::nearestKeyFrame(std::size_t index) const {
    while (index > 0 && frames_[index].key == 0) --index;
    return index;
}

// Pixels no record paints show palette entry 0, the background.
void AviClip::restartAt(std::size_t index) {
    pixels_.assign(static_cast<std::size_t>(format_.width) * static_cast<std::size_t>(format_.height),
                   format_.palette[0]);
    next_ = index;
}

void AviClip::decodeNext() {
    const FrameEntry where = frames_[next_];
    ++next_;
    ++framesDecoded_;
    frameData_.resize(std::min<std::size_t>(where.size, frameDataLimit_));
    // A file changed since it was opened may no longer hold the frame; the
    // frame before is shown again, as for an empty chunk.
    if (frameData_.empty() || !source_->read(where.offset, frameData_)) return;
    if (format_.rle8) {
        DecodeRle8Frame(format_, frameData_, pixels_);
    } else {
        DecodeDibFrame(format_, frameData_, pixels_);  // its size was checked on opening
    }
    clearTransparentPixels();
}

// Decoding paints opaque pixels; those of the transparent colour lose their
// alpha. Zero while opening, before frame 0 has named the colour.
void AviClip::clearTransparentPixels() {
    if (transparentColor_ == 0) return;
    for (std::uint32_t& pixel : pixels_)
        if ((pixel | 0xFF000000u) == transparentColor_) pixel &= 0x00FFFFFFu;
}

std::optional<AviClip> ReadScaledDrawing(const std::string& path, const AviClip& clip, double scale) {
    if (scale == 1) return std::nullopt;
    std::optional<AviClip> scaled;
    try {
        scaled = ReadAviFile(ScaledFileName(path, scale));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const bool matches = scaled->frameCount() == clip.frameCount() &&
                         scaled->width() == int(std::lround(clip.width() * scale)) &&
                         scaled->height() == int(std::lround(clip.height() * scale));
    if (!matches) return std::nullopt;
    return scaled;
}

}  // namespace velmora::media
