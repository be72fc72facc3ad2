// Playing without a mouse: a cursor square moved by the arrow keys and a
// Space that plays on it.
#include <algorithm>
#include <optional>

#include "game/board.h"
#include "mainwindow/form1.h"

namespace velmora {

namespace {
constexpr forms::ShiftState kCtrlOrAlt = forms::shift::Ctrl | forms::shift::Alt;

// The step an arrow key moves the cursor, or none for any other key.
std::optional<Cell> ArrowStep(int key) {
    switch (key) {
        case forms::key::Left: return Cell{-1, 0};
        case forms::key::Right: return Cell{1, 0};
        case forms::key::Up: return Cell{0, -1};
        case forms::key::Down: return Cell{0, 1};
        default: return std::nullopt;
    }
}
}  // namespace

void TForm1::ResetCursor() {
    // A game continued from a file goes on from its newest number.
    const bool continued = PlacedCount > 0;
    CursorCol = continued ? LastCol : 1;
    CursorRow = continued ? LastRow : 1;
    CursorShown = false;
}

void TForm1::PaintBox1KeyDown(int& key, forms::ShiftState shift) {
    if (shift & kCtrlOrAlt) return;
    if (key == forms::key::Space) {
        key = 0;
        ChooseSquare(CursorCol, CursorRow);
        return;
    }
    const auto step = ArrowStep(key);
    if (!step) return;
    key = 0;
    CursorCol = std::clamp(CursorCol + step->col, 1, BoardSide);
    CursorRow = std::clamp(CursorRow + step->row, 1, BoardSide);
    CursorShown = true;
    repaint();
}

}  // namespace velmora
