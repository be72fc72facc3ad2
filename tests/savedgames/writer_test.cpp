/*
 * Pins the exact pieces the saved-game writer makes from the global board and PlacedCount, and the
 * name it gives the file. The two board tests reset the shared game state, fill the board, then
 * compare the whole list, so the order of the entries and the split into pieces both count.
 */
#include <gtest/gtest.h>

#include "game/board.h"
#include "game/game_state.h"
#include "savedgames/writer.h"
#include "tests/support/board_text.h"

namespace velmora::savedgames {
namespace {

using Pieces = std::vector<std::string>;
using testing::SetBoard;

TEST(SavedGameWriter, ThePiecesOfTheExampleGame) {
    ResetGameState();
    ClearBoard();
    FirstMovePending = true;
    PlaceNumber(3, 4);
    PlaceNumber(5, 5);
    PlaceNumber(4, 3);
    // The squares hold 1, 2 and 3 in the order placed, but 4,3 comes before 5,5 because entries go
    // by column; the number 3 is therefore written before 2.
    EXPECT_EQ(SavedGamePieces(), (Pieces{"#", ";3,4,1", ";4,3,3", ";5,5,2", ":3#"}));
}

TEST(SavedGameWriter, EntriesFollowTheBoardColumnsFirst) {
    ResetGameState();
    SetBoard(
        " .  1  .  .  .  .  .  .  .  .\n"
        " 2* .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " 3  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  . 12\n");
    PlacedCount = 12;
    EXPECT_EQ(SavedGamePieces(), (Pieces{"#", ";1,2,2", ";1,9,3", ";2,1,1", ";10,10,12", ":12#"}));
}

// The last path component is cut at its first dot and given ".vlm": "my.old.game" becomes
// "my.vlm". Dots in folder names do not count, whether "/" or "\" separates them.
TEST(SavedGameWriter, TheFileNameRule) {
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"game", "game.vlm"},
        {"game.vlm", "game.vlm"},
        {"game.txt", "game.vlm"},
        {"my.old.game", "my.vlm"},
        {"/home/ann/games.old/my.game", "/home/ann/games.old/my.vlm"},
        {"/home/ann/games.old/my", "/home/ann/games.old/my.vlm"},
        {"C:\\Games.old\\my.game", "C:\\Games.old\\my.vlm"},
        {"C:\\Games.old/my.game", "C:\\Games.old/my.vlm"},
        {"/home/ann/.hidden", "/home/ann/.vlm"},
        {"/a.b/c.", "/a.b/c.vlm"},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedGameFileName(c.chosen), c.written) << c.chosen;
}

}  // namespace
}  // namespace velmora::savedgames
