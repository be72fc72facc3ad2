// The conversion of one field of a saved-game line into a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::savedgames {

// The value of a field that reads as a whole as a signed 32-bit number:
// leading blanks, then an optional "+" or "-", then decimal digits or
// hexadecimal digits after "$", "0x" or "0X" ("$1F", "0x1f", "-$A").
// Nothing when the field is empty, holds anything after the digits or lies
// outside the 32-bit range (hexadecimal included: "$FFFFFFFF" is too big).
std::optional<std::int32_t> ReadInteger(std::string_view field);

}  // namespace velmora::savedgames
