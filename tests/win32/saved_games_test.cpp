// Saving and loading through the real file dialogs, and starting with a
// saved game named on the command line.
#include "backends/win32/wide.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

constexpr char kDamaged[] = "Фаил повреждён!";
constexpr int kFileNameBox = 1148;  // the file name box of the common file dialogs

// Types a full path into the open or save dialog and confirms it.
Script::Step ChooseFile(const std::wstring& title, std::wstring path) {
    // Reports false while the dialog or its name box is missing, and touches nothing until both
    // are found. Title and path are captured as copies because the step runs after ChooseFile has
    // returned.
    return [title, path] {
        HWND dialog = FindBox(title);
        if (!dialog) return false;
        HWND name = GetDlgItem(dialog, kFileNameBox);
        if (!name) return false;
        // Sent, not posted: the text is in the box before OK is pressed.
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PressButton(dialog, IDOK);
        return true;
    };
}

class SavedGamesTest : public ProgramTest {};

TEST_F(SavedGamesTest, SaveThenLoadThroughTheFileDialogs) {
    // The typed name has two dots and the file is expected as my.vlm: everything from the first
    // dot on, here .old.game, gives way to .vlm.
    const std::wstring chosen = folder() + L"my.old.game";
    const std::wstring written = folder() + L"my.vlm";
    Script script;
    // The moves run 3,4 to 5,5 to 4,3, but the file lists the squares sorted by coordinates, each
    // with its number, and the count after the colon: 4,3,3 stands before 5,5,2. The fourth number
    // is placed after saving, so only a real load brings the count back to 3.
    script.then("the main window shows", MainWindowShown())
        .act("start a game", [] { PostMessageW(WindowOf(Form1->StartGam), BM_CLICK, 0, 0); })
        .then("a game runs", [] { return GameActive; })
        .act("1 at 3,4", [] { PostClick(MainWindow(), SquarePoint(3, 4)); })
        .act("2 at 5,5", [] { PostClick(MainWindow(), SquarePoint(5, 5)); })
        .act("3 at 4,3", [] { PostClick(MainWindow(), SquarePoint(4, 3)); })
        .then("three numbers stand", [] { return PlacedCount == 3; })
        .act("Save Game", [] { ChooseMenuItem(MainWindow(), L"Save Game"); })
        .then("the save dialog takes a name", ChooseFile(L"Save As", chosen))
        .then("the file is written", [written] { return FileExists(written); })
        .act("check the file", [written] { EXPECT_EQ(ReadWholeFile(written), L"#;3,4,1;4,3,3;5,5,2:3#"); })
        .act("one more number", [] { PostClick(MainWindow(), SquarePoint(2, 4)); })
        .then("four numbers stand", [] { return PlacedCount == 4; })
        .act("Load Game", [] { ChooseMenuItem(MainWindow(), L"Load Game"); })
        .then("the question first", Answer("Внимание!", "Вы хотите закончить эту игру?", IDYES))
        .then("the open dialog takes the name", ChooseFile(L"Open", written))
        .then("the saved game continues", [] { return GameActive && PlacedCount == 3; })
        .act("check the loaded look",
             [] {
                 // The two boxes add up to 100: with 3 numbers placed, 97 are left.
                 EXPECT_EQ(WindowText(WindowOf(Form1->Edit1)), L"3");
                 EXPECT_EQ(WindowText(WindowOf(Form1->Edit2)), L"97");
                 // Square 2,4 got its number after the save, so it must be empty again: loading
                 // replaces the board instead of adding to it.
                 EXPECT_FALSE(Board(2, 4).Occupied);
                 EXPECT_EQ(Board(4, 3).Number, 3);
             })
        .act("4 a knight's move from the loaded 3", [] { PostClick(MainWindow(), SquarePoint(6, 4)); })
        .then("the game goes on from 3", [] { return PlacedCount == 4; })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(SavedGamesTest, ADamagedFileIsReportedByItsCode) {
    const std::wstring damaged = folder() + L"damaged.vlm";
    // No # at the start, unlike the text Save Game writes; this kind of damage is expected as code
    // 10.
    WriteWholeFile(damaged, ";1,1,1:1#");
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("Load Game", [] { ChooseMenuItem(MainWindow(), L"Load Game"); })
        .then("the open dialog takes the name", ChooseFile(L"Open", damaged))
        .then("the fault", Answer("Error --[CODE:10]--", kDamaged, IDOK))
        .act("no game runs", [] { EXPECT_FALSE(GameActive); });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(SavedGamesTest, AStartWithASavedGameOpensInTheGame) {
    // The shell passes an unquoted path with a blank as two arguments.
    const std::wstring saved = folder() + L"My Games.vlm";
    WriteWholeFile(saved, "#;3,4,1;4,3,3;5,5,2:3#");
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("check the in-game look",
             [] {
                 EXPECT_TRUE(GameActive);
                 EXPECT_EQ(PlacedCount, 3);
                 EXPECT_TRUE(IsWindowVisible(WindowOf(Form1->Edit1)));
                 EXPECT_EQ(WindowText(WindowOf(Form1->Edit1)), L"3");
                 EXPECT_FALSE(Form1->Label3.visible());
                 EXPECT_TRUE(FindMenuItem(MainWindow(), L"Сдатся")->enabled);
                 EXPECT_TRUE(FindMenuItem(MainWindow(), L"Save Game")->enabled);
             })
        .act("give up", [] { ChooseMenuItem(MainWindow(), L"Сдатся"); })
        .then("the game is over", [] { return !GameActive; });
    CloseProgram(script);
    // Passed without quotes on purpose; the next test quotes its path, so both forms are covered.
    RunProgram(script, saved);
}

TEST_F(SavedGamesTest, AStartWithADamagedFileShowsTheFaultBeforeTheWindow) {
    const std::wstring damaged = folder() + L"damaged.vlm";
    // This one does open with #, but its squares carry 5 and 9 against a count of 5, and the
    // expected code is 11 rather than 10.
    WriteWholeFile(damaged, "#;1,1,5;2,3,9:5#");
    Script script;
    script
        .then("the fault comes first",
              [] {
                  HWND box = FindBox(L"Error --[CODE:11]--");
                  if (!box) return false;
                  // Checked while the box is still open, since the window is expected once OK is
                  // pressed. A window that exists but is hidden passes too.
                  EXPECT_FALSE(MainWindow() && IsWindowVisible(MainWindow()));
                  EXPECT_EQ(win32::Narrow(BoxText(box)), kDamaged);
                  PressButton(box, IDOK);
                  return true;
              })
        .then("then the window, in the start look", MainWindowShown())
        .act("check the start look", [] {
            // The failed load must leave no trace: no game, Label3 shown and Edit1 hidden, the
            // reverse of the in-game look in the test before.
            EXPECT_FALSE(GameActive);
            EXPECT_TRUE(Form1->Label3.visible());
            EXPECT_FALSE(IsWindowVisible(WindowOf(Form1->Edit1)));
        });
    CloseProgram(script);
    RunProgram(script, L"\"" + damaged + L"\"");
}

}  // namespace
}  // namespace velmora::win32test
