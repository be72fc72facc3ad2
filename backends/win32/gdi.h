// Colours, fonts, brushes and the scale from the layout's units to a
// window's pixels, shared by everything that draws. Layouts are written in
// pixels at 96 DPI; this back end converts at its boundary: positions and
// sizes of windows, fonts and every drawing call go out in device pixels,
// mouse positions come back in layout units.
#pragma once

#include <windows.h>

#include <string>

#include "forms/types.h"

namespace velmora::win32 {

// The dots per inch of a window: the system's own answer per window where
// it has one (Windows 10 1607 and later, looked up at run time), else the
// screen's.
int DpiOf(HWND window);

// Layout units to the device pixels of a window at `dpi`, and back.
class Scale {
public:
    explicit Scale(int dpi = 96) : dpi_(dpi > 0 ? dpi : 96) {}
    int dpi() const { return dpi_; }
    int toDevice(int layout) const { return MulDiv(layout, dpi_, 96); }
    int toLayout(int device) const { return MulDiv(device, 96, dpi_); }
    // Each edge on its own, so that widgets that touch still touch.
    RECT toDevice(const RECT& layout) const;
    RECT toDevice(const forms::Rect& layout) const;
    POINT toLayout(POINT device) const { return {toLayout(device.x), toLayout(device.y)}; }
    // The thickness of a line one layout unit wide; never below one pixel.
    int line() const { return toDevice(1) > 1 ? toDevice(1) : 1; }

private:
    int dpi_;
};

// The outer size of a window whose client area is `client`, with the frame
// the system draws at `dpi`.
RECT OuterRect(RECT client, DWORD style, bool menu, DWORD exStyle, int dpi);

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
// The font at a window's scale.
inline HFONT ScaledFont(const forms::Font& font, const Scale& scale, const std::wstring& text) {
    return FontFor(font, scale.toDevice(font.height), text);
}
HBRUSH BrushFor(COLORREF color);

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
