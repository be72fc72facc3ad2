// The board's squares described for assistive technology.
#include "game/board.h"
#include "game/board_access.h"
#include "mainwindow/form1.h"

namespace velmora {

// The squares are offered only while a game is in progress.
bool BoardCells::shown() const { return GameActive; }

int BoardCells::rows() const { return BoardSide; }

int BoardCells::columns() const { return BoardSide; }

forms::CellInfo BoardCells::cell(int row, int column) const {
    // Rows and columns count from 0 here and from 1 on the board, and the order of arguments is
    // swapped: cell(1, 2) describes Board(3, 2).
    const int col = column + 1, boardRow = row + 1;
    forms::CellInfo info;
    info.name = SquareName(col, boardRow, form_.boardWords());
    info.description = SquareDescription(col, boardRow, form_.boardWords());
    info.selected = IsNewestSquare(col, boardRow);
    info.cursor = col == form_.CursorCol && boardRow == form_.CursorRow;
    info.bounds = SquareBounds(col, boardRow, form_.CheckedGeometry());
    return info;
}

std::string BoardCells::actionName() const { return form_.boardWords().place; }

void BoardCells::activate(int row, int column) {
    // The lambda refers to this call's row and column, so it must run before activate returns.
    form_.app().dispatch([&] { form_.ChooseSquare(column + 1, row + 1); });
}

}  // namespace velmora
