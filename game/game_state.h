// The game layer's mutable state as one whole: the board and the game's
// progress (board.h) and the geometry of the last drawing (board_drawing.h).
#pragma once

namespace velmora {

// Every global of the game layer back as a fresh program start has it: an
// empty board of zeroed squares, no game, every counter and square 0, no
// geometry drawn.
void ResetGameState();

}  // namespace velmora
