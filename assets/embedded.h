// assets/embedded.h
#pragma once
#include <cstddef>
namespace velmora::assets {
struct Blob { const unsigned char* data; std::size_t size; };
Blob programIcon();      // velmora.ico
Blob programIconPng();   // velmora.png
Blob savedGameIcon();    // savedgame.ico
Blob savedGameIconPng(); // savedgame.png
Blob programIconSvg();   // hicolor/scalable/apps/velmora.svg
Blob savedGameIconSvg(); // hicolor/scalable/mimetypes/application-x-velmora-save.svg
Blob desktopEntryTemplate(); // packaging/velmora.desktop.in
Blob boardPicture();     // board.bmp
Blob cornerIcon();       // corner.ico
Blob dialogIcon();       // dialog.ico
Blob trueColorIcon();    // truecolor.ico
Blob galleryPicture(int index); // index 0..2 -> picture1..3.jpg; out of range -> {nullptr, 0}
}
