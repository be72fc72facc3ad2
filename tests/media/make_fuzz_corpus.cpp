// Writes small valid and damaged clips and pictures for the fuzz targets to
// start from: make_fuzz_corpus DIR fills DIR/avi and DIR/jpeg.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/media/avi_writer.h"
#include "tests/media/jpeg_writer.h"

namespace {

using namespace velmora::media::testkit;
namespace fs = std::filesystem;

// Binary mode keeps byte values that look like line ends from being translated. The temporary
// stream is flushed and closed at the end of the statement, before the caller goes on.
void Save(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Keeps the first `keep` bytes; `keep` must not exceed the size, so callers derive it from the
// same buffer.
Bytes Cut(const Bytes& bytes, std::size_t keep) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
}

const std::vector<std::uint32_t> kPalette = {0xFF00FF, 0xFF0000, 0x00FF00, 0x0000FF};

ClipRecipe Dib8() {
    ClipRecipe recipe{.width = 3, .height = 2, .palette = kPalette};
    // The third frame is empty: a valid clip can hold a frame without any data.
    recipe.frames = {PackRows({{0, 1, 2}, {3, 0, 0}}, false), PackRows({{2, 2, 2}, {0, 1, 3}}, false), {}};
    return recipe;
}

ClipRecipe Dib24TopDown() {
    ClipRecipe recipe{.width = 2, .height = -2, .bitCount = 24};
    // Each row is two pixels of three bytes; the `true` goes with the negative height, as `false`
    // does with the positive one in Dib8.
    recipe.frames = {PackRows({{0, 0, 0, 1, 2, 3}, {4, 5, 6, 7, 8, 9}}, true)};
    return recipe;
}

ClipRecipe Rle8() {
    ClipRecipe recipe{.width = 4, .height = 3, .compression = kBiRle8, .palette = kPalette};
    // In RLE8, 4,1 is four pixels of index 1 and 0,0 ends the row; 0,3,2,3,2,0 is three literal
    // pixels and a padding byte; 0,1 ends the picture. The second frame starts with 0,2,1,1, a
    // move by one column and one row.
    recipe.frames = {{4, 1, 0, 0, 0, 3, 2, 3, 2, 0, 1, 0, 0, 0, 2, 0, 2, 3, 0, 1}, {0, 2, 1, 1, 2, 1, 0, 1}};
    return recipe;
}

ClipRecipe DamagedRle8() {
    ClipRecipe recipe = Rle8();
    // The move 0,2,9,0 goes nine columns right in a picture four wide, and 0,5,1 announces five
    // literal pixels but brings one.
    recipe.frames.push_back({0, 2, 9, 0, 6, 1, 0, 5, 1});
    return recipe;
}

void WriteClips(const fs::path& dir) {
    Save(dir / "dib8.avi", WriteAvi(Dib8()));
    Save(dir / "dib24-top-down.avi", WriteAvi(Dib24TopDown()));
    Save(dir / "rle8.avi", WriteAvi(Rle8()));
    Save(dir / "rle8-damaged.avi", WriteAvi(DamagedRle8()));
    const Bytes rle8 = WriteAvi(Rle8());
    Save(dir / "rle8-truncated.avi", Cut(rle8, rle8.size() - 5));
}

void WritePictures(const fs::path& dir) {
    const JpegRecipe rgb{.width = 32, .height = 16, .samples = SplitRgbSamples(32, 16, 0xFF0000, 0x0000FF)};
    JpegRecipe progressive = rgb;
    progressive.progressive = true;
    const JpegRecipe gray{.width = 16, .height = 8, .kind = JpegKind::Gray, .samples = Bytes(128, 0x80)};
    Bytes cmykSamples;
    // The samples are inverted, so 255 is no ink: each of the 16 x 8 pixels has full magenta and
    // yellow, which is red.
    for (int i = 0; i < 128; ++i) cmykSamples.insert(cmykSamples.end(), {255, 0, 0, 255});
    const JpegRecipe cmyk{.width = 16, .height = 8, .kind = JpegKind::AdobeCmyk, .samples = cmykSamples};

    const Bytes baseline = EncodeJpeg(rgb);
    Save(dir / "rgb.jpg", baseline);
    Save(dir / "progressive.jpg", EncodeJpeg(progressive));
    Save(dir / "gray.jpg", EncodeJpeg(gray));
    Save(dir / "cmyk.jpg", EncodeJpeg(cmyk));
    Save(dir / "truncated.jpg", Cut(baseline, baseline.size() / 2));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    // An ofstream creates no directories, so both must exist before the writers run.
    fs::create_directories(root / "avi");
    fs::create_directories(root / "jpeg");
    WriteClips(root / "avi");
    WritePictures(root / "jpeg");
    return 0;
}
