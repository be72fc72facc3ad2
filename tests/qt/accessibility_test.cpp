// The forms as assistive technology reads them through Qt's accessibility
// interfaces: windows, widgets and a grid's cells described by the model,
// and their actions. Qt passes on no accessibility event without a platform
// bridge, which the offscreen platform lacks: the events are checked on the
// real accessibility bus (atspi/game_test.py).
#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

// 3 rows by 4 columns of 10-pixel cells whose descriptions a test sets.
class TestGrid : public CellGrid {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 4;
    TestGrid() {
        // x comes from the column and y from the row, so cell (2, 3) lies at (30, 20). With
        // unequal row and column counts, swapped indexes show up in the tests.
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                at(row, column) = {NameOf(row, column), "", false, false, Rect{column * 10, row * 10, 10, 10}};
    }
    // The name carries the row and then the column, so a wrong cell can be told from its name
    // alone.
    static std::string NameOf(int row, int column) {
        return "cell " + std::to_string(row) + "," + std::to_string(column);
    }
    // Gives a reference into the stored cells, so a test can change what the grid reports next.
    // The indexes are not checked.
    CellInfo& at(int row, int column) { return cells_[std::size_t(row)][std::size_t(column)]; }
    void moveCursor(int row, int column) {
        // Clears the old cursor before setting the new one, so exactly one cell has it afterwards.
        for (auto& cells : cells_)
            for (CellInfo& cell : cells) cell.cursor = false;
        at(row, column).cursor = true;
    }

    // Follows the drawn flag, so a test can make the cells come and go while the form is open.
    bool shown() const override { return drawn; }
    int rows() const override { return kRows; }
    int columns() const override { return kColumns; }
    // Returns a copy of the cell as it is at the time of the call.
    CellInfo cell(int row, int column) const override { return cells_[std::size_t(row)][std::size_t(column)]; }
    std::string actionName() const override { return "Place"; }
    // Records the cell as (row, column) and changes nothing else, so tests can see when and for
    // which cell the action ran.
    void activate(int row, int column) override { activated.emplace_back(row, column); }

    std::vector<std::pair<int, int>> activated;
    bool drawn = true;

private:
    std::array<std::array<CellInfo, kColumns>, kRows> cells_;
};

// A second form, beside the sample main form, with a widget of every kind
// assistive technology reads.
class AccessForm : public Form {
public:
    AccessForm(Application& app, TestGrid& grid) : Form(app, "AccessForm") {
        setCaption("Access");
        setClientSize(300, 200);
        label = &add<Label>("Label1");
        label->setBounds(8, 8, 60, 17);
        // The ampersand marks the keyboard shortcut; the name read out is "Count:" without it.
        label->setCaption("&Count:");
        counter = &add<Edit>("Edit1");
        counter->setBounds(70, 8, 60, 21);
        counter->setReadOnly(true);
        counter->setHint("How many");
        // Ties the two together: the edit has no name of its own and is read under this caption.
        label->setLabelFor(counter);
        link = &add<Label>("Link1");
        link->setBounds(140, 8, 80, 17);
        link->setCaption("Write to me");
        // The click handler is what sets this label apart from the plain ones; the tests expect it
        // to be read as a link.
        link->onClick = [this] { events.push_back("link"); };
        picture = &add<Image>("Image1");
        picture->setBounds(8, 40, 30, 30);
        picture->setAccessibleName("A knight");
        picture->setHint("Picture hint");
        bevel = &add<Bevel>("Bevel1");
        bevel->setBounds(8, 75, 280, 4);
        group = &add<GroupBox>("GroupBox1");
        group->setBounds(8, 85, 100, 40);
        group->setCaption("&Options");
        panel = &add<Panel>("Panel1");
        panel->setBounds(8, 130, 100, 40);
        panel->setHint("Panel hint");
        // A child of the panel with no hint of its own, used to check that the panel's hint and
        // visibility reach it.
        inner = &add<Label>("Inner", panel);
        inner->setBounds(4, 4, 60, 17);
        inner->setCaption("Inside");
        hidden = &add<Label>("Hidden");
        hidden->setBounds(220, 8, 60, 17);
        hidden->setCaption("Hidden");
        hidden->setVisible(false);
        start = &add<Button>("Start");
        start->setBounds(150, 130, 80, 25);
        start->setCaption("&Start");
        start->setDefault(true);
        start->onClick = [this] { events.push_back("start"); };
        outside = &add<Button>("Outside");
        outside->setBounds(150, 230, 80, 25);  // below the client area
        outside->setCaption("Outside");
        board = &add<PaintBox>("Board");
        board->setBounds(150, 60, 40, 30);
        board->setFocusable(true);
        board->setAccessibleName("Board");
        // Makes the paint box a table whose cells come from the grid.
        board->setCellGrid(&grid);
    }

    // Names of the click handlers that ran, in order.
    std::vector<std::string> events;
    Label* label;
    Edit* counter;
    Label* link;
    Image* picture;
    Bevel* bevel;
    GroupBox* group;
    Panel* panel;
    Label* inner;
    Label* hidden;
    Button* start;
    Button* outside;
    PaintBox* board;
};

// Qt keeps the interface of an object and hands out the same one each time, so the tests may
// compare pointers and must not delete them.
QAccessibleInterface* InterfaceOf(const Widget& widget) {
    return QAccessible::queryAccessibleInterface(NativeOf(widget));
}

// A missing interface gives a text that fails the comparison instead of a crash.
std::string NameOf(QAccessibleInterface* accessible) {
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(none)";
}

// The first interface under `root` with this role and name.
QAccessibleInterface* Find(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
    // Depth first: a child is compared before its own children are searched. The root itself is
    // never compared.
    for (int index = 0; index < root->childCount(); ++index) {
        QAccessibleInterface* child = root->child(index);
        // Qt allows a child to be null; one such gap must not end the search.
        if (!child) continue;
        if (child->role() == role && child->text(QAccessible::Name) == name) return child;
        if (QAccessibleInterface* found = Find(child, role, name)) return found;
    }
    return nullptr;
}

class Accessibility : public QtFixture {
protected:
    // Creates the form but does not show it. Tests that depend on visibility, focus or position on
    // screen call showAccess first.
    Accessibility() { app.createForm(access, grid); }

    void showAccess() { ASSERT_TRUE(ShowActive(*access)); }
    QAccessibleInterface* board() { return InterfaceOf(*access->board); }
    // Children are numbered row by row: cell (1, 2) is child 1 * 4 + 2 = 6.
    QAccessibleInterface* cellAt(int row, int column) { return board()->child(row * TestGrid::kColumns + column); }
    QWidget& boardView() { return *qobject_cast<QWidget*>(NativeOf(*access->board)); }

    TestGrid grid;
    AccessForm* access = nullptr;
};

TEST_F(Accessibility, TheMainFormIsAFrameAndAnyOtherADialogModalWhileShownModally) {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(&window());
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(WindowOf(*access));
    EXPECT_EQ(main->role(), QAccessible::Window);
    EXPECT_EQ(NameOf(main), "Sample");
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(NameOf(dialog), "Access");
    // The form exists but has not been shown yet, and its interface can already be asked.
    EXPECT_TRUE(dialog->state().invisible);
    bool modalWhileShown = false;
    // showModal returns only when the form closes, so the check is queued beforehand and runs
    // inside its event loop. Without the close() call the test would hang there.
    QTimer::singleShot(0, [&] {
        modalWhileShown = dialog->state().modal && !dialog->state().invisible;
        access->close();
    });
    access->showModal();
    EXPECT_TRUE(modalWhileShown);
    // The modal state ends with the showing; it is no lasting property of the form.
    EXPECT_FALSE(dialog->state().modal);
}

TEST_F(Accessibility, WidgetsReadTheirRoleNameAndDescriptionFromTheModel) {
    struct Case {
        const Widget* widget;
        QAccessible::Role role;
        const char* name;
        const char* description;
    };
    // Some values come from another widget: the edit is named by its label, and the inner label is
    // described by its panel's hint. Captions lose their ampersand, and the bevel and the panel,
    // which were given no name, read as empty.
    const Case cases[] = {
        {access->label, QAccessible::StaticText, "Count:", ""},
        {access->link, QAccessible::Link, "Write to me", ""},
        {access->picture, QAccessible::Graphic, "A knight", "Picture hint"},
        {access->bevel, QAccessible::Separator, "", ""},
        {access->group, QAccessible::Grouping, "Options", ""},
        {access->panel, QAccessible::Pane, "", "Panel hint"},
        {access->inner, QAccessible::StaticText, "Inside", "Panel hint"},
        {access->start, QAccessible::PushButton, "Start", ""},
        {access->counter, QAccessible::EditableText, "Count:", "How many"},
        {access->board, QAccessible::Table, "Board", ""},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* accessible = InterfaceOf(*c.widget);
        // Fatal, because the lines below call through the pointer.
        ASSERT_NE(accessible, nullptr) << c.widget->name();
        EXPECT_EQ(accessible->role(), c.role) << c.widget->name();
        EXPECT_EQ(NameOf(accessible), c.name) << c.widget->name();
        EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), c.description) << c.widget->name();
    }
}

TEST_F(Accessibility, StatesComeFromTheModel) {
    showAccess();
    EXPECT_TRUE(InterfaceOf(*access->start)->state().defaultButton);
    EXPECT_TRUE(InterfaceOf(*access->start)->state().focusable);
    EXPECT_TRUE(InterfaceOf(*access->counter)->state().readOnly);
    EXPECT_TRUE(InterfaceOf(*access->link)->state().linked);
    EXPECT_FALSE(InterfaceOf(*access->label)->state().focusable);
    // Changed after the first reading, to show that the state follows the model and is not fixed
    // when the interface is made.
    access->start->setEnabled(false);
    EXPECT_TRUE(InterfaceOf(*access->start)->state().disabled);
}

TEST_F(Accessibility, HiddenWidgetsAndWidgetsOutsideTheWindowAreInvisible) {
    showAccess();
    EXPECT_FALSE(InterfaceOf(*access->label)->state().invisible);
    EXPECT_TRUE(InterfaceOf(*access->hidden)->state().invisible);
    const QAccessible::State outside = InterfaceOf(*access->outside)->state();
    // The button's own visibility was never turned off: its top at 230 lies below the client
    // height of 200, and that alone makes it both invisible and offscreen.
    EXPECT_TRUE(outside.invisible);
    EXPECT_TRUE(outside.offscreen);
    // Hides just the parent; the inner label's own setting stays visible, yet it must read as
    // invisible.
    access->panel->setVisible(false);
    EXPECT_TRUE(InterfaceOf(*access->inner)->state().invisible);
    // From 160 to 185 the button fits into the client height of 200, so it is visible again
    // without being shown anew.
    access->outside->setBounds(150, 160, 80, 25);
    EXPECT_FALSE(InterfaceOf(*access->outside)->state().invisible);
}

// A screen reader's request returns before the click runs: a box the click
// opens must not hold the caller.
TEST_F(Accessibility, ButtonsAndLinksClickThroughTheirPressActionOnceTheCallReturned) {
    showAccess();
    struct Case {
        const Widget* widget;
        const char* actionName;
        const char* event;
    };
    // The action is Qt's press action in both cases; what differs is the name the user hears.
    const Case cases[] = {{access->link, "Jump", "link"}, {access->start, "Press", "start"}};
    for (const Case& c : cases) {
        // Drops the event of the previous case, so the comparison below sees this click alone.
        access->events.clear();
        QAccessibleActionInterface* actions = InterfaceOf(*c.widget)->actionInterface();
        ASSERT_NE(actions, nullptr) << c.event;
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction())) << c.event;
        EXPECT_EQ(actions->localizedActionName(QAccessibleActionInterface::pressAction()), c.actionName);
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Still empty: doAction has just queued the click, and processEvents below runs it.
        EXPECT_TRUE(access->events.empty()) << c.event;
        QCoreApplication::processEvents();
        EXPECT_EQ(access->events, std::vector<std::string>{c.event});
    }
    // A label without a click handler still has an action interface, but one that offers nothing.
    EXPECT_TRUE(InterfaceOf(*access->label)->actionInterface()->actionNames().isEmpty());
}

// As when the user switches to a window or clicks a control.
TEST_F(Accessibility, WindowsAndControlsOnShowTakeTheFocusThroughTheirAction) {
    showAccess();
    const QString takeFocus = QAccessibleActionInterface::setFocusAction();
    InterfaceOf(*access->board)->actionInterface()->doAction(takeFocus);
    EXPECT_TRUE(boardView().hasFocus());
    // The button lies outside the client area, so it must not offer the focus action, although a
    // button can normally take the focus.
    EXPECT_FALSE(InterfaceOf(*access->outside)->actionInterface()->actionNames().contains(takeFocus));
    EXPECT_FALSE(InterfaceOf(*access->label)->actionInterface()->actionNames().contains(takeFocus));
    // Makes the main window active first; otherwise the request below would find its window active
    // already and prove nothing.
    showWindow();
    ASSERT_EQ(QApplication::activeWindow(), &window());
    QAccessible::queryAccessibleInterface(WindowOf(*access))->actionInterface()->doAction(takeFocus);
    // Window activation may arrive some events later, so this waits for it with a time limit
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == WindowOf(*access); }));
    // The board got the focus before the windows changed and must have it again when its window
    // comes back.
    EXPECT_TRUE(boardView().hasFocus());
}

TEST_F(Accessibility, AnEditIsNamedByItsLabelAndEachNamesTheOther) {
    QAccessibleInterface* edit = InterfaceOf(*access->counter);
    QAccessibleInterface* label = InterfaceOf(*access->label);
    // Asks for the objects that label the edit. A relation is a pair of interface and kind, hence
    // first below.
    const auto labels = edit->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first, label);
    // The reverse direction, from the label to what it labels. Readers may follow either one, so
    // both must agree.
    const auto labelled = label->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first, edit);
    // The edit itself is not touched: its name must be read from the label at each query, again
    // without the ampersand.
    access->label->setCaption("&Total:");
    EXPECT_EQ(NameOf(edit), "Total:");
}

// QLineEdit selects its whole text when Tab focuses it, and Qt's interface of
// a line edit gives every offset an empty run of text attributes; a screen
// reader then reads a selection before the edit's name, and the text
// without its last character.
TEST_F(Accessibility, AReadOnlyEditReachedByTabSelectsNothingAndReadsAsOneRunOfText) {
    showAccess();
    access->counter->setText("98");
    auto* view = qobject_cast<QLineEdit*>(NativeOf(*access->counter));
    access->start->setFocus();
    // Sent to the window as a key press, so the focus moves the way a user's Tab moves it. That is
    // the case in which the text would get selected.
    QTest::keyClick(WindowOf(*access)->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);  // back to the counter
    ASSERT_TRUE(view->hasFocus());
    QAccessibleInterface* counter = InterfaceOf(*access->counter);
    QAccessibleTextInterface* text = counter->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(counter->state().focused);
    EXPECT_TRUE(counter->state().readOnly);
    // The edit has the focus by now, and still nothing may be selected.
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(0, 2), "98");
    // Both offsets must report the same run, from 0 to 2 with the end not included. Starting at -1
    // shows up a call that leaves its results unset.
    for (int offset : {0, 1}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, 2)) << "the run at " << offset;
    }
    int start = -1, end = -1;
    // Asked at the second character, the line must still come back whole, with its last character.
    EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), "98");
    // Its characters lie inside it, one after the other.
    const QRect first = text->characterRect(0), second = text->characterRect(1);
    // Character rectangles are in screen coordinates, so the edit's own rectangle is moved there
    // before the comparison.
    EXPECT_TRUE(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(first.united(second)));
    // QRect::right() is the last column inside the rectangle, so a direct neighbour starts one
    // further: no gap and no overlap.
    EXPECT_EQ(second.left(), first.right() + 1);
    // The way back: a point inside the second character must give offset 1.
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
    // A selection made with the mouse is read as the edit's.
    view->setSelection(0, 1);
    // One selection from 0 to 1, the first character alone. Here the selection was made on
    // purpose, so it must not be suppressed like the one Tab makes.
    text->selection(0, &start, &end);
    EXPECT_EQ(std::tuple(text->selectionCount(), start, end), std::tuple(1, 0, 1));
}

// The form gives a link the focus (Tab, a screen reader's request), never
// Qt itself; while the link has the focus it shows it.
TEST_F(Accessibility, ALinkTakesTheFocusFromTheFormAndShowsIt) {
    showAccess();
    auto* view = qobject_cast<QWidget*>(NativeOf(*access->link));
    // With NoFocus, Qt's own Tab and click handling passes the link by; an explicit setFocus call
    // still works.
    EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
    // Taken before the focus arrives, as the picture to compare with below.
    const QImage unfocused = view->grab().toImage();
    access->link->setFocus();
    ASSERT_TRUE(view->hasFocus());
    EXPECT_TRUE(InterfaceOf(*access->link)->state().focused);
    EXPECT_NE(view->grab().toImage(), unfocused) << "no focus frame";
    // Offered although Qt's focus policy is NoFocus, so the action cannot be derived from that
    // policy.
    EXPECT_TRUE(InterfaceOf(*access->link)
                    ->actionInterface()
                    ->actionNames()
                    .contains(QAccessibleActionInterface::setFocusAction()));
    access->start->setFocus();
    // Losing the focus must bring back exactly the first picture, with no rest of the frame.
    EXPECT_EQ(view->grab().toImage(), unfocused);
}

// Without the table interface: a reader given it reads a whole row of the
// board at every row change.
TEST_F(Accessibility, ABoxThatDescribesItsCellsIsATableOfThemReadOneByOne) {
    QAccessibleInterface* table = board();
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->tableInterface(), nullptr);
    EXPECT_EQ(table->childCount(), TestGrid::kRows * TestGrid::kColumns);
    QAccessibleInterface* cell = cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    // indexOfChild must undo child(): cell (1, 2) was fetched as child 6 and must report 6.
    EXPECT_EQ(table->indexOfChild(cell), 1 * TestGrid::kColumns + 2);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(NameOf(cell), "cell 1,2");
    // The cell offers no table cell interface either, in keeping with its table.
    EXPECT_EQ(cell->tableCellInterface(), nullptr);
    // The valid indexes are 0 to 11; the first one past the end and a negative one give null.
    EXPECT_EQ(table->child(TestGrid::kRows * TestGrid::kColumns), nullptr);
    EXPECT_EQ(table->child(-1), nullptr);
}

TEST_F(Accessibility, ABoxWhoseCellsAreNotDrawnHasNoCellsAndTakesNoFocus) {
    showAccess();
    // Set while the form is on show: the number of cells, the visibility and the focusability must
    // all follow at the next query.
    grid.drawn = false;
    EXPECT_EQ(board()->childCount(), 0);
    EXPECT_TRUE(board()->state().invisible);
    EXPECT_FALSE(board()->state().focusable);
    // Press and release at (5, 5) would hit cell (0, 0) if it were drawn. The same click is
    // repeated below with the cells drawn, which shows that the missing cells alone kept the focus
    // away.
    QTest::mousePress(&boardView(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&boardView(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(boardView().hasFocus()) << "a press focused a board with nothing drawn";
    grid.drawn = true;
    EXPECT_EQ(board()->childCount(), TestGrid::kRows * TestGrid::kColumns);
    EXPECT_TRUE(board()->state().focusable);
    QTest::mousePress(&boardView(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&boardView(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(boardView().hasFocus());
}

TEST_F(Accessibility, CellsLieWhereTheGridDrawsThem) {
    showAccess();
    // Interfaces report screen positions while the grid gives positions inside the box, so the
    // box's screen origin is added to each.
    const QPoint origin = boardView().mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(cellAt(2, 3)->rect(), QRect(origin + QPoint(30, 20), QSize(10, 10)));
    // The offset (35, 25) is the middle of cell (2, 3), which spans 30 to 39 across and 20 to 29
    // down.
    EXPECT_EQ(board()->childAt(origin.x() + 35, origin.y() + 25), cellAt(2, 3));
    // A small x with a larger y gives column 0 and row 1; swapped axes would find cell (0, 1).
    EXPECT_EQ(board()->childAt(origin.x() + 5, origin.y() + 15), cellAt(1, 0));
}

TEST_F(Accessibility, CellsReadTheirNameDescriptionAndSelectionFromTheGrid) {
    // Replaces the whole record but keeps the bounds. The new value is complete before it is
    // assigned, so reading the old bounds on the right is well defined. The first flag is read
    // back below as the selection; the second, the cursor, stays off.
    grid.at(0, 1) = {"cell 0,1: 7", "legal move", true, false, grid.at(0, 1).bounds};
    QAccessibleInterface* cell = cellAt(0, 1);
    EXPECT_EQ(NameOf(cell), "cell 0,1: 7");
    EXPECT_EQ(cell->text(QAccessible::Description), "legal move");
    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->state().selectable);
    // A neighbour stays unselected, so the state belongs to the one cell and not to the board.
    EXPECT_FALSE(cellAt(0, 0)->state().selected);
}

// Focused: the cursor cell while its box has the keyboard focus.
TEST_F(Accessibility, TheCursorCellIsFocusedWhileItsBoxHasTheFocus) {
    showAccess();
    grid.moveCursor(1, 1);
    // The cursor alone makes the cell focusable but not focused, as long as the keyboard focus is
    // elsewhere.
    EXPECT_TRUE(cellAt(1, 1)->state().focusable);
    EXPECT_FALSE(cellAt(1, 1)->state().focused);
    access->board->setFocus();
    ASSERT_TRUE(boardView().hasFocus());
    EXPECT_TRUE(cellAt(1, 1)->state().focused);
    // The box has the focus here too, but this cell lacks the cursor; both are needed.
    EXPECT_FALSE(cellAt(1, 2)->state().focused);
    // A reader that asks the board where the focus is gets the cursor cell, not the board.
    EXPECT_EQ(board()->focusChild(), cellAt(1, 1));
}

TEST_F(Accessibility, ACellsActionActivatesItOnceTheCallReturned) {
    QAccessibleActionInterface* actions = cellAt(2, 1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The one action carries the name the grid gives it, and doAction takes the same name.
    ASSERT_EQ(actions->actionNames(), QStringList{"Place"});
    actions->doAction("Place");
    // The activation is queued, as with a button's click, so nothing is recorded until the events
    // run.
    EXPECT_TRUE(grid.activated.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.activated, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(Accessibility, AMessageBoxReadsItsCaptionTextAndButtons) {
    bool text = false, ok = false;
    // Set up before messageBox, which does not return until the box is answered. The box exists
    // only during this callback, so the results are kept in the two flags.
    BoxAnswerer answerer([&](QMessageBox& shown) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&shown);
        EXPECT_EQ(box->role(), QAccessible::AlertMessage);
        EXPECT_EQ(NameOf(box), "Caption");
        // The carriage return in the message must arrive as a line feed, or this search finds
        // nothing.
        text = Find(box, QAccessible::StaticText, "First line\nSecond line") != nullptr;
        ok = Find(box, QAccessible::PushButton, "OK") != nullptr;
        // Answers the box and so lets messageBox return.
        Click(shown, QMessageBox::Ok);
    });
    app.messageBox("First line\rSecond line", "Caption", mb::IconInformation);
    // Fatal when the callback never ran: the flags would be false then without saying anything
    // about the box.
    ASSERT_TRUE(answerer.answered());
    EXPECT_TRUE(text);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace velmora::qt::testing
