// What a player who cannot see the board is told about its squares, in the
// user's language.
#pragma once

#include <string>

#include "forms/types.h"
#include "game/board_drawing.h"

namespace velmora {

// The words a reader is told about the board (and the start picture's, of
// a board), in one language. The progress line stands for the numbers
// placed and left ("%1", "%2").
struct BoardWords {
    std::string board;
    std::string place;
    std::string column;
    std::string row;
    std::string empty;
    std::string legalMove;
    std::string newestNumber;
    std::string progress;
    std::string startPicture;
};

// Russian for a language tag of Russian (forms::IsRussian), English for
// every other.
const BoardWords& BoardWordsFor(const std::string& languageTag);

// "Column C, row R, N" for a square holding N, "Column C, row R, empty" for
// a free one: commas, which a reader pauses at rather than speaks.
std::string SquareName(int col, int row, const BoardWords& words);
// "legal move" for an open square; for the newest number's square, that it
// is the newest and how many numbers are placed and left; else nothing.
std::string SquareDescription(int col, int row, const BoardWords& words);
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
