/*
 * Checks clearing, placing, move legality and dead ends on the 10 by 10 board. All of it runs on
 * global state: PlaceNumber updates the board and the last square, and IsLegalMove and IsDeadEnd
 * judge from that square. Some tests write these globals directly to reach a position without
 * playing to it.
 */
#include <gtest/gtest.h>

#include "game/board.h"
#include "game/game_state.h"

namespace velmora {
namespace {

class RulesTest : public ::testing::Test {
protected:
    // ClearBoard leaves the counters alone, so the game state needs its own reset.
    void SetUp() override {
        ResetGameState();
        ClearBoard();
    }
    // Places numbers as a game would: the first without a test.
    void Play(std::initializer_list<std::pair<int, int>> squares) {
        FirstMovePending = true;
        PlacedCount = 0;
        for (auto [col, row] : squares) PlaceNumber(col, row);
    }
};

TEST_F(RulesTest, ClearBoardEmptiesEverySquareAndLeavesCounters) {
    // A count that does not match the board, so that a reset by ClearBoard would be noticed.
    PlacedCount = 7;
    Board(3, 3) = {true, 5, forms::clRed};
    ClearBoard();
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= 10; ++row) {
            EXPECT_FALSE(Board(col, row).Occupied);
            EXPECT_EQ(Board(col, row).Number, -1);
            EXPECT_EQ(Board(col, row).Color, forms::clBlue);
        }
    EXPECT_EQ(PlacedCount, 7);
}

TEST_F(RulesTest, PlaceNumberRecoloursTheMarkAndMovesLastAndMark) {
    Play({{3, 4}});
    EXPECT_EQ(PlacedCount, 1);
    EXPECT_FALSE(FirstMovePending);
    EXPECT_EQ(Board(3, 4).Color, forms::clRed);
    EXPECT_EQ(std::tie(LastCol, LastRow, MarkCol, MarkRow), std::make_tuple(3, 4, 3, 4));
    // The mark still points at (3, 4) when this call starts; that is how the square to turn blue
    // again is found.
    PlaceNumber(5, 5);
    EXPECT_EQ(Board(3, 4).Color, forms::clBlue);
    EXPECT_EQ(Board(5, 5).Color, forms::clRed);
    EXPECT_EQ(Board(5, 5).Number, 2);
    EXPECT_EQ(std::tie(LastCol, LastRow, MarkCol, MarkRow), std::make_tuple(5, 5, 5, 5));
}

TEST_F(RulesTest, LegalMovesAreExactlyTheEightKnightTargetsThatAreEmpty) {
    Play({{5, 5}});
    // Written directly, because PlaceNumber would move the last square away from (5, 5), from
    // which the distances are measured.
    Board(6, 7) = {true, 9, forms::clBlue};  // an occupied knight target
    int legal = 0;
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= 10; ++row) {
            int dc = std::abs(col - 5), dr = std::abs(row - 5);
            bool knight = (dc == 1 && dr == 2) || (dc == 2 && dr == 1);
            bool expected = knight && !(col == 6 && row == 7);
            EXPECT_EQ(IsLegalMove(col, row), expected) << col << "," << row;
            legal += expected;
        }
    EXPECT_EQ(legal, 7);
}

TEST_F(RulesTest, RefusedShapes) {
    Play({{5, 5}});
    // (5, 8) is 0 and 3 away, which adds up to 3 just as a knight's 1 and 2 do, so comparing the
    // sum alone would wrongly accept it.
    struct Case {
        int col, row;
        const char* why;
    } cases[] = {
        {5, 5, "the last number's own square"},
        {7, 7, "two and two"},
        {6, 6, "one and one"},
        {5, 8, "same column"},
        {1, 5, "same row"},
        {8, 6, "three and one"},
    };
    for (auto c : cases) EXPECT_FALSE(IsLegalMove(c.col, c.row)) << c.why;
}

TEST_F(RulesTest, CornerIsADeadEndOnceBothTargetsAreTaken) {
    Play({{1, 1}});
    EXPECT_FALSE(IsDeadEnd());
    // From (1, 1) only (2, 3) and (3, 2) lie on the board; the other six targets have a column or
    // row below 1.
    Board(2, 3).Occupied = true;
    EXPECT_FALSE(IsDeadEnd());
    Board(3, 2).Occupied = true;
    EXPECT_TRUE(IsDeadEnd());
}

TEST_F(RulesTest, EmptyBoardIsNeverADeadEndFromAnyStartingPosition) {
    // Starts at 0, which is no square, yet even (0, 0) reaches (1, 2) and (2, 1).
    for (int col = 0; col <= 10; ++col)
        for (int row = 0; row <= 10; ++row) {
            LastCol = col;
            LastRow = row;
            EXPECT_FALSE(IsDeadEnd()) << col << "," << row;
        }
}

TEST_F(RulesTest, FullBoardIsADeadEnd) {
    for (auto& column : Board.cells)
        for (auto& cell : column) cell.Occupied = true;
    // All eight targets of (5, 5) are on the board, so only their being occupied can make this a
    // dead end.
    LastCol = LastRow = 5;
    EXPECT_TRUE(IsDeadEnd());
}

}  // namespace
}  // namespace velmora
