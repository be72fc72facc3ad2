// The board's paint handler and the drawing geometry the menus choose.
#include "game/board.h"
#include "mainwindow/form1.h"

namespace velmora {

GeometryChoice TForm1::CheckedGeometry() const {
    return {Small1.checked(), Medium1.checked(), Large1.checked(), Left1.checked(), Center1.checked()};
}

void TForm1::DrawGrid(forms::Canvas& canvas) { velmora::DrawGrid(canvas, CheckedGeometry(), app()); }

void TForm1::PaintBox1Paint(forms::Canvas& canvas) {
    if (!GameActive) return;
    DrawGrid(canvas);
    DrawNumbers(canvas);
    if (CursorShown) DrawSquareCursor(canvas, CursorCol, CursorRow);
}

}  // namespace velmora
