#include "media/avi.h"

#include <cstddef>
#include <fstream>
#include <limits>
#include <optional>

#include "media/dib_frame.h"
#include "media/riff.h"

namespace velmora::media {

namespace {

using riff::Bytes;
using riff::Chunk;

constexpr std::int64_t kMaxFramePixels = kMaxFrameBytes / sizeof(std::uint32_t);
constexpr std::size_t kMaxFrames = 100000;
constexpr std::streamoff kMaxFileBytes = 256LL * 1024 * 1024;
// 'rec ' lists group chunks inside 'movi'; they do not nest deeper in practice.
constexpr int kMaxListDepth = 4;

constexpr std::size_t kMainHeaderSize = 56;
constexpr std::size_t kStreamHeaderSize = 56;
constexpr std::size_t kBitmapHeaderSize = 40;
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

[[noreturn]] void Fail() {
    throw AviError();
}

std::vector<Chunk> Split(Bytes region) {
    std::vector<Chunk> chunks;
    if (!riff::SplitChunks(region, chunks)) Fail();
    return chunks;
}

void ReadPalette(Bytes format, std::uint32_t biSize, FrameFormat& frame) {
    const std::uint32_t used = riff::U32(format, 32);
    const std::uint32_t colours = used == 0 ? 256 : used;
    if (colours > 256 || biSize + std::size_t{colours} * 4 > format.size()) Fail();
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = biSize + std::size_t{i} * 4;
        frame.palette[i] = 0xFF000000u | std::uint32_t{format[at + 2]} << 16 | std::uint32_t{format[at + 1]} << 8 |
                           format[at];
    }
}

void ReadPixelFormat(Bytes format, FrameFormat& frame) {
    const int bitCount = riff::U16(format, 14);
    const std::uint32_t compression = riff::U32(format, 16);
    const bool plain = compression == kBiRgb &&
                       (bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32);
    const bool rle8 = compression == kBiRle8 && bitCount == 8;
    if (!plain && !rle8) Fail();
    // RLE8 bitmaps are bottom-up by definition.
    if (rle8 && frame.topDown) Fail();
    frame.bitCount = bitCount;
    frame.rle8 = rle8;
}

// The stream format: a BITMAPINFOHEADER followed by the palette.
FrameFormat ReadFrameFormat(Bytes format) {
    if (format.size() < kBitmapHeaderSize) Fail();
    const std::uint32_t biSize = riff::U32(format, 0);
    if (biSize < kBitmapHeaderSize || biSize > format.size()) Fail();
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
    if (frame.bitCount == 8) ReadPalette(format, biSize, frame);
    return frame;
}

// A stream list: 'strh' then 'strf'. Empty unless it is a video stream.
std::optional<VideoStream> ReadVideoStream(const Chunk& list, int index) {
    const std::vector<Chunk> parts = Split(riff::ListBody(list));
    const Chunk* header = riff::FindChunk(parts, "strh");
    if (header == nullptr || header->data.size() < kStreamHeaderSize) Fail();
    if (riff::Tag(header->data, 0) != "vids") return std::nullopt;
    const Chunk* format = riff::FindChunk(parts, "strf");
    if (format == nullptr) Fail();
    VideoStream stream;
    stream.index = index;
    stream.scale = riff::U32(header->data, 20);
    stream.rate = riff::U32(header->data, 24);
    stream.format = ReadFrameFormat(format->data);
    return stream;
}

Headers ReadHeaders(const Chunk& headerList) {
    const std::vector<Chunk> parts = Split(riff::ListBody(headerList));
    const Chunk* main = riff::FindChunk(parts, "avih");
    if (main == nullptr || main->data.size() < kMainHeaderSize) Fail();
    if (riff::U32(main->data, 16) > kMaxFrames) Fail();
    Headers headers;
    headers.microsecondsPerFrame = riff::U32(main->data, 0);
    int streamIndex = 0;
    for (const Chunk& part : parts) {
        if (!riff::IsList(part, "strl")) continue;
        if (auto video = ReadVideoStream(part, streamIndex)) {
            headers.video = *video;
            return headers;
        }
        ++streamIndex;
    }
    Fail();
}

std::uint32_t FrameDuration(const Headers& headers) {
    if (headers.microsecondsPerFrame != 0) return headers.microsecondsPerFrame;
    const VideoStream& video = headers.video;
    if (video.rate == 0) Fail();
    const std::uint64_t duration = std::uint64_t{video.scale} * 1000000 / video.rate;
    if (duration == 0 || duration > std::numeric_limits<std::uint32_t>::max()) Fail();
    return static_cast<std::uint32_t>(duration);
}

bool IsFrameChunk(const Chunk& chunk, int streamIndex) {
    const char tens = static_cast<char>('0' + streamIndex / 10);
    const char units = static_cast<char>('0' + streamIndex % 10);
    return chunk.id[0] == tens && chunk.id[1] == units && chunk.id[2] == 'd' &&
           (chunk.id[3] == 'b' || chunk.id[3] == 'c');
}

// Frame data of the video stream in file order; other streams' chunks, junk
// and palette changes are passed over.
void CollectFrames(Bytes region, int streamIndex, int depth, std::vector<Bytes>& frames) {
    for (const Chunk& chunk : Split(region)) {
        if (riff::IsList(chunk, "rec ") && depth < kMaxListDepth) {
            CollectFrames(riff::ListBody(chunk), streamIndex, depth + 1, frames);
        } else if (IsFrameChunk(chunk, streamIndex)) {
            frames.push_back(chunk.data);
            if (frames.size() > kMaxFrames) Fail();
        }
    }
}

// Uncompressed frames must hold their whole image; checked here, so that a
// clip that opens never fails later. An empty chunk repeats the frame before.
void CheckFrameSizes(const std::vector<Bytes>& frameData, const FrameFormat& format) {
    if (frameData.empty()) Fail();
    if (format.rle8) return;
    const std::size_t needed = DibFrameBytes(format);
    for (Bytes data : frameData)
        if (!data.empty() && data.size() < needed) Fail();
}

}  // namespace

AviError::AviError() : std::runtime_error("Cannot open AVI") {}

AviClip OpenAvi(std::vector<std::uint8_t> bytes) {
    const std::optional<Bytes> body = riff::FormBody(bytes, "AVI ");
    if (!body) Fail();
    const std::vector<Chunk> top = Split(*body);
    const Chunk* headerList = riff::FindList(top, "hdrl");
    const Chunk* movie = riff::FindList(top, "movi");
    if (headerList == nullptr || movie == nullptr) Fail();

    const Headers headers = ReadHeaders(*headerList);
    // Two decimal digits name a stream's chunks.
    if (headers.video.index > 99) Fail();
    std::vector<Bytes> frameData;
    CollectFrames(riff::ListBody(*movie), headers.video.index, 0, frameData);
    CheckFrameSizes(frameData, headers.video.format);

    AviClip clip;
    clip.format_ = headers.video.format;
    clip.microsecondsPerFrame_ = FrameDuration(headers);
    clip.frames_.reserve(frameData.size());
    for (Bytes data : frameData)
        clip.frames_.push_back({static_cast<std::size_t>(data.data() - bytes.data()), data.size()});
    clip.bytes_ = std::move(bytes);
    clip.restart();
    clip.decodeNext();
    clip.transparentColor_ = clip.pixels_.front();
    clip.restart();
    return clip;
}

AviClip ReadAvi(std::span<const std::uint8_t> bytes) {
    return OpenAvi(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::span<const std::uint32_t> AviClip::frame(std::size_t index) {
    if (index >= frames_.size()) throw std::out_of_range("no such frame in the clip");
    if (index + 1 < decoded_) restart();
    while (decoded_ <= index) decodeNext();
    return pixels_;
}

// Pixels no record paints show palette entry 0, the background.
void AviClip::restart() {
    pixels_.assign(static_cast<std::size_t>(format_.width) * static_cast<std::size_t>(format_.height),
                   format_.palette[0]);
    decoded_ = 0;
}

void AviClip::decodeNext() {
    const FrameData where = frames_[decoded_];
    const Bytes data(bytes_.data() + where.offset, where.size);
    if (format_.rle8) {
        DecodeRle8Frame(format_, data, pixels_);
    } else if (!data.empty()) {
        DecodeDibFrame(format_, data, pixels_);  // its size was checked on opening
    }
    ++decoded_;
    // Decoding paints opaque pixels; those of the transparent colour lose
    // their alpha. Zero while opening, before frame 0 has named the colour.
    if (transparentColor_ == 0) return;
    for (std::uint32_t& pixel : pixels_)
        if ((pixel | 0xFF000000u) == transparentColor_) pixel &= 0x00FFFFFFu;
}

AviClip ReadAviFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) Fail();
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxFileBytes) Fail();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) Fail();
    return OpenAvi(std::move(bytes));
}

}  // namespace velmora::media
