// The board and the state of the game, with the knight-move rules. One
// instance for the whole program, changed only by the main window's event
// handlers and the routines they call. ResetGameState (game_state.h) resets it.
#pragma once

#include <cstdint>

#include "forms/types.h"

namespace velmora {

struct TCell {
    bool Occupied = false;
    std::int32_t Number = 0;
    forms::Color Color = 0;
};

inline constexpr int BoardSide = 10;

// Indexed by column, then row, both 1..10; the column is the horizontal position.
struct TBoard {
    TCell cells[BoardSide][BoardSide];
    TCell& operator()(int col, int row) { return cells[col - 1][row - 1]; }
    const TCell& operator()(int col, int row) const { return cells[col - 1][row - 1]; }
};

extern TBoard Board;
extern bool GameActive;
extern std::int32_t PlacedCount;
extern bool FirstMovePending;
extern std::int32_t LastCol, LastRow;
extern std::int32_t MarkCol, MarkRow;
extern std::int32_t BestScore;
extern bool ResumePending;

struct KnightOffset {
    int col, row;
};
inline constexpr KnightOffset KnightOffsets[8] = {{1, 2},  {2, 1},  {-2, -1}, {-1, -2},
                                                  {-2, 1}, {2, -1}, {-1, 2},  {1, -2}};

// Empties every square: not occupied, number -1, blue. No counter is touched.
void ClearBoard();
// True when (col, row) is empty and a knight's move from the last number.
// col and row lie in 1..10.
bool IsLegalMove(int col, int row);
// Writes number PlacedCount + 1 into (col, row) in red; the previous number
// turns blue. The square is not tested.
void PlaceNumber(int col, int row);
// True when every knight target of the last number lies off the board or is
// occupied.
bool IsDeadEnd();

}  // namespace velmora
