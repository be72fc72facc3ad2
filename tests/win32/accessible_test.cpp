// The main window as a screen reader reads it through MSAA: the objects
// that AccessibleObjectFromWindow finds, the board as a table of named
// squares whose default action places a number, the focused square that
// follows the arrow keys, and the events that announce each change.
#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/win32/wide.h"
#include "config/settings.h"
#include "game/board.h"
#include "game/board_drawing.h"
#include "mainwindow/form1.h"
#include "tests/support/knights_tour.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

using Microsoft::WRL::ComPtr;
using testing::KnightsTour;
using testing::Square;

constexpr char kOops[] = "Ошибочка вышла!";

// One element as a client holds it: an object and a child id in it.
struct Element {
    ComPtr<IAccessible> object;
    // CHILDID_SELF means the object itself. Any other id is a simple child, which has no object of
    // its own and is asked about through its parent; the squares of the board are such children.
    LONG child = CHILDID_SELF;
    explicit operator bool() const { return object != nullptr; }
};

// Wraps a child id in the form that the IAccessible calls take. The VARIANT holds a plain number,
// so nobody has to clear it.
VARIANT Id(LONG child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    return id;
}

// What a call that gives a child (accFocus, accSelection, accHitTest) names.
Element ElementOf(const ComPtr<IAccessible>& parent, VARIANT& answer) {
    // A number is a child id within the parent, a dispatch pointer is an object of its own, and an
    // answer left empty gives an empty element, which tests as false. QueryInterface adds a
    // reference for the element, so clearing the answer afterwards releases only the answer's own.
    // The caller's VARIANT is used up here.
    Element element;
    if (answer.vt == VT_I4) element = {parent, answer.lVal};
    if (answer.vt == VT_DISPATCH && answer.pdispVal)
        answer.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(element.object.GetAddressOf()));
    VariantClear(&answer);
    return element;
}

// Calls any of the text properties through a pointer to the member. The result of the call is not
// looked at: a property that gives no string reads as an empty one. The caller owns the BSTR and
// frees it, and SysFreeString accepts null.
std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), const Element& element) {
    BSTR text = nullptr;
    (element.object.Get()->*get)(Id(element.child), &text);
    std::string result = text ? win32::Narrow(text) : std::string();
    SysFreeString(text);
    return result;
}
std::string Name(const Element& e) { return Text(&IAccessible::get_accName, e); }
std::string Description(const Element& e) { return Text(&IAccessible::get_accDescription, e); }
std::string Action(const Element& e) { return Text(&IAccessible::get_accDefaultAction, e); }

// Gives -1 when the answer is not a number; MSAA also lets a role be a string, for example.
LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), const Element& element) {
    VARIANT value;
    VariantInit(&value);
    (element.object.Get()->*get)(Id(element.child), &value);
    return value.vt == VT_I4 ? value.lVal : -1;
}
LONG Role(const Element& e) { return Number(&IAccessible::get_accRole, e); }
LONG State(const Element& e) { return Number(&IAccessible::get_accState, e); }

// accLocation answers with a corner and a size in screen pixels, so the right and bottom edges are
// computed here.
RECT Location(const Element& element) {
    LONG left = 0, top = 0, width = 0, height = 0;
    element.object->accLocation(&left, &top, &width, &height, Id(element.child));
    return {left, top, left + width, top + height};
}

std::vector<Element> Children(const Element& parent) {
    LONG count = 0;
    // A simple child cannot have children, and asking its object would list its siblings instead.
    // A count of zero or less ends here too, before it is used as a size.
    if (parent.child != CHILDID_SELF || FAILED(parent.object->get_accChildCount(&count)) || count <= 0) return {};
    std::vector<VARIANT> answers(static_cast<std::size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(parent.object.Get(), 0, count, answers.data(), &got))) return {};
    std::vector<Element> children;
    // `got` may be smaller than `count`, since AccessibleChildren counts a short answer as a
    // success. ElementOf clears each VARIANT as it goes, which releases what the array holds.
    for (LONG i = 0; i < got; ++i) children.push_back(ElementOf(parent.object, answers[static_cast<std::size_t>(i)]));
    return children;
}

// The first element with the name, depth first from `root`.
Element FindNamed(const Element& root, const std::string& name) {
    // Each child is compared before its own children are searched, so of two equal names the one
    // met first wins. The root's own name is not compared, and an empty element means that nothing
    // matched.
    for (const Element& child : Children(root)) {
        if (Name(child) == name) return child;
        if (Element found = FindNamed(child, name)) return found;
    }
    return {};
}

// A square of the board: the table's child, numbered row by row from 1.
Element Cell(const Element& board, Square square) { return {board.object, (square.second - 1) * 10 + square.first}; }

std::string SquareName(Square square, const std::string& content) {
    return "Column " + std::to_string(square.first) + ", row " + std::to_string(square.second) + ", " + content;
}

// Goes down one level only: asked of the window it gives the table, asked of the table it gives
// the square. With no focus the answer stays VT_EMPTY and the element is empty.
Element Focus(const Element& object) {
    VARIANT answer;
    VariantInit(&answer);
    object.object->get_accFocus(&answer);
    return ElementOf(object.object, answer);
}

// Understands a single selected child. MSAA reports several at once as an enumerator, which
// ElementOf would turn into an empty element.
Element Selection(const Element& object) {
    VARIANT answer;
    VariantInit(&answer);
    object.object->get_accSelection(&answer);
    return ElementOf(object.object, answer);
}

// Takes screen pixels, not client ones, and like Focus goes down one level only.
Element HitTest(const Element& object, POINT screen) {
    VARIANT answer;
    VariantInit(&answer);
    object.object->accHitTest(screen.x, screen.y, &answer);
    return ElementOf(object.object, answer);
}

// Compares the pointers, so it relies on the table being the same object each time it is fetched.
// Two empty elements are equal as well.
bool Same(const Element& a, const Element& b) { return a.object == b.object && a.child == b.child; }

// The WinEvents the program raises, as a screen reader receives them.
struct RaisedEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
// Global because the callback of a WinEvent hook gets no pointer of the caller's through which to
// reach a list.
std::vector<RaisedEvent> raised;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    raised.push_back({event, window, object, child});
}

class EventHook {
public:
    // Listens to all threads of this process only, for the range of events that runs from focus
    // over selection and name to description changes. Out of context means that events are queued
    // and reach the callback while this thread handles messages, so they arrive some time after
    // the change. The list is emptied so that events of an earlier test do not count.
    EventHook()
        : hook_(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, &RecordEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
        raised.clear();
    }
    ~EventHook() { UnhookWinEvent(hook_); }
    // A copy would remove the same hook a second time.
    EventHook(const EventHook&) = delete;
    EventHook& operator=(const EventHook&) = delete;

private:
    HWINEVENTHOOK hook_;
};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class AccessibleTest : public ProgramTest {
protected:
    // Asks the system for the client area's object, as a screen reader in another process would,
    // and does not reach into the form. On failure the element stays empty.
    static Element MainWindowObject() {
        Element root;
        AccessibleObjectFromWindow(MainWindow(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(root.object.GetAddressOf()));
        return root;
    }

    // Searched for anew at each call, so a step sees the tree as it is at that moment.
    static Element Board() { return FindNamed(MainWindowObject(), "Board"); }

    // The middle of a square in screen pixels, from the layout.
    static POINT ScreenPoint(Square square) {
        // The layout's point is first scaled to device pixels of the client area; ClientToScreen
        // then changes it in place.
        POINT point = DevicePoint(SquarePoint(square.first, square.second));
        ClientToScreen(MainWindow(), &point);
        return point;
    }

    // The names of what the events of a kind at the client area of a window
    // (the main window's unless given) were about, oldest first, read as a
    // screen reader reads them.
    static std::vector<std::string> NamesOfEvents(DWORD event, HWND window = nullptr) {
        if (!window) window = MainWindow();
        std::vector<std::string> names;
        for (const RaisedEvent& it : raised) {
            if (it.event != event || it.window != window || it.object != OBJID_CLIENT) continue;
            Element element;
            VARIANT child;
            VariantInit(&child);
            // The event is resolved now, not when it was raised. A square that has changed since
            // therefore gives its present name, so a name found here tells which element an event
            // was about, not what it was called then.
            if (FAILED(AccessibleObjectFromEvent(it.window, static_cast<DWORD>(it.object), static_cast<DWORD>(it.child),
                                                 element.object.GetAddressOf(), &child))) {
                // Keeps the event's place in the list, so that an unresolved last event fails a
                // comparison and does not let an older one stand in for it.
                names.push_back("(unresolved)");
                continue;
            }
            element.child = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
            names.push_back(Name(element));
        }
        return names;
    }

    static std::string NameOfLastEvent(DWORD event, HWND window = nullptr) {
        const auto names = NamesOfEvents(event, window);
        // The word in brackets makes a failed comparison say that no event came at all.
        return names.empty() ? "(none)" : names.back();
    }

    // Only adds steps to the script; nothing is pressed until RunProgram. The click is posted, not
    // sent, so the step returns before the program has handled it, and the next step waits for the
    // game to run.
    static void StartGame(Script& script) {
        script.then("the main window shows", MainWindowShown())
            .act("press Start Game", [] { PostMessageW(WindowOf(Form1->StartGam), BM_CLICK, 0, 0); })
            .then("a game runs", [] { return GameActive; });
    }
    // Places `number` on the square through the square's default action.
    static void Place(Script& script, Square square, int number) {
        // The square is captured by value because the step runs after this function has returned.
        // `number` does not choose what is placed: the program places its next number, and this
        // one serves the step's name and the wait.
        script.act("place " + std::to_string(number),
                   [square] { EXPECT_EQ(Board().object->accDoDefaultAction(Id(Cell(Board(), square).child)), S_OK); });
        // The hundredth number ends the game with a message, so there is no wait for the count
        // here and the caller must answer that message next.
        if (number < 100) script.then("the number stands", [number] { return PlacedCount == number; });
    }
};

TEST_F(AccessibleTest, TheMainWindowNamesItsWidgetsAndItsBoardIsATableOfSquares) {
    struct Expected {
        std::string name;
        LONG role;
        LONG states;  // each must be set
        LONG absent;  // none may be set
        std::string description, action;
    };
    // Each widget is found by its full name, so a wrong name shows up as "not found". The flags to
    // be set and those to be clear are listed apart because other flags may take either value.
    const std::vector<Expected> widgets = {
        // No board is drawn in the start look: none is offered.
        {"Board", ROLE_SYSTEM_TABLE, STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_FOCUSABLE, "", ""},
        {"Knight's moves 1, 2, 3 on a yellow grid", ROLE_SYSTEM_GRAPHIC, 0, STATE_SYSTEM_INVISIBLE,
         "Made in Russia!!!!!!!!!!", ""},
        {std::string("Send Me E-Mail:") + settings::AuthorMailPrimary, ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED,
         STATE_SYSTEM_INVISIBLE, "Send Me E-Mail!!!", "Jump"},
        {"Число:", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_INVISIBLE, 0, "", ""},  // shown during a game
        {"You Win", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_INVISIBLE, 0, "", ""},
    };
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("read the window",
             [] {
                 const Element root = MainWindowObject();
                 // A failed ASSERT inside a step leaves only that step's lambda, not the whole
                 // test.
                 ASSERT_TRUE(root) << "no object for the main window's client area";
                 EXPECT_EQ(Role(root), ROLE_SYSTEM_CLIENT);
                 // Name gives narrow text and the window's title is wide, so one of them has to be
                 // converted before they can be compared.
                 EXPECT_EQ(win32::Widen(Name(root)), WindowText(MainWindow()));
             })
        .act("read the widgets",
             [widgets] {
                 for (const Expected& expected : widgets) {
                     SCOPED_TRACE(expected.name);
                     const Element widget = FindNamed(MainWindowObject(), expected.name);
                     ASSERT_TRUE(widget) << "not found";
                     EXPECT_EQ(Role(widget), expected.role);
                     EXPECT_EQ(State(widget) & expected.states, expected.states);
                     EXPECT_EQ(State(widget) & expected.absent, 0);
                     EXPECT_EQ(Description(widget), expected.description);
                     EXPECT_EQ(Action(widget), expected.action);
                 }
             })
        .act("the start look offers no squares", [] { EXPECT_TRUE(Children(Board()).empty()); });
    StartGame(script);
    script
        .act("read the squares",
             [] {
                 const Element board = Board();
                 ASSERT_TRUE(board);
                 const std::vector<Element> cells = Children(board);
                 ASSERT_EQ(cells.size(), 100u);
                 for (int row = 1; row <= 10; ++row) {
                     for (int col = 1; col <= 10; ++col) {
                         // Indexes the list directly and does not use Cell, which checks the order
                         // of the children themselves. Column 4 of row 3 is index 23 here, one
                         // less than its child id 24.
                         const Element& cell = cells[static_cast<std::size_t>((row - 1) * 10 + col - 1)];
                         EXPECT_EQ(Name(cell), SquareName({col, row}, "empty"));
                         EXPECT_EQ(Role(cell), ROLE_SYSTEM_CELL);
                         EXPECT_EQ(Action(cell), "Place");
                     }
                 }
             })
        .act("walk the squares",
             [] {
                 struct Step {
                     Square from;
                     LONG direction;
                     Square to;  // {0, 0}: none
                 };
                 const Element board = Board();
                 // Next follows the numbering while the arrows follow the grid: from column 10 of
                 // row 1, Next goes on to column 1 of row 2 (id 10 to 11), but Right finds
                 // nothing. Down from row 10 finds nothing either.
                 for (const Step& step : {Step{{4, 7}, NAVDIR_DOWN, {4, 8}}, Step{{4, 7}, NAVDIR_LEFT, {3, 7}},
                                          Step{{10, 1}, NAVDIR_RIGHT, {0, 0}}, Step{{10, 1}, NAVDIR_NEXT, {1, 2}},
                                          Step{{1, 10}, NAVDIR_DOWN, {0, 0}}}) {
                     SCOPED_TRACE(SquareName(step.from, "direction " + std::to_string(step.direction)));
                     VARIANT answer;
                     VariantInit(&answer);
                     board.object->accNavigate(step.direction, Id(Cell(board, step.from).child), &answer);
                     const Element reached = ElementOf(board.object, answer);
                     if (step.to.first == 0) EXPECT_FALSE(reached);
                     else EXPECT_TRUE(Same(reached, Cell(board, step.to)));
                 }
             })
        .act("find the squares on the screen",
             [] {
                 const Element board = Board();
                 // Three corners show the extent of the board; column 10, row 1 and column 4, row
                 // 7 would land elsewhere if columns and rows were swapped.
                 for (Square square : {Square{1, 1}, {10, 1}, {4, 7}, {10, 10}}) {
                     SCOPED_TRACE(SquareName(square, ""));
                     const Element cell = Cell(board, square);
                     const RECT place = Location(cell);
                     const POINT middle = ScreenPoint(square);
                     // One pixel of tolerance covers the halving and the scaling to whole device
                     // pixels.
                     EXPECT_NEAR((place.left + place.right) / 2, middle.x, 1);
                     EXPECT_NEAR((place.top + place.bottom) / 2, middle.y, 1);
                     EXPECT_NEAR(place.right - place.left, DeviceLength(CellSize), 1);
                     EXPECT_TRUE(Same(HitTest(board, middle), cell));
                     // Element{board.object} has the child id CHILDID_SELF, so it means the table
                     // and not a square in it.
                     EXPECT_TRUE(Same(HitTest(MainWindowObject(), middle), Element{board.object}))
                         << "the window's hit test gives the table";
                 }
             })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; })
        .act("the board is gone with the game", [] {
            // The table itself is still found by its name after the game; only its squares and its
            // focusable state go.
            EXPECT_TRUE(Children(Board()).empty());
            EXPECT_FALSE(State(Board()) & STATE_SYSTEM_FOCUSABLE);
        });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(AccessibleTest, ASquaresActionPlacesItsNumberAndTheSquaresTellWhatChanged) {
    Script script;
    StartGame(script);
    Place(script, {5, 5}, 1);
    script.act("check the first number", [] {
        const Element board = Board();
        EXPECT_EQ(Name(Cell(board, {5, 5})), SquareName({5, 5}, "1"));
        EXPECT_TRUE(State(Cell(board, {5, 5})) & STATE_SYSTEM_SELECTED);
        EXPECT_TRUE(Same(Selection(board), Cell(board, {5, 5})));
        // The newest number is the selected square, and its description carries the counts: 1
        // placed leaves 99. From column 5, row 5 a knight reaches column 6, row 7 (one across, two
        // down), while column 6, row 6 is a diagonal step and so has no description.
        EXPECT_EQ(Description(Cell(board, {5, 5})), "newest number, 1 placed, 99 left");
        EXPECT_EQ(Description(Cell(board, {6, 7})), "legal move");
        EXPECT_EQ(Description(Cell(board, {6, 6})), "");
    });
    Place(script, {6, 7}, 2);
    script.act("check the second number", [] {
        const Element board = Board();
        EXPECT_EQ(Name(Cell(board, {6, 7})), SquareName({6, 7}, "2"));
        // Only one square is selected at a time: the new number takes the selection from the old
        // one.
        EXPECT_FALSE(State(Cell(board, {5, 5})) & STATE_SYSTEM_SELECTED);
        EXPECT_TRUE(Same(Selection(board), Cell(board, {6, 7})));
    });
    // The action returns before the refusal's box opens: a step waiting in
    // the box would never return to answer it.
    script
        .act("place where no knight goes",
             [] {
                 // From column 6, row 7 this is five across and six up, no knight's move. S_OK
                 // says only that the action was accepted; the refusal comes later, in the box.
                 EXPECT_EQ(Board().object->accDoDefaultAction(Id(Cell(Board(), {1, 1}).child)), S_OK);
             })
        .then("the refused-move warning", Answer(kOops, "Этот Ход Не Допустим!!!", IDOK))
        .then("the board has the focus back", [] { return FocusedWidget() == &Form1->PaintBox1; })
        .act("nothing moved",
             [] {
                 EXPECT_EQ(PlacedCount, 2);
                 EXPECT_EQ(Name(Cell(Board(), {1, 1})), SquareName({1, 1}, "empty"));
             })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(AccessibleTest, TheArrowKeysMoveTheFocusedSquareAndEachChangeIsAnnounced) {
    // Made before the program runs, so that the focus events at the start of the game are recorded
    // too.
    EventHook hook;
    Script script;
    StartGame(script);
    script.then("the board has the focus", [] { return FocusedWidget() == &Form1->PaintBox1; })
        .act("the window's focus is the table, the table's the first square",
             [] {
                 const Element board = Board();
                 // The focus is told in two levels: the window names the table, and the table
                 // names its square. A client has to ask both.
                 EXPECT_TRUE(Same(Focus(MainWindowObject()), Element{board.object}));
                 EXPECT_TRUE(Same(Focus(board), Cell(board, {1, 1})));
                 EXPECT_EQ(NameOfLastEvent(EVENT_OBJECT_FOCUS), SquareName({1, 1}, "empty"));
             })
        .act("Right, Down, Down",
             [] {
                 // The keys are only posted, so the next step waits for the cursor. From column 1,
                 // row 1 they lead over column 2, row 1 to column 2, row 3.
                 for (UINT key : {VK_RIGHT, VK_DOWN, VK_DOWN}) PostKey(GetFocus(), key);
             })
        .then("the cursor moved", [] { return Form1->CursorCol == 2 && Form1->CursorRow == 3; })
        .act("the focus follows",
             [] {
                 const Element board = Board();
                 EXPECT_TRUE(Same(Focus(board), Cell(board, {2, 3})));
                 EXPECT_TRUE(State(Cell(board, {2, 3})) & STATE_SYSTEM_FOCUSED);
                 EXPECT_FALSE(State(Cell(board, {1, 1})) & STATE_SYSTEM_FOCUSED);
                 EXPECT_EQ(NameOfLastEvent(EVENT_OBJECT_FOCUS), SquareName({2, 3}, "empty"));
             })
        .act("Space", [] { PostKey(GetFocus(), VK_SPACE); })
        .then("the number stands", [] { return PlacedCount == 1; })
        .act("the square's new name and selection are announced",
             [] {
                 // Both events lead to the square that got the number, and its name already
                 // includes the 1.
                 EXPECT_EQ(NameOfLastEvent(EVENT_OBJECT_NAMECHANGE), SquareName({2, 3}, "1"));
                 EXPECT_EQ(NameOfLastEvent(EVENT_OBJECT_SELECTION), SquareName({2, 3}, "1"));
                 // Before the first number every square was a legal move.
                 const auto described = NamesOfEvents(EVENT_OBJECT_DESCRIPTIONCHANGE);
                 // Column 10, row 10 keeps its name but stops being a legal move, so only its
                 // description changes. Column 4, row 4 lies two across and one down from the 1,
                 // stays legal, and must raise no event.
                 EXPECT_TRUE(Contains(described, SquareName({10, 10}, "empty")));
                 EXPECT_FALSE(Contains(described, SquareName({4, 4}, "empty"))) << "a knight's move from the 1";
             })
        .act("Tab", [] { PostKey(GetFocus(), VK_TAB); })
        .then("the mail link has the focus", [] { return FocusedWidget() == &Form1->Label4; })
        .act("its focus is announced from the panel that paints it",
             [] {
                 const std::string link = std::string("Send Me E-Mail:") + settings::AuthorMailPrimary;
                 // The event comes from the panel's window and not from the main one, so the
                 // window has to be given; otherwise NamesOfEvents would skip it.
                 EXPECT_EQ(NameOfLastEvent(EVENT_OBJECT_FOCUS, WindowOf(Form1->Panel1)), link);
                 // One Focus for each level: the main window leads to the panel's object, and that
                 // one to the link.
                 const Element focused = Focus(Focus(MainWindowObject()));
                 EXPECT_EQ(Name(focused), link);
                 EXPECT_TRUE(State(focused) & STATE_SYSTEM_FOCUSED);
             })
        .act("Tab", [] { PostKey(GetFocus(), VK_TAB); })
        .then("Start Game has the focus", [] { return GetFocus() == WindowOf(Form1->StartGam); })
        .act("the table has no focus", [] { EXPECT_FALSE(Focus(Board())); })
        .act("click a square", [] { PostClick(MainWindow(), SquarePoint(4, 4)); })
        .then("the click placed the next number", [] { return PlacedCount == 2; })
        .act("and gave the board the focus",
             [] {
                 EXPECT_EQ(FocusedWidget(), &Form1->PaintBox1);
                 // The click put the 2 on column 4, row 4, but the focused square is still the one
                 // the arrow keys reached: a click gives the board the focus without moving its
                 // cursor.
                 EXPECT_TRUE(Same(Focus(Board()), Cell(Board(), {2, 3})));
             })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    RunProgram(script);
}

// The counters are native edits named by painted labels, which the system
// cannot see: the name comes from the labels, the rest from the system.
TEST_F(AccessibleTest, TheCountersAreNamedByTheirLabelsAndReadTheirNumbers) {
    struct Counter {
        std::string name, value;
    };
    // The text fields among the window's children, as a screen reader walks them.
    auto expectCounters = [](const std::vector<Counter>& expected) {
        // Takes direct children only and keeps their order, which is the order in which the
        // expected counters must be listed.
        std::vector<Element> fields;
        for (const Element& child : Children(MainWindowObject()))
            if (Role(child) == ROLE_SYSTEM_TEXT) fields.push_back(child);
        // Must stop the lambda on a difference, because the loop uses one index for both lists.
        ASSERT_EQ(fields.size(), expected.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(Name(fields[i]), expected[i].name);
            EXPECT_EQ(Text(&IAccessible::get_accValue, fields[i]), expected[i].value);
            EXPECT_TRUE(State(fields[i]) & STATE_SYSTEM_READONLY);
        }
    };
    // Looks at the raw events and not at resolved names. CHILDID_SELF is asked for because the
    // edit itself gets the new name, not something inside it.
    auto nameChangeOf = [](HWND window) {
        return std::any_of(raised.begin(), raised.end(), [window](const RaisedEvent& it) {
            return it.event == EVENT_OBJECT_NAMECHANGE && it.window == window && it.object == OBJID_CLIENT &&
                   it.child == CHILDID_SELF;
        });
    };
    EventHook hook;
    Script script;
    StartGame(script);
    Place(script, {5, 5}, 1);
    Place(script, {6, 7}, 2);
    script.act("read the counters",
               [=] {
                   // Two numbers are placed, which leaves 100 - 2 = 98.
                   expectCounters({{"Число:", "2"}, {"Осталось:", "98"}});
               })
        .act("the second label gets a new caption", [] { Form1->Label2.setCaption("&Свободно:"); })
        .then("its counter's new name is announced", [=] { return nameChangeOf(WindowOf(Form1->Edit2)); })
        .act("read the counters again",
             [=] {
                 // The & in the new caption only marks the access key and is not part of the name.
                 // The values stay, since only a label was changed.
                 expectCounters({{"Число:", "2"}, {"Свободно:", "98"}});
             })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(AccessibleTest, AWholeTourPlayedThroughTheSquaresActionWins) {
    Script script;
    StartGame(script);
    const std::vector<Square> tour = KnightsTour();
    ASSERT_EQ(tour.size(), 100u);
    // Adds the steps for all 100 squares in the order of the tour; index 0 places the number 1.
    // After the last one Place adds no wait, so the step that follows must be the win message.
    for (std::size_t i = 0; i < tour.size(); ++i) Place(script, tour[i], static_cast<int>(i) + 1);
    script.then("the win message", AnswerWinMessage())
        .then("the win look", [] { return Form1->YouWin.visible(); })
        .act("the board is gone with the game, and the start button tells the outcome", [] {
            // The count keeps its 100 after the win, although the table no longer offers any
            // squares.
            EXPECT_EQ(PlacedCount, 100);
            EXPECT_TRUE(Children(Board()).empty());
            EXPECT_FALSE(State(Board()) & STATE_SYSTEM_FOCUSABLE);
            // With the squares gone, the start button's description is where a screen reader can
            // still learn how the game ended.
            EXPECT_EQ(Description(FindNamed(MainWindowObject(), "Start Game")), "You Win. Click me! ");
        });
    CloseProgram(script);
    RunProgram(script);
}

}  // namespace
}  // namespace velmora::win32test
