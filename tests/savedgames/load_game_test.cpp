/*
 * Clicks the main form's load item with the dialogs' answers prepared beforehand, then compares
 * the board, counters, flags and messages with what that load must leave. With the example game's
 * three numbers on the board, a load first asks, then ends the game, then shows the file dialog.
 * How far it gets decides what remains: a missing file leaves the old board, a failing read an
 * empty one, and a damaged line the squares stored before the fault.
 */
#include "tests/savedgames/board_expectations.h"
#include "tests/savedgames/saved_games_fixture.h"

namespace velmora::testing {
namespace {

class LoadGameTest : public SavedGamesTest {
protected:
    void SetUp() override {
        SavedGamesTest::SetUp();
        Start();
    }
    // Loads a file holding `contents` through the open dialog; answers Yes
    // when a question comes.
    void LoadFileHolding(const std::string& contents) {
        WriteBytes(folder / "game.vlm", contents);
        platform.answers = {forms::answer::Yes};
        platform.openDialogAnswers = {PathOf("game.vlm")};
        Form1->LoadGame1.click();
        // When no question came, the Yes is still unused; clearing it keeps it from answering a
        // later one.
        platform.answers.clear();
    }
    void ExpectMessage(const headless::MessageRecord& message, const std::string& text, const std::string& caption,
                       unsigned flags) {
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.caption, caption);
        EXPECT_EQ(message.flags, flags);
    }
    void ExpectInGameLook() {
        TForm1& form = *Form1;
        const std::vector<forms::Widget*> shown = {&form.Label1, &form.Label2, &form.Edit1, &form.Edit2};
        const std::vector<forms::Widget*> hidden = {&form.YouWin, &form.YouLose, &form.Image1, &form.Label3};
        for (forms::Widget* widget : shown) EXPECT_TRUE(widget->visible()) << widget->name();
        for (forms::Widget* widget : hidden) EXPECT_FALSE(widget->visible()) << widget->name();
        EXPECT_FALSE(form.Timer1.active());
        EXPECT_TRUE(form.N1.enabled());
        EXPECT_TRUE(form.SaveGame1.enabled());
    }
};

TEST_F(LoadGameTest, TheExampleFileContinuesFromItsLastNumber) {
    LoadFileHolding(kExampleLine);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(GameActive);
    EXPECT_FALSE(ResumePending);
    EXPECT_FALSE(FirstMovePending);
    ExpectBoardHolds({{3, 4, 1}, {4, 3, 3}, {5, 5, 2}}, {{4, 3}});
    EXPECT_EQ(PlacedCount, 3);
    ExpectLastSquare({4, 3});
    ExpectInGameLook();
    // The keyboard and a reader go on from the newest number.
    EXPECT_EQ(Form1->CursorCol, 4);
    EXPECT_EQ(Form1->CursorRow, 3);
    // The grid counts from 0 and takes the row first, so column 4, row 3 is cell(2, 3).
    EXPECT_EQ(Form1->PaintBox1.cellGrid()->cell(2, 3).description, "newest number, 3 placed, 97 left");
    EXPECT_EQ(Form1->Edit1.text(), "3");
    EXPECT_EQ(Form1->Edit2.text(), "97");
    EXPECT_EQ(NumbersDrawn(), 3u);
    ASSERT_EQ(platform.fileDialogsShown.size(), 1u);
    EXPECT_EQ(platform.fileDialogsShown[0].filter, "Velmora Files|*.vlm");

    ClickSquare(4, 5);  // not a knight's move from 4,3
    EXPECT_EQ(PlacedCount, 3);
    // Two columns and one row from 4,3, so the move counts: it gets number 4 and the red passes on
    // from 4,3.
    ClickSquare(6, 4);
    EXPECT_EQ(PlacedCount, 4);
    EXPECT_EQ(Board(6, 4).Number, 4);
    EXPECT_EQ(Board(4, 3).Color, forms::clBlue);
}

TEST_F(LoadGameTest, ASavedGameLoadsBackAsItWas) {
    // Each square is a knight's move from the one before, so all 14 clicks place a number. 1,3 is
    // left free as a legal move from the last one, 3,2, to show that play goes on with 15.
    const Pos path[] = {{1, 1},  {2, 3}, {3, 5},  {4, 7}, {5, 9}, {7, 10}, {9, 9},
                        {10, 7}, {9, 5}, {10, 3}, {9, 1}, {7, 2}, {5, 1},  {3, 2}};
    Form1->StartGam.click();
    for (const Pos& square : path) ClickSquare(square.col, square.row);
    ASSERT_EQ(PlacedCount, 14);
    const std::string saved = BoardSnapshot();
    // The name is given without an extension and loaded below as tour.vlm, so saving has to add
    // it.
    platform.saveDialogAnswers = {PathOf("tour")};
    Form1->SaveGame1.click();
    platform.answers = {forms::answer::Yes};
    Form1->NewGame1.click();
    // The board must be empty before the load, or the comparison with the snapshot could pass on
    // squares that were simply left there.
    ASSERT_EQ(PlacedCount, 0);

    platform.clearMessages();
    platform.openDialogAnswers = {PathOf("tour.vlm")};
    Form1->LoadGame1.click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(BoardSnapshot(), saved);
    EXPECT_TRUE(GameActive);
    EXPECT_EQ(Form1->Edit1.text(), "14");
    EXPECT_EQ(Form1->Edit2.text(), "86");
    ClickSquare(1, 3);
    EXPECT_EQ(PlacedCount, 15);
    EXPECT_EQ(Board(1, 3).Number, 15);
}

TEST_F(LoadGameTest, AnsweringNoChangesNothing) {
    PlayExampleGame();
    const std::string before = BoardSnapshot();
    platform.answers = {forms::answer::No};
    // Prepared although it must stay unused: the dialog may not open after a No.
    platform.openDialogAnswers = {PathOf("game.vlm")};
    Form1->LoadGame1.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    ExpectMessage(platform.messages[0], "Вы хотите закончить эту игру?", "Внимание!", 0x2024);
    EXPECT_TRUE(platform.fileDialogsShown.empty());
    EXPECT_EQ(BoardSnapshot(), before);
    EXPECT_TRUE(GameActive);
    EXPECT_EQ(NumbersDrawn(), 3u);
}

TEST_F(LoadGameTest, YesThenCancelEndsTheGameBeforeTheDialog) {
    PlayExampleGame();
    const std::string before = BoardSnapshot();
    // Both start with values the checks below reject, so the test also fails if the dialog never
    // opens and the callback never runs.
    bool activeDuringDialog = true;
    std::size_t numbersDuringDialog = 99;
    platform.whileOpenDialog = [&] {
        activeDuringDialog = GameActive;
        numbersDuringDialog = NumbersDrawn();
    };
    platform.answers = {forms::answer::Yes};
    platform.openDialogAnswers = {std::nullopt};
    Form1->LoadGame1.click();
    EXPECT_FALSE(activeDuringDialog);
    EXPECT_EQ(numbersDuringDialog, 0u);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(GameActive);
    EXPECT_FALSE(ResumePending);
    EXPECT_EQ(BoardSnapshot(), before);  // kept, but no longer drawn
    EXPECT_TRUE(Form1->Edit1.visible());
    EXPECT_TRUE(Form1->N1.enabled());

    Form1->StartGam.click();
    EXPECT_TRUE(GameActive && FirstMovePending);
    ExpectBoardHolds({}, {});
}

TEST_F(LoadGameTest, OneNumberOnTheBoardIsEndedWithoutAQuestion) {
    Form1->StartGam.click();
    // No answer is prepared, as one number is given up silently; the three of the example game
    // bring the question.
    ClickSquare(3, 4);
    platform.openDialogAnswers = {std::nullopt};
    Form1->LoadGame1.click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.fileDialogsShown.size(), 1u);
    EXPECT_FALSE(GameActive);
}

TEST_F(LoadGameTest, AMissingFileIsCode01) {
    PlayExampleGame();
    const std::string before = BoardSnapshot();
    platform.answers = {forms::answer::Yes};
    platform.openDialogAnswers = {PathOf("missing.vlm")};
    Form1->LoadGame1.click();
    // The first message is the question about the running game, the second the error. Tests that
    // load without a running game find the error at index 0.
    ASSERT_EQ(platform.messages.size(), 2u);
    ExpectMessage(platform.messages[1], "Фаил не найден", "Error --[CODE:01]--", kErrorFlags);
    EXPECT_EQ(BoardSnapshot(), before);
    EXPECT_FALSE(GameActive);
    EXPECT_EQ(NumbersDrawn(), 0u);
}

TEST_F(LoadGameTest, AFileThatCannotBeOpenedIsCode01AccessDenied) {
    WriteBytes(folder / "game.vlm", kExampleLine);
    // Only opening is refused; the file itself exists, which is what separates this text from the
    // one for a missing file under the same code.
    files.refuseReading = true;
    platform.openDialogAnswers = {PathOf("game.vlm")};
    Form1->LoadGame1.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    ExpectMessage(platform.messages[0], "Доступ запрещён", "Error --[CODE:01]--", kErrorFlags);
    EXPECT_FALSE(GameActive);
}

using LoadGamePermissionTest = LoadGameTest;

// Same outcome as above, but with real permission bits instead of an injected fault. The alias
// gives the test a suite name of its own, so a gtest filter can pick or leave out the cases that
// fail for the superuser.
TEST_F(LoadGamePermissionTest, AFileWithoutReadPermissionIsCode01AccessDenied) {
    ASSERT_FALSE(RunningAsRoot()) << "the superuser reads files without read permission";
    WriteBytes(folder / "game.vlm", kExampleLine);
    fs::permissions(folder / "game.vlm", fs::perms::none);
    platform.openDialogAnswers = {PathOf("game.vlm")};
    Form1->LoadGame1.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    ExpectMessage(platform.messages[0], "Доступ запрещён", "Error --[CODE:01]--", kErrorFlags);
}

TEST_F(LoadGameTest, NamesAreFoundWithoutRegardToCase) {
    WriteBytes(folder / "Game.vlm", kExampleLine);
    platform.openDialogAnswers = {PathOf("GAME.VLM")};
    Form1->LoadGame1.click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(GameActive);
}

TEST_F(LoadGameTest, WhatAFailedLoadLeavesBehind) {
    // Each load ends the example game (count 3, last square 4,3) first.
    struct Case {
        std::string line;
        std::string caption;
        std::vector<Square> squares;
        // The old 3 stays until the number after the colon is accepted: ":5#" makes it 5 and ":2#"
        // makes it 2, while ":1234#" leaves 3.
        std::int32_t count;
        // Squares whose number equals the count turn red: 1,1 for ":5#", and both squares numbered
        // 2 for ":2#". In the code 13 line the count is 3 but no square holds 3, so none does.
        std::vector<Pos> reds;
    } cases[] = {
        {"x", "Error --[CODE:10]--", {}, 3, {}},
        {"", "Error --[CODE:10]--", {}, 3, {}},
        {"#;2,3,1;1234,1,1:1#", "Error --[CODE:02]--", {{2, 3, 1}}, 3, {}},
        {"#;2,3,1;6,6,aaaaaaaaaaaaaa:2#", "Error --[CODE:04]--8", {{2, 3, 1}}, 3, {}},
        {"#;2,3,1;1,1,1:1234#", "Error --[CODE:07]--", {{2, 3, 1}, {1, 1, 1}}, 3, {}},
        {"#;1,1,5;2,3,9:5#", "Error --[CODE:11]--", {{1, 1, 5}, {2, 3, 9}}, 5, {{1, 1}}},
        {"#;1,1,2;2,2,2:2#", "Error --[CODE:12]--", {{1, 1, 2}, {2, 2, 2}}, 2, {{1, 1}, {2, 2}}},
        {"#;1,1,1;3,2,2:3#", "Error --[CODE:13]--", {{1, 1, 1}, {3, 2, 2}}, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        platform.clearMessages();
        PlayExampleGame();
        LoadFileHolding(c.line);
        ASSERT_EQ(platform.messages.size(), 2u);
        ExpectMessage(platform.messages[1], "Фаил повреждён!", c.caption, kErrorFlags);
        ExpectBoardHolds(c.squares, c.reds);
        EXPECT_EQ(PlacedCount, c.count);
        // Without a red square the last position is still 4,3 from the example game; with two it
        // is the second, 2,2.
        ExpectLastSquare(c.reds.empty() ? Pos{4, 3} : c.reds.back());
        EXPECT_FALSE(GameActive);
        EXPECT_FALSE(ResumePending);
        EXPECT_EQ(NumbersDrawn(), 0u);
        // The window stays as the ended game left it.
        EXPECT_TRUE(Form1->Edit1.visible());
        EXPECT_TRUE(Form1->SaveGame1.enabled());
        EXPECT_TRUE(Form1->N1.enabled());
    }
}

TEST_F(LoadGameTest, OnlyTheFirstLineIsRead) {
    struct Case {
        // A hex escape takes in every hex digit behind it, so the character after \x1a must not be
        // one; the ; and # used here end it.
        std::string contents;
        const char* caption;  // nullptr when it loads
    } cases[] = {
        {"#;1,1,2:2#\r\n#;5,5,9:9#", nullptr},
        {"#;1,1,2:2#\r", nullptr},
        {"#;1,1,2:2#\x1a;junk", nullptr},
        {"#;1,1,2:2\n#", "Error --[CODE:09]--"},  // a line feed is an ordinary character
        {"#;1,1,2:2\r#", "Error --[CODE:07]--"},
        {"#;1,1,2:2\x1a#", "Error --[CODE:07]--"},
    };
    // A carriage return or \x1a ends the line and what follows is dropped. Behind the closing #
    // that does no harm; before it, the # is lost and the load stops with code 07.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        platform.clearMessages();
        LoadFileHolding(c.contents);
        if (!c.caption) {
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_TRUE(GameActive);
            ExpectBoardHolds({{1, 1, 2}}, {{1, 1}});
        } else {
            // No game is running when these loads start, so the error is the only message.
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].caption, c.caption);
            EXPECT_FALSE(GameActive);
        }
        Form1->N1.click();  // ends a loaded game so the next load asks nothing
    }
}

TEST_F(LoadGameTest, AReadFailureGoesToTheStandardErrorBoxWithTheBoardEmptied) {
    PlayExampleGame();
    // Set after the example game is played, so that only the load meets it. The file still opens
    // and the first read throws.
    files.failRead = true;
    LoadFileHolding(kExampleLine);
    ASSERT_EQ(platform.messages.size(), 2u);
    // The text is the exception's own with a full stop added, and the caption carries no code.
    ExpectMessage(platform.messages[1], "Cannot read the file: Input/output error.", "Velmora",
                  forms::mb::Ok | forms::mb::IconError);
    // Unlike with a missing file, the old squares are gone: the board is cleared once the file is
    // open, before anything has been read.
    ExpectBoardHolds({}, {});
    EXPECT_FALSE(GameActive);
    EXPECT_FALSE(ResumePending);
}

}  // namespace
}  // namespace velmora::testing
