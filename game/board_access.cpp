/*
 * Answers questions about one square from the shared game state and changes nothing. Columns and
 * rows count from 1, so BoardCells, which counts from 0, adds one before calling.
 */
#include "game/board_access.h"

#include "game/board.h"

namespace velmora {

std::string SquareName(int col, int row) {
    const TCell& cell = Board(col, row);
    std::string name = "Column " + std::to_string(col) + ", row " + std::to_string(row) + ": ";
    return name + (cell.Occupied ? std::to_string(cell.Number) : std::string("empty"));
}

bool IsOpenSquare(int col, int row) {
    // The occupied test is needed here: while the first number is awaited, IsLegalMove is not
    // asked.
    if (!GameActive || Board(col, row).Occupied) return false;
    return FirstMovePending || IsLegalMove(col, row);
}

bool IsNewestSquare(int col, int row) {
    return GameActive && PlacedCount > 0 && col == LastCol && row == LastRow && Board(col, row).Occupied;
}

forms::Rect SquareBounds(int col, int row, const GeometryChoice& choice) {
    // A group with nothing checked keeps the size last drawn, as the drawing does.
    const int size = CellSizeOf(choice).value_or(CellSize);
    const int origin = BoardOriginOf(choice).value_or(BoardOrigin);
    // Medium and Center put column 3 at 2 * 20 + 50 = 90.
    return {(col - 1) * size + origin, (row - 1) * size + origin, size, size};
}

}  // namespace velmora
