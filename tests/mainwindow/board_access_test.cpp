// Playing without a mouse and without seeing the board: the keyboard's
// cursor square, and the board's cells as assistive technology reads them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/board_access.h"
#include "tests/support/knights_tour.h"
#include "tests/support/main_window_fixture.h"

namespace velmora::testing {
namespace {

using forms::AccessEvent;

const char* const kWinCaption = "Доигрался!";
const char* const kRefusedCaption = "Ошибочка вышла!";

// Four numbers that end in the corner, walled in by the first and the third.
const Square kDeadEnd[] = {{3, 2}, {4, 4}, {2, 3}, {1, 1}};

// What a reader is told of a square: its place and contents, then what it
// means for the next move.
struct SquareText {
    Square square;
    std::string name;
    std::string description;
};

class BoardAccessTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        fakes.files.files = {"Data/Dead.wav", "Data/Click.wav"};  // with sound
        platform.language = Language();
        Start();
        Form1->show();
    }
    virtual std::string Language() { return "en-US"; }
    void NewGame() { Form1->StartGam.click(); }
    void Key(int key, forms::ShiftState shift = 0) {
        headless::SendKeyDown(*Form1, key, shift);
        headless::SendKeyUp(*Form1, key, shift);
    }
    forms::CellGrid& Grid() { return *Form1->PaintBox1.cellGrid(); }
    forms::CellInfo CellOf(int col, int row) { return Grid().cell(row - 1, col - 1); }
    void Activate(int col, int row) { Grid().activate(row - 1, col - 1); }
    // After 1 at column 3, row 4 and 2 at column 5, row 5.
    void ExpectSquareTextsAfterTwoMoves(const std::vector<SquareText>& squares) {
        NewGame();
        Activate(3, 4);
        Activate(5, 5);
        for (const SquareText& square : squares) {
            SCOPED_TRACE(square.name);
            EXPECT_EQ(CellOf(square.square.first, square.square.second).name, square.name);
            EXPECT_EQ(CellOf(square.square.first, square.square.second).description, square.description);
        }
    }
    static int ChildOf(int col, int row) { return (row - 1) * 10 + (col - 1); }
    // The squares whose cell says "legal move", as "col,row".
    std::vector<std::string> LegalSquares() {
        std::vector<std::string> squares;
        for (int col = 1; col <= 10; ++col)
            for (int row = 1; row <= 10; ++row)
                if (CellOf(col, row).description == "legal move")
                    squares.push_back(std::to_string(col) + "," + std::to_string(row));
        return squares;
    }
    std::vector<headless::DrawOp> FocusRects() {
        std::vector<headless::DrawOp> rects;
        for (const auto& op : platform.paints[&Form1->PaintBox1].ops)
            if (op.kind == headless::DrawOp::Kind::FocusRect) rects.push_back(op);
        return rects;
    }
    bool Announced(AccessEvent event, int child) {
        const headless::AccessEventRecord wanted{&Form1->PaintBox1, event, child};
        return std::find(platform.accessEvents.begin(), platform.accessEvents.end(), wanted) !=
               platform.accessEvents.end();
    }
};

TEST_F(BoardAccessTest, TheBoardIsATableOfNamedSquares) {
    EXPECT_EQ(Grid().rows(), 10);
    EXPECT_EQ(Grid().columns(), 10);
    EXPECT_EQ(Grid().actionName(), "Place");
    EXPECT_EQ(CellOf(1, 1).name, "Column 1, row 1, empty");
    EXPECT_EQ(CellOf(10, 3).name, "Column 10, row 3, empty");

    NewGame();
    EXPECT_EQ(LegalSquares().size(), 100u);  // the first number may go anywhere
    Activate(3, 4);
    EXPECT_EQ(CellOf(3, 4).name, "Column 3, row 4, 1");
    EXPECT_TRUE(CellOf(3, 4).selected);
    EXPECT_EQ(LegalSquares(), (std::vector<std::string>{"1,3", "1,5", "2,2", "2,6", "4,2", "4,6", "5,3", "5,5"}));
    Activate(5, 5);
    EXPECT_EQ(CellOf(5, 5).name, "Column 5, row 5, 2");
    EXPECT_TRUE(CellOf(5, 5).selected);
    EXPECT_FALSE(CellOf(3, 4).selected);
    // A square's place follows the size and position menus.
    EXPECT_EQ(CellOf(1, 1).bounds, (forms::Rect{50, 50, 20, 20}));
    Form1->Large1.click();
    Form1->Left1.click();
    EXPECT_EQ(CellOf(10, 2).bounds, (forms::Rect{225, 25, 25, 25}));
}

TEST_F(BoardAccessTest, ACellsActionIsAClickOnItsSquare) {
    Activate(1, 1);  // outside a game, as a click: nothing
    EXPECT_EQ(PlacedCount, 0);
    NewGame();
    Activate(3, 4);
    Activate(4, 4);  // not a knight's move: the warning
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().caption, kRefusedCaption);
    EXPECT_EQ(PlacedCount, 1);
    Form1->N5.click();  // warnings off: no box, a beep
    Activate(4, 4);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(fakes.beeper.beeps, 1);
    Activate(5, 5);
    EXPECT_EQ(PlacedCount, 2);
    EXPECT_EQ(Form1->Edit1.text(), "2");
}

TEST_F(BoardAccessTest, AWholeGamePlayedWithTheCellsActionsEndsInTheWinBox) {
    NewGame();
    for (auto [col, row] : KnightsTour()) Activate(col, row);
    EXPECT_EQ(PlacedCount, 100);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.lastMessage().caption, kWinCaption);
    EXPECT_TRUE(Form1->YouWin.visible());
    EXPECT_FALSE(GameActive);
}

TEST_F(BoardAccessTest, PlacingANumberAnnouncesTheSquaresThatChanged) {
    NewGame();
    Activate(3, 4);
    platform.accessEvents.clear();
    Activate(5, 5);
    EXPECT_TRUE(Announced(AccessEvent::NameChanged, ChildOf(5, 5)));
    EXPECT_TRUE(Announced(AccessEvent::SelectionChanged, ChildOf(5, 5)));
    EXPECT_TRUE(Announced(AccessEvent::StateChanged, ChildOf(3, 4)));        // no longer selected
    EXPECT_TRUE(Announced(AccessEvent::DescriptionChanged, ChildOf(4, 3)));  // legal from 5,5, not from 3,4
    EXPECT_FALSE(Announced(AccessEvent::NameChanged, ChildOf(3, 4)));
}

TEST_F(BoardAccessTest, AGameStartGivesTheBoardTheFocusAndTheCursorTheFirstSquare) {
    EXPECT_EQ(headless::FocusedWidget(*Form1), &Form1->StartGam);
    NewGame();
    EXPECT_EQ(headless::FocusedWidget(*Form1), &Form1->PaintBox1);
    EXPECT_TRUE(CellOf(1, 1).cursor);
    EXPECT_TRUE(FocusRects().empty());  // drawn only once an arrow key is used
    // The board comes after the three controls of the tab order, the mail link after it.
    std::vector<std::string> chain;
    for (forms::Widget* widget : Form1->tabChain()) chain.push_back(widget->name());
    EXPECT_EQ(chain, (std::vector<std::string>{"StartGam", "Edit1", "Edit2", "PaintBox1", "Label4"}));
}

TEST_F(BoardAccessTest, TheArrowKeysMoveTheCursorUpToTheEdges) {
    NewGame();
    struct Case {
        int key;
        int times;
        int col, row;
    };
    const Case cases[] = {
        {forms::key::Left, 1, 1, 1},   {forms::key::Up, 1, 1, 1},      {forms::key::Right, 3, 4, 1},
        {forms::key::Down, 12, 4, 10}, {forms::key::Right, 9, 10, 10}, {forms::key::Up, 2, 10, 8},
        {forms::key::Left, 2, 8, 8},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.times; ++i) Key(c.key);
        EXPECT_EQ(Form1->CursorCol, c.col) << c.key;
        EXPECT_EQ(Form1->CursorRow, c.row) << c.key;
    }
    EXPECT_TRUE(CellOf(8, 8).cursor);
    EXPECT_TRUE(Announced(AccessEvent::CursorMoved, ChildOf(8, 8)));
    // A dotted rectangle just inside the square's lines.
    ASSERT_EQ(FocusRects().size(), 1u);
    EXPECT_EQ(FocusRects()[0].rect, (forms::Rect{50 + 7 * 20 + 2, 50 + 7 * 20 + 2, 17, 17}));
    EXPECT_EQ(PlacedCount, 0);  // moving places nothing
}

TEST_F(BoardAccessTest, SpacePlaysOnTheCursorSquareAsAClickThere) {
    Form1->SoundEffect1.click();
    ASSERT_TRUE(Form1->SoundEffect1.checked());
    NewGame();
    Key(forms::key::Right);
    Key(forms::key::Space);
    EXPECT_EQ(Board(2, 1).Number, 1);
    EXPECT_EQ(fakes.sound.opened, std::vector<std::string>{"Data/Click.wav"});  // as for a click
    Key(forms::key::Space);  // an occupied square: refused with the warning
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().caption, kRefusedCaption);
    Key(forms::key::Down);
    Key(forms::key::Down);
    Key(forms::key::Right);
    Key(forms::key::Space);
    EXPECT_EQ(Board(3, 3).Number, 2);
    EXPECT_EQ(Form1->Edit2.text(), "98");
}

TEST_F(BoardAccessTest, AMousePlacementHidesTheCursorUntilTheNextArrowKey) {
    NewGame();
    Key(forms::key::Down);
    ASSERT_EQ(FocusRects().size(), 1u);
    ClickSquare(5, 5);
    EXPECT_EQ(Board(5, 5).Number, 1);
    EXPECT_TRUE(FocusRects().empty());
    Key(forms::key::Right);
    EXPECT_EQ(FocusRects().size(), 1u);
    EXPECT_TRUE(CellOf(2, 2).cursor);  // the cursor kept its square
}

TEST_F(BoardAccessTest, EnterAndTheShortcutsStillWorkWhileTheBoardHasTheFocus) {
    NewGame();
    Activate(3, 4);
    Activate(5, 5);
    platform.answers.push_back(forms::answer::No);
    Key(forms::key::Enter);  // the default button: Start Game asks first
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().caption, "Внимание!");
    EXPECT_EQ(PlacedCount, 2);
    Key(forms::key::Right);
    platform.answers.push_back(forms::answer::Yes);
    Key(forms::key::F2);  // a new game: the cursor starts over
    EXPECT_EQ(PlacedCount, 0);
    EXPECT_TRUE(CellOf(1, 1).cursor);
    EXPECT_TRUE(FocusRects().empty());
    Key(forms::key::Tab);  // past the mail link, round the end of the tab order
    Key(forms::key::Tab);
    EXPECT_EQ(headless::FocusedWidget(*Form1), &Form1->StartGam);
}

TEST_F(BoardAccessTest, EachSquareSaysItsPlaceItsNumberAndWhatItMeansForTheNextMove) {
    ExpectSquareTextsAfterTwoMoves({
        {{5, 5}, "Column 5, row 5, 2", "newest number, 2 placed, 98 left"},
        {{3, 4}, "Column 3, row 4, 1", ""},
        {{4, 3}, "Column 4, row 3, empty", "legal move"},
        {{1, 1}, "Column 1, row 1, empty", ""},
    });
    EXPECT_EQ(forms::DescribeWidget(Form1->PaintBox1).name, "Board");
}

class RussianBoardAccessTest : public BoardAccessTest {
protected:
    std::string Language() override { return "ru-RU"; }
};

TEST_F(RussianBoardAccessTest, TheSquaresSpeakTheUsersLanguage) {
    ExpectSquareTextsAfterTwoMoves({
        {{5, 5}, "Столбец 5, строка 5, 2", "последнее число, поставлено 2, осталось 98"},
        {{4, 3}, "Столбец 4, строка 3, пусто", "допустимый ход"},
    });
    EXPECT_EQ(forms::DescribeWidget(Form1->PaintBox1).name, "Поле");
    EXPECT_EQ(Grid().actionName(), "Поставить");
}

// The board is offered while a game is drawn, and only then; when it goes,
// the focus goes to the start button, which tells how the game ended.
TEST_F(BoardAccessTest, TheBoardIsThereForAReaderOnlyWhileAGameIsDrawn) {
    auto inTabOrder = [] {
        const auto chain = Form1->tabChain();
        return std::find(chain.begin(), chain.end(), &Form1->PaintBox1) != chain.end();
    };
    struct Look {
        const char* name;
        std::function<void()> reach;
        bool board;
        std::string startButton;  // its description
    };
    const Look looks[] = {
        {"start look", [] {}, false, "Click me! "},
        {"a game", [&] { NewGame(); }, true, "Click me! "},
        {"given up", [&] { Form1->N1.click(); }, false, "You Lose. Click me! "},
        {"a new game", [&] { NewGame(); }, true, "Click me! "},
        {"lost",
         [&] {
             for (auto [col, row] : kDeadEnd) Activate(col, row);
         },
         false, "You Lose. Click me! "},
        {"won",
         [&] {
             NewGame();
             for (auto [col, row] : KnightsTour()) Activate(col, row);
         },
         false, "You Win. Click me! "},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        look.reach();
        EXPECT_EQ(Grid().shown(), look.board);
        EXPECT_EQ((forms::DescribeWidget(Form1->PaintBox1).states & forms::access_state::Invisible) == 0, look.board);
        EXPECT_EQ(inTabOrder(), look.board);
        EXPECT_EQ(headless::FocusedWidget(*Form1),
                  look.board ? static_cast<forms::Widget*>(&Form1->PaintBox1) : &Form1->StartGam);
        EXPECT_EQ(forms::DescribeWidget(Form1->StartGam).description, look.startButton);
    }
}

TEST_F(BoardAccessTest, TheEndOfAGameIsToldOnTheStartButton) {
    NewGame();
    platform.accessEvents.clear();
    Form1->N1.click();
    const headless::AccessEventRecord told{&Form1->StartGam, AccessEvent::DescriptionChanged, -1};
    EXPECT_NE(std::find(platform.accessEvents.begin(), platform.accessEvents.end(), told), platform.accessEvents.end());
    EXPECT_TRUE(Announced(AccessEvent::StateChanged, -1));  // the board's cells went
}

// A reader speaks the focused square when the focus arrives there, so each
// change of the cursor's square is told as an arrival.
TEST_F(BoardAccessTest, EveryChangeUnderTheCursorIsToldAsAnArrivalThere) {
    NewGame();
    struct Step {
        const char* name;
        std::function<void()> act;
        int toldChild;  // the cursor's cell told again, or -1
    };
    const Step steps[] = {
        {"a placement under the cursor", [&] { Key(forms::key::Space); }, ChildOf(1, 1)},
        {"a move of the cursor", [&] { Key(forms::key::Right); }, ChildOf(2, 1)},
        {"a refused move", [&] { Key(forms::key::Space); }, -1},
        {"a new game with the board focused", [&] { Key(forms::key::F2); }, ChildOf(1, 1)},
        {"a new game of an empty board", [&] { Key(forms::key::F2); }, ChildOf(1, 1)},
    };
    Form1->N5.click();  // the refused move without its box
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        platform.accessEvents.clear();
        step.act();
        std::vector<int> told;
        for (const auto& event : platform.accessEvents)
            if (event.widget == &Form1->PaintBox1 && event.event == AccessEvent::CursorMoved)
                told.push_back(event.child);
        EXPECT_EQ(told, step.toldChild < 0 ? std::vector<int>{} : std::vector<int>{step.toldChild});
    }
    EXPECT_EQ(fakes.beeper.beeps, 1);  // the refused move
}

}  // namespace
}  // namespace velmora::testing
