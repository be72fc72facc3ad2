/*
 * Turns model values into the forms the page takes and reads the first character out of UTF-8
 * text. The functions are independent and keep no state.
 */
#include "backends/web/conversions.h"

#include <cstdio>

#include "forms/classic_look.h"

namespace velmora::web {

std::uint32_t ToRgb(forms::Color color) { return forms::ClassicRgb(color); }

std::string CssFont(const forms::Font& font) {
    std::string css;
    if (font.italic) css += "italic ";
    if (font.bold) css += "bold ";
    // A height of zero or less falls back to 11 pixels.
    css += std::to_string(font.height > 0 ? font.height : 11) + "px \"" + forms::StandInFace(font.name) + "\"";
    return css;
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': json += "\\\""; break;
            case '\\': json += "\\\\"; break;
            case '\n': json += "\\n"; break;
            case '\r': json += "\\r"; break;
            case '\t': json += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

char32_t FirstCharacter(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    // The lead byte's top bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // continuation byte in first place gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || utf8.size() < std::size_t(length)) return 0;
    if (length == 1) return lead;
    // Drops the length bits of the lead byte. For E2 82 AC, 0xE2 leaves 2, and adding six bits
    // from each following byte gives 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    return code;
}

}  // namespace velmora::web
