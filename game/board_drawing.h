// Drawing the board on the paint box and turning a mouse point into a square.
#pragma once

#include <optional>

#include "forms/application.h"
#include "forms/canvas.h"

namespace velmora {

// Side of a square and offset of the board inside the paint box, in pixels;
// written only by DrawGrid.
extern int CellSize;
extern int BoardOrigin;

// The checked items of the size and position menus at the time of drawing.
struct GeometryChoice {
    bool small = false, medium = false, large = false;
    bool left = false, center = false;
};

// The side of a square and the board's offset a choice gives; none when
// its group has nothing checked.
std::optional<int> CellSizeOf(const GeometryChoice& choice);
std::optional<int> BoardOriginOf(const GeometryChoice& choice);

// Refreshes CellSize and BoardOrigin from the menus and draws the 11
// vertical and 11 horizontal lines. A group with nothing checked keeps the
// previous value and reports a program error.
void DrawGrid(forms::Canvas& canvas, const GeometryChoice& choice, forms::Application& app);
// Every occupied square's number, columns in the outer loop.
void DrawNumbers(forms::Canvas& canvas);
void DrawCellNumber(forms::Canvas& canvas, int col, int row);
// The keyboard's cursor: a dotted rectangle just inside the square's lines.
void DrawSquareCursor(forms::Canvas& canvas, int col, int row);

struct Cell {
    int col, row;
    bool operator==(const Cell&) const = default;
};
// The square strictly inside which the point lies; none on a grid line or
// off the board.
std::optional<Cell> CellAtPoint(int x, int y);
// True when the point lies outside the closed square of the field.
bool IsOutsideField(int x, int y);

}  // namespace velmora
