// The look the desktop front ends without a system palette of their own
// share: the classic 3-D colour scheme, and the free faces that stand in for
// the faces the layouts name.
#pragma once

#include <cstdint>
#include <string>

#include "forms/types.h"

namespace velmora::forms {

// 0xRRGGBB of a colour; a system colour resolves to the classic scheme by
// its index (black for an index the scheme lacks).
std::uint32_t ClassicRgb(Color color);

// The free face that stands in for a face of the layouts ("MS Sans Serif"
// is Liberation Sans); any other name is itself.
std::string StandInFace(const std::string& name);

}  // namespace velmora::forms
