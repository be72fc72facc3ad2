// What a test expects of the board after a load: the occupied squares with
// their numbers, and the red squares, the last of which is the last square.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game/board.h"

namespace velmora::testing {

struct Square {
    int col, row;
    std::int32_t number;
};

struct Pos {
    int col, row;
    bool operator==(const Pos&) const = default;
};

inline void ExpectBoardHolds(const std::vector<Square>& squares, const std::vector<Pos>& reds) {
    for (int col = 1; col <= BoardSide; ++col) {
        for (int row = 1; row <= BoardSide; ++row) {
            SCOPED_TRACE(::testing::Message() << "square " << col << "," << row);
            auto square = std::find_if(squares.begin(), squares.end(),
                                       [&](const Square& s) { return s.col == col && s.row == row; });
            const TCell& cell = Board(col, row);
            EXPECT_EQ(cell.Occupied, square != squares.end());
            EXPECT_EQ(cell.Number, square != squares.end() ? square->number : -1);
            bool red = std::find(reds.begin(), reds.end(), Pos{col, row}) != reds.end();
            EXPECT_EQ(cell.Color, red ? forms::clRed : forms::clBlue);
        }
    }
}

inline void ExpectLastSquare(Pos last) {
    EXPECT_EQ((Pos{LastCol, LastRow}), last);
    EXPECT_EQ((Pos{MarkCol, MarkRow}), last);
}

// Every square, the count and the positions, for comparing whole states.
inline std::string BoardSnapshot() {
    std::ostringstream out;
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row) {
            const TCell& cell = Board(col, row);
            out << cell.Occupied << ',' << cell.Number << ',' << cell.Color << ';';
        }
    out << " count " << PlacedCount << " last " << LastCol << ',' << LastRow << " mark " << MarkCol << ',' << MarkRow;
    return out.str();
}

}  // namespace velmora::testing
