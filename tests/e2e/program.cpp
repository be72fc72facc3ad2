/*
 * Builds the program on its Qt back end and plays a test's script inside its event loop. The
 * fixture's constructor redirects the folder and environment the program reads, Run creates the
 * one Program and blocks in its loop while a zero timer plays the script, and the destructor takes
 * it all down again. The other methods turn squares into clicks and rendered pixels back into ink,
 * so they need the program that Run has built.
 */
#include "tests/e2e/program.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "backends/linux/sdl_sound_device.h"
#include "backends/linux/xdg_file_types.h"
#include "backends/qt/linux_services.h"
#include "backends/qt/qt_platform.h"
#include "dialogs/dialogs.h"
#include "forms/application.h"
#include "game/board.h"
#include "backends/posix/std_file_system.h"
#include "tests/e2e/player.h"
#include "tests/support/main_window_fixture.h"
#include "mainwindow/start_up.h"

namespace velmora::e2e {

namespace {

// Longer than any test needs; ends a program that waits for an answer nobody gives.
constexpr int kWatchdog = 120000;

// Real services as main() wires them; only the launcher and the bell record
// instead of reaching the desktop.
struct Wiring {
    explicit Wiring(const std::vector<std::string>& arguments) : commandLine(CommandLineOf(arguments)) {}

    // The first argument is the program's own name, so one test argument gives a count of 2. The
    // rest point into the caller's strings, which are not copied here.
    static qt::ProcessCommandLine CommandLineOf(const std::vector<std::string>& arguments) {
        std::vector<const char*> argv{"velmora"};
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        return qt::ProcessCommandLine(static_cast<int>(argv.size()), argv.data());
    }

    posix::StdFileSystem files;
    xdg::XdgFileTypes fileTypes;
    sdl::SdlSoundDevice sound;
    testing::FakeLauncher launcher;
    qt::ProcessCommandLine commandLine;
    testing::FakeBeeper beeper;
    // Members are initialised in declaration order, so this stays below the six it is built from.
    services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};
};

bool IsDark(QRgb pixel) { return qGray(pixel) < 96; }

// The association refreshes the desktop databases with tools that nobody
// waits for. As their subreaper this process inherits them, so that a test
// can let them finish before it removes the folder they write into.
void AdoptBackgroundTools() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

void WaitForBackgroundTools() {
    for (;;) {
        // Without flags waitpid blocks until a child ends, and a signal that interrupts it is no
        // reason to stop. The loop ends on another error, such as ECHILD when nothing is left to
        // reap.
        if (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) continue;
        return;  // no child left
    }
}

}  // namespace

void PrintTo(Ink ink, std::ostream* out) {
    // Indexed by the enum's value, so the order must follow Ink: None 0, Red 1, Blue 2.
    static const char* const names[] = {"no ink", "red", "blue"};
    *out << names[static_cast<int>(ink)];
}

// Declared in this order so that the forms go before the services and the back end.
struct Program {
    explicit Program(const std::vector<std::string>& arguments) : wiring(arguments) {}

    qt::QtPlatform platform;
    Wiring wiring;
    forms::Application app{platform};
};

ProgramTest::ProgramTest() : previousFolder_(fs::current_path()) {
    AdoptBackgroundTools();
    // previousDataHome_ stays empty when the variable was unset, which tells the destructor to
    // unset it again.
    if (const char* value = std::getenv("XDG_DATA_HOME")) previousDataHome_ = value;
    setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    fs::copy(VELMORA_TEST_DATA_DIR, folder / "Data", fs::copy_options::recursive);
    fs::current_path(folder.path());
    ResetProgramState();
}

ProgramTest::~ProgramTest() {
    // The dialogs and the main window go first, then the services, then the back end.
    program_.reset();
    // Objects given to deleteLater wait for an event loop, and the program's has ended; this
    // deletes them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The temporary folders are members and go only after this body, so they still exist while the
    // tools finish.
    WaitForBackgroundTools();
    ResetProgramState();
    fs::current_path(previousFolder_);
    if (previousDataHome_) setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

void ProgramTest::Run(const std::function<void()>& script, const std::vector<std::string>& arguments) {
    ASSERT_FALSE(program_) << "one program per test";
    program_ = std::make_unique<Program>(arguments);
    Program& program = *program_;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&program] {
        ADD_FAILURE() << "the program was still waiting for the player; ending it";
        program.app.quit();
    });
    watchdog.start(kWatchdog);

    CreateProgram(program.app, program.wiring.services);

    bool played = false;
    // Set up after CreateProgram and fired once run() below turns the loop, so the script meets a
    // finished program. The locals captured by reference outlive it, because run() blocks
    // meanwhile.
    QTimer::singleShot(0, [&] {
        played = true;
        qt::FormWindow* window = mainWindow();
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            ADD_FAILURE() << "the main window did not come up";
        } else {
            QApplication::setActiveWindow(window);
            script();
        }
        // A script that leaves the window open would otherwise keep run() going until the
        // watchdog; one that has already ended the program needs no second quit.
        if (!program.platform.quitting()) program.app.quit();
    });
    program.app.run();
    EXPECT_TRUE(played) << "the program ended before it was played";
}

qt::FormWindow* ProgramTest::mainWindow() const { return FormWindowNamed("Form1"); }

bool ProgramTest::ended() const { return program_ && program_->platform.quitting(); }

int ProgramTest::beeps() const { return program_->wiring.beeper.beeps; }

const std::vector<std::string>& ProgramTest::launched() const { return program_->wiring.launcher.opened; }

void ProgramTest::ClickBoard(int x, int y, Qt::MouseButton button) {
    Click(*NativeOf(form().PaintBox1), button, QPoint(x, y));
}

void ProgramTest::ClickSquare(int col, int row, Qt::MouseButton button) {
    // Squares count from 1. With a CellSize of 30 and a BoardOrigin of 10, column 3 would give 2 *
    // 30 + 10 + 15 = 85.
    ClickBoard((col - 1) * CellSize + BoardOrigin + CellSize / 2, (row - 1) * CellSize + BoardOrigin + CellSize / 2,
               button);
}

void ProgramTest::ClickStartGame() { Click(*NativeOf(form().StartGam)); }

void ProgramTest::PlaceNumbers(const std::vector<std::pair<int, int>>& squares) {
    for (auto [col, row] : squares) ClickSquare(col, row);
}

QImage ProgramTest::BoardImage() const { return NativeOf(form().PaintBox1)->grab().toImage(); }

// Counts clearly red and clearly blue pixels and lets the larger number decide; a tie, such as the
// 0 to 0 of a blank square, is no ink.
Ink ProgramTest::InkIn(int col, int row) const {
    const QImage image = BoardImage();
    int red = 0, blue = 0;
    // Inside the grid lines of the square.
    for (int x = (col - 1) * CellSize + BoardOrigin + 1; x < col * CellSize + BoardOrigin; ++x)
        for (int y = (row - 1) * CellSize + BoardOrigin + 1; y < row * CellSize + BoardOrigin; ++y) {
            const QRgb pixel = image.pixel(x, y);
            red += IsRedPixel(pixel);
            blue += IsBluePixel(pixel);
        }
    if (red > blue) return Ink::Red;
    if (blue > red) return Ink::Blue;
    return Ink::None;
}

bool ProgramTest::BoardDrawn() const {
    const QImage image = BoardImage();
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (IsDark(pixel) || IsRedPixel(pixel) || IsBluePixel(pixel)) return true;
        }
    return false;
}

std::string ProgramTest::CounterText(const forms::Edit& edit) const {
    return NativeOf<QLineEdit>(edit)->text().toStdString();
}

}  // namespace velmora::e2e
