/*
 * Returns the board, progress and drawing geometry to their start values together.
 */
#include "game/game_state.h"

#include "game/board.h"
#include "game/board_drawing.h"

namespace velmora {

void ResetGameState() {
    // Numbers become 0 here, whereas ClearBoard writes -1.
    Board = TBoard{};
    GameActive = false;
    PlacedCount = 0;
    FirstMovePending = false;
    LastCol = LastRow = MarkCol = MarkRow = 0;
    BestScore = 0;
    ResumePending = false;
    CellSize = BoardOrigin = 0;
}

}  // namespace velmora
