// A whole game through the real windows: the start look, moves by mouse,
// the warnings, the loss with its record, the win, giving up and closing.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "backends/win32/wide.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "tests/support/knights_tour.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

// Text literals here are narrow strings; FindBox wants a wide caption, so a direct search for this
// box passes it through win32::Widen.
constexpr char kOops[] = "Ошибочка вышла!";
constexpr char kPlayedOut[] = "Доигрался!";
// The part that both loss messages share. The tests append the record line to it, which is why it
// ends in a line break.
constexpr char kLossStart[] = "Мне Вас Очень Жаль!!!\r     Вы Проиграли!  \rУ вас нет больше возможных ходов!\r";

using testing::IsKnightsTour;
using testing::KnightsTour;
using testing::Square;

// The tests first queue every step in a Script and only then hand it to RunProgram, so the lambdas
// run later, while the program's windows exist. An `act` step runs once, while a `then` step is
// tried again at each tick until it returns true. Anything that takes effect through a posted
// message is therefore awaited with `then`.
class GameTest : public ProgramTest {
protected:
    // The step is done once the click is posted, not once the program has handled it. The square
    // is captured by value because the caller's loop variable is gone by the time the step runs.
    // SquarePoint's result goes to PostClick unscaled, in layout units.
    static void Click(Script& script, Square square) {
        script.act("click a square", [square] { PostClick(MainWindow(), SquarePoint(square.first, square.second)); });
    }
    // The button press is posted, so it is handled by the message loop after the step has
    // returned. That is why the last step polls GameActive instead of checking it at once.
    static void StartGame(Script& script) {
        script.then("the main window shows", MainWindowShown())
            .act("press Start Game", [] { PostMessageW(WindowOf(Form1->StartGam), BM_CLICK, 0, 0); })
            .then("a game runs", [] { return GameActive; });
    }
};

TEST_F(GameTest, StartLookHasTheTickerRunningAndTheGameCommandsGreyed) {
    Script script;
    auto firstLine = std::make_shared<std::string>();
    // One step writes the ticker line and a later one compares it, so both lambdas share the
    // string through a shared_ptr. The pause gives the ticker time to change its caption.
    script.then("the main window shows", MainWindowShown())
        .act("note the ticker line", [firstLine] { *firstLine = Form1->Label3.caption(); })
        .pause(400)
        .act("check the start look",
             [firstLine] {
                 EXPECT_NE(Form1->Label3.caption(), *firstLine) << "the ticker moved on";
                 EXPECT_TRUE(IsWindowVisible(WindowOf(Form1->StartGam)));
                 EXPECT_FALSE(IsWindowVisible(WindowOf(Form1->Edit1)));
                 EXPECT_FALSE(IsWindowVisible(WindowOf(Form1->Edit2)));
                 EXPECT_FALSE(FindMenuItem(MainWindow(), L"Сдатся")->enabled);
                 EXPECT_FALSE(FindMenuItem(MainWindow(), L"Save Game")->enabled);
                 EXPECT_TRUE(FindMenuItem(MainWindow(), L"Medium")->checked);
                 EXPECT_TRUE(FindMenuItem(MainWindow(), L"Center")->checked);
                 // The Enter posted further down goes to whichever window has the focus, so this
                 // check also settles where that key lands.
                 EXPECT_EQ(GetFocus(), WindowOf(Form1->StartGam)) << "Start Game holds the focus";
             })
        .act("release the right button over the paint box",
             [] {
                 // The context menu runs a message loop of its own. The script's timer ticks there
                 // too, so the next steps can find the menu by its window class, #32768, and end
                 // it.
                 PostClick(MainWindow(), {200, 200}, true);
             })
        .then("the context menu opens", [] { return FindWindowOfThread(L"#32768", L"") != nullptr; })
        .act("close the context menu", [] { EndMenu(); })
        .act("press Enter", [] { PostKey(GetFocus(), VK_RETURN); })
        .then("Enter started a game", [] { return GameActive && IsWindowVisible(WindowOf(Form1->Edit1)); })
        .act("check the in-game look",
             [] {
                 EXPECT_TRUE(FindMenuItem(MainWindow(), L"Сдатся")->enabled);
                 // The first counter shows the numbers placed and the second the squares still
                 // free: 0 and 100 here, 1 and 99 after one move.
                 EXPECT_EQ(WindowText(WindowOf(Form1->Edit1)), L"0");
                 EXPECT_EQ(WindowText(WindowOf(Form1->Edit2)), L"100");
             })
        .then("the board took the focus", [] { return FocusedWidget() == &Form1->PaintBox1; })
        .act("Tab", [] { PostKey(GetFocus(), VK_TAB); })
        .then("on to the mail link", [] { return FocusedWidget() == &Form1->Label4; })
        .act("Tab", [] { PostKey(GetFocus(), VK_TAB); })
        .then("round to Start Game", [] { return GetFocus() == WindowOf(Form1->StartGam); })
        .act("Tab", [] { PostKey(GetFocus(), VK_TAB); })
        .then("the first counter has the focus", [] { return GetFocus() == WindowOf(Form1->Edit1); })
        .act("Tab, Tab",
             [] {
                 // Focus moves only when a posted key is handled, so both keys are addressed to
                 // the first counter's window. The second one must still carry the focus on from
                 // the second counter to the board.
                 PostKey(GetFocus(), VK_TAB);
                 PostKey(GetFocus(), VK_TAB);
             })
        .then("on past the second counter to the board", [] { return FocusedWidget() == &Form1->PaintBox1; })
        .act("Shift+Tab",
             [] {
                 // Shift stays held until the focus is seen to have moved, and a later step
                 // releases it. Released any earlier, the Tab could be read as a plain one and go
                 // forward.
                 PostKeyDown(GetFocus(), VK_TAB, Shift);
                 PostKeyUp(GetFocus(), VK_TAB, Shift);
             })
        .then("back to the second counter", [] { return GetFocus() == WindowOf(Form1->Edit2); })
        .act("release Shift", [] { HoldModifiers(None); })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(GameTest, MissAndRefusedMoveBringTheirWarnings) {
    Script script;
    StartGame(script);
    Click(script, {5, 5});
    script.act("click beside the board",
               [] {
                   PostClick(MainWindow(), {20, 390});
               })
        .then("the miss warning", Answer(kOops, "   Ну ты Снайпер!!!\rПопадай хотя бы по полю!", IDOK))
        .act("press on the board, release beside the window",
             [] {
                 // These messages bypass PostClick, so the point has to be converted to device
                 // pixels here.
                 const POINT on = DevicePoint(SquarePoint(7, 7));
                 PostMessageW(MainWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
                 // The x of -20 lies left of the client area. MAKELPARAM keeps its low 16 bits,
                 // 65516, which give -20 again only when read as a signed value.
                 PostMessageW(MainWindow(), WM_LBUTTONUP, 0, MAKELPARAM(-20, on.y));
             })
        .then("the paint box kept the mouse: a miss",
              Answer(kOops, "   Ну ты Снайпер!!!\rПопадай хотя бы по полю!", IDOK));
    // From {5, 5} this is one step along the diagonal, not a knight's move, so the program must
    // refuse it.
    Click(script, {6, 6});
    script.then("the refused-move warning", Answer(kOops, "Этот Ход Не Допустим!!!", IDOK))
        .act("check that nothing moved",
             [] {
                 // Only the click on {5, 5} counted; the two misses and the refused move leave the
                 // counters at 1 and 99.
                 EXPECT_EQ(PlacedCount, 1);
                 EXPECT_EQ(WindowText(WindowOf(Form1->Edit1)), L"1");
                 EXPECT_EQ(WindowText(WindowOf(Form1->Edit2)), L"99");
             })
        .act("switch the miss warning off", [] { ChooseMenuItem(MainWindow(), L"Выводить сообщения об промахах"); })
        .then("the item is unchecked",
              [] { return !FindMenuItem(MainWindow(), L"Выводить сообщения об промахах")->checked; })
        .act("click beside the board again",
             [] {
                 PostClick(MainWindow(), {20, 390});
             })
        .pause(300)
        .act("no warning came", [] { EXPECT_EQ(FindBox(win32::Widen(kOops)), nullptr); })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(GameTest, LossesReportTheRecordAndThenANewRecord) {
    Script script;
    StartGame(script);
    // Into the corner whose two knight's squares are both taken.
    for (Square s : {Square{2, 3}, {4, 4}, {3, 2}, {1, 1}}) Click(script, s);
    // From {1, 1} a knight reaches only {2, 3} and {3, 2}, and both are taken. The game ends with
    // four numbers placed, hence the 4.
    script.then("the loss message", Answer(kPlayedOut, std::string(kLossStart) + "Ваш Рекорд = 4", IDOK))
        .then("the loss look", [] { return Form1->YouLose.visible(); })
        .act("check the loss look",
             [] {
                 EXPECT_FALSE(GameActive);
                 EXPECT_FALSE(IsWindowVisible(WindowOf(Form1->Edit1)));
                 EXPECT_FALSE(FindMenuItem(MainWindow(), L"Сдатся")->enabled);
                 EXPECT_FALSE(FindMenuItem(MainWindow(), L"Save Game")->enabled);
             })
        .act("start again with F2", [] { PostKey(MainWindow(), VK_F2); })
        .then("a game runs", [] { return GameActive && !Form1->YouLose.visible(); });
    // {4, 2} comes before the same four squares, and {2, 3} is a knight's move from it. The same
    // corner now ends the game at five numbers, one more than the 4 reported before.
    for (Square s : {Square{4, 2}, {2, 3}, {4, 4}, {3, 2}, {1, 1}}) Click(script, s);
    script.then("the new record", Answer(kPlayedOut, std::string(kLossStart) + "Ваш новый Рекорд = 5", IDOK))
        .then("the loss look", [] { return Form1->YouLose.visible(); });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(GameTest, AFullTourWins) {
    Script script;
    StartGame(script);
    const std::vector<Square> tour = KnightsTour();
    // A faulty tour ends the test here, before the program is started, instead of leaving the
    // script waiting for a win that cannot come.
    ASSERT_TRUE(IsKnightsTour(tour));
    for (Square s : tour) Click(script, s);
    script.then("the win message", AnswerWinMessage())
        .then("the win look", [] { return Form1->YouWin.visible(); })
        .act("check the win look", [] {
            EXPECT_EQ(PlacedCount, 100);
            EXPECT_FALSE(GameActive);
            EXPECT_FALSE(IsWindowVisible(WindowOf(Form1->Edit1)));
            EXPECT_FALSE(FindMenuItem(MainWindow(), L"Сдатся")->enabled);
        });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(GameTest, ClosingDuringAGameAsksFirst) {
    Script script;
    StartGame(script);
    Click(script, {5, 5});
    Click(script, {6, 7});
    // The close must arrive during a game, so both moves are awaited first. It is posted, not
    // sent: a sent WM_CLOSE would return only after the question was answered, and the answer is a
    // later step.
    script.then("two numbers stand", [] { return PlacedCount == 2; })
        .act("close the window", [] { PostMessageW(MainWindow(), WM_CLOSE, 0, 0); })
        .then("the question, answered No", Answer("Внимание!", "Вы хотите закончить эту игру?", IDNO))
        .pause(200)
        .act("the game goes on",
             [] {
                 EXPECT_TRUE(IsWindowVisible(MainWindow()));
                 EXPECT_TRUE(GameActive);
             })
        .act("close again", [] { PostMessageW(MainWindow(), WM_CLOSE, 0, 0); })
        .then("the question, answered Yes", Answer("Внимание!", "Вы хотите закончить эту игру?", IDYES));
    // Answering Yes ends the program, so unlike the other tests this one adds no CloseProgram
    // steps.
    RunProgram(script);
}

}  // namespace
}  // namespace velmora::win32test
