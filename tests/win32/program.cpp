/*
 * Runs the whole program inside the test process, on real windows and the real registry, and gives
 * tests a way to its windows. SetUp makes a folder with a copy of the data and moves into it;
 * TearDown moves back and deletes it. In between, a test fills a Script and passes it to
 * RunProgram, which builds the services, application and forms while the script drives them. The
 * helpers find windows through the forms of that run, so steps look them up when they execute, not
 * when the script is written.
 */
#include "tests/win32/program.h"

#include <filesystem>

#include "backends/win32/form_peer.h"
#include "backends/win32/registry_file_types.h"
#include "backends/win32/wide.h"
#include "backends/win32/win32_file_system.h"
#include "backends/win32/win32_platform.h"
#include "dialogs/about_me.h"
#include "dialogs/dialogs.h"
#include "forms/application.h"
#include "game/board.h"
#include "game/board_drawing.h"
#include "mainwindow/form1.h"
#include "mainwindow/start_up.h"

namespace velmora::win32test {

namespace {

std::wstring OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path().wstring();
}

// The command line as given, with the program file the test names.
class ProgramCommandLine : public win32::Win32CommandLine {
public:
    ProgramCommandLine(std::wstring line, std::string program)
        : Win32CommandLine(std::move(line)), program_(std::move(program)) {}
    std::string programPath() const override { return program_; }

private:
    std::string program_;
};

}  // namespace

void ProgramTest::SetUp() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps test programs running side by side apart, the counter the tests of one
    // process: the second test of process 4120 gets velmora-test-4120-2.
    static int counter = 0;
    folder_ = std::wstring(temp) + L"velmora-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(++counter) + L"\\";
    std::filesystem::create_directories(folder_);
    std::filesystem::copy(OwnFolder() + L"\\test-data", folder_ + L"Data", std::filesystem::copy_options::recursive);
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    previousFolder_ = previous;
    SetCurrentDirectoryW(folder_.c_str());
    // Each test is a fresh start of the program.
    ResetProgramState();
}

void ProgramTest::TearDown() {
    // Windows does not delete a folder that is a process's current one, so the way back comes
    // first.
    SetCurrentDirectoryW(previousFolder_.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::wstring ProgramTest::programPath() const {
    if (!pretendedProgram_.empty()) return pretendedProgram_;
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

void ProgramTest::RunProgram(Script& script, const std::wstring& arguments) {
    script.run([&] {
        // These locals are destroyed in reverse order, so `app` goes before the platform and
        // services it was built with. beeper_ belongs to the fixture, so its count can still be
        // read after the run.
        win32::Win32Platform platform(SW_SHOWNORMAL);
        win32::Win32FileSystem files;
        win32::RegistryFileTypes fileTypes;
        win32::MciSoundDevice sound;
        win32::ShellLauncher launcher;
        ProgramCommandLine commandLine(L"\"" + programPath() + L"\"" + (arguments.empty() ? L"" : L" " + arguments),
                                       win32::Narrow(programPath()));
        services::Services services{files, fileTypes, sound, launcher, commandLine, beeper_};
        forms::Application app(platform);
        CreateProgram(app, services);
        app.run();
    });
    ResetProgramState();  // no global points at the forms that are gone
    EXPECT_TRUE(script.finished()) << "the program ended before the step \"" << script.pending() << "\"";
}

HWND ProgramTest::MainWindow() {
    if (!Form1 || !Form1->peer()) return nullptr;
    return static_cast<win32::Win32FormPeer*>(Form1->peer())->hwnd();
}

HWND ProgramTest::WindowOf(const forms::Widget& widget) {
    auto* peer = static_cast<win32::Win32FormPeer*>(widget.form().peer());
    return peer ? peer->windowOf(widget) : nullptr;
}

forms::Widget* ProgramTest::FocusedWidget() {
    return Form1 && Form1->peer() ? static_cast<win32::Win32FormPeer*>(Form1->peer())->focusedWidget() : nullptr;
}

POINT ProgramTest::SquarePoint(int col, int row) {
    const forms::Rect& box = Form1->PaintBox1.bounds();
    // Squares count from 1: column 3 starts two cells right of the board's origin, and half a cell
    // more reaches its middle.
    return {box.left + BoardOrigin + (col - 1) * CellSize + CellSize / 2,
            box.top + BoardOrigin + (row - 1) * CellSize + CellSize / 2};
}

Script::Step ProgramTest::Answer(const std::string& caption, const std::string& text, int button) {
    const std::wstring wantedCaption = win32::Widen(caption), wantedText = win32::Widen(text);
    // Copies the strings, since the step runs after the arguments of Answer may be gone. A wrong
    // text is reported with EXPECT and the button is still pressed, as an open box would hold up
    // the program.
    return [=] {
        HWND box = FindBox(wantedCaption);
        if (!box) return false;
        EXPECT_EQ(win32::Narrow(BoxText(box)), text) << "in the box \"" << caption << "\"";
        PressButton(box, button);
        return true;
    };
}

Script::Step ProgramTest::MainWindowShown() {
    return [] { return MainWindow() && IsWindowVisible(MainWindow()); };
}

void ProgramTest::CloseProgram(Script& script) {
    // Posted, so the step is over before the window begins to close.
    script.act("close the main window", [] { PostMessageW(MainWindow(), WM_CLOSE, 0, 0); });
}

}  // namespace velmora::win32test
