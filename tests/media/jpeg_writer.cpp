/*
 * Compresses raw samples with libjpeg and returns the finished file as a byte vector. libjpeg
 * writes into a fixed buffer held by a custom destination, whose callbacks append it to the vector
 * whenever it is full and once more at the end. EncodeJpeg connects the callbacks, sets the
 * parameters in the order libjpeg needs and feeds it one row at a time.
 */
#include "tests/media/jpeg_writer.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace velmora::media::testkit {

namespace {

// `manager` first, so libjpeg's pointer to it is a pointer to the whole.
struct VectorDestination {
    jpeg_destination_mgr manager;
    std::vector<std::uint8_t>* out;
    std::array<JOCTET, 4096> buffer;
};

VectorDestination& DestinationOf(j_compress_ptr info) { return *reinterpret_cast<VectorDestination*>(info->dest); }

void InitDestination(j_compress_ptr info) {
    VectorDestination& d = DestinationOf(info);
    d.manager.next_output_byte = d.buffer.data();
    d.manager.free_in_buffer = d.buffer.size();
}

boolean EmptyBuffer(j_compress_ptr info) {
    VectorDestination& d = DestinationOf(info);
    // libjpeg calls this when the buffer is full and expects all of it to be taken, whatever
    // free_in_buffer says.
    d.out->insert(d.out->end(), d.buffer.begin(), d.buffer.end());
    // Rewinds to the start of the buffer; without this libjpeg would go on writing past its end.
    InitDestination(info);
    // FALSE would tell libjpeg to suspend the compression.
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    VectorDestination& d = DestinationOf(info);
    // Appends just the used part: with 4000 of 4096 bytes free, the first 96.
    d.out->insert(d.out->end(), d.buffer.begin(), d.buffer.end() - d.manager.free_in_buffer);
}

struct Layout {
    J_COLOR_SPACE space;
    int components;
};

Layout LayoutOf(JpegKind kind) {
    switch (kind) {
        case JpegKind::Gray: return {JCS_GRAYSCALE, 1};
        case JpegKind::AdobeCmyk: return {JCS_CMYK, 4};
        default: return {JCS_RGB, 3};
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const JpegRecipe& recipe) {
    const Layout layout = LayoutOf(recipe.kind);
    // Checked before any libjpeg call, because the rows below are read through bare pointers.
    if (recipe.samples.size() != std::size_t(recipe.width) * recipe.height * layout.components) {
        throw std::invalid_argument("sample count does not match the picture");
    }
    std::vector<std::uint8_t> out;
    VectorDestination destination{{}, &out, {}};
    destination.manager.init_destination = InitDestination;
    destination.manager.empty_output_buffer = EmptyBuffer;
    destination.manager.term_destination = TermDestination;

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which reports its own errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Set after jpeg_create_compress, which clears the structure except for a few fields such as
    // err.
    info.dest = &destination.manager;
    info.image_width = static_cast<JDIMENSION>(recipe.width);
    info.image_height = static_cast<JDIMENSION>(recipe.height);
    info.input_components = layout.components;
    info.in_color_space = layout.space;
    // Reads in_color_space, so that comes first; quality and progression come after, or the
    // defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, recipe.quality, TRUE);
    if (recipe.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = std::size_t(recipe.width) * layout.components;
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, though the compressor just reads the row.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPLE*>(recipe.samples.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last bytes through TermDestination, so out is complete only after this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return out;
}

std::vector<std::uint8_t> SplitRgbSamples(int width, int height, std::uint32_t left, std::uint32_t right) {
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd width the middle column goes right: width 5 gives 2 left and 3 right.
            const std::uint32_t rgb = x < width / 2 ? left : right;
            samples.push_back(static_cast<std::uint8_t>(rgb >> 16));
            samples.push_back(static_cast<std::uint8_t>(rgb >> 8));
            samples.push_back(static_cast<std::uint8_t>(rgb));
        }
    }
    return samples;
}

}  // namespace velmora::media::testkit
