#include "backends/web/conversions.h"

#include <array>
#include <cstdio>

namespace velmora::web {

namespace {

constexpr std::array<std::uint32_t, 25> kSystemColors = {
    0xC0C0C0, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8, 0x808080, 0x808080,
    0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000, 0xFFFFE1,
};

struct FaceAlias {
    const char* name;
    const char* shipped;
};
constexpr std::array<FaceAlias, 4> kFaceAliases = {{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Comic Sans MS", "Comic Neue"},
}};

}  // namespace

std::uint32_t ToRgb(forms::Color color) {
    if (forms::IsSystemColor(color)) {
        const unsigned index = color & 0xFF;
        return index < kSystemColors.size() ? kSystemColors[index] : 0x000000;
    }
    return std::uint32_t(forms::RedOf(color)) << 16 | std::uint32_t(forms::GreenOf(color)) << 8 |
           std::uint32_t(forms::BlueOf(color));
}

std::string SiteFace(const std::string& name) {
    for (const FaceAlias& alias : kFaceAliases)
        if (name == alias.name) return alias.shipped;
    return name;
}

std::string CssFont(const forms::Font& font) {
    std::string css;
    if (font.italic) css += "italic ";
    if (font.bold) css += "bold ";
    css += std::to_string(font.height > 0 ? font.height : 11) + "px \"" + SiteFace(font.name) + "\"";
    return css;
}

std::string KeyName(int key) {
    if (key >= forms::key::F1 && key < forms::key::F1 + 24) return "F" + std::to_string(key - forms::key::F1 + 1);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    switch (key) {
        case forms::key::Enter: return "Enter";
        case forms::key::Escape: return "Esc";
        case forms::key::Space: return "Space";
        case forms::key::Tab: return "Tab";
        default: return {};
    }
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
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || utf8.size() < std::size_t(length)) return 0;
    if (length == 1) return lead;
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    return code;
}

}  // namespace velmora::web
