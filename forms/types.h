// Value types shared by every form, widget and back end.
#pragma once

#include <cstdint>
#include <string>

namespace velmora::forms {

// Colours are $00BBGGRR; a value with the top byte $FF names a system colour
// that the back end resolves (the low byte is the system colour index).
using Color = std::uint32_t;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clWindowText = 0xFF000008;
inline constexpr Color clHighlight = 0xFF00000D;      // the background of selected text
inline constexpr Color clHighlightText = 0xFF00000E;  // selected text
inline constexpr Color clBtnFace = 0xFF00000F;
inline constexpr Color clBtnShadow = 0xFF000010;
inline constexpr Color clGrayText = 0xFF000011;
inline constexpr Color clBtnHighlight = 0xFF000014;

constexpr bool IsSystemColor(Color c) { return (c & 0xFF000000u) == 0xFF000000u; }
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

enum class Charset { Default, Russian };

struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;  // character height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color = clBlack;
    Charset charset = Charset::Default;
    bool operator==(const Font&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

enum class Align { Left, Center, Right };
enum class Cursor { Default, HandPoint };
enum class MouseButton { Left, Right, Middle };

// Modifier keys held during a key or mouse event, as a set of bits.
using ShiftState = unsigned;
namespace shift {
inline constexpr ShiftState Shift = 1;
inline constexpr ShiftState Alt = 2;
inline constexpr ShiftState Ctrl = 4;
}  // namespace shift

// Key codes are the virtual-key numbers of the original platform; letters are
// their capital ASCII codes.
namespace key {
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Alt = 0x12;
inline constexpr int F1 = 0x70;
inline constexpr int F2 = 0x71;
inline constexpr int F12 = 0x7B;
}  // namespace key

// Message box flags and answers, with the numeric values of the platform
// interface they come from, so that layouts can quote them as they are.
namespace mb {
inline constexpr unsigned Ok = 0x0;
inline constexpr unsigned YesNo = 0x4;
inline constexpr unsigned ButtonMask = 0xF;
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;
inline constexpr unsigned IconMask = 0xF0;
inline constexpr unsigned SystemModal = 0x1000;
inline constexpr unsigned TaskModal = 0x2000;
}  // namespace mb

namespace answer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace answer

// What a form's close handler decides.
enum class CloseAction { None, Hide, Free };

// A picture stored with the program (bytes live for the whole run).
struct Picture {
    enum class Format { None, Bmp, Ico, Png, Jpeg };
    Format format = Format::None;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    bool empty() const { return format == Format::None || size == 0; }
};

}  // namespace velmora::forms
