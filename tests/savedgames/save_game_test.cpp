/*
 * Drives the Save Game command through the headless form and checks the bytes, file names,
 * permissions and message boxes it leaves in a temporary folder. Tests place numbers by clicking
 * squares, queue the path the save dialog will return, then trigger the save. SaveAs also compares
 * the board before and after, so saves that fail are held to the same rule as saves that succeed.
 * Write and commit failures are injected through the fixture's file system, which also counts the
 * writes.
 */
#include "tests/savedgames/board_expectations.h"
#include "tests/savedgames/saved_games_fixture.h"

namespace velmora::testing {
namespace {

// SetUp already starts the program, on state the base class has just reset. Tests must not call
// Start again, since it may run once per test.
class SaveGameTest : public SavedGamesTest {
protected:
    void SetUp() override {
        SavedGamesTest::SetUp();
        Start();
    }
    // Saving must leave the game as it was.
    void SaveAs(const std::string& chosen) {
        const std::string before = BoardSnapshot();
        // The assignment replaces any answers left in the queue, so this save sees one path. A
        // game must be running, or the GameActive check below fails.
        platform.saveDialogAnswers = {chosen};
        Form1->SaveGame1.click();
        EXPECT_EQ(BoardSnapshot(), before);
        EXPECT_TRUE(GameActive);
    }
    // The size assertion leaves only this helper when it fails, which keeps messages[0] from being
    // read in an empty list; the calling test goes on.
    void ExpectOneMessage(const std::string& text, const std::string& caption, unsigned flags) {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, text);
        EXPECT_EQ(platform.messages[0].caption, caption);
        EXPECT_EQ(platform.messages[0].flags, flags);
    }
};

TEST_F(SaveGameTest, WritesTheExampleGameExactly) {
    PlayExampleGame();
    ASSERT_EQ(PlacedCount, 3);
    SaveAs(PathOf("game.txt"));
    // Entries go by column, then row, not in the order of play: 5,5 was placed second but is
    // written last, giving the numbers 1, 3, 2.
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), kExampleLine);
    // The chosen name was game.txt, so this also shows that the extension was replaced and no
    // second file was left.
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
    EXPECT_EQ(files.writes, 5);  // "#", three entries, the count: one write each
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.fileDialogsShown.size(), 1u);
    EXPECT_EQ(platform.fileDialogsShown[0].filter, "Velmora Files|*.vlm");
}

TEST_F(SaveGameTest, TheFirstDotOfTheNameCutsItAndFolderDotsStay) {
    fs::create_directories(folder / "games.old");
    PlayExampleGame();
    SaveAs(PathOf("games.old/my.old.game"));
    EXPECT_EQ(EntryNames(folder / "games.old"), std::vector<std::string>{"my.vlm"});
    EXPECT_EQ(ReadBytes(folder / "games.old" / "my.vlm"), kExampleLine);
}

TEST_F(SaveGameTest, ReplacesAnExistingFileWithoutAskingAndKeepsItsPermissions) {
    WriteBytes(folder / "game.vlm", "#;1,1,1;2,3,2;3,5,3;4,7,4:4# and more");
    fs::permissions(folder / "game.vlm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    PlayExampleGame();
    SaveAs(PathOf("game.vlm"));
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), kExampleLine);
    EXPECT_EQ(fs::status(folder / "game.vlm").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SaveGameTest, DoesNothingWithoutAGameOfTwoNumbers) {
    // SaveGame is called directly, so the refusal is tested in the method itself, whatever the
    // menu item's state. The counts are compared with those at entry because the Load Game step
    // below adds a dialog of its own.
    auto expectNothing = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::size_t dialogs = platform.fileDialogsShown.size();
        const std::size_t messages = platform.messages.size();
        platform.saveDialogAnswers = {PathOf("game.vlm")};
        Form1->SaveGame();
        EXPECT_EQ(platform.fileDialogsShown.size(), dialogs);
        EXPECT_EQ(platform.messages.size(), messages);
        EXPECT_TRUE(EntryNames(folder.path()).empty());
        // The path was queued only to let a wrongly opened dialog write a file; unused, it must
        // not reach a later stage.
        platform.saveDialogAnswers.clear();
    };
    expectNothing("before any game");
    Form1->StartGam.click();
    expectNothing("no number yet");
    ClickSquare(3, 4);
    ASSERT_TRUE(Form1->SaveGame1.enabled());
    expectNothing("one number");
    // With a second number placed, the last stage depends on the game having ended, not on too few
    // numbers.
    ClickSquare(5, 5);
    platform.answers = {forms::answer::Yes};
    platform.openDialogAnswers = {std::nullopt};
    Form1->LoadGame1.click();  // ends the game, then the dialog is cancelled
    ASSERT_TRUE(Form1->SaveGame1.enabled());
    expectNothing("a game ended by Load Game");
}

TEST_F(SaveGameTest, CancellingTheDialogWritesNothing) {
    PlayExampleGame();
    platform.saveDialogAnswers = {std::nullopt};
    Form1->SaveGame1.click();
    EXPECT_EQ(platform.fileDialogsShown.size(), 1u);
    EXPECT_TRUE(EntryNames(folder.path()).empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SaveGameTest, AFileThatCannotBeCreatedIsAccessDenied) {
    PlayExampleGame();
    SaveAs(PathOf("missing/game.vlm"));
    ExpectOneMessage("Доступ запрещён", "Error", kErrorFlags);
    EXPECT_TRUE(EntryNames(folder.path()).empty());
}

using SaveGamePermissionTest = SaveGameTest;

// The alias gives this test its own suite name, so a run as superuser can filter it out.
TEST_F(SaveGamePermissionTest, AReadOnlyFileIsAccessDeniedAndStaysAsItWas) {
    ASSERT_FALSE(RunningAsRoot()) << "permission bits do not stop the superuser";
    WriteBytes(folder / "game.vlm", "old");
    fs::permissions(folder / "game.vlm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    PlayExampleGame();
    SaveAs(PathOf("game.vlm"));
    ExpectOneMessage("Доступ запрещён", "Error", kErrorFlags);
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), "old");
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(SaveGameTest, AFailureWhileWritingLeavesTheOldFileByteForByte) {
    // Line endings, Ctrl-Z and a zero byte lie in the old file, so a copy made as text or cut at
    // the first line would show.
    std::string old = "#;1,1,1;2,3,2:2#\r\n";
    old += '\x1a';
    old += "old tail";
    old += '\0';
    PlayExampleGame();
    struct Case {
        int failWriteAt;
        bool failCommit;
        // Writes count from 1: 1 is the opening "#", 2 and 3 are entries and 5 is the closing
        // count. The row with 0 lets the writes pass and fails the commit.
        const char* error;
    } cases[] = {
        {1, false, "Cannot write the file: No space left."},    {2, false, "Cannot write the file: No space left."},
        {3, false, "Cannot write the file: No space left."},    {5, false, "Cannot write the file: No space left."},
        {0, true, "Cannot save the file: Input/output error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error + std::to_string(c.failWriteAt));
        WriteBytes(folder / "game.vlm", old);
        // The same game is saved in each round, so messages and the write count from the previous
        // round must be cleared first; ExpectOneMessage accepts exactly one message.
        platform.clearMessages();
        files.writes = 0;
        files.failWriteAt = c.failWriteAt;
        files.failCommit = c.failCommit;
        SaveAs(PathOf("game.vlm"));
        // The standard error box: the dispatch caught what the save threw.
        ExpectOneMessage(c.error, "Velmora", forms::mb::Ok | forms::mb::IconError);
        EXPECT_EQ(ReadBytes(folder / "game.vlm"), old);
        EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
    }
}

}  // namespace
}  // namespace velmora::testing
