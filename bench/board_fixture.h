// A full board (numbers 1..100) and its geometry, as the paint benchmarks use it.
#pragma once

#include "game/board.h"
#include "game/board_drawing.h"

namespace velmora::bench {

inline void FillBoard() {
    ClearBoard();
    int number = 0;
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row) Board(col, row) = {true, ++number, forms::clBlue};
    Board(10, 10).Color = forms::clRed;
    GameActive = true;
    PlacedCount = 100;
}

}  // namespace velmora::bench
