/*
 * Finds the character a caption marks, decodes it from UTF-8 and capitalises it, so that keys can
 * be compared without regard to case.
 */
#include "forms/access_key.h"

namespace velmora::forms {

namespace {

// The code point that starts at `at` in UTF-8 text, 0 for a broken sequence.
char32_t CodePointAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length. For Ж, bytes D0 96, the length is 2, the lead
    // leaves 0x10, and (0x10 << 6) | 0x16 is 0x416.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text counts as broken, which also keeps the loop below
    // within the string.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return 0;
    if (length == 1) return lead;
    char32_t point = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    return point;
}

}  // namespace

char32_t UpperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - (U'a' - U'A');
    if (c >= U'\u0430' && c <= U'\u044F') return c - (U'\u0430' - U'\u0410');  // а..я
    // This block lies 0x50 above its capitals, not 0x20 as in the range before: ё, U+0451, becomes
    // U+0401.
    if (c >= U'\u0450' && c <= U'\u045F') return c - (U'\u0450' - U'\u0400');  // ѐ..џ, ё among them
    return c;
}

char32_t AccessKeyOf(const std::string& caption) {
    // Stopping one short of the end means a final '&' marks nothing.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            // Steps over the second sign so it is not taken for a marker: "A&&B&C" gives C.
            ++i;
            continue;
        }
        return UpperCase(CodePointAt(caption, i + 1));
    }
    return 0;
}

}  // namespace velmora::forms
