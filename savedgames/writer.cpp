/*
 * Turns the game's state into the text of a saved game and a chosen path into the file name for
 * it; both are computed here and nothing is written to disk.
 */
#include "savedgames/writer.h"

#include "game/board.h"
#include "savedgames/association.h"

namespace velmora::savedgames {

std::vector<std::string> SavedGamePieces() {
    std::vector<std::string> pieces{"#"};
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row)
            if (const TCell& cell = Board(col, row); cell.Occupied)
                pieces.push_back(";" + std::to_string(col) + "," + std::to_string(row) + "," +
                                 std::to_string(cell.Number));
    pieces.push_back(":" + std::to_string(PlacedCount) + "#");
    return pieces;
}

std::string SavedGameFileName(const std::string& chosenPath) {
    // With no separator, npos + 1 wraps round to 0. "my.games/a.b" has its name start at 9 and its
    // dot at 10, so "my.games/a" stays.
    const std::size_t nameStart = chosenPath.find_last_of("/\\") + 1;  // 0 when there is no folder
    const std::size_t dot = chosenPath.find('.', nameStart);
    return chosenPath.substr(0, dot) + association::Extension;
}

}  // namespace velmora::savedgames
