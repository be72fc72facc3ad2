/*
 * Decodes a WAV file into float samples, laid out one whole channel after another. DecodeWav walks
 * the chunks for the format and the data, checks the decoded size against the caller's limit,
 * allocates, and lets DecodeData fill the buffer piece by piece through Sample. ReadFormat must
 * succeed first, since frame counts and offsets come from its block size. Failures leave through
 * Fail as a std::runtime_error with a message, so no partial sound is returned.
 */
#include "backends/web/wav_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace velmora::web {

namespace riff = media::riff;

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kALaw = 6;
constexpr std::uint16_t kMuLaw = 7;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr int kMostChannels = 32;  // what a browser's audio buffer takes
constexpr std::size_t kPieceBytes = 64 * 1024;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// Rounds down to whole mebibytes.
std::string Mebibytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Once ReadFormat returns, blockBytes is exactly channels * sampleBytes and neither is zero, so
// later code divides by blockBytes unchecked.
struct Format {
    std::uint16_t encoding = 0;  // kPcm, kFloat, kALaw or kMuLaw
    int channels = 0;
    std::uint32_t rate = 0;
    std::size_t sampleBytes = 0;  // one channel's sample within a block
    std::size_t blockBytes = 0;   // one frame, all channels
};

// The "fmt " chunk: the encoding, which in the extensible layout is the
// first two bytes of its sub-format.
Format ReadFormat(riff::Source& source, const riff::ChunkHeader& chunk) {
    // 26 bytes reach just past the two bytes at offset 24 that name the extensible layout's
    // encoding. A plain chunk may stop at 16.
    std::array<std::uint8_t, 26> bytes{};
    if (chunk.size < 16) Fail("The sound's format is cut short");
    const std::size_t length = std::min<std::size_t>(chunk.size, bytes.size());
    if (!source.read(chunk.dataOffset, {bytes.data(), length})) Fail("The sound's format cannot be read");
    Format format;
    format.encoding = riff::U16(bytes, 0);
    format.channels = riff::U16(bytes, 2);
    format.rate = riff::U32(bytes, 4);
    format.blockBytes = riff::U16(bytes, 12);
    const std::uint16_t bits = riff::U16(bytes, 14);
    if (format.encoding == kExtensible) {
        if (length < 26) Fail("The sound's extensible format is cut short");
        format.encoding = riff::U16(bytes, 24);
    }
    if (format.channels < 1 || format.channels > kMostChannels) Fail("The sound has no channel count a browser plays");
    if (format.rate == 0) Fail("The sound has no sample rate");
    if (format.blockBytes == 0 || format.blockBytes % static_cast<std::size_t>(format.channels) != 0)
        Fail("The sound's block size does not fit its channels");
    format.sampleBytes = format.blockBytes / static_cast<std::size_t>(format.channels);
    // The bits may be fewer than the stored bytes hold, as with 20-bit samples in 3 bytes; Sample
    // goes by the bytes alone.
    if (bits == 0 || bits > format.sampleBytes * 8) Fail("The sound's sample size does not fit its blocks");
    const bool known = (format.encoding == kPcm && format.sampleBytes <= 4) ||
                       (format.encoding == kFloat && (format.sampleBytes == 4 || format.sampleBytes == 8)) ||
                       ((format.encoding == kALaw || format.encoding == kMuLaw) && format.sampleBytes == 1);
    if (!known) Fail("The sound's encoding is not supported");
    return format;
}

// A-law: the XOR restores the inverted bits, and a set top bit then means positive. Code 0xAA
// becomes 0xFF, exponent 7 and mantissa 15, so (240 + 264) << 6 = 32256, or about 0.984.
float ALaw(std::uint8_t code) {
    code ^= 0x55;
    const int exponent = (code >> 4) & 7;
    const int mantissa = code & 15;
    const int magnitude = exponent == 0 ? mantissa * 16 + 8 : (mantissa * 16 + 264) << (exponent - 1);
    return static_cast<float>((code & 0x80) ? magnitude : -magnitude) / 32768.0f;
}

// Mu-law stores all bits inverted, and after the flip a set top bit means negative. The bias of
// 132 is added before the shift and taken off after it: 0xFF gives 0, and 0x00 gives 252 * 128 -
// 132 = 32124, negated.
float MuLaw(std::uint8_t code) {
    code = static_cast<std::uint8_t>(~code);
    const int exponent = (code >> 4) & 7;
    const int magnitude = ((((code & 15) << 3) + 132) << exponent) - 132;
    return static_cast<float>((code & 0x80) ? -magnitude : magnitude) / 32768.0f;
}

// One sample, little-endian: 8-bit PCM is unsigned, wider PCM signed.
float Sample(const Format& format, const std::uint8_t* at) {
    switch (format.encoding) {
        case kALaw: return ALaw(at[0]);
        case kMuLaw: return MuLaw(at[0]);
        case kFloat:
            // The bytes are copied because a sample need not be aligned in its block. Float values
            // are passed on unclamped.
            if (format.sampleBytes == 4) {
                float value;
                std::memcpy(&value, at, 4);
                return value;
            } else {
                double value;
                std::memcpy(&value, at, 8);
                return static_cast<float>(value);
            }
        default: break;
    }
    // Unsigned 8-bit silence is 128, so 0 becomes -1 and 128 becomes 0.
    if (format.sampleBytes == 1) return static_cast<float>(at[0] - 128) / 128.0f;
    // The sample goes to the top of a 32-bit word, which keeps its sign.
    std::uint32_t word = 0;
    // Three bytes are shifted by 8, 16 and 24. A 16-bit 0x4000 becomes 0x40000000, which the
    // division by 2^31 turns into 0.5.
    for (std::size_t i = 0; i < format.sampleBytes; ++i)
        word |= static_cast<std::uint32_t>(at[i]) << (32 - 8 * (format.sampleBytes - i));
    return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(word)) / 2147483648.0);
}

// Expects sound.samples to be sized already and sound.frames to be above zero.
void DecodeData(riff::Source& source, const riff::ChunkHeader& data, const Format& format, DecodedSound& sound) {
    // A piece is a whole number of frames, so no sample straddles two reads: 4-byte blocks give
    // 16385 frames.
    const std::size_t pieceFrames = std::min(sound.frames, kPieceBytes / format.blockBytes + 1);
    std::vector<std::uint8_t> piece(pieceFrames * format.blockBytes);
    std::size_t frame = 0;
    std::uint64_t offset = data.dataOffset;
    while (frame < sound.frames) {
        const std::size_t frames = std::min(sound.frames - frame, piece.size() / format.blockBytes);
        if (!source.read(offset, {piece.data(), frames * format.blockBytes}))
            Fail("The sound's samples cannot be read");
        for (std::size_t f = 0; f < frames; ++f) {
            const std::uint8_t* block = piece.data() + f * format.blockBytes;
            // Interleaved samples are spread out by channel: with 2 channels of 100 frames, frame
            // 5 of channel 1 lands at index 105.
            for (std::size_t c = 0; c < static_cast<std::size_t>(format.channels); ++c)
                sound.samples[c * sound.frames + frame + f] = Sample(format, block + c * format.sampleBytes);
        }
        frame += frames;
        offset += frames * format.blockBytes;
    }
}

}  // namespace

DecodedSound DecodeWav(riff::Source& source, std::uint64_t maxBytes) {
    const auto body = riff::FormBody(source, "WAVE");
    if (!body) Fail("Not a WAV file");
    std::optional<Format> format;
    std::optional<riff::ChunkHeader> data;
    riff::ChunkWalker walker(source, body->begin, body->end);
    riff::ChunkHeader chunk;
    // The two chunks may come in either order and the first of each counts. The walk ends once
    // both are found, so damage behind them goes unnoticed.
    for (auto step = walker.next(chunk); step != riff::ChunkWalker::Step::End; step = walker.next(chunk)) {
        if (step == riff::ChunkWalker::Step::Broken) Fail("The WAV file is damaged");
        if (chunk.tag() == "fmt " && !format) format = ReadFormat(source, chunk);
        if (chunk.tag() == "data" && !data) data = chunk;
        if (format && data) break;
    }
    if (!format) Fail("The WAV file has no format");
    if (!data) Fail("The WAV file has no samples");
    DecodedSound sound;
    sound.channels = format->channels;
    sound.rate = format->rate;
    // The division drops an incomplete last frame: 10 bytes in blocks of 4 are 2 frames.
    sound.frames = data->size / format->blockBytes;
    if (sound.frames == 0) Fail("The WAV file holds no sound");
    // Counted in 64 bits and checked before the allocation, because decoding can enlarge the data:
    // 8-bit samples grow fourfold.
    const std::uint64_t decodedBytes =
        std::uint64_t{sound.frames} * static_cast<std::uint64_t>(sound.channels) * sizeof(float);
    if (decodedBytes > maxBytes) Fail("The sound would take more than " + Mebibytes(maxBytes));
    sound.samples.resize(sound.frames * static_cast<std::size_t>(sound.channels));
    DecodeData(source, *data, *format, sound);
    return sound;
}

DecodedSound DecodeWavFile(const std::string& path, std::uint64_t maxBytes) {
    auto file = riff::FileSource::Open(path);
    if (!file) Fail("The sound file cannot be opened");
    // Refuses an oversized file before parsing it; DecodeWav then holds the decoded size to the
    // same limit.
    if (file->size() > maxBytes) Fail("The sound file is larger than " + Mebibytes(maxBytes));
    return DecodeWav(*file, maxBytes);
}

}  // namespace velmora::web
