// Boards written as text, for tests that arrange a position: a line per row
// from row 1 down, a field per column from column 1 across, fields apart by
// blanks. "." is an empty square, a number the square holding it in blue, the
// number with "*" the red one (the last number), "#" a square taken without a
// number (a wall round the last number). Rows and columns the text leaves out
// are empty.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "game/board.h"

namespace velmora::testing {

// The square a field stands for; a field outside the notation fails the test
// and leaves the square empty.
inline TCell SquareOfField(const std::string& field) {
    const TCell empty{false, -1, forms::clBlue};
    if (field == ".") return empty;
    if (field == "#") return {true, -1, forms::clBlue};
    const bool red = field.back() == '*';
    const std::string_view digits(field.data(), field.size() - (red ? 1 : 0));
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        ADD_FAILURE() << "not a square of a board text: \"" << field << "\"";
        return empty;
    }
    return {true, number, red ? forms::clRed : forms::clBlue};
}

// Writes every square of the board from `text`; the counters and the last
// square are left as they are.
inline void SetBoard(std::string_view text) {
    ClearBoard();
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int row = 1; std::getline(lines, line); ++row) {
        std::istringstream fields(line);
        std::string field;
        for (int col = 1; fields >> field; ++col) {
            if (row > BoardSide || col > BoardSide) {
                ADD_FAILURE() << "a board text beyond " << BoardSide << " x " << BoardSide << ": " << text;
                return;
            }
            Board(col, row) = SquareOfField(field);
        }
    }
}

}  // namespace velmora::testing
