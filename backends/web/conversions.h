// Model values as the page takes them: colours, CSS fonts, key names, JSON.
#pragma once

#include <cstdint>
#include <string>

#include "forms/types.h"

namespace velmora::web {

// 0xRRGGBB; system colours from the classic 3-D scheme, as on the desktop.
std::uint32_t ToRgb(forms::Color color);
// The face the site ships for a font the layouts name ("MS Sans Serif" is
// Liberation Sans).
std::string SiteFace(const std::string& name);
// A CSS font shorthand: `bold italic 11px "Liberation Sans"`.
std::string CssFont(const forms::Font& font);
// How a menu shows a shortcut's key: "F2", "Esc", "N".
std::string KeyName(int key);
// A JSON string literal.
std::string JsonString(const std::string& text);
// The first character of UTF-8 text; 0 for none or a broken sequence.
char32_t FirstCharacter(const std::string& utf8);

}  // namespace velmora::web
