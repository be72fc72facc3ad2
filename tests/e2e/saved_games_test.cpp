// Saved games through the real file dialogs, and the program started with a
// saved game on its command line.
#include <QFileDialog>

#include "backends/qt/native_widgets.h"
#include "tests/e2e/player.h"
#include "tests/e2e/program.h"

namespace velmora::e2e {
namespace {

// 1 at column 3, row 4, then 2 at 5,5 and 3 at 4,3.
constexpr char kExampleLine[] = "#;3,4,1;4,3,3;5,5,2:3#";
// The same three squares in playing order. The saved line lists them by column instead, so 3 at
// 4,3 stands there before 2 at 5,5.
const std::vector<std::pair<int, int>> kExampleMoves{{3, 4}, {5, 5}, {4, 3}};

class SavedGamesTest : public ProgramTest {
protected:
    // Absolute as long as the folder is, so the file dialog's own starting folder does not matter.
    QString PathOf(const std::string& name) const { return QString::fromStdString((folder / name).string()); }

    // The board of the example game, its last number in red, on an in-game window.
    void ExpectExampleGame() {
        // Must run inside the program's loop, as it reads the native widgets and grabs the paint
        // box. It holds both after playing the moves and after loading them, which is how the
        // tests show that the two ways lead to the same state.
        TForm1& f = form();
        EXPECT_TRUE(NativeOf(f.Edit1)->isVisible());
        EXPECT_EQ(CounterText(f.Edit1), "3");
        // Three numbers placed leave 97 here; the two counters add up to 100.
        EXPECT_EQ(CounterText(f.Edit2), "97");
        EXPECT_FALSE(NativeOf(f.Label3)->isVisible());
        EXPECT_FALSE(NativeOf(f.Image1)->isVisible());
        EXPECT_TRUE(NativeOf(f.N1)->isEnabled());
        EXPECT_TRUE(NativeOf(f.SaveGame1)->isEnabled());
        // Just the newest number is red: 1 and 2 have turned blue, and 3 at 4,3 keeps the red.
        EXPECT_EQ(InkIn(3, 4), Ink::Blue);
        EXPECT_EQ(InkIn(5, 5), Ink::Blue);
        EXPECT_EQ(InkIn(4, 3), Ink::Red);
        EXPECT_EQ(InkIn(1, 1), Ink::None);
    }

    // The next number must stand a knight's move from the last loaded one.
    void ExpectPlayGoesOnFromTheLastNumber() {
        {
            // The inner block ends this answerer before the legal move, so it cannot answer a box
            // that the second click might raise.
            BoxAnswerer refused({"OK"});
            // From 3 at 4,3 this is two columns and three rows away, which is no knight's move.
            ClickSquare(6, 6);
            ASSERT_EQ(refused.seen().size(), 1u);
            EXPECT_EQ(refused.seen()[0].text, "Этот Ход Не Допустим!!!");
        }
        // Two columns and one row from 4,3, so it is taken as number 4. This also shows that the
        // refused click did not move the starting point.
        ClickSquare(6, 4);
        EXPECT_EQ(CounterText(form().Edit1), "4");
        EXPECT_EQ(InkIn(6, 4), Ink::Red);
        EXPECT_EQ(InkIn(4, 3), Ink::Blue);
    }

    // What the file dialog looked like when it came up.
    struct SeenDialog {
        // The default equals what the load test expects, so there the check of done() is what
        // proves that a dialog was met.
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        QStringList filters;
    };
    // Answers the next file dialog with this path, typed in.
    std::unique_ptr<WhenReady> AnswerFileDialog(const QString& path, SeenDialog& seen) {
        // On the heap because its QTimer can be neither copied nor moved. The caller must keep the
        // pointer until the dialog has been answered, and `seen` must live as long, since it is
        // captured by reference.
        return std::make_unique<WhenReady>([] { return ShowingFileDialog() != nullptr; },
                                           [path, &seen] {
                                               QFileDialog& dialog = *ShowingFileDialog();
                                               // Mode and filters are read first: the Enter that
                                               // ChooseFile presses can close the dialog.
                                               seen.mode = dialog.acceptMode();
                                               seen.filters = dialog.nameFilters();
                                               ChooseFile(dialog, path);
                                           });
    }
};

TEST_F(SavedGamesTest, SaveGameWritesTheBoardAsOneLine) {
    Run([&] {
        ClickStartGame();
        PlaceNumbers(kExampleMoves);
        SeenDialog seen;
        // Set up before the menu item is chosen, because Choose returns only after the modal
        // dialog has closed.
        auto dialog = AnswerFileDialog(PathOf("my.old.game"), seen);
        // With no answers given it serves as a recorder: an unexpected box is noted and closed
        // instead of blocking the test.
        BoxAnswerer none({});
        Choose(*NativeOf(form().SaveGame1));
        ASSERT_TRUE(dialog->done());
        EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
        EXPECT_EQ(seen.filters, QStringList{"Velmora Files (*.vlm)"});
        EXPECT_TRUE(none.seen().empty()) << ::testing::PrintToString(none.seen());
        // The name is cut at its first dot and given the extension.
        EXPECT_EQ(testing::ReadBytes(folder / "my.vlm"), kExampleLine);
        EXPECT_FALSE(fs::exists(folder / "my.old.game"));
        // Saving changes nothing in the game.
        ExpectExampleGame();
    });
}

TEST_F(SavedGamesTest, LoadGameContinuesTheSavedGame) {
    testing::WriteBytes(folder / "game.vlm", kExampleLine);
    Run([&] {
        SeenDialog seen;
        auto dialog = AnswerFileDialog(PathOf("game.vlm"), seen);
        BoxAnswerer none({});
        Choose(*NativeOf(form().LoadGame1));
        ASSERT_TRUE(dialog->done());
        EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
        EXPECT_EQ(seen.filters, QStringList{"Velmora Files (*.vlm)"});
        EXPECT_TRUE(none.seen().empty()) << ::testing::PrintToString(none.seen());
        ExpectExampleGame();
        // Shows that the place of the last number was restored as well, not just the picture and
        // the counters.
        ExpectPlayGoesOnFromTheLastNumber();
    });
}

TEST_F(SavedGamesTest, StartedWithASavedGameOpensInThatGame) {
    testing::WriteBytes(folder / "game.vlm", kExampleLine);
    // Made before Run, since a complaint about the file would come up during the start, before the
    // script plays.
    BoxAnswerer none({});
    Run(
        [&] {
            EXPECT_TRUE(none.seen().empty()) << ::testing::PrintToString(none.seen());
            // The path from the command line must be loaded without asking the player for a file.
            EXPECT_EQ(ShowingFileDialog(), nullptr);
            ExpectExampleGame();
            ExpectPlayGoesOnFromTheLastNumber();
        },
        {(folder / "game.vlm").string()});
}

struct BadFileCase {
    const char* name;
    const char* contents;  // null: no such file
    const char* text;
    const char* caption;
};

// Lets GoogleTest print the file name instead of the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

// The base fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class StartedWithABadFile : public SavedGamesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StartedWithABadFile, ReportsItBeforeTheWindowThenOpensInTheStartLook) {
    const BadFileCase& c = GetParam();
    // A case with null contents writes nothing, so the path given to the program leads to no file.
    if (c.contents) testing::WriteBytes(folder / c.name, c.contents);
    BoxAnswerer reader({"OK"});
    Run(
        [&] {
            ASSERT_EQ(reader.seen().size(), 1u);
            const SeenBox& box = reader.seen()[0];
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.title, c.caption);
            EXPECT_EQ(box.icon, QMessageBox::Critical);
            EXPECT_EQ(box.buttons, QStringList{"OK"});
            // Recorded when the box came up, while this script runs later, with the window already
            // on screen.
            EXPECT_FALSE(box.mainWindowShown);

            TForm1& f = form();
            EXPECT_TRUE(mainWindow()->isVisible());
            EXPECT_TRUE(NativeOf(f.Label3)->isVisible());
            EXPECT_TRUE(NativeOf(f.Image1)->isVisible());
            EXPECT_FALSE(NativeOf(f.Edit1)->isVisible());
            EXPECT_FALSE(NativeOf(f.N1)->isEnabled());
            EXPECT_FALSE(NativeOf(f.SaveGame1)->isEnabled());
            EXPECT_TRUE(NativeOf<qt::TimerView>(f.Timer1)->timer().isActive());
            EXPECT_FALSE(BoardDrawn());
        },
        {(folder / c.name).string()});
}

// The second case has the outer form of a saved line but holds a number 9 and ends in 5; it
// expects code 11, where plain xyz expects code 10.
INSTANTIATE_TEST_SUITE_P(
    Files, StartedWithABadFile,
    ::testing::Values(BadFileCase{"damaged.vlm", "xyz", "Фаил повреждён!", "Error --[CODE:10]--"},
                      BadFileCase{"counted.vlm", "#;1,1,5;2,3,9:5#", "Фаил повреждён!", "Error --[CODE:11]--"},
                      BadFileCase{"missing.vlm", nullptr, "Фаил не найден", "Error --[CODE:01]--"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) {
        // Test names may not contain a dot, so damaged.vlm becomes damaged.
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace velmora::e2e
