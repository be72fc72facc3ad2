/*
 * Turns the model's colours and font names into ones to draw with, by fixed tables that leave the
 * desktop's own settings out.
 */
#include "forms/classic_look.h"

#include <array>

namespace velmora::forms {

namespace {

// 0xRRGGBB by system colour index.
constexpr std::array<std::uint32_t, 25> kSystemColors = {
    0xC0C0C0, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8, 0x808080, 0x808080,
    0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000, 0xFFFFE1,
};

struct FaceAlias {
    const char* name;
    const char* standIn;
};
constexpr std::array<FaceAlias, 4> kFaceAliases = {{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Comic Sans MS", "Comic Neue"},
}};

}  // namespace

std::uint32_t ClassicRgb(Color color) {
    if (IsSystemColor(color)) {
        // The low byte is the index: 15 gives 0xD4D0C8, and 25 or more, past the table's end,
        // gives black.
        const unsigned index = color & 0xFF;
        return index < kSystemColors.size() ? kSystemColors[index] : 0x000000;
    }
    // Repacks the channels with red on top: red 0xFF, green 0x80, blue 0 give 0xFF8000.
    return std::uint32_t(RedOf(color)) << 16 | std::uint32_t(GreenOf(color)) << 8 | std::uint32_t(BlueOf(color));
}

std::string StandInFace(const std::string& name) {
    // Names must match exactly, case included; "arial" comes back unchanged.
    for (const FaceAlias& alias : kFaceAliases)
        if (name == alias.name) return alias.standIn;
    return name;
}

}  // namespace velmora::forms
