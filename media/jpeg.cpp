#include "media/jpeg.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstring>

#include <jpeglib.h>

namespace velmora::media {

namespace {

// The pictures shown are a few hundred pixels a side. At 2048 a side, the
// pixels take 16 MiB and a progressive file's coefficients, for four
// components, 32 MiB: a picture never costs more than a few tens of MiB.
constexpr JDIMENSION kMaxSide = 2048;
// libjpeg's own working memory (progressive coefficient buffers and the like);
// a file that needs more is refused.
constexpr long kMaxLibjpegMemory = 40L * 1024 * 1024;
// Progressive files may repeat scans without end; real ones have a dozen.
constexpr int kMaxScans = 500;

// libjpeg reports failure by calling error_exit, which must not return; we
// jump back to RunDecoder. `manager` comes first so libjpeg's pointer to it
// is also a pointer to the trap.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Abandon(j_common_ptr info, const char* reason) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    std::snprintf(trap->message, sizeof trap->message, "%s", reason);
    std::longjmp(trap->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info) {
    char reason[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, reason);
    Abandon(info, reason);
}

// Level -1 is a warning about corrupt data; higher levels are trace output.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) OnError(info);
}

void OnOutputMessage(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        Abandon(info, "JPEG has too many scans");
    }
}

// The whole file is in memory from the start, so asking for more means the
// data ended early.
void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) { Abandon(reinterpret_cast<j_common_ptr>(info), "JPEG data ends early"); }

void SkipInput(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& source = *info->src;
    if (static_cast<unsigned long>(count) > source.bytes_in_buffer) FillInput(info);
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void TermSource(j_decompress_ptr) {}

struct Decoder {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
};

void Prepare(Decoder& decoder, std::span<const std::uint8_t> bytes) {
    decoder.info.err = jpeg_std_error(&decoder.trap.manager);
    decoder.trap.manager.error_exit = OnError;
    decoder.trap.manager.emit_message = OnMessage;
    decoder.trap.manager.output_message = OnOutputMessage;
    decoder.source.next_input_byte = bytes.data();
    decoder.source.bytes_in_buffer = bytes.size();
    decoder.source.init_source = InitSource;
    decoder.source.fill_input_buffer = FillInput;
    decoder.source.skip_input_data = SkipInput;
    decoder.source.resync_to_restart = jpeg_resync_to_restart;
    decoder.source.term_source = TermSource;
    decoder.progress.progress_monitor = OnProgress;
}

std::uint32_t Rgb(unsigned red, unsigned green, unsigned blue) { return 0xFF000000u | red << 16 | green << 8 | blue; }

unsigned Scale(unsigned a, unsigned b) { return (a * b + 127) / 255; }

// Adobe's writers store CMYK inverted (0 means full ink) and say so with their
// marker; others store plain ink amounts.
std::uint32_t CmykToRgb(const JSAMPLE* p, bool inverted) {
    if (inverted) return Rgb(Scale(p[0], p[3]), Scale(p[1], p[3]), Scale(p[2], p[3]));
    return Rgb(Scale(255u - p[0], 255u - p[3]), Scale(255u - p[1], 255u - p[3]), Scale(255u - p[2], 255u - p[3]));
}

void ConvertRow(const jpeg_decompress_struct& info, const JSAMPLE* row, std::uint32_t* out) {
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
        switch (info.out_color_space) {
            case JCS_GRAYSCALE: out[x] = Rgb(row[x], row[x], row[x]); break;
            case JCS_CMYK: out[x] = CmykToRgb(row + 4 * x, info.saw_Adobe_marker); break;
            default: out[x] = Rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]); break;
        }
    }
}

J_COLOR_SPACE OutputSpace(J_COLOR_SPACE fileSpace) {
    switch (fileSpace) {
        case JCS_GRAYSCALE: return JCS_GRAYSCALE;
        case JCS_CMYK:
        case JCS_YCCK: return JCS_CMYK;
        default: return JCS_RGB;
    }
}

int Components(J_COLOR_SPACE space) { return space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3; }

// Creates the decompressor over the decoder's bytes and reads the header.
// Called under the caller's setjmp, which libjpeg's failures jump back to.
void StartReading(Decoder& decoder) {
    jpeg_decompress_struct& info = decoder.info;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxLibjpegMemory;
    info.src = &decoder.source;
    info.progress = &decoder.progress;
    jpeg_read_header(&info, TRUE);
}

// Every libjpeg call of a decoding runs under this frame. When libjpeg gives
// up it jumps back to the setjmp below, so this frame holds no object with a destructor; the picture
// lives in the caller and the row buffer in libjpeg's own pool.
bool RunDecoder(Decoder& decoder, Picture& picture) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.trap.jump) != 0) return false;
    StartReading(decoder);
    if (info.image_width > kMaxSide || info.image_height > kMaxSide) {
        Abandon(reinterpret_cast<j_common_ptr>(&info), "JPEG picture is too large");
    }
    info.out_color_space = OutputSpace(info.jpeg_color_space);
    jpeg_start_decompress(&info);
    if (info.output_components != Components(info.out_color_space)) {
        Abandon(reinterpret_cast<j_common_ptr>(&info), "JPEG colour layout is not supported");
    }
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.pixels.resize(std::size_t{info.output_width} * info.output_height);
    while (info.output_scanline < info.output_height) {
        std::uint32_t* out = picture.pixels.data() + std::size_t{info.output_scanline} * info.output_width;
        jpeg_read_scanlines(&info, row, 1);
        ConvertRow(info, row[0], out);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// As RunDecoder, up to the header.
bool RunHeaderReader(Decoder& decoder, PictureSize& size) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.trap.jump) != 0) return false;
    StartReading(decoder);
    size = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    return true;
}

}  // namespace

std::optional<PictureSize> ReadJpegSize(std::span<const std::uint8_t> bytes) {
    Decoder decoder;
    Prepare(decoder, bytes);
    PictureSize size;
    const bool read = RunHeaderReader(decoder, size);
    jpeg_destroy_decompress(&decoder.info);
    if (!read) return std::nullopt;
    return size;
}

Picture DecodeJpeg(std::span<const std::uint8_t> bytes) {
    Decoder decoder;
    Prepare(decoder, bytes);
    Picture picture;
    bool decoded = false;
    try {
        decoded = RunDecoder(decoder, picture);
    } catch (...) {
        jpeg_destroy_decompress(&decoder.info);
        throw;
    }
    jpeg_destroy_decompress(&decoder.info);
    if (!decoded) throw JpegError(decoder.trap.message);
    return picture;
}

Picture StretchPicture(const Picture& source, int width, int height) {
    if (source.width < 0 || source.height < 0 ||
        source.pixels.size() != std::size_t(source.width) * std::size_t(source.height)) {
        throw std::invalid_argument("picture size does not match its pixels");
    }
    Picture result;
    if (width <= 0 || height <= 0 || source.pixels.empty()) return result;
    result.width = width;
    result.height = height;
    result.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::int64_t sourceY = (2 * std::int64_t{y} + 1) * source.height / (2 * std::int64_t{height});
        for (int x = 0; x < width; ++x) {
            const std::int64_t sourceX = (2 * std::int64_t{x} + 1) * source.width / (2 * std::int64_t{width});
            result.pixels[std::size_t(y) * width + x] = source.pixels[sourceY * source.width + sourceX];
        }
    }
    return result;
}

}  // namespace velmora::media
