// A game as the player sees it: the start look with its ticker, starting a
// game, moves with the mouse, the warnings, the loss, the win, giving up and
// closing the window during a game.
#include <QMenu>
#include <QPushButton>
#include <QWindow>

#include "backends/qt/native_widgets.h"
#include "tests/support/knights_tour.h"
#include "tests/e2e/player.h"
#include "tests/e2e/program.h"

namespace velmora::e2e {
namespace {

// One list for two uses: the buttons a box should show, and the answers a BoxAnswerer gives. As an
// answer list it covers one box; a second box gets its default button.
const QStringList kOkOnly{"OK"};
using testing::IsKnightsTour;
using testing::KnightsTour;
using testing::Square;
using Widgets = std::initializer_list<const forms::Widget*>;

// Checks visibility and enabled state on the native Qt widgets, not on the form's own fields, so a
// look passes when the change has reached Qt.
class GameTest : public ProgramTest {
protected:
    bool Showing(const forms::Widget& widget) const { return NativeOf(widget)->isVisible(); }
    bool TickerRunning() const { return NativeOf<qt::TimerView>(form().Timer1)->timer().isActive(); }

    // Counters shown with these values, the welcome line and picture gone, the
    // give-up and save items available.
    void ExpectInGameLook(const std::string& placed, const std::string& remaining) {
        TForm1& f = form();
        for (const forms::Widget* widget : Widgets{&f.Label1, &f.Label2, &f.Edit1, &f.Edit2, &f.StartGam})
            EXPECT_TRUE(Showing(*widget)) << widget->name();
        for (const forms::Widget* widget : Widgets{&f.YouWin, &f.YouLose, &f.Label3, &f.Image1})
            EXPECT_FALSE(Showing(*widget)) << widget->name();
        EXPECT_EQ(CounterText(f.Edit1), placed);
        // The callers pass values that add up to 100, the number of squares: "0" with "100", "2"
        // with "98".
        EXPECT_EQ(CounterText(f.Edit2), remaining);
        EXPECT_FALSE(TickerRunning());
        EXPECT_TRUE(NativeOf(f.N1)->isEnabled());
        EXPECT_TRUE(NativeOf(f.SaveGame1)->isEnabled());
    }

    // After a win, a loss or giving up: one of the big labels over an empty
    // paint box, no counters, nothing to give up or save.
    void ExpectEndLook(const forms::Label& shown, const forms::Label& hidden) {
        // The two arguments are the same pair of labels, swapped: a win passes YouWin first, a
        // loss or giving up passes YouLose first.
        TForm1& f = form();
        EXPECT_TRUE(Showing(shown)) << shown.name();
        EXPECT_FALSE(Showing(hidden)) << hidden.name();
        for (const forms::Widget* widget : Widgets{&f.Label1, &f.Label2, &f.Edit1, &f.Edit2})
            EXPECT_FALSE(Showing(*widget)) << widget->name();
        EXPECT_FALSE(NativeOf(f.N1)->isEnabled());
        EXPECT_FALSE(NativeOf(f.SaveGame1)->isEnabled());
        EXPECT_FALSE(BoardDrawn());
        EXPECT_FALSE(Showing(f.Label3));
        EXPECT_FALSE(Showing(f.Image1));
    }
};

TEST_F(GameTest, StartsInTheStartLookWithTheWelcomeLineScrolling) {
    // The body is a lambda, so a failed ASSERT leaves just the lambda and control goes back to
    // Run, not straight out of the test.
    Run([&] {
        TForm1& f = form();
        EXPECT_EQ(mainWindow()->windowTitle(), "Velmora");
        auto* start = NativeOf<QPushButton>(f.StartGam);
        EXPECT_TRUE(start->isVisible());
        EXPECT_EQ(start->text(), "Start Game");
        for (const forms::Widget* widget : Widgets{&f.Label3, &f.Image1, &f.Panel1})
            EXPECT_TRUE(Showing(*widget)) << widget->name();
        for (const forms::Widget* widget : Widgets{&f.Label1, &f.Label2, &f.Edit1, &f.Edit2, &f.YouWin, &f.YouLose})
            EXPECT_FALSE(Showing(*widget)) << widget->name();
        EXPECT_FALSE(NativeOf(f.N1)->isEnabled());
        EXPECT_FALSE(NativeOf(f.SaveGame1)->isEnabled());
        EXPECT_FALSE(BoardDrawn());

        // The line is a window over the text; it moves on with real time.
        const std::string text = std::string(WelcomeTickerText) + WelcomeTickerText;
        QWidget& line = *NativeOf(f.Label3);
        ASSERT_TRUE(WaitUntil([&] { return f.Label3.caption() != "Welcome to my game!"; }));
        const std::string before = f.Label3.caption();
        // Taken right after the caption was read, with no wait between, so the picture and the
        // caption in before show the same moment.
        const QImage looked = line.grab().toImage();
        ASSERT_TRUE(WaitUntil([&] { return f.Label3.caption() != before; }));
        // The ticker text is doubled so that a piece running over its end into its beginning is
        // still found: "da" is not in "abcd", but it is in "abcdabcd".
        EXPECT_NE(text.find(before), std::string::npos) << before;
        EXPECT_NE(text.find(f.Label3.caption()), std::string::npos) << f.Label3.caption();
        // A changed caption alone is not enough; the native line must look different as well.
        EXPECT_NE(line.grab().toImage(), looked);
    });
}

enum class Starter { ClickOnStartGame, EnterKey, F2Key };

class StartingAGame : public GameTest, public ::testing::WithParamInterface<Starter> {};

TEST_P(StartingAGame, ShowsAnEmptyGridAndTheCounters) {
    Run([&] {
        switch (GetParam()) {
            case Starter::ClickOnStartGame: ClickStartGame(); break;
            case Starter::EnterKey: PressKey(*mainWindow(), Qt::Key_Return); break;
            case Starter::F2Key: PressKey(*mainWindow(), Qt::Key_F2); break;
        }
        ExpectInGameLook("0", "100");
        EXPECT_TRUE(BoardDrawn());
        EXPECT_EQ(InkIn(1, 1), Ink::None);
        // The first number may go anywhere.
        ClickSquare(10, 10);
        EXPECT_EQ(InkIn(10, 10), Ink::Red);
        EXPECT_EQ(CounterText(form().Edit1), "1");
    });
}

// GoogleTest finds this function through the namespace of Starter, so it must stay in the same
// one. PrintToString below then gives a readable name.
void PrintTo(Starter starter, std::ostream* out) {
    // Indexed by the enum's value, so a new Starter needs its name at the same place: F2Key is 2
    // and names[2] is "F2Key".
    static const char* const names[] = {"ClickOnStartGame", "EnterKey", "F2Key"};
    *out << names[static_cast<int>(starter)];
}

INSTANTIATE_TEST_SUITE_P(Ways, StartingAGame,
                         ::testing::Values(Starter::ClickOnStartGame, Starter::EnterKey, Starter::F2Key),
                         [](const ::testing::TestParamInfo<Starter>& info) {
                             // GoogleTest takes letters, digits and underscores in a test name and
                             // wants each name to be different, so the texts in PrintTo must keep
                             // to that.
                             return ::testing::PrintToString(info.param);
                         });

TEST_F(GameTest, MovesAreCountedAndBadOnesAreWarnedAbout) {
    Run([&] {
        TForm1& f = form();
        ClickStartGame();
        ClickSquare(3, 4);
        EXPECT_EQ(CounterText(f.Edit1), "1");
        EXPECT_EQ(CounterText(f.Edit2), "99");
        EXPECT_EQ(InkIn(3, 4), Ink::Red);

        {
            // Two boxes, one answer: the first takes "OK" from the list, the second finds the list
            // empty and gets its default button. The block ends this answerer before the next one
            // starts.
            BoxAnswerer refused(kOkOnly);
            ClickSquare(3, 5);  // not a knight's move from 1
            ClickSquare(3, 4);  // taken
            ASSERT_EQ(refused.seen().size(), 2u);
            for (const SeenBox& box : refused.seen()) {
                EXPECT_EQ(box.text, "Этот Ход Не Допустим!!!");
                EXPECT_EQ(box.title, "Ошибочка вышла!");
                EXPECT_EQ(box.icon, QMessageBox::Warning);
                EXPECT_EQ(box.buttons, kOkOnly);
                EXPECT_EQ(box.modality, Qt::ApplicationModal);
                EXPECT_TRUE(box.mainWindowShown);
            }
        }
        EXPECT_EQ(CounterText(f.Edit1), "1");
        EXPECT_EQ(InkIn(3, 5), Ink::None);

        // Two columns and one row from (3, 4), so a legal move. The newest number is red and the
        // one before it turns blue.
        ClickSquare(5, 5);
        EXPECT_EQ(CounterText(f.Edit1), "2");
        EXPECT_EQ(CounterText(f.Edit2), "98");
        EXPECT_EQ(InkIn(3, 4), Ink::Blue);
        EXPECT_EQ(InkIn(5, 5), Ink::Red);

        {
            BoxAnswerer miss(kOkOnly);
            ClickBoard(49, 100);  // left of the field
            ClickBoard(70, 60);   // on a grid line inside the field: silent
            // Two clicks but one box: a count of 2 would mean that the click on the grid line had
            // been warned about too.
            ASSERT_EQ(miss.seen().size(), 1u);
            EXPECT_EQ(miss.seen()[0].text, "   Ну ты Снайпер!!!\nПопадай хотя бы по полю!");
            EXPECT_EQ(miss.seen()[0].title, "Ошибочка вышла!");
            EXPECT_EQ(miss.seen()[0].icon, QMessageBox::Warning);
            EXPECT_EQ(miss.seen()[0].buttons, kOkOnly);
        }
        EXPECT_EQ(CounterText(f.Edit1), "2");

        // The right button writes a number too; the context menu opens after it.
        ClickSquare(4, 3, Qt::RightButton);
        EXPECT_EQ(CounterText(f.Edit1), "3");
        EXPECT_EQ(InkIn(4, 3), Ink::Red);
        QMenu* menu = OpenPopupMenu();
        ASSERT_NE(menu, nullptr);
        PressKey(*menu, Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([menu] { return !menu->isVisible(); }));
    });
}

TEST_F(GameTest, CornerTrapLosesWithTheRecordInTheMessage) {
    Run([&] {
        ClickStartGame();
        // Each square is a knight's move from the last, and so is the corner: (3, 2) to (1, 1) is
        // two columns and one row. From the corner the knight could go to (2, 3) or (3, 2), which
        // already hold 1 and 3.
        PlaceNumbers({{2, 3}, {4, 4}, {3, 2}});
        Ink lastNumberBehindBox = Ink::None;
        // Looks at the board while the box is open; once the box is answered, the end look no
        // longer draws the board.
        BoxAnswerer loss(kOkOnly, [&](const SeenBox&) { lastNumberBehindBox = InkIn(1, 1); });
        ClickSquare(1, 1);  // both knight targets of the corner are taken
        ASSERT_EQ(loss.seen().size(), 1u);
        const SeenBox& box = loss.seen()[0];
        EXPECT_EQ(box.text,
                  "Мне Вас Очень Жаль!!!\n     Вы Проиграли!  \nУ вас нет больше возможных ходов!\nВаш Рекорд = 4");
        EXPECT_EQ(box.title, "Доигрался!");
        EXPECT_EQ(box.icon, QMessageBox::Information);
        EXPECT_EQ(box.buttons, kOkOnly);
        EXPECT_EQ(box.modality, Qt::ApplicationModal);
        EXPECT_EQ(lastNumberBehindBox, Ink::Red);
        ExpectEndLook(form().YouLose, form().YouWin);
        EXPECT_TRUE(Showing(form().StartGam));
    });
}

TEST_F(GameTest, KnightsTourWins) {
    const std::vector<Square> tour = KnightsTour();
    // Checked before the program runs, so that a bad tour is not mistaken for a wrong answer from
    // the game.
    ASSERT_TRUE(IsKnightsTour(tour));
    Run([&] {
        ClickStartGame();
        {
            // Expects no box. One that does appear is recorded and closed through its default
            // button, so the test fails at the check below and does not hang.
            BoxAnswerer none({});
            // The first 99 squares; the last is kept back for the winning click.
            PlaceNumbers({tour.begin(), tour.end() - 1});
            EXPECT_TRUE(none.seen().empty()) << ::testing::PrintToString(none.seen());
        }
        EXPECT_EQ(CounterText(form().Edit1), "99");
        std::string placed, remaining;
        // The end look hides the counters, so they are read while the box is still open.
        BoxAnswerer win(kOkOnly, [&](const SeenBox&) {
            placed = CounterText(form().Edit1);
            remaining = CounterText(form().Edit2);
        });
        ClickSquare(tour.back().first, tour.back().second);
        ASSERT_EQ(win.seen().size(), 1u);
        const SeenBox& box = win.seen()[0];
        EXPECT_EQ(box.text,
                  "               Ура ! ! !                       \n"
                  "            Вы Выйграли!                    \n"
                  "             Вы Герой!                      \n"
                  "    Вырешьте себе медаль из картошки!       ");
        EXPECT_EQ(box.title, "Доигрался!");
        EXPECT_EQ(box.icon, QMessageBox::Information);
        EXPECT_EQ(box.buttons, kOkOnly);
        EXPECT_EQ(placed, "100");
        EXPECT_EQ(remaining, "0");
        ExpectEndLook(form().YouWin, form().YouLose);
    });
}

TEST_F(GameTest, GivingUpFromTheMenuShowsYouLoseWithoutAQuestion) {
    Run([&] {
        ClickStartGame();
        PlaceNumbers({{3, 4}, {5, 5}});
        // Stays alive to the end of the test, so it also watches the click made after giving up.
        BoxAnswerer none({});
        ChooseWithMouse(*mainWindow(), "Game", "Сдатся");
        EXPECT_TRUE(none.seen().empty()) << ::testing::PrintToString(none.seen());
        ExpectEndLook(form().YouLose, form().YouWin);
        // The board is kept, only not shown: a release on it does nothing now.
        ClickSquare(4, 3);
        // A running game takes (4, 3) after (5, 5) without a box, so silence alone proves little;
        // the board must also stay undrawn.
        EXPECT_TRUE(none.seen().empty()) << ::testing::PrintToString(none.seen());
        EXPECT_FALSE(BoardDrawn());
    });
}

TEST_F(GameTest, ClosingDuringAGameAsksFirst) {
    Run([&] {
        ClickStartGame();
        PlaceNumbers({{3, 4}, {5, 5}});
        {
            BoxAnswerer no({"No"});
            mainWindow()->windowHandle()->close();  // as the title bar's close button asks
            ASSERT_EQ(no.seen().size(), 1u);
            const SeenBox& box = no.seen()[0];
            EXPECT_EQ(box.text, "Вы хотите закончить эту игру?");
            EXPECT_EQ(box.title, "Внимание!");
            EXPECT_EQ(box.icon, QMessageBox::Question);
            EXPECT_EQ(box.buttons, (QStringList{"No", "Yes"}));
            EXPECT_EQ(box.modality, Qt::ApplicationModal);
        }
        EXPECT_FALSE(ended());
        EXPECT_TRUE(mainWindow()->isVisible());
        // Saying no leaves the game as it was, with the counters at 2 and 98 and the last number
        // still red.
        ExpectInGameLook("2", "98");
        EXPECT_EQ(InkIn(5, 5), Ink::Red);

        BoxAnswerer yes({"Yes"});
        // Takes another way out than the first attempt and must meet the same question.
        PressKey(*mainWindow(), Qt::Key_F12);  // Exit
        EXPECT_EQ(yes.seen().size(), 1u);
        EXPECT_TRUE(WaitUntil([&] { return ended(); }));
        EXPECT_FALSE(mainWindow()->isVisible());
    });
    EXPECT_TRUE(ended());
}

}  // namespace
}  // namespace velmora::e2e
