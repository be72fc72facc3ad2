/*
 * Checks the WAV decoder mostly on files put together in memory. Small builders nest as the format
 * does: number bytes go into a chunk, chunks into a RIFF body, and Decode hands the result to the
 * decoder with a bound on its size. The tests cover the sample values of each encoding, the order
 * of channels, the refusal of malformed files, and the bound both before reading and after
 * decoding. Two of them read real files from disk through DecodeWavFile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "backends/web/wav_decoder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_file.h"

namespace velmora::testing {
namespace {

using web::DecodedSound;
using web::DecodeWav;

// 16 MiB, or 16777216 bytes. The test of an oversized file looks for this figure in the error
// message, so the two must change together.
constexpr std::uint64_t kRoomy = std::uint64_t{16} << 20;

// Low byte first, as WAV stores its numbers: 0x4000 becomes the bytes 00 40.
std::string U16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v)) + U16(static_cast<std::uint16_t>(v >> 16));
}

// The size field leaves out the padding byte that follows data of odd length. "odd" is stored with
// size 3 but takes 4 bytes.
std::string Chunk(const std::string& id, const std::string& data) {
    return id + U32(static_cast<std::uint32_t>(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}
// The RIFF size counts the four letters of the form as well as the body, hence the 4.
std::string Riff(const std::string& body, const std::string& form = "WAVE") {
    return "RIFF" + U32(static_cast<std::uint32_t>(body.size() + 4)) + form + body;
}
// A "fmt " chunk of the plain layout.
std::string Fmt(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t block,
                std::uint16_t bits) {
    // Nothing is checked here, so the tests of refused files can pass values that contradict each
    // other.
    return Chunk("fmt ", U16(encoding) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits));
}
// The extensible layout: cbSize 22, valid bits, channel mask, sub-format GUID.
std::string ExtensibleFmt(std::uint16_t encoding, std::uint16_t channels, std::uint16_t block, std::uint16_t bits) {
    // The length 14 is given because the bytes contain zeros, and a plain C string would end at
    // the first. With the two bytes of the encoding they make up the 16 of the GUID.
    std::string guid = U16(encoding) + std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
    return Chunk("fmt ", U16(0xFFFE) + U16(channels) + U32(8000) + U32(8000u * block) + U16(block) + U16(bits) +
                             U16(22) + U16(bits) + U32(0) + guid);
}

DecodedSound Decode(const std::string& file, std::uint64_t maxBytes = kRoomy) {
    media::riff::MemorySource source({file.begin(), file.end()});
    return DecodeWav(source, maxBytes);
}

// Copies the value in the machine's own byte order, which matches the file's on a little-endian
// machine.
std::string FloatBytes(float value) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}
std::string DoubleBytes(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// Full scale is a power of two, so the expected values are exact floats and can be compared for
// equality. In 8 bits, 0x80 is the zero point and 0xFF gives (255 - 128) / 128. In 24 bits, the
// bytes 00 00 C0 are -4194304, and divided by 8388608 that is -0.5. The 20-bit sample is scaled by
// its 24-bit container: 0x400000 / 8388608 is 0.5.
TEST(WavDecoderTest, EveryEncodingGivesItsSamplesInTheUnitRange) {
    const struct {
        const char* what;
        std::string fmt;
        std::string data;
        std::vector<float> samples;
    } cases[] = {
        {"8-bit PCM is unsigned", Fmt(1, 1, 8000, 1, 8), std::string("\x80\xFF\x00", 3), {0.0f, 127 / 128.0f, -1.0f}},
        {"16-bit PCM",
         Fmt(1, 1, 8000, 2, 16),
         U16(0x7FFF) + U16(0x8000) + U16(0x4000),
         {32767 / 32768.0f, -1.0f, 0.5f}},
        {"24-bit PCM",
         Fmt(1, 1, 8000, 3, 24),
         std::string("\x00\x00\xC0\xFF\xFF\x7F", 6),
         {-0.5f, 8388607 / 8388608.0f}},
        {"32-bit PCM", Fmt(1, 1, 8000, 4, 32), U32(0x40000000) + U32(0x80000000), {0.5f, -1.0f}},
        {"32-bit float", Fmt(3, 1, 8000, 4, 32), FloatBytes(0.25f) + FloatBytes(-0.75f), {0.25f, -0.75f}},
        {"64-bit float", Fmt(3, 1, 8000, 8, 64), DoubleBytes(-0.125), {-0.125f}},
        {"A-law",
         Fmt(6, 1, 8000, 1, 8),
         std::string("\xD5\x55\xAA", 3),
         {8 / 32768.0f, -8 / 32768.0f, 32256 / 32768.0f}},
        {"mu-law", Fmt(7, 1, 8000, 1, 8), std::string("\xFF\x80\x00", 3), {0.0f, 32124 / 32768.0f, -32124 / 32768.0f}},
        {"extensible PCM", ExtensibleFmt(1, 1, 2, 16), U16(0x4000), {0.5f}},
        {"extensible float", ExtensibleFmt(3, 1, 4, 32), FloatBytes(0.5f), {0.5f}},
        {"20 bits in 24", Fmt(1, 1, 8000, 3, 20), std::string("\x00\x00\x40", 3), {0.5f}},
        {"a part block at the end is dropped", Fmt(1, 1, 8000, 2, 16), U16(0x4000) + "\x01", {0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedSound sound = Decode(Riff(c.fmt + Chunk("data", c.data)));
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.frames, c.samples.size());
        EXPECT_EQ(sound.samples, c.samples);
    }
}

TEST(WavDecoderTest, ChannelsComeOneAfterTheOtherWhateverChunksSurroundThem) {
    const std::string frames = U16(0x4000) + U16(0xC000) + U16(0x2000) + U16(0xE000);  // L R L R
    // The LIST and fact chunks hold 11 and 3 bytes, both odd, so a decoder that forgot the padding
    // byte would look for the next chunk one byte too early.
    const std::string file =
        Riff(Chunk("LIST", "INFOpadding") + Fmt(1, 2, 44100, 4, 16) + Chunk("fact", "odd") + Chunk("data", frames));
    // Left is 0x4000 then 0x2000, or 0.5 and 0.25; right is 0xC000 then 0xE000, or -0.5 and -0.25.
    // The file interleaves them, while the result holds the whole left channel before the right.
    const DecodedSound sound = Decode(file);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.rate, 44100u);
    EXPECT_EQ(sound.frames, 2u);
    EXPECT_EQ(sound.samples, (std::vector<float>{0.5f, 0.25f, -0.5f, -0.25f}));
}

TEST(WavDecoderTest, TheShippedSoundsDecode) {
    for (const char* name : {"Click.wav", "Dead.wav"}) {
        SCOPED_TRACE(name);
        const DecodedSound sound = web::DecodeWavFile(std::string(VELMORA_TEST_DATA_DIR) + "/" + name, kRoomy);
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.rate, 22050u);
        EXPECT_GT(sound.frames, 100u);
        // The exact samples are not compared; a peak above 0.01 and at most 1 shows that the sound
        // is neither silent nor wrongly scaled.
        float loudest = 0;
        for (float s : sound.samples) loudest = std::max(loudest, std::fabs(s));
        EXPECT_GT(loudest, 0.01f);
        EXPECT_LE(loudest, 1.0f);
    }
}

// The tables' other fields are kept consistent where possible, so that the named fault is what
// gets the file refused.
TEST(WavDecoderTest, WhatIsNoPlayableWavFailsWithAReason) {
    const std::string pcm = Fmt(1, 1, 8000, 2, 16);
    const std::string samples = Chunk("data", U16(1) + U16(2));
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"text", "This is no sound at all.\n"},
        {"another form", Riff(pcm + samples, "AVI ")},
        {"a RIFF size past the end", Riff(pcm + samples).substr(0, 30)},
        {"a data chunk past the end", Riff(pcm + "data" + U32(1000) + "ab")},
        {"no format", Riff(samples)},
        {"no data", Riff(pcm)},
        {"no frame", Riff(pcm + Chunk("data", "x"))},
        {"a format cut short", Riff(Chunk("fmt ", U16(1) + U16(1) + U32(8000)) + samples)},
        {"no channel", Riff(Fmt(1, 0, 8000, 2, 16) + samples)},
        {"33 channels", Riff(Fmt(1, 33, 8000, 66, 16) + samples)},
        {"no rate", Riff(Fmt(1, 1, 0, 2, 16) + samples)},
        {"no block", Riff(Fmt(1, 1, 8000, 0, 16) + samples)},
        {"a block that does not share out", Riff(Fmt(1, 2, 8000, 3, 8) + samples)},
        {"more bits than the block holds", Riff(Fmt(1, 1, 8000, 2, 24) + samples)},
        {"no bits", Riff(Fmt(1, 1, 8000, 2, 0) + samples)},
        {"ADPCM", Riff(Fmt(2, 1, 8000, 2, 16) + samples)},
        {"16-bit float", Riff(Fmt(3, 1, 8000, 2, 16) + samples)},
        {"extensible without its sub-format", Riff(Fmt(0xFFFE, 1, 8000, 2, 16) + samples)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Decode(c.file), std::runtime_error);
    }
}

TEST(WavDecoderTest, ASoundIsRefusedWhenItWouldTakeMoreThanTheBoundOnceDecoded) {
    // 100 16-bit frames take 400 bytes as floats.
    const std::string fmt = Fmt(1, 1, 8000, 2, 16);
    // 400 bytes is exactly the bound and still passes. Two more bytes in the file make 101 frames,
    // or 404 bytes, which is refused.
    EXPECT_EQ(Decode(Riff(fmt + Chunk("data", std::string(200, '\0'))), 400).frames, 100u);
    EXPECT_THROW(Decode(Riff(fmt + Chunk("data", std::string(202, '\0'))), 400), std::runtime_error);
    // 8-bit samples take four times their file's bytes.
    EXPECT_THROW(Decode(Riff(Fmt(1, 1, 8000, 1, 8) + Chunk("data", std::string(101, '\0'))), 400), std::runtime_error);
}

TEST(WavDecoderTest, AFileLargerThanTheBoundIsRefusedBeforeItIsRead) {
    TempFolder folder;
    const fs::path path = folder.path() / "large.wav";
    WriteSparseWav(path, (std::uint32_t{16} << 20) + 2);
    // The exception is caught by hand to check its message: a missing file throws the same type,
    // as the last line shows, so the type alone would not prove that the size was the reason.
    try {
        web::DecodeWavFile(path.string(), kRoomy);
        FAIL() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("larger than 16 MiB"), std::string::npos) << error.what();
    }
    EXPECT_THROW(web::DecodeWavFile((folder.path() / "missing.wav").string(), kRoomy), std::runtime_error);
}

}  // namespace
}  // namespace velmora::testing
