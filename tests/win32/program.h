// The Windows program, built in this process exactly as wWinMain builds it,
// in a working folder of its own that holds a copy of the Data folder.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "backends/win32/system_services.h"
#include "forms/widget.h"
#include "tests/win32/driver.h"

namespace velmora::win32test {

// The real beep, counted.
class CountingBeeper : public services::Beeper {
public:
    void beep() noexcept override {
        ++beeps;
        real_.beep();
    }
    int beeps = 0;

private:
    win32::Win32Beeper real_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program with `arguments` after the program name on its
    // command line, driven by `script`, until its main window closes.
    void RunProgram(Script& script, const std::wstring& arguments = L"");

    // The folder the program runs in, with a trailing backslash.
    const std::wstring& folder() const { return folder_; }
    // The program file's path as the program sees it: this test program's,
    // unless the test says another.
    std::wstring programPath() const;
    void pretendProgramFileIs(std::wstring path) { pretendedProgram_ = std::move(path); }

    // Windows of the running program.
    static HWND MainWindow();
    static HWND WindowOf(const forms::Widget& widget);
    // The main window's control that has the keyboard focus, windowed or painted.
    static forms::Widget* FocusedWidget();
    // The point of the main window's client area in the middle of a square,
    // in layout units.
    static POINT SquarePoint(int col, int row);

    // --- steps ---
    // Waits for a message box with the caption, checks its text, presses a button.
    static Script::Step Answer(const std::string& caption, const std::string& text, int button);
    // Waits for the win message and answers it with OK.
    static Script::Step AnswerWinMessage() {
        return Answer("Доигрался!",
                      "               Ура ! ! !                       \r"
                      "            Вы Выйграли!                    \r"
                      "             Вы Герой!                      \r"
                      "    Вырешьте себе медаль из картошки!       ",
                      IDOK);
    }
    // Waits for the main window to be on the screen.
    static Script::Step MainWindowShown();
    // Closes the main window when no game needs a question.
    static void CloseProgram(Script& script);

    CountingBeeper beeper_;

private:
    std::wstring folder_;
    std::wstring previousFolder_;
    std::wstring pretendedProgram_;
};

}  // namespace velmora::win32test
