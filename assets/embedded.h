// assets/embedded.h
#pragma once
#include <cstddef>
#include <vector>
namespace velmora::assets {
struct Blob {
    const unsigned char* data;
    std::size_t size;
};
Blob programIcon();              // velmora.ico
Blob programIconPng();           // velmora.png
Blob savedGameIcon();            // savedgame.ico
Blob savedGameIconPng();         // savedgame.png
Blob programIconSvg();           // hicolor/scalable/apps/velmora.svg
Blob savedGameIconSvg();         // hicolor/scalable/mimetypes/application-x-velmora-save.svg
Blob desktopEntryTemplate();     // packaging/velmora.desktop.in
Blob boardPicture();             // board.bmp
Blob cornerIcon();               // corner.ico
Blob dialogIcon();               // dialog.ico
Blob trueColorIcon();            // truecolor.ico
Blob galleryPicture(int index);  // index 0..2 -> picture1..3.jpg; out of range -> {nullptr, 0}

// One drawing of a picture: `scale` screen pixels for each pixel of the layout.
struct Drawing {
    double scale;
    Blob blob;
};
// Every drawing of the picture whose bytes are `picture` (found by their
// address, so only the blobs above match): the standard one, scale 1, first,
// then the larger ones drawn for high-DPI screens. Bytes with no larger
// drawings give themselves alone.
std::vector<Drawing> drawingsOf(Blob picture);
}
