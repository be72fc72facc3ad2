// A started program on the headless back end whose files are real, in a
// temporary folder, with faults injected on request; the other services are
// the usual fakes.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "backends/headless/headless.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "tests/savedgames/faulty_file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/fake_services.h"
#include "tests/support/main_window_fixture.h"
#include "mainwindow/start_up.h"

namespace velmora::testing {

// Lets a test look at the program while the open dialog is up.
class DialogWatchingPlatform : public headless::HeadlessPlatform {
public:
    std::function<void()> whileOpenDialog;
    std::optional<std::string> openFileName(const forms::FileDialog& dialog) override {
        if (whileOpenDialog) whileOpenDialog();
        return HeadlessPlatform::openFileName(dialog);
    }
};

class SavedGamesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Runs start-up; call once per test, after arranging the services.
    TForm1& Start() {
        CreateProgram(app, services);
        return *Form1;
    }

    std::string PathOf(const fs::path& name) const { return (folder / name).string(); }

    void ClickSquare(int col, int row) {
        const int x = (col - 1) * CellSize + BoardOrigin + CellSize / 2;
        const int y = (row - 1) * CellSize + BoardOrigin + CellSize / 2;
        headless::ReleaseMouse(Form1->PaintBox1, forms::MouseButton::Left, x, y);
    }
    // 1 at column 3, row 4, then 2 at 5,5 and 3 at 4,3.
    void PlayExampleGame() {
        Form1->StartGam.click();
        ClickSquare(3, 4);
        ClickSquare(5, 5);
        ClickSquare(4, 3);
    }
    // Numbers drawn by the last paint of the board.
    std::size_t NumbersDrawn() { return platform.paints[&Form1->PaintBox1].texts().size(); }

    DialogWatchingPlatform platform;
    forms::Application app{platform};
    TempFolder folder;
    FaultyFileSystem files;
    FakeFileTypes fileTypes;
    FakeSound sound;
    FakeLauncher launcher;
    FakeCommandLine commandLine;
    FakeBeeper beeper;
    services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};
};

inline constexpr char kExampleLine[] = "#;3,4,1;4,3,3;5,5,2:3#";
inline constexpr unsigned kErrorFlags = 0x2010;

}  // namespace velmora::testing
