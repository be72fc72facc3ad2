/*
 * Keeps the game's progress in globals and applies the knight's move to them. PlaceNumber moves
 * the last square on, and IsLegalMove and IsDeadEnd measure from there, so their answers mean
 * something only once a number is placed.
 */
#include "game/board.h"

namespace velmora {

TBoard Board;
bool GameActive = false;
std::int32_t PlacedCount = 0;
bool FirstMovePending = false;
std::int32_t LastCol = 0, LastRow = 0;
std::int32_t MarkCol = 0, MarkRow = 0;
std::int32_t BestScore = 0;
bool ResumePending = false;

namespace {
bool OnBoard(int col, int row) { return col >= 1 && col <= BoardSide && row >= 1 && row <= BoardSide; }
}  // namespace

void ClearBoard() {
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row) Board(col, row) = {false, -1, forms::clBlue};
}

bool IsLegalMove(int col, int row) {
    if (Board(col, row).Occupied) return false;
    for (const auto& offset : KnightOffsets)
        if (col - LastCol == offset.col && row - LastRow == offset.row) return true;
    return false;
}

void PlaceNumber(int col, int row) {
    ++PlacedCount;
    Board(col, row) = {true, PlacedCount, forms::clRed};
    LastCol = col;
    LastRow = row;
    // A first number has no predecessor to turn blue; the mark may still name a square from
    // before.
    if (FirstMovePending) FirstMovePending = false;
    else if (OnBoard(MarkCol, MarkRow)) Board(MarkCol, MarkRow).Color = forms::clBlue;
    MarkCol = col;
    MarkRow = row;
}

bool IsDeadEnd() {
    for (const auto& offset : KnightOffsets) {
        int col = LastCol + offset.col;
        int row = LastRow + offset.row;
        // OnBoard has to come first, since Board does not check its indices. From 1, 1 only 2, 3
        // and 3, 2 pass it.
        if (OnBoard(col, row) && !Board(col, row).Occupied) return false;
    }
    return true;
}

}  // namespace velmora
