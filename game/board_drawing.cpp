/*
 * Draws the board and maps points back to squares using one cell size and one origin for both
 * axes. DrawGrid has to run first in a paint, because it sets the two values that the number,
 * cursor and hit-test routines read. Before that the size is 0 and CellAtPoint finds no square.
 */
#include "game/board_drawing.h"

#include <charconv>

#include "game/board.h"

namespace velmora {

int CellSize = 0;
int BoardOrigin = 0;

namespace {
const char* const kGeometryErrorCaption = "--[!]--Error";
constexpr unsigned kErrorFlags = forms::mb::TaskModal | forms::mb::IconError;
}  // namespace

// If several flags are set, the first one tested wins.
std::optional<int> CellSizeOf(const GeometryChoice& choice) {
    if (choice.small) return 15;
    if (choice.medium) return 20;
    if (choice.large) return 25;
    return std::nullopt;
}

std::optional<int> BoardOriginOf(const GeometryChoice& choice) {
    if (choice.left) return 0;
    if (choice.center) return 50;
    return std::nullopt;
}

void DrawGrid(forms::Canvas& canvas, const GeometryChoice& choice, forms::Application& app) {
    if (auto size = CellSizeOf(choice)) CellSize = *size;
    else app.messageBox("Ошибка Программы!!! --[CODE:01]--", kGeometryErrorCaption, kErrorFlags);

    if (auto origin = BoardOriginOf(choice)) BoardOrigin = *origin;
    else app.messageBox("Ошибка Программы!!! --[CODE:02]--", kGeometryErrorCaption, kErrorFlags);

    // With size 20 and origin 50 the lines lie at 50, 70 and so on up to 250.
    const int end = BoardSide * CellSize + BoardOrigin;
    for (int i = 0; i <= BoardSide; ++i) {
        const int p = i * CellSize + BoardOrigin;
        canvas.moveTo(p, BoardOrigin);
        canvas.lineTo(p, end);
        canvas.moveTo(BoardOrigin, p);
        canvas.lineTo(end, p);
    }
    // A line stops short of its end point, so the outer corner where the
    // last two lines end is set on its own: the frame is closed at any scale.
    canvas.moveTo(end, end);
    canvas.lineTo(end + 1, end);
}

void DrawNumbers(forms::Canvas& canvas) {
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row)
            if (Board(col, row).Occupied) DrawCellNumber(canvas, col, row);
}

void DrawCellNumber(forms::Canvas& canvas, int col, int row) {
    const TCell& cell = Board(col, row);
    canvas.font.color = cell.Color;
    char digits[16];
    // The result needs no error check: a 32-bit number takes at most 11 characters with its sign.
    auto end = std::to_chars(digits, digits + sizeof digits, cell.Number).ptr;
    canvas.textOut((col - 1) * CellSize + BoardOrigin + 2, (row - 1) * CellSize + BoardOrigin + 2,
                   std::string(digits, end));
}

void DrawSquareCursor(forms::Canvas& canvas, int col, int row) {
    const int left = (col - 1) * CellSize + BoardOrigin, top = (row - 1) * CellSize + BoardOrigin;
    // Between lines at 50 and 70 the rectangle covers 52 to 68, leaving one pixel free at either
    // side.
    canvas.drawFocusRect({left + 2, top + 2, CellSize - 3, CellSize - 3});
}

// With size 20 and origin 50, an x of 51 to 69 is column 1, while 50 and 70 belong to no column.
std::optional<Cell> CellAtPoint(int x, int y) {
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row)
            if ((col - 1) * CellSize + BoardOrigin < x && x < col * CellSize + BoardOrigin &&
                (row - 1) * CellSize + BoardOrigin < y && y < row * CellSize + BoardOrigin)
                return Cell{col, row};
    return std::nullopt;
}

bool IsOutsideField(int x, int y) {
    const int end = BoardSide * CellSize + BoardOrigin;
    // The outer lines count as inside, so a point on a line is neither in a square nor outside the
    // field.
    return x < BoardOrigin || x > end || y < BoardOrigin || y > end;
}

}  // namespace velmora
