/*
 * Supplies the device-side values that windows and drawing need: DPI, scaled rectangles, outer
 * window sizes, colours, fonts and brushes. Functions that older systems lack are looked up once
 * and have a fallback. FontFor and BrushFor keep what they create in function-local maps, so equal
 * requests share one handle. A new font is first measured on the screen and, if it is a raster
 * face that would be stretched, replaced before it enters the map.
 */
#include "backends/win32/gdi.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

// Functions of later systems than the oldest one the program runs on, found
// at run time so that the program still starts there.
template <class Function>
Function LaterUser32Function(const char* name) {
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

int DpiOf(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = LaterUser32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // GetDpiForWindow answers 0 for an invalid window; the next line turns that into 96.
    const int dpi = getDpiForWindow && window ? static_cast<int>(getDpiForWindow(window)) : ScreenDpi();
    return dpi > 0 ? dpi : 96;
}

RECT Scale::toDevice(const RECT& layout) const {
    return {toDevice(layout.left), toDevice(layout.top), toDevice(layout.right), toDevice(layout.bottom)};
}

RECT Scale::toDevice(const forms::Rect& layout) const {
    // Right and bottom are scaled as positions, not as sizes. At 120 DPI, left 2 and width 2 give
    // the edges 3 and 5, and a neighbour starting at 4 also starts at pixel 5. The width scaled
    // alone would be 3 and overlap it by a pixel.
    return toDevice(RECT{layout.left, layout.top, layout.left + layout.width, layout.top + layout.height});
}

RECT OuterRect(RECT client, DWORD style, bool menu, DWORD exStyle, int dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = LaterUser32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&client, style, menu, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&client, style, menu, exStyle);
    return client;
}

COLORREF ToColorRef(forms::Color color) {
    // The low byte is the index for GetSysColor: 0xFF00000F asks for index 15.
    if (forms::IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

namespace {

HFONT CreateFace(const forms::Font& font, int height, BYTE charset, const std::wstring& face, BYTE precision,
                 BYTE pitchAndFamily) {
    // A negative height asks for the character height, not the cell height.
    return CreateFontW(-height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline, FALSE, charset,
                       precision, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face.c_str());
}

int CALLBACK CollectRasterHeight(const LOGFONTW*, const TEXTMETRICW* metrics, DWORD type, LPARAM heights) {
    // tmHeight is the cell height, the same measure StretchedRasterFont compares. Returning 1
    // keeps the enumeration going; 0 would end it.
    if (type & RASTER_FONTTYPE) reinterpret_cast<std::set<LONG>*>(heights)->insert(metrics->tmHeight);
    return 1;
}

// A raster face comes in a few sizes only; at any other size the system
// stretches it badly, and a scalable face of the same family draws instead.
bool StretchedRasterFont(HDC dc, const std::wstring& face, BYTE charset, TEXTMETRICW& metrics) {
    GetTextMetricsW(dc, &metrics);
    if (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = charset;
    // copy adds no terminator, so at most 31 characters are taken and the zeroed structure
    // supplies it.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    std::set<LONG> heights;
    EnumFontFamiliesExW(dc, &wanted, &CollectRasterHeight, reinterpret_cast<LPARAM>(&heights), 0);
    // With listed heights 13, 16 and 20, a font measuring 17 counts as stretched. An empty set
    // keeps the face.
    return !heights.empty() && heights.count(metrics.tmHeight) == 0;
}

}  // namespace

HFONT FontFor(const forms::Font& font, int height, const std::wstring& text) {
    const bool cyrillic = std::any_of(text.begin(), text.end(), [](wchar_t c) { return c > 0xFF; });
    using Key = std::tuple<std::string, int, bool, bool, bool, bool>;
    static std::map<Key, HFONT> fonts;
    // The key holds whether the text goes beyond U+00FF, not the text itself, so one face, height
    // and style needs at most two fonts. Colour is left out because it is set on the device
    // context when drawing.
    Key key{font.name, height, font.bold, font.italic, font.underline, cyrillic};
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    const BYTE charset = cyrillic ? RUSSIAN_CHARSET : DEFAULT_CHARSET;
    const std::wstring face = Widen(font.name);
    HFONT handle = CreateFace(font, height, charset, face, OUT_DEFAULT_PRECIS, DEFAULT_PITCH | FF_DONTCARE);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, handle);
    TEXTMETRICW metrics{};
    const bool stretched = StretchedRasterFont(screen, face, charset, metrics);
    // The font has to leave the device context before DeleteObject below, which fails on a
    // selected object.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    if (stretched) {
        DeleteObject(handle);
        // metrics still describes the rejected face. Its upper four bits, the family, carry over:
        // 0x20 becomes 0x22 with VARIABLE_PITCH.
        handle = CreateFace(font, height, charset, L"", OUT_TT_ONLY_PRECIS,
                            static_cast<BYTE>(VARIABLE_PITCH | (metrics.tmPitchAndFamily & 0xF0)));
    }
    fonts.emplace(key, handle);
    return handle;
}

HBRUSH BrushFor(COLORREF color) {
    static std::map<COLORREF, HBRUSH> brushes;
    auto found = brushes.find(color);
    if (found != brushes.end()) return found->second;
    HBRUSH brush = CreateSolidBrush(color);
    brushes.emplace(color, brush);
    return brush;
}

}  // namespace velmora::win32
