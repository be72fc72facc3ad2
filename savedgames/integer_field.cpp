/*
 * Turns the text of one field into a number or refuses it whole. ReadInteger strips blanks, sign
 * and prefix from the front, in that order. DigitValue then judges each remaining character
 * against the base that TakeBase chose.
 */
#include "savedgames/integer_field.h"

#include <limits>

namespace velmora::savedgames {

namespace {

int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    // In base 10 the letter 'a' gives 10 and is refused here.
    return value < base ? value : -1;
}

// Consumes a hexadecimal prefix and returns the base of the digits after it.
int TakeBase(std::string_view& rest) {
    if (rest.starts_with('$')) {
        rest.remove_prefix(1);
        return 16;
    }
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        rest.remove_prefix(2);
        return 16;
    }
    return 10;
}

}  // namespace

std::optional<std::int32_t> ReadInteger(std::string_view field) {
    while (field.starts_with(' ')) field.remove_prefix(1);
    bool negative = false;
    if (field.starts_with('+') || field.starts_with('-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    const int base = TakeBase(field);
    // A lone sign or prefix ends here.
    if (field.empty()) return std::nullopt;
    // One more than INT32_MAX, so that the most negative value fits.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (char c : field) {
        int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the magnitude stays far inside 64 bits however long the
        // field is.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace velmora::savedgames
