// Model values as the page takes them: colours, CSS fonts, JSON, typed characters.
#pragma once

#include <cstdint>
#include <string>

#include "forms/types.h"

namespace velmora::web {

// 0xRRGGBB; system colours from the classic 3-D scheme, as on the desktop.
std::uint32_t ToRgb(forms::Color color);
// A CSS font shorthand in the face the site ships for the font's face:
// `italic bold 11px "Liberation Sans"` for a bold italic MS Sans Serif.
std::string CssFont(const forms::Font& font);
// A JSON string literal.
std::string JsonString(const std::string& text);
// The first character of UTF-8 text; 0 for none or a broken sequence.
char32_t FirstCharacter(const std::string& utf8);

}  // namespace velmora::web
