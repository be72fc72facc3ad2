// The Linux program started the way its main() starts it, in a fresh current
// folder with a copy of Data/, its saved-game association written under a
// temporary XDG_DATA_HOME and XDG_CONFIG_HOME. A test runs one program and
// plays it from inside the program's own event loop.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/qt/form_window.h"
#include "backends/qt/menu_binding.h"
#include "mainwindow/form1.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/fake_services.h"

namespace velmora::e2e {

namespace fs = std::filesystem;

struct Program;

// The colour of what is written in a square of the board.
enum class Ink { None, Red, Blue };
void PrintTo(Ink ink, std::ostream* out);

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // Starts the program with these command-line arguments and runs its event
    // loop until it ends. `script` plays it from inside the loop once the main
    // window is on screen; a program the script leaves running is ended
    // afterwards. Message boxes of the start-up need answerers made before.
    void Run(const std::function<void()>& script, const std::vector<std::string>& arguments = {});

    TForm1& form() const { return *Form1; }
    // The main window, found among Qt's top-level windows.
    qt::FormWindow* mainWindow() const;
    // The program has left its event loop: the main window closed.
    bool ended() const;
    int beeps() const;
    const std::vector<std::string>& launched() const;

    // Clicks these squares with the mouse, in this order.
    void PlaceNumbers(const std::vector<std::pair<int, int>>& squares);
    // A click at a point of the paint box, in its own pixels.
    void ClickBoard(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // The middle of a square with the geometry of the last drawn grid.
    void ClickSquare(int col, int row, Qt::MouseButton button = Qt::LeftButton);
    void ClickStartGame();

    // What the paint box shows in a square, read from its native rendering.
    Ink InkIn(int col, int row) const;
    // Any dark line or number anywhere on the paint box.
    bool BoardDrawn() const;

    std::string CounterText(const forms::Edit& edit) const;

    testing::TempFolder folder;  // the current folder while the program runs
    testing::TempFolder dataHome;
    testing::TempFolder configHome;  // where mimeapps.list gets the default

private:
    QImage BoardImage() const;

    testing::ScopedEnv configHomeVariable_{"XDG_CONFIG_HOME", configHome.path().c_str()};

    fs::path previousFolder_;
    std::optional<std::string> previousDataHome_;
    std::unique_ptr<Program> program_;
};

// The native view of a model widget, or null.
template <class V = QWidget>
V* NativeOf(const forms::Widget& widget) {
    return dynamic_cast<V*>(qt::NativeOf(widget));
}
inline QAction* NativeOf(const forms::MenuItem& item) { return qt::ActionOf(item); }

}  // namespace velmora::e2e
