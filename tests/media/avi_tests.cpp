/*
 * Builds small AVI clips in memory or in a temporary file, opens them through ReadAvi or
 * ReadAviFile, and compares the decoded pixels, rate and error text with values worked out by
 * hand. Most clips begin as a ClipRecipe that the writer in testkit turns into bytes; a test
 * damages either the recipe or the finished bytes. Expected pixels are listed top row first,
 * whatever the order of the rows in the clip. Tests with a memory limit build their input first
 * and create the AllocationMeter afterwards, so that the writer's own allocations are not counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "media/avi.h"
#include "tests/media/allocation_meter.h"
#include "tests/media/avi_writer.h"

namespace velmora::media {
namespace {

using testkit::Bytes;
using testkit::Chunk;
using testkit::ClipRecipe;
using testkit::List;
using testkit::PackRows;
using testkit::Riff;
using testkit::WriteAvi;
using Pixels = std::vector<std::uint32_t>;

// Palette of the test clips: 0 magenta (the background), 1 red, 2 green, 3 blue.
const std::vector<std::uint32_t> kPalette = {0xFF00FF, 0xFF0000, 0x00FF00, 0x0000FF};
// Decoded colours. Magenta is at the top-left of every first frame here, so it
// comes out transparent.
constexpr std::uint32_t C = 0x00FF00FF;
constexpr std::uint32_t R = 0xFFFF0000;
constexpr std::uint32_t G = 0xFF00FF00;
constexpr std::uint32_t B = 0xFF0000FF;
// Opaque black is what a palette index with no entry decodes to. It differs from C in alpha as
// well as in colour.
constexpr std::uint32_t K = 0xFF000000;

// Every frame of the clip, decoded in playing order.
std::vector<Pixels> Frames(AviClip& clip) {
    // Each frame is copied out of its span before the next one is requested, because the clip
    // decodes into a single frame buffer and a kept span would show later pixels. The ascending
    // order also makes this the reference for tests that jump about.
    std::vector<Pixels> frames;
    for (std::size_t index = 0; index < clip.frameCount(); ++index) {
        const std::span<const std::uint32_t> frame = clip.frame(index);
        frames.emplace_back(frame.begin(), frame.end());
    }
    return frames;
}

// Returns the text of an AviError, or a fixed phrase when the bytes open, so one comparison covers
// both the refusal and its message. Only AviError is caught: a std::bad_alloc or std::out_of_range
// would escape and fail the calling test.
std::string ErrorText(const Bytes& bytes) {
    try {
        ReadAvi(bytes);
    } catch (const AviError& error) {
        return error.what();
    }
    return "no error";
}

TEST(AviReader, ReadsPalettisedDibFramesInBothRowOrders) {
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        // The sign of the height and the flag given to PackRows must agree, since the header alone
        // tells the reader the row order. Both passes then expect the same pixels. A width of 3
        // also makes each stored row carry one pad byte.
        ClipRecipe recipe{.width = 3, .height = topDown ? -2 : 2, .palette = kPalette};
        // The empty third chunk repeats the second frame.
        recipe.frames = {PackRows({{0, 1, 2}, {3, 0, 0}}, topDown), PackRows({{2, 2, 2}, {0, 1, 3}}, topDown), {}};
        AviClip clip = ReadAvi(WriteAvi(recipe));
        EXPECT_EQ(clip.width(), 3);
        EXPECT_EQ(clip.height(), 2);
        EXPECT_EQ(clip.microsecondsPerFrame(), 100000u);
        // The key colour is reported with full alpha, while the pixels that match it come out as
        // C, with alpha zero.
        EXPECT_EQ(clip.transparentColor(), 0xFFFF00FFu);
        ASSERT_EQ(clip.frameCount(), 3u);
        const std::vector<Pixels> frames = Frames(clip);
        EXPECT_EQ(frames[0], (Pixels{C, R, G, B, C, C}));
        EXPECT_EQ(frames[1], (Pixels{G, G, G, C, R, B}));
        EXPECT_EQ(frames[2], frames[1]);
    }
}

TEST(AviReader, ReadsTrueColourDibFrames) {
    struct Case {
        std::uint16_t bitCount;
        Bytes row;  // a black pixel, then the tested one
        std::uint32_t expected;
    };
    // Stored pixels are little-endian. The bytes 01 7E give 0x7E01, and the 5-bit values 31, 16
    // and 1 widen to FF, 84 and 08, so white-level red stays at 255. The 24-bit and 32-bit rows
    // hold blue first, and the fourth byte of a 32-bit pixel, 0x99 here, must not reach the alpha.
    const Case cases[] = {
        {16, {0x00, 0x00, 0x01, 0x7E}, 0xFFFF8408},  // 5-5-5: red 31, green 16, blue 1
        {24, {0, 0, 0, 0x30, 0x20, 0x10}, 0xFF102030},
        {32, {0, 0, 0, 0, 0x30, 0x20, 0x10, 0x99}, 0xFF102030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitCount);
        ClipRecipe recipe{.width = 2, .height = 1, .bitCount = c.bitCount};
        recipe.frames = {PackRows({c.row}, false)};
        AviClip clip = ReadAvi(WriteAvi(recipe));
        // The leading black pixel sets the transparent colour, so the tested pixel beside it keeps
        // its full alpha and can be compared whole.
        EXPECT_EQ(clip.transparentColor(), 0xFF000000u);
        ASSERT_EQ(clip.frameCount(), 1u);
        const std::vector<Pixels> frames = Frames(clip);
        EXPECT_EQ(frames[0], (Pixels{0x00000000, c.expected}));
    }
}

// 4 x 3, rows stored bottom row first.
ClipRecipe Rle8Clip() {
    ClipRecipe recipe{.width = 4, .height = 3, .compression = testkit::kBiRle8, .palette = kPalette};
    const Bytes key = {
        4, 1, 0, 0,                    // bottom row: a run of four red, end of line
        0, 3, 2, 3, 2, 0, 1, 0, 0, 0,  // middle: absolute green, blue, green (padded), one background
        2, 0, 2, 3, 0, 1,              // top: two background, two blue, end of bitmap
    };
    // The delta moves one right and one up from the bottom left, so it lands in the middle row,
    // not the top one. That row goes from G B G C to G R R C, and the pixels it skips must survive
    // from the key frame.
    const Bytes delta = {0, 2, 1, 1, 2, 1, 0, 1};  // to (1, 1), two red, end
    recipe.frames = {key, delta};
    return recipe;
}

TEST(AviReader, ReadsRle8KeyAndDeltaFrames) {
    AviClip clip = ReadAvi(WriteAvi(Rle8Clip()));
    EXPECT_EQ(clip.width(), 4);
    EXPECT_EQ(clip.height(), 3);
    ASSERT_EQ(clip.frameCount(), 2u);
    const std::vector<Pixels> frames = Frames(clip);
    EXPECT_EQ(frames[0], (Pixels{C, C, B, B, G, B, G, C, R, R, R, R}));
    EXPECT_EQ(frames[1], (Pixels{C, C, B, B, G, R, R, C, R, R, R, R}));
}

TEST(AviReader, DamagedRle8FrameKeepsThePreviousPixels) {
    struct Case {
        const char* name;
        Bytes records;
        Pixels expected;  // the key frame is C B B B over G G G G
    };
    // Drawing starts at the bottom left, which is index 4 of the expected pixels. A run of six in
    // a row of four paints four pixels and drops two; it does not go on into the row above. In the
    // case with a delta of nine columns, the run of two falls outside, then the end of line
    // returns to x = 0 one row up, and the last red pixel lands at the top left. Damage inside a
    // record stream therefore costs pixels but does not refuse the clip.
    const Case cases[] = {
        {"run past the row end is cut", {6, 1, 0, 1}, {C, B, B, B, R, R, R, R}},
        {"run past an upper row's end is cut", {0, 0, 6, 1, 0, 1}, {R, R, R, R, G, G, G, G}},
        {"data ends inside an absolute run", {0, 4, 1, 1}, {C, B, B, B, R, R, G, G}},
        {"data ends inside a delta", {1, 1, 0, 2, 1}, {C, B, B, B, R, G, G, G}},
        {"delta below the last row", {0, 2, 0, 5, 3, 1}, {C, B, B, B, G, G, G, G}},
        {"delta past the row end", {0, 2, 9, 0, 2, 1, 0, 0, 1, 1}, {R, B, B, B, G, G, G, G}},
        {"no end of bitmap", {2, 1}, {C, B, B, B, R, R, G, G}},
        {"a lone trailing byte", {2, 1, 0}, {C, B, B, B, R, R, G, G}},
        {"lines past the top row", {0, 0, 0, 0, 0, 0, 4, 1}, {C, B, B, B, G, G, G, G}},
        {"index beyond the palette is black", {1, 200, 0, 1}, {C, B, B, B, K, G, G, G}},
        {"empty chunk repeats the frame", {}, {C, B, B, B, G, G, G, G}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipRecipe recipe{.width = 4, .height = 2, .compression = testkit::kBiRle8, .palette = kPalette};
        // The key frame fills the bottom row with four green, then paints one background and three
        // blue above. The four colours of its pixels make it visible which ones the damaged second
        // frame left alone.
        recipe.frames = {{4, 2, 0, 0, 1, 0, 3, 3, 0, 1}, c.records};
        AviClip clip = ReadAvi(WriteAvi(recipe));
        ASSERT_EQ(clip.frameCount(), 2u);
        const std::vector<Pixels> frames = Frames(clip);
        EXPECT_EQ(frames[1], c.expected);
    }
}

TEST(AviReader, TakesTheRateFromTheMainHeaderElseFromTheStream) {
    struct Case {
        std::uint32_t mainHeader, scale, rate, expected;
    };
    // A nonzero main header wins: 50000 stands although 1/10 of a second would give 100000. With
    // zero there, the time is scale * 1000000 / rate, rounded down, so 1/15 gives 66666.
    const Case cases[] = {{50000, 1, 10, 50000}, {0, 1, 15, 66666}, {0, 100, 1000, 100000}};
    for (const Case& c : cases) {
        ClipRecipe recipe = Rle8Clip();
        recipe.microsecondsPerFrame = c.mainHeader;
        recipe.scale = c.scale;
        recipe.rate = c.rate;
        EXPECT_EQ(ReadAvi(WriteAvi(recipe)).microsecondsPerFrame(), c.expected);
    }
}

TEST(AviReader, PassesOverOtherStreamsJunkAndRecordLists) {
    ClipRecipe recipe{.width = 2, .height = 1, .palette = kPalette};
    const Bytes first = PackRows({{0, 1}}, false);
    const Bytes second = PackRows({{2, 3}}, false);
    // Three bytes of data make the chunk odd, so a pad byte follows it. A reader that skipped only
    // the stated size would look for the next chunk header one byte too early.
    const Bytes audio = Chunk("00wb", {1, 2, 3});
    // The video stream is the second one, so its chunks are "01db".
    const Bytes bytes =
        Riff("AVI ", {
                         List("hdrl", {testkit::MainHeader(recipe),
                                       List("strl", {testkit::StreamHeader(recipe, "auds"), Chunk("strf", Bytes(18))}),
                                       testkit::StreamList(recipe)}),
                         Chunk("JUNK", Bytes(5)),
                         List("movi", {audio, List("rec ", {Chunk("01db", first), audio}), Chunk("01pc", {0, 1, 0, 0}),
                                       Chunk("JUNK", {}), Chunk("01db", second)}),
                         Chunk("idx1", Bytes(16)),
                     });
    AviClip clip = ReadAvi(bytes);
    // Only the two \"01db\" chunks count as frames, one of them inside the \"rec \" list. The
    // palette chunk, the audio and the junk add none.
    ASSERT_EQ(clip.frameCount(), 2u);
    const std::vector<Pixels> frames = Frames(clip);
    EXPECT_EQ(frames[0], (Pixels{C, R}));
    EXPECT_EQ(frames[1], (Pixels{G, B}));
}

TEST(AviReader, TruncatedClipsAreRefused) {
    const Bytes whole = WriteAvi(Rle8Clip());
    // The whole clip is 284 bytes: a 12-byte RIFF header, a 216-byte header list and a 56-byte
    // movie list. The cuts thus fall inside the RIFF header, the header list and the last frame
    // chunk, down to a single lost byte.
    const std::size_t keeps[] = {
        0, 3, 8, 11, 12, 20, 40, 100, 150, whole.size() / 2, whole.size() - 12, whole.size() - 3, whole.size() - 1};
    for (std::size_t keep : keeps) {
        // With the old size, the RIFF header already claims more than there is. With the size
        // corrected, that check passes and the cut has to be noticed from the lists and chunks
        // inside.
        for (bool sizeFixed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kept " << keep << (sizeFixed ? ", RIFF size fixed" : ""));
            Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
            // The size field takes up bytes 4 to 7, so shorter cuts have none to correct. It does
            // not count the tag or itself: keeping 20 bytes stores 12.
            if (sizeFixed && keep >= 8) {
                Bytes size;
                testkit::PutU32(size, static_cast<std::uint32_t>(keep - 8));
                std::copy(size.begin(), size.end(), cut.begin() + 4);
            }
            EXPECT_EQ(ErrorText(cut), "Cannot open AVI");
        }
    }
}

TEST(AviReader, RefusesWhatItCannotRead) {
    // Every recipe change starts from a fresh copy of this 2 x 2 palettised clip, so one case
    // cannot carry its damage into the next.
    const auto valid = [] {
        ClipRecipe recipe{.width = 2, .height = 2, .palette = kPalette};
        recipe.frames = {PackRows({{0, 1}, {2, 3}}, false)};
        return recipe;
    };
    const auto changed = [&](const std::function<void(ClipRecipe&)>& change) {
        ClipRecipe recipe = valid();
        change(recipe);
        return WriteAvi(recipe);
    };
    const auto movie = [&] { return List("movi", {testkit::FrameChunks(valid())}); };
    // Keeps the main header and the movie list intact and replaces only the contents of the stream
    // list, so a case can leave out or shorten one stream chunk.
    const auto withStream = [&](const std::vector<Bytes>& parts) {
        return Riff("AVI ", {List("hdrl", {testkit::MainHeader(valid()), List("strl", parts)}), movie()});
    };
    Bytes garbage(64);
    // A fixed formula gives the same garbage on every run. Values wrap at 256: byte 7 is 270,
    // stored as 14.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    Bytes longRiff = WriteAvi(valid());
    // Raises the lowest byte of the RIFF size. This clip is 256 bytes long and its size field
    // holds 248, so adding 2 gives 250 without a carry and claims two bytes past the end.
    longRiff[4] += 2;
    Bytes notRiff = WriteAvi(valid());
    notRiff[0] = 'X';
    std::vector<Bytes> manyFrames(100001, Bytes{0, 1});

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The table holds finished bytes, so the lambdas have all run before the first clip is opened.
    // In the palette cases, resizing to 300 also raises the announced count, as colorsUsed is 0,
    // while setting colorsUsed to 16 announces more entries than the four stored.
    const Case cases[] = {
        {"empty file", {}},
        {"not a RIFF file", notRiff},
        {"another RIFF form", Riff("WAVE", {testkit::HeaderList(valid()), movie()})},
        {"garbage after the RIFF header", Riff("AVI ", {garbage})},
        {"RIFF size past the end", longRiff},
        {"no header list", Riff("AVI ", {movie()})},
        {"no movie list", Riff("AVI ", {testkit::HeaderList(valid())})},
        {"no main header", Riff("AVI ", {List("hdrl", {testkit::StreamList(valid())}), movie()})},
        {"main header too short",
         Riff("AVI ", {List("hdrl", {Chunk("avih", Bytes(20)), testkit::StreamList(valid())}), movie()})},
        {"only an audio stream", withStream({testkit::StreamHeader(valid(), "auds"), testkit::StreamFormat(valid())})},
        {"stream header missing", withStream({testkit::StreamFormat(valid())})},
        {"stream format missing", withStream({testkit::StreamHeader(valid())})},
        {"stream format too short", withStream({testkit::StreamHeader(valid()), Chunk("strf", Bytes(30))})},
        {"no frames", changed([](ClipRecipe& s) { s.frames.clear(); })},
        {"frame shorter than its rows", changed([](ClipRecipe& s) {
             // Five bytes are given where two rows of two pixels, each padded to four bytes, need
             // eight.
             s.frames = {{0, 1, 0, 0, 2}};
         })},
        {"width zero", changed([](ClipRecipe& s) { s.width = 0; })},
        {"height zero", changed([](ClipRecipe& s) { s.height = 0; })},
        {"a frame over 4 MiB decoded", changed([](ClipRecipe& s) {
             // 1024 x 1025 pixels of four bytes are 4198400 bytes, one row of 4096 over 4 MiB. The
             // chunk holds a valid end of bitmap, so the size is the reason for the refusal.
             s.width = 1024;
             s.height = 1025;
             s.compression = testkit::kBiRle8;
             s.frames = {{0, 1}};
         })},
        {"a later frame shorter than its rows", changed([](ClipRecipe& s) {
             // The first frame stays whole, and ErrorText never asks for a frame, so the short
             // second one must be found while the clip is being opened.
             s.frames.push_back({0, 1, 0, 0, 2});
         })},
        {"4-bit pixels", changed([](ClipRecipe& s) { s.bitCount = 4; })},
        {"bit-field pixels", changed([](ClipRecipe& s) {
             s.bitCount = 16;
             s.compression = 3;
         })},
        {"RLE4 frames", changed([](ClipRecipe& s) {
             s.bitCount = 4;
             s.compression = 2;
         })},
        {"top-down RLE8", changed([](ClipRecipe& s) {
             s.compression = testkit::kBiRle8;
             s.height = -2;
         })},
        {"palette over 256 colours", changed([](ClipRecipe& s) { s.palette.resize(300); })},
        {"palette cut short", changed([](ClipRecipe& s) { s.colorsUsed = 16; })},
        {"over 100000 frames announced", changed([](ClipRecipe& s) { s.totalFrames = 100001; })},
        {"no frame rate", changed([](ClipRecipe& s) {
             // Both sources of the rate have to be zero. With the main header left at its default,
             // the reader would take the rate from there and never look at the stream's zero,
             // which would be a divisor.
             s.microsecondsPerFrame = 0;
             s.rate = 0;
         })},
        {"over 100000 frame chunks", changed([&](ClipRecipe& s) {
             s.width = s.height = 1;
             s.compression = testkit::kBiRle8;
             // The header announces one frame and the movie list holds 100001, so the limit must
             // be applied to the chunks counted, not only to the announced number.
             s.frames = manyFrames;
             s.totalFrames = 1;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorText(c.bytes), "Cannot open AVI");
    }
}

// A few hundred bytes may describe frames of many megabytes: 252 x 65539
// pixels, two RLE8 frames that end at once. The reader refuses them from the
// headers, before it allocates anything of that size.
TEST(AviReader, RefusesHugeFramesBeforeAllocatingThem) {
    ClipRecipe recipe{.width = 252, .height = 65539, .compression = testkit::kBiRle8, .palette = kPalette};
    recipe.frames = {{0, 1}, {0, 1}};
    // The bytes are made before the meter starts, which leaves only the reader's work to be
    // measured. One decoded frame would take 66063312 bytes, far over the 64 KiB allowed below.
    const Bytes bytes = WriteAvi(recipe);
    testkit::AllocationMeter meter;
    EXPECT_EQ(ErrorText(bytes), "Cannot open AVI");
    EXPECT_LT(meter.largest(), 64u * 1024) << "bytes in one allocation";
}

TEST(AviReader, OpensAFrameOfTheLargestSizeAndHoldsOnlyOne) {
    ClipRecipe recipe{.width = 1024, .height = 1024, .compression = testkit::kBiRle8, .palette = kPalette};
    recipe.frames.assign(8, Bytes{2, 1, 0, 1});  // two red pixels at the bottom left
    const Bytes bytes = WriteAvi(recipe);
    // The total also counts memory that was freed again, so even a short-lived second frame buffer
    // would show up in it.
    testkit::AllocationMeter meter;
    AviClip clip = ReadAvi(bytes);
    ASSERT_EQ(clip.frameCount(), 8u);
    for (std::size_t index = 0; index < clip.frameCount(); ++index) {
        const std::span<const std::uint32_t> frame = clip.frame(index);
        ASSERT_EQ(frame.size(), 1024u * 1024);
        // Row 1023 is the bottom row in memory, and x = 1 is the second of the two red pixels.
        // This also shows that the large buffer is filled to its last row.
        EXPECT_EQ(frame[1023 * 1024 + 1], R);
    }
    // Eight frames of 4 MiB each, but one frame buffer.
    EXPECT_LE(meter.total(), kMaxFrameBytes + 64u * 1024) << "bytes allocated in all";
}

// Delta frames paint over the frame before, so the loop must start again
// from the background when it wraps, not paint frame 0 over the last one.
TEST(AviReader, FramesDecodedOnDemandRepeatWhenTheLoopWraps) {
    ClipRecipe recipe{.width = 4, .height = 1, .compression = testkit::kBiRle8, .palette = kPalette};
    recipe.frames = {
        {1, 0, 1, 1, 0, 1},        // background, red; the rest left as it is
        {0, 2, 2, 0, 2, 2, 0, 1},  // to x = 2, two green
        {0, 2, 1, 0, 1, 3, 0, 1},  // to x = 1, one blue
    };
    AviClip clip = ReadAvi(WriteAvi(recipe));
    const std::vector<Pixels> firstPass = Frames(clip);
    ASSERT_EQ(firstPass, (std::vector<Pixels>{{C, R, C, C}, {C, R, G, G}, {C, B, G, G}}));
    // The order covers a wrap from the last frame to the first, a forward jump from 0 to 2, a step
    // back, and the same frame twice. Each must match the first pass, so no result may depend on
    // what was shown before.
    for (std::size_t index : {0u, 1u, 2u, 0u, 2u, 1u, 1u, 0u}) {
        const std::span<const std::uint32_t> frame = clip.frame(index);
        EXPECT_EQ(Pixels(frame.begin(), frame.end()), firstPass[index]) << "frame " << index;
    }
    // An index equal to the frame count is a caller's error and throws std::out_of_range, not
    // AviError.
    EXPECT_THROW(clip.frame(3), std::out_of_range);
}

// A frame is decoded from the frame held when that comes before it, else
// from the nearest key frame before it; a bounded step stops short.
TEST(AviReader, DecodesFromTheNearestKeyFrameAndStopsWhereItIsTold) {
    struct Case {
        const char* name;
        ClipRecipe recipe;
        std::vector<bool> indexKeys;  // none: no index
        // The test first brings the clip to frame `held`, then asks for `wanted` with at most
        // `maxDecodes` decoding steps.
        std::size_t held, wanted, maxDecodes;
        std::size_t reached, decodes;
    };
    ClipRecipe dib{.width = 2, .height = 1, .palette = kPalette};
    // Frames 2 and 4 are empty and repeat the picture before them. Going from 0 to 4 therefore
    // starts at frame 3 and takes two decodes, 3 and 4, as an empty chunk counts as one too.
    dib.frames = {PackRows({{0, 1}}, false), PackRows({{2, 3}}, false), {}, PackRows({{3, 3}}, false), {}};
    ClipRecipe rle{.width = 2, .height = 1, .compression = testkit::kBiRle8, .palette = kPalette};
    const Bytes whole = {1, 1, 1, 2, 0, 1};  // paints both pixels
    const Bytes delta = {0, 2, 1, 0, 1, 3, 0, 1};
    rle.frames = {whole, delta, delta, whole, delta};
    // Marks frames 0 and 3 as key frames. With this index, going from 0 to 4 decodes only 3 and 4.
    // Without it, the reader does not see that frame 3 repaints everything and decodes 1, 2, 3 and
    // 4.
    const std::vector<bool> keys = {true, false, false, true, false};
    const std::size_t any = std::numeric_limits<std::size_t>::max();
    const Case cases[] = {
        {"uncompressed: every picture is a key frame", dib, {}, 0, 3, any, 3, 1},
        {"uncompressed: an empty chunk starts from the picture before", dib, {}, 0, 4, any, 4, 2},
        {"RLE8 with an index: from its key frame", rle, keys, 0, 4, any, 4, 2},
        {"RLE8 with an index: on from the frame held", rle, keys, 3, 4, any, 4, 1},
        {"RLE8 with an index: the loop's wrap", rle, keys, 4, 1, any, 1, 2},
        {"RLE8 without an index: from frame 0", rle, {}, 0, 4, any, 4, 4},
        {"a bounded step stops short", rle, {}, 0, 4, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.indexKeys.empty() ? WriteAvi(c.recipe) : testkit::WriteIndexedAvi(c.recipe, c.indexKeys);
        AviClip clip = ReadAvi(bytes);
        // A second clip supplies the expected pixels, so that playing all frames in order does not
        // move the clip under test or add to its count.
        AviClip inOrder = ReadAvi(bytes);
        const std::vector<Pixels> expected = Frames(inOrder);
        clip.frame(c.held);
        // Opening the clip and reaching the held frame have already raised the count, so only the
        // difference belongs to the step being tested.
        const std::uint64_t before = clip.framesDecoded();
        EXPECT_EQ(clip.decodeToward(c.wanted, c.maxDecodes), c.reached);
        EXPECT_EQ(clip.framesDecoded() - before, c.decodes);
        // A step that stops short must leave a complete earlier frame: with a limit of two, the
        // pixels are exactly those of frame 2.
        EXPECT_EQ(Pixels(clip.pixels().begin(), clip.pixels().end()), expected[c.reached]);
    }
}

TEST(AviReader, RefusesAnIndexLongerThanAPlayableClipNeeds) {
    ClipRecipe recipe = Rle8Clip();
    // The index holds 400001 entries of 16 bytes, about 6.4 MB, for a clip of two frames. The rest
    // of the clip is the one that other tests open, so the index is what gets it refused.
    const Bytes bytes = Riff("AVI ", {testkit::HeaderList(recipe), List("movi", {testkit::FrameChunks(recipe)}),
                                      Chunk("idx1", Bytes(16 * 400001))});
    EXPECT_EQ(ErrorText(bytes), "Cannot open AVI");
}

class AviFile : public testing::Test {
protected:
    // Runs after a failed test too. Removing a path that does not exist is no error, which the
    // test for a missing file relies on.
    void TearDown() override { std::filesystem::remove(path_); }
    // One name per test, so tests run in parallel do not share a file.
    const std::string path_ =
        (std::filesystem::temp_directory_path() /
         (std::string("velmora-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".avi"))
            .string();
};

TEST_F(AviFile, ReadsAClipFromAFile) {
    const Bytes bytes = WriteAvi(Rle8Clip());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    AviClip clip = ReadAviFile(path_);
    ASSERT_EQ(clip.frameCount(), 2u);
    AviClip fromBytes = ReadAvi(bytes);
    EXPECT_EQ(Frames(clip), Frames(fromBytes));
}

// The clip is read from the file a frame at a time, so a clip's size on disk
// costs no memory; its chunks are walked one at a time and counted.
TEST_F(AviFile, AClipOfMillionsOfEmptyChunksIsRefusedInLittleMemory) {
    // An empty chunk is only its 8-byte header, so 200 MiB hold about 26 million of them. Keeping
    // even one byte for each would break the limit of 256 KiB.
    testkit::WriteEmptyChunkClip(path_, 200u * 1024 * 1024);
    testkit::AllocationMeter meter;
    try {
        ReadAviFile(path_);
        // Without this line, a clip that opened would pass the test, since the check of the
        // message runs only in the handler.
        FAIL() << "no error";
    } catch (const AviError& error) {
        EXPECT_STREQ(error.what(), "Cannot open AVI");
    }
    EXPECT_LT(meter.total(), 256u * 1024) << "bytes allocated in all, the file's window included";
}

TEST_F(AviFile, AHundredThousandLargeFramesOpenWithOneSmallEntryEach) {
    testkit::SaveBytes(path_, WriteAvi(testkit::ManyLargeFramesClip()));
    // The 3 MiB allowed beyond the frame buffer come to about 31 bytes for each of the 100000
    // frames, and that must also cover the smaller tables thrown away as the table grows.
    testkit::AllocationMeter meter;
    AviClip clip = ReadAviFile(path_);
    EXPECT_EQ(clip.frameCount(), 100000u);
    // One frame buffer, and the frame table with its growth.
    EXPECT_LT(meter.total(), kMaxFrameBytes + 3u * 1024 * 1024) << "bytes allocated in all";
    // The clip has no index, so the way to the last frame leads through all the frames between.
    // The limit of 8 stops it at frame 8.
    EXPECT_EQ(clip.decodeToward(99999, 8), 8u);
    // Opening decodes frame 0, and the step above adds eight more.
    EXPECT_EQ(clip.framesDecoded(), 9u);
}

TEST_F(AviFile, MissingFileIsAnAviError) {
    try {
        ReadAviFile(path_);
        FAIL() << "no error";
    } catch (const AviError& error) {
        EXPECT_STREQ(error.what(), "Cannot open AVI");
    }
}

}  // namespace
}  // namespace velmora::media
