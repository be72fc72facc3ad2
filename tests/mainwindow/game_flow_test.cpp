/*
 * Plays whole games through the main window and checks what the player would see after them. The
 * fixture starts the program and prepares a knight's tour of 100 squares; the tests press buttons,
 * menu items, keys and squares, then read the widgets, the recorded message boxes, the last paint
 * and the game's globals. Those globals, such as GameActive, PlacedCount and BestScore, live
 * outside the fixture and carry over from one game to the next within a test. Numbers come from
 * the tour where a test needs many legal moves, and from a board set by hand where it needs a
 * particular position.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "tests/support/board_text.h"
#include "tests/support/knights_tour.h"
#include "tests/support/main_window_fixture.h"

namespace velmora::testing {
namespace {

// The part shared by the loss messages; the tests append the record line, whose wording depends on
// the best score so far. The carriage returns are line breaks inside one box.
const std::string kLossLines = "Мне Вас Очень Жаль!!!\r     Вы Проиграли!  \rУ вас нет больше возможных ходов!\r";

class GameFlowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The program must be running before the test body, since the helpers below go through
        // Form1.
        Start();
        tour = KnightsTour();
        // A fatal failure here keeps the test body from running, so a broken tour is reported as
        // such and not as refused moves in the middle of a game.
        ASSERT_TRUE(IsKnightsTour(tour));
    }
    // With two or more numbers on the board of a running game this raises the question whether to
    // end it, so such a test must queue an answer first.
    void NewGame() { Form1->StartGam.click(); }
    // Plays from the tour's first square, so it has to follow a new game; a second call in the
    // same game would click squares that are already taken.
    void PlayTour(int count) {
        for (int i = 0; i < count; ++i) ClickSquare(tour[i].first, tour[i].second);
    }
    // Plays `count` numbers, walls in the last one and releases on a grid line.
    void LoseAt(int count) {
        // A loss ends the game, so several calls in a row start without the question about an
        // unfinished game.
        NewGame();
        PlayTour(count);
        // Marks the squares a knight could reach from the last number. Offsets that leave the 10
        // by 10 board are skipped: from the corner (1, 1) just (2, 3) and (3, 2) remain.
        for (auto& o : KnightOffsets) {
            int c = LastCol + o.col, r = LastRow + o.row;
            if (c >= 1 && c <= 10 && r >= 1 && r <= 10) Board(c, r).Occupied = true;
        }
        // Drops whatever the moves raised, so the loss box is message 0 for the caller.
        platform.clearMessages();
        // The dead end is noticed on the release of the button, even one that places nothing. At
        // the default size this is the point (70, 55), on the line between the first two columns.
        Click(BoardOrigin + CellSize, BoardOrigin + 5);  // on a line: a silent miss
    }
    // Numbers placed, then numbers left; while a game shows them they add up to 100.
    std::vector<std::string> Counters() { return {Form1->Edit1.text(), Form1->Edit2.text()}; }
    const headless::RecordingCanvas& LastPaint() { return platform.paints[&Form1->PaintBox1]; }

    std::vector<Square> tour;
};

TEST_F(GameFlowTest, NewGameShowsTheInGameLookAndAnEmptyGrid) {
    NewGame();
    TForm1& form = *Form1;
    EXPECT_TRUE(GameActive);
    EXPECT_TRUE(FirstMovePending);
    EXPECT_EQ(PlacedCount, 0);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "100"}));
    EXPECT_TRUE(form.Label1.visible() && form.Label2.visible() && form.Edit1.visible() && form.Edit2.visible());
    EXPECT_FALSE(form.Label3.visible() || form.Image1.visible() || form.Timer1.active());
    EXPECT_TRUE(form.N1.enabled());
    EXPECT_TRUE(form.SaveGame1.enabled());
    EXPECT_EQ(LastPaint().lineCount(), 23);
    EXPECT_TRUE(LastPaint().texts().empty());
    // The direct DrawGrid refreshed the geometry before any click.
    EXPECT_EQ(CellSize, 20);
    // Drawing done straight on the paint box is recorded apart from its paints, so both have to
    // show the grid.
    EXPECT_EQ(platform.directDrawing[&form.PaintBox1].lineCount(), 23);
}

TEST_F(GameFlowTest, AMoveWritesTheNextNumberAndUpdatesTheCounters) {
    NewGame();
    ClickSquare(3, 4);
    ClickSquare(5, 5);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"2", "98"}));
    auto texts = LastPaint().texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "1");
    // The latest number is red and the ones before it are blue.
    EXPECT_EQ(texts[0].font.color, forms::clBlue);
    EXPECT_EQ(texts[1].text, "2");
    EXPECT_EQ(texts[1].font.color, forms::clRed);
    // Square (5, 5) starts at 50 + 4 * 20 = 130, and the text sits 2 pixels inside it.
    EXPECT_EQ(std::tie(texts[1].x, texts[1].y), std::make_tuple(132, 132));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GameFlowTest, RightButtonMovesLikeTheLeft) {
    NewGame();
    ClickSquare(3, 4, forms::MouseButton::Right);
    ClickSquare(5, 5, forms::MouseButton::Middle);
    EXPECT_EQ(PlacedCount, 2);
}

// N5 toggles the warning about illegal moves, which is on at the start. The three refused clicks
// meet it on, off and on again, giving two boxes; the number on the board and the counters stay as
// they were throughout.
TEST_F(GameFlowTest, RefusedMoveWarnsOnlyWhenTheOptionIsOn) {
    NewGame();
    ClickSquare(3, 4);
    ClickSquare(3, 4);  // occupied
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Этот Ход Не Допустим!!!");
    EXPECT_EQ(platform.messages[0].caption, "Ошибочка вышла!");
    EXPECT_EQ(platform.messages[0].flags, 0x2030u);
    Form1->N5.click();
    ClickSquare(4, 5);  // one and one
    EXPECT_EQ(platform.messages.size(), 1u);
    Form1->N5.click();
    ClickSquare(5, 6);  // two and two
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(PlacedCount, 1);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"1", "99"}));
}

TEST_F(GameFlowTest, MissOutsideTheFieldWarnsOnlyWhenTheOptionIsOn) {
    NewGame();
    // The field begins at 50, so x = 49 misses it by one pixel.
    Click(49, 100);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "   Ну ты Снайпер!!!\rПопадай хотя бы по полю!");
    EXPECT_EQ(platform.messages[0].caption, "Ошибочка вышла!");
    EXPECT_EQ(platform.messages[0].flags, 0x2030u);
    Click(70, 60);    // a line inside the field
    // The far edge is 50 + 10 * 20 = 250 and still counts as inside; 251 below is the first pixel
    // out.
    Click(250, 250);  // the field's corner
    EXPECT_EQ(platform.messages.size(), 1u);
    Form1->N4.click();
    Click(251, 100);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"0", "100"}));
}

// The same kinds of click, one beside the field and one in a square, do nothing until a game is
// started.
TEST_F(GameFlowTest, NoGameNoTest) {
    Click(49, 100);
    Click(60, 60);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(PlacedCount, 0);
}

TEST_F(GameFlowTest, AFullTourWins) {
    NewGame();
    std::vector<std::string> countersWhileOpen;
    // Runs while the message box is up. The counters must already show the last move and the game
    // must still count as active; both change once the box is closed, so checking afterwards would
    // be too late.
    platform.whileBoxOpen = [&](const headless::MessageRecord&) {
        countersWhileOpen = Counters();
        EXPECT_TRUE(GameActive);
    };
    PlayTour(100);
    ASSERT_EQ(platform.messages.size(), 1u);
    const auto& win = platform.messages[0];
    EXPECT_EQ(win.caption, "Доигрался!");
    EXPECT_EQ(win.flags, 0x2040u);
    EXPECT_EQ(win.text, std::string(15, ' ') + "Ура ! ! !" + std::string(23, ' ') + "\r" + std::string(12, ' ') +
                            "Вы Выйграли!" + std::string(20, ' ') + "\r" + std::string(13, ' ') + "Вы Герой!" +
                            std::string(22, ' ') + "\r" + std::string(4, ' ') + "Вырешьте себе медаль из картошки!" +
                            std::string(7, ' '));
    EXPECT_EQ(countersWhileOpen, (std::vector<std::string>{"100", "0"}));
    TForm1& form = *Form1;
    EXPECT_TRUE(form.YouWin.visible());
    EXPECT_FALSE(form.YouLose.visible());
    EXPECT_FALSE(form.Edit1.visible() || form.Label2.visible());
    EXPECT_FALSE(form.N1.enabled() || form.SaveGame1.enabled());
    EXPECT_EQ(BestScore, 100);
    EXPECT_FALSE(GameActive);
    EXPECT_EQ(LastPaint().lineCount(), 0);  // the board vanished
}

// The order of the rows matters, because the best score carries from one to the next. 37 is the
// first record and is reported plainly, 45 beats it and is called new, an equal 45 is not new, and
// 20 leaves 45 standing.
TEST_F(GameFlowTest, LossTextsOverARun) {
    struct Loss {
        int count;
        std::string text;
    } losses[] = {
        {37, kLossLines + "Ваш Рекорд = 37"},
        {45, kLossLines + "Ваш новый Рекорд = 45"},
        {45, kLossLines + "Ваш Рекорд = 45"},
        {20, kLossLines + "Ваш Рекорд = 45"},
    };
    for (auto& loss : losses) {
        LoseAt(loss.count);
        // LoseAt clears the list on each pass, so exactly one box is expected however many losses
        // came before.
        ASSERT_EQ(platform.messages.size(), 1u) << loss.count;
        EXPECT_EQ(platform.messages[0].text, loss.text);
        EXPECT_EQ(platform.messages[0].caption, "Доигрался!");
        EXPECT_EQ(platform.messages[0].flags, 0x2040u);
        EXPECT_TRUE(Form1->YouLose.visible());
        EXPECT_FALSE(GameActive);
        EXPECT_FALSE(Form1->Edit1.visible() || Form1->N1.enabled() || Form1->SaveGame1.enabled());
    }
}

// The win sets the best score to 100, which no later loss can exceed.
TEST_F(GameFlowTest, AfterAWinEveryLossReportsOneHundred) {
    NewGame();
    PlayTour(100);
    LoseAt(30);
    EXPECT_EQ(platform.messages.back().text, kLossLines + "Ваш Рекорд = 100");
}

TEST_F(GameFlowTest, QuestionsAnsweredNoChangeNothing) {
    NewGame();
    PlayTour(2);
    TBoard before = Board;
    // One No for each of the three ways to leave the game below: the button, the menu item and
    // closing the window.
    platform.answers = {forms::answer::No, forms::answer::No, forms::answer::No};
    Form1->StartGam.click();
    Form1->NewGame1.click();
    Form1->close();
    ASSERT_EQ(platform.messages.size(), 3u);
    for (auto& m : platform.messages) {
        EXPECT_EQ(m.text, "Вы хотите закончить эту игру?");
        EXPECT_EQ(m.caption, "Внимание!");
        EXPECT_EQ(m.flags, 0x2024u);
    }
    // Compares the whole board, since a cleared or altered square would not show in the count.
    EXPECT_EQ(std::memcmp(&before, &Board, sizeof Board), 0);
    EXPECT_EQ(PlacedCount, 2);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"2", "98"}));
    EXPECT_TRUE(GameActive);
    EXPECT_FALSE(platform.quitRequested);
}

// The question needs at least two numbers on the board; with one, both a new game and closing go
// ahead at once.
TEST_F(GameFlowTest, WithOneNumberNothingIsAsked) {
    NewGame();
    PlayTour(1);
    NewGame();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(PlacedCount, 0);
    PlayTour(1);
    Form1->close();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(GameFlowTest, YesEndsTheGameWithoutALoss) {
    NewGame();
    PlayTour(5);
    platform.answers = {forms::answer::Yes};
    NewGame();
    EXPECT_EQ(PlacedCount, 0);
    EXPECT_FALSE(Form1->YouLose.visible());
    // The five numbers are not taken as a record, as they would be after a loss.
    EXPECT_EQ(BestScore, 0);
}

TEST_F(GameFlowTest, ClosingDuringAGameAsksAndYesEndsTheProgram) {
    NewGame();
    PlayTour(2);
    platform.answers = {forms::answer::Yes};
    // The popup menu's exit takes the same path as closing the window, question included.
    Form1->Exit2.click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(GameFlowTest, F12ClosesAndF2StartsAGame) {
    headless::SendKeyDown(*Form1, forms::key::F2, 0);
    EXPECT_TRUE(GameActive);
    // The game has no numbers yet, so closing needs no answer.
    headless::SendKeyDown(*Form1, forms::key::F12, 0);
    EXPECT_TRUE(platform.quitRequested);
}

// N1 gives the game up. With nothing placed, the lost look appears without a box and the best
// score stays 0.
TEST_F(GameFlowTest, GivingUpBeforeTheFirstNumber) {
    NewGame();
    Form1->N1.click();
    EXPECT_FALSE(GameActive);
    EXPECT_TRUE(Form1->YouLose.visible());
    EXPECT_FALSE(Form1->Edit1.visible() || Form1->N1.enabled() || Form1->SaveGame1.enabled());
    EXPECT_EQ(BestScore, 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(LastPaint().lineCount(), 0);
}

// Label3, Image1 and Timer1 belong to the start look. Neither giving up nor winning may bring them
// back.
TEST_F(GameFlowTest, TheStartLookNeverComesBack) {
    NewGame();
    Form1->N1.click();
    NewGame();
    PlayTour(100);
    EXPECT_FALSE(Form1->Label3.visible() || Form1->Image1.visible() || Form1->Timer1.active());
}

TEST_F(GameFlowTest, AContinuedBoardAtADeadEndIsLostAtTheFirstRelease) {
    // The last number, 3, stands in the corner, and the two squares a knight reaches from there
    // hold 1 and 2.
    SetBoard(
        "3* .  .\n"
        " .  .  2\n"
        " .  1  .\n");
    PlacedCount = 3;
    LastCol = MarkCol = 1;
    LastRow = MarkRow = 1;
    // Makes StartNewGame take over the board and counts set above instead of clearing them.
    ResumePending = true;
    Form1->StartNewGame();
    EXPECT_FALSE(FirstMovePending);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"3", "97"}));
    ClickSquare(9, 9);  // refused: warning, then the loss
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Этот Ход Не Допустим!!!");
    EXPECT_EQ(platform.messages[1].text, kLossLines + "Ваш Рекорд = 3");
}

TEST_F(GameFlowTest, SizeAndPositionRadioGroups) {
    TForm1& form = *Form1;
    NewGame();
    ClickSquare(3, 4);
    int repaints = platform.repaintCount;
    form.Medium1.click();
    EXPECT_TRUE(form.Medium1.checked());
    EXPECT_FALSE(form.Small1.checked() || form.Large1.checked());
    // Medium is already chosen, yet clicking it still repaints once.
    EXPECT_EQ(platform.repaintCount, repaints + 1);
    form.Small1.click();
    EXPECT_TRUE(form.Small1.checked());
    EXPECT_FALSE(form.Medium1.checked());
    // Size and position are separate groups: a choice in one leaves the other alone.
    EXPECT_TRUE(form.Center1.checked());
    EXPECT_EQ(CellSize, 15);
    auto texts = LastPaint().texts();
    ASSERT_EQ(texts.size(), 1u);
    // Square (3, 4) at 15 pixels a square: 30 + 50 + 2 = 82 across and 45 + 50 + 2 = 97 down.
    EXPECT_EQ(std::tie(texts[0].x, texts[0].y), std::make_tuple(2 * 15 + 50 + 2, 3 * 15 + 50 + 2));
    form.Left1.click();
    EXPECT_TRUE(form.Left1.checked());
    EXPECT_FALSE(form.Center1.checked());
    EXPECT_TRUE(form.Small1.checked());
    EXPECT_EQ(BoardOrigin, 0);
    // The numbers keep their squares under the new geometry.
    EXPECT_EQ(CellAtPoint(2 * 15 + 7, 3 * 15 + 7), (Cell{3, 4}));
}

TEST_F(GameFlowTest, ContextMenuExitBehavesLikeGameExit) {
    Form1->Exit2.click();
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(GameFlowTest, AnExceptionInAHandlerReachesTheStandardErrorBox) {
    // Replaces the button's own handler, which is why no game is running at the end.
    Form1->StartGam.onClick = [] { throw std::runtime_error("Disk not ready"); };
    Form1->StartGam.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    // The box adds a full stop to the exception's text.
    EXPECT_EQ(platform.messages[0].text, "Disk not ready.");
    EXPECT_EQ(platform.messages[0].caption, "Velmora");
    EXPECT_EQ(platform.messages[0].flags & forms::mb::IconMask, forms::mb::IconError);
    EXPECT_FALSE(GameActive);
}

}  // namespace
}  // namespace velmora::testing
