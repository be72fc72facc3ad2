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

void DrawGrid(forms::Canvas& canvas, const GeometryChoice& choice, forms::Application& app) {
    if (choice.small)
        CellSize = 15;
    else if (choice.medium)
        CellSize = 20;
    else if (choice.large)
        CellSize = 25;
    else
        app.messageBox("Ошибка Программы!!! --[CODE:01]--", kGeometryErrorCaption, kErrorFlags);

    if (choice.left)
        BoardOrigin = 0;
    else if (choice.center)
        BoardOrigin = 50;
    else
        app.messageBox("Ошибка Программы!!! --[CODE:02]--", kGeometryErrorCaption, kErrorFlags);

    const int end = BoardSide * CellSize + BoardOrigin;
    for (int i = 0; i <= BoardSide; ++i) {
        const int p = i * CellSize + BoardOrigin;
        canvas.moveTo(p, BoardOrigin);
        canvas.lineTo(p, end);
        canvas.moveTo(BoardOrigin, p);
        canvas.lineTo(end, p);
    }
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
    auto end = std::to_chars(digits, digits + sizeof digits, cell.Number).ptr;
    canvas.textOut((col - 1) * CellSize + BoardOrigin + 2, (row - 1) * CellSize + BoardOrigin + 2,
                   std::string(digits, end));
}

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
    return x < BoardOrigin || x > end || y < BoardOrigin || y > end;
}

}  // namespace velmora
