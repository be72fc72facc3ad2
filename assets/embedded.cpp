/*
 * Wraps the byte arrays built into the program as Blobs, each a pointer paired with its length,
 * and finds the larger drawings that belong to a standard picture. The accessors hand out views of
 * static data, so nothing is loaded or copied. drawingsOf recognises a picture by comparing that
 * same pointer with the arrays' addresses, which is why callers must pass on a Blob they got here
 * and not a copy of its bytes.
 */
#include "assets/embedded.h"

#include <array>

// The arrays live in sources that embed.cmake writes at build time.
namespace velmora::assets::data {
// The bounds are left open, so sizeof cannot be used on these arrays and each needs its size
// constant. A const at namespace scope is private to its source unless declared extern, so the
// word is needed for the names to link.
extern const unsigned char velmora_ico[];
extern const std::size_t velmora_ico_size;
extern const unsigned char velmora_png[];
extern const std::size_t velmora_png_size;
extern const unsigned char savedgame_ico[];
extern const std::size_t savedgame_ico_size;
extern const unsigned char savedgame_png[];
extern const std::size_t savedgame_png_size;
extern const unsigned char velmora_svg[];
extern const std::size_t velmora_svg_size;
extern const unsigned char savedgame_svg[];
extern const std::size_t savedgame_svg_size;
extern const unsigned char desktop_entry[];
extern const std::size_t desktop_entry_size;
extern const unsigned char board_bmp[];
extern const std::size_t board_bmp_size;
extern const unsigned char corner_ico[];
extern const std::size_t corner_ico_size;
extern const unsigned char dialog_ico[];
extern const std::size_t dialog_ico_size;
extern const unsigned char truecolor_ico[];
extern const std::size_t truecolor_ico_size;
extern const unsigned char picture1_jpg[];
extern const std::size_t picture1_jpg_size;
extern const unsigned char picture2_jpg[];
extern const std::size_t picture2_jpg_size;
extern const unsigned char picture3_jpg[];
extern const std::size_t picture3_jpg_size;
// The suffixes _15 and _2 mark drawings at 1.5 and 2 times the standard size, the scales
// drawingsOf gives them.
extern const unsigned char board_bmp_15[];
extern const std::size_t board_bmp_15_size;
extern const unsigned char board_bmp_2[];
extern const std::size_t board_bmp_2_size;
extern const unsigned char corner_ico_2[];
extern const std::size_t corner_ico_2_size;
extern const unsigned char dialog_ico_15[];
extern const std::size_t dialog_ico_15_size;
extern const unsigned char dialog_ico_2[];
extern const std::size_t dialog_ico_2_size;
extern const unsigned char truecolor_ico_15[];
extern const std::size_t truecolor_ico_15_size;
extern const unsigned char truecolor_ico_2[];
extern const std::size_t truecolor_ico_2_size;
}

namespace velmora::assets {

// The pointer in each Blob refers to static storage: it stays valid while the program runs, and
// the caller must not free it.
Blob programIcon() { return {data::velmora_ico, data::velmora_ico_size}; }
Blob programIconPng() { return {data::velmora_png, data::velmora_png_size}; }
Blob savedGameIcon() { return {data::savedgame_ico, data::savedgame_ico_size}; }
Blob savedGameIconPng() { return {data::savedgame_png, data::savedgame_png_size}; }
Blob programIconSvg() { return {data::velmora_svg, data::velmora_svg_size}; }
Blob savedGameIconSvg() { return {data::savedgame_svg, data::savedgame_svg_size}; }
Blob desktopEntryTemplate() { return {data::desktop_entry, data::desktop_entry_size}; }
Blob boardPicture() { return {data::board_bmp, data::board_bmp_size}; }
Blob cornerIcon() { return {data::corner_ico, data::corner_ico_size}; }
Blob dialogIcon() { return {data::dialog_ico, data::dialog_ico_size}; }
Blob trueColorIcon() { return {data::truecolor_ico, data::truecolor_ico_size}; }

Blob galleryPicture(int index) {
    const std::array<Blob, 3> pictures{{
        {data::picture1_jpg, data::picture1_jpg_size},
        {data::picture2_jpg, data::picture2_jpg_size},
        {data::picture3_jpg, data::picture3_jpg_size},
    }};
    // Tested while the index is still signed: -1 cast to size_t would become a huge position in
    // the array.
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        return {nullptr, 0};
    }
    return pictures[static_cast<std::size_t>(index)];
}

// An address that matches no branch, such as a gallery picture or the null Blob of a bad index,
// yields one entry at scale 1 holding the Blob as it came.
std::vector<Drawing> drawingsOf(Blob picture) {
    std::vector<Drawing> drawings{{1.0, picture}};
    const auto add = [&](double scale, const unsigned char* data, std::size_t size) {
        drawings.push_back({scale, {data, size}});
    };
    if (picture.data == data::board_bmp) {
        add(1.5, data::board_bmp_15, data::board_bmp_15_size);
        add(2.0, data::board_bmp_2, data::board_bmp_2_size);
    } else if (picture.data == data::corner_ico) {
        // The corner icon has no 1.5 drawing, so a caller cannot count on finding each scale for
        // each picture.
        add(2.0, data::corner_ico_2, data::corner_ico_2_size);
    } else if (picture.data == data::dialog_ico) {
        add(1.5, data::dialog_ico_15, data::dialog_ico_15_size);
        add(2.0, data::dialog_ico_2, data::dialog_ico_2_size);
    } else if (picture.data == data::truecolor_ico) {
        add(1.5, data::truecolor_ico_15, data::truecolor_ico_15_size);
        add(2.0, data::truecolor_ico_2, data::truecolor_ico_2_size);
    }
    return drawings;
}

}
