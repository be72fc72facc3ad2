// Colours, fonts, brushes and the 96-DPI layout scale shared by everything
// that draws. Layouts are written in pixels at 96 DPI; windows are placed in
// device pixels, and every painted surface draws in layout units through a
// world transform, so only positions and sizes of windows are scaled.
#pragma once

#include <windows.h>

#include <string>

#include "forms/types.h"

namespace velmora::win32 {

// Dots per inch of the screen, read once.
int ScreenDpi();
// Layout units to device pixels and back.
int ToDevice(int layout);
int ToLayout(int device);
RECT ToDevice(const forms::Rect& rect);

// $00BBGGRR is already a COLORREF; a system colour (top byte $FF) is looked up.
COLORREF ToColorRef(forms::Color color);

// Fonts and brushes live for the whole run and are shared; the caller never
// deletes them. `height` is the character height in device pixels.
//
// The character set follows the text to be drawn: a text with letters
// beyond Latin-1 (the game's Cyrillic) asks for the Cyrillic set, so a face
// without those letters (the bitmap "MS Sans Serif" of a western system)
// gives way to one that has them; any other text keeps the face asked for.
HFONT FontFor(const forms::Font& font, int height, const std::wstring& text);
// The font in layout units (for painted surfaces) and in device pixels (for
// windows that draw themselves).
inline HFONT LayoutFont(const forms::Font& font, const std::wstring& text) {
    return FontFor(font, font.height, text);
}
inline HFONT DeviceFont(const forms::Font& font, const std::wstring& text) {
    return FontFor(font, ToDevice(font.height), text);
}
HBRUSH BrushFor(COLORREF color);

// Makes a painting DC draw in layout units with (0, 0) at `originDevice`.
void SetLayoutTransform(HDC dc, POINT originDevice);

// The and-then-release pattern for a selected GDI object.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, old_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace velmora::win32
