// The JPEG decoder either refuses the bytes with JpegError or returns an
// opaque picture of at most 2048 x 2048 pixels, which stretches to any box.
// The decoder is the system's libjpeg, as the game ships it: it runs on every
// input, but it is a prebuilt shared library, so its own code gives no
// coverage feedback and the sanitizers see only the memory it takes through
// malloc.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::media;
    try {
        const Picture picture = DecodeJpeg({data, size});
        if (picture.width < 1 || picture.width > 2048 || picture.height < 1 || picture.height > 2048) std::abort();
        if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) std::abort();
        for (std::uint32_t pixel : picture.pixels) {
            if (pixel >> 24 != 0xFF) std::abort();
        }
        if (StretchPicture(picture, 13, 7).pixels.size() != 13 * 7) std::abort();
    } catch (const JpegError&) {}
    return 0;
}
