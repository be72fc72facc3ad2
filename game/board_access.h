// What a player who cannot see the board is told about its squares.
#pragma once

#include <string>

#include "forms/types.h"
#include "game/board_drawing.h"

namespace velmora {

// "Column C, row R: N" for a square holding N, "Column C, row R: empty" for
// a free one.
std::string SquareName(int col, int row);
// A free square where the next number may go: any square while the first
// number is awaited, else one a knight's move from the last number. Only
// while a game is in progress.
bool IsOpenSquare(int col, int row);
// The square of the newest number while a game is in progress.
bool IsNewestSquare(int col, int row);
// Where a square is drawn inside the paint box with the size and position
// the menus hold now (the board need not have been drawn yet).
forms::Rect SquareBounds(int col, int row, const GeometryChoice& choice);

}  // namespace velmora
