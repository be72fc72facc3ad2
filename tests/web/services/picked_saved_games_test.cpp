// Saving and loading through the player's picks: the game's own writer,
// reader, name rules and boxes, with the page's file system under them.
#include <gtest/gtest.h>

#include "backends/web/picked_paths.h"
#include "backends/web/web_file_system.h"
#include "savedgames/reader.h"
#include "tests/support/main_window_fixture.h"
#include "tests/web/services/browser_fakes.h"

namespace velmora::testing {
namespace {

using web::PickedPath;

// What PlayExampleGame must save. Each entry is column, row and number, and the entries do not
// follow the order of play: number 3 at 4,3 stands before number 2 at 5,5. The 3 after the colon
// is the last number placed.
constexpr char kExampleLine[] = "#;3,4,1;4,3,3;5,5,2:3#";
constexpr unsigned kErrorFlags = 0x2010;

// Runs the program on the page's real file system, with the fixture's fakes for the other
// services. Dialog answers are picked paths, so a save or load goes through the browser fakes.
class PickedSavedGamesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        CreateProgram(app, services);
    }
    // 1 at column 3, row 4, then 2 at 5,5 and 3 at 4,3.
    void PlayExampleGame() {
        Form1->StartGam.click();
        ClickSquare(3, 4);
        ClickSquare(5, 5);
        ClickSquare(4, 3);
    }
    void Load(const std::string& path) {
        // The answer has to be waiting before the click, which opens the dialog and uses it.
        platform.openDialogAnswers = {path};
        Form1->LoadGame1.click();
    }

    // Must stay above services, whose initialiser uses it; members are initialised in the order
    // they are declared.
    web::WebFileSystem files;
    services::Services services{files, fakes.fileTypes, fakes.sound, fakes.launcher, fakes.commandLine, fakes.beeper};
};

// The picked name is cut at its first dot and given the game's extension, so "my.old.game" ends as
// "my.vlm". One close means that the file was replaced just once.
TEST_F(PickedSavedGamesTest, ASaveGoesIntoThePickedFileUnderTheGamesOwnName) {
    PlayExampleGame();
    const int pick = AddPickedHandle("my.old.game", "");
    platform.saveDialogAnswers = {PickedPath(pick, "my.old.game")};
    Form1->SaveGame1.click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(HandleBytes(pick), kExampleLine);
    EXPECT_EQ(HandleName(pick), "my.vlm");
    EXPECT_EQ(HandleCloses(pick), 1);
}

// The last square must be found by its number, not its place in the file: 4,3 holds number 3,
// while the entry written last is 5,5 with number 2.
TEST_F(PickedSavedGamesTest, APickedGameLoadsAndContinuesFromItsLastNumber) {
    Load(PickedPath(AddPickedBytes("game.vlm", kExampleLine), "game.vlm"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(GameActive);
    EXPECT_EQ(PlacedCount, 3);
    EXPECT_EQ(LastCol, 4);
    EXPECT_EQ(LastRow, 3);
}

// The box's text is the same for each kind of damage; only the code in the caption tells them
// apart.
TEST_F(PickedSavedGamesTest, ADamagedPickedFileGetsTheReadersBox) {
    const struct {
        const char* bytes;
        const char* caption;
    } cases[] = {
        {"", "Error --[CODE:10]--"},
        {"#;1234,1,1:1#", "Error --[CODE:02]--"},
        {"#;1,2,aaaaaaaaaaaaaa:5#", "Error --[CODE:04]--2"},
        {"#;1,1,5;2,3,9:5#", "Error --[CODE:11]--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Cleared in each round so that the count below covers this file's box alone.
        platform.messages.clear();
        Load(PickedPath(AddPickedBytes("bad.vlm", c.bytes), "bad.vlm"));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, savedgames::DamagedFileText);
        EXPECT_EQ(platform.messages[0].caption, c.caption);
        EXPECT_EQ(platform.messages[0].flags, kErrorFlags);
        EXPECT_FALSE(GameActive);
    }
}

// The bytes never reach the reader's checks, so the caption is the program's name instead of a
// reader code, and the text carries the browser's own reason.
TEST_F(PickedSavedGamesTest, AFileThatCannotBeReadGetsTheStandardErrorBox) {
    Load(PickedPath(AddPickedUnreadableFile("gone.vlm"), "gone.vlm"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, "Velmora");
    EXPECT_NE(platform.messages[0].text.find("The file changed"), std::string::npos) << platform.messages[0].text;
    EXPECT_FALSE(GameActive);
}

// The fake writer throws before it stores anything and the handle's data changes only on close, so
// the old bytes must survive. The game must also stay active, so the player can save it elsewhere.
TEST_F(PickedSavedGamesTest, ASaveTheBrowserRefusesGetsTheStandardErrorBoxAndKeepsTheOldFile) {
    PlayExampleGame();
    const int pick = AddPickedHandle("game.vlm", "old game", /*failsToWrite=*/true);
    platform.saveDialogAnswers = {PickedPath(pick, "game.vlm")};
    Form1->SaveGame1.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, "Velmora");
    EXPECT_NE(platform.messages[0].text.find("The disk is full"), std::string::npos) << platform.messages[0].text;
    EXPECT_EQ(HandleBytes(pick), "old game");
    EXPECT_TRUE(GameActive);
}

}  // namespace
}  // namespace velmora::testing
