// The frame that the main window, the dialogs and the message boxes ask of
// the window manager: none of them may be resized, so none offers it. The
// WindowManagerTest cases run under a real window manager
// (tests/support/with_openbox.sh) and check what it made of that.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

#include "backends/qt/form_window.h"
#include "backends/qt/qt_platform.h"
#include "backends/qt/window_hints.h"
#include "backends/qt/x11_properties.h"
#include "dialogs/dialogs.h"
#include "forms/application.h"
#include "mainwindow/form1.h"
#include "tests/support/fake_services.h"
#include "tests/support/main_window_fixture.h"
#include "mainwindow/start_up.h"

namespace velmora::qt {
namespace {

using namespace motif;

// The window is framed with exactly these actions and parts.
void ExpectHints(const QWidget& window, std::uint32_t functions, std::uint32_t decorations) {
    // Adds the window's title to failures below, since several windows go through this helper.
    SCOPED_TRACE(window.windowTitle().toStdString());
    const std::optional<MotifHints> hints = ReadMotifHints(window);
    // Has to be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(hints) << "no _MOTIF_WM_HINTS on the window";
    // Both bits must be set for a window manager to heed both masks. The masks are compared whole,
    // so an extra action or part fails as well as a missing one.
    EXPECT_EQ(hints->flags, kFunctionsGiven | kDecorationsGiven);
    EXPECT_EQ(hints->functions, functions);
    EXPECT_EQ(hints->decorations, decorations);
}

class WindowHintsTest : public ::testing::Test {
protected:
    WindowHintsTest() { ResetProgramState(); }
    ~WindowHintsTest() override {
        platform.quit();
        ResetProgramState();
    }

    // Declared before `app`, which is built on it and is destroyed first.
    QtPlatform platform;
    velmora::testing::FakeServices fakes;
    forms::Application app{platform};
};

TEST_F(WindowHintsTest, TheMainWindowAndTheDialogsOfferNoResizing) {
    CreateProgram(app, fakes.services);
    // The main window is shown first because the dialogs are then checked for standing over it.
    Form1->show();
    // The main window has the system menu and a minimise button.
    ExpectHints(*WindowOf(*Form1), kFunctionMove | kFunctionClose | kFunctionMinimize,
                kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize);
    for (forms::Form* dialog : std::initializer_list<forms::Form*>{Aboutme, AboutVer, AboutRul}) {
        dialog->show();
        // The dialogs have a title bar without buttons, and stand over the main window.
        ExpectHints(*WindowOf(*dialog), kFunctionMove, kDecorBorder | kDecorTitle);
        EXPECT_EQ(ReadTransientFor(*WindowOf(*dialog)), WindowOf(*Form1)->winId());
        dialog->hide();
        dialog->show();  // showing again keeps the hints
        ExpectHints(*WindowOf(*dialog), kFunctionMove, kDecorBorder | kDecorTitle);
    }
}

TEST_F(WindowHintsTest, MessageBoxesOfferNoResizing) {
    for (unsigned flags : {forms::mb::IconError | forms::mb::TaskModal, forms::mb::IconQuestion | forms::mb::YesNo}) {
        bool seen = false;
        // Queued before the blocking call below and run once by the box's own event loop.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible()) continue;
                seen = true;
                const std::optional<MotifHints> hints = ReadMotifHints(*box);
                // The All bits are excluded too: in Motif hints All grants everything except the
                // bits listed with it, so it would allow resizing without naming it. The other
                // bits are left open here, unlike in ExpectHints.
                EXPECT_TRUE(hints && !(hints->functions & (kFunctionAll | kFunctionResize)) &&
                            !(hints->decorations & (kDecorAll | kDecorResizeHandle)))
                    << "flags " << flags;
                // Ends the box even if the check above failed, so that messageBox can return.
                box->done(0);
            }
        });
        platform.messageBox("Фаил повреждён!", "Error --[CODE:10]--", flags);
        EXPECT_TRUE(seen) << "flags " << flags;
    }
}

// Boxes and file dialogs stand over the window that was active, so window
// managers and compositors place them over the game.
TEST_F(WindowHintsTest, BoxesAndFileDialogsAreTransientForTheGame) {
    CreateProgram(app, fakes.services);
    Form1->show();
    const WId game = WindowOf(*Form1)->winId();
    std::vector<std::string> seen;
    QTimer poll;
    // The timer is not stopped between the three calls below, so it meets their dialogs one after
    // another.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || !qobject_cast<QDialog*>(widget)) continue;
            EXPECT_EQ(ReadTransientFor(*widget), game) << widget->metaObject()->className();
            seen.push_back(widget->metaObject()->className());
            // Rejecting hides the dialog and ends its loop. The visibility check then skips it on
            // later ticks, so it is recorded once.
            qobject_cast<QDialog*>(widget)->reject();
        }
    });
    poll.start(5);
    platform.messageBox("Фаил не найден", "Error --[CODE:01]--", forms::mb::IconError | forms::mb::TaskModal);
    platform.confirm("Вы хотите закончить?", "Внимание!");
    platform.openFileName(forms::FileDialog{"Velmora Files|*.vlm"});
    // The order follows the calls, and the second entry shows that confirm also uses a
    // QMessageBox.
    EXPECT_EQ(seen, (std::vector<std::string>{"QMessageBox", "QMessageBox", "QFileDialog"}));
}

// --- Under a window manager ------------------------------------------------------

constexpr std::chrono::seconds kPatience{5};

// Runs the event loop until `done` holds; false when it still does not after kPatience.
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A point as gtest prints it readably.
std::pair<int, int> XY(const QPoint& point) { return {point.x(), point.y()}; }

xcb_window_t Native(const QWidget& window) { return x11::NativeWindow(window).value_or(XCB_WINDOW_NONE); }

const xcb_screen_t& Screen() { return *xcb_setup_roots_iterator(xcb_get_setup(x11::Connection())).data; }

// The free area of the desktop as the window manager publishes it.
QRect WorkArea() {
    const std::vector<std::uint32_t> area = x11::ReadProperty(Screen().root, "_NET_WORKAREA", "CARDINAL", 4);
    return area.size() == 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
}

// The window manager has framed the window and shows it.
bool Managed(const QWidget& window) {
    constexpr std::uint32_t kNormalState = 1;
    const std::vector<std::uint32_t> state = x11::ReadProperty(Native(window), "WM_STATE", "WM_STATE", 1);
    return state == std::vector<std::uint32_t>{kNormalState} && ReadFrameExtents(window);
}

// The window's frame on the screen, as the X server has it.
QRect FrameOnScreen(const QWidget& window) {
    xcb_connection_t* connection = x11::Connection();
    const xcb_window_t native = Native(window);
    xcb_translate_coordinates_reply_t* corner = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, native, Screen().root, 0, 0), nullptr);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr);
    QRect client;
    if (corner && size) client = QRect(corner->dst_x, corner->dst_y, size->width, size->height);
    std::free(corner);
    std::free(size);
    return client.marginsAdded(ReadFrameExtents(window).value_or(QMargins()));
}

// Whether the window manager offers `action` for the window.
bool Offers(const QWidget& window, const char* action) {
    const std::vector<std::uint32_t> actions = x11::ReadProperty(Native(window), "_NET_WM_ALLOWED_ACTIONS", "ATOM", 64);
    return std::ranges::find(actions, x11::Atom(action)) != actions.end();
}

// The window manager offers the window these actions, and none that changes its size.
void ExpectOffered(const QWidget& window, std::initializer_list<const char*> actions) {
    SCOPED_TRACE(window.windowTitle().toStdString());
    for (const char* action : actions) EXPECT_TRUE(Offers(window, action)) << action;
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_FALSE(Offers(window, action)) << action;
}

// A panel along the left and the top edge of the screen, like a desktop's
// taskbars: the window manager leaves its room out of the work area.
class Panel {
public:
    Panel(std::uint32_t left, std::uint32_t top) : window_(xcb_generate_id(x11::Connection())) {
        xcb_connection_t* connection = x11::Connection();
        const xcb_screen_t& screen = Screen();
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen.root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, 0, nullptr);
        const xcb_atom_t dock = x11::Atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, x11::Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                            32, 1, &dock);
        // The room at the left, right, top and bottom edges, then where along each edge it lies.
        const std::uint32_t strut[12] = {
            left, 0, top, 0, 0, screen.height_in_pixels - 1u, 0, 0, 0, screen.width_in_pixels - 1u, 0, 0};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window_, x11::Atom("_NET_WM_STRUT_PARTIAL"),
                            XCB_ATOM_CARDINAL, 32, 12, strut);
        xcb_map_window(connection, window_);
        xcb_flush(connection);
    }
    ~Panel() {
        xcb_destroy_window(x11::Connection(), window_);
        xcb_flush(x11::Connection());
    }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

private:
    xcb_window_t window_;
};

class WindowManagerTest : public WindowHintsTest {
protected:
    // Starts the program and waits until the window manager shows the main window.
    FormWindow& StartProgram() {
        CreateProgram(app, fakes.services);
        Form1->show();
        FormWindow& main = *WindowOf(*Form1);
        EXPECT_TRUE(WaitUntil([&] { return Managed(main); })) << "the main window was not framed";
        return main;
    }
};

TEST_F(WindowManagerTest, TheMainWindowOpensWithItsFrameCentredInTheWorkArea) {
    const Panel panel(100, 40);
    const QRect area(100, 40, Screen().width_in_pixels - 100, Screen().height_in_pixels - 40);
    ASSERT_TRUE(WaitUntil([&] {
        return WorkArea() == area && QGuiApplication::primaryScreen()->availableGeometry() == area;
    })) << "the panel did not take its room";

    CreateProgram(app, fakes.services);
    Form1->show();
    FormWindow& main = *WindowOf(*Form1);
    const QPoint mappedAt = main.geometry().topLeft();
    ASSERT_TRUE(WaitUntil([&] { return Managed(main) && main.frameGeometry() != main.geometry(); }));

    const QRect frame = FrameOnScreen(main);
    EXPECT_GT(frame.height(), main.height()) << "no title bar";
    EXPECT_NEAR(frame.x() + frame.width() / 2.0, area.x() + area.width() / 2.0, 1.0) << frame.x();
    EXPECT_NEAR(frame.y() + frame.height() / 2.0, area.y() + area.height() / 2.0, 1.0) << frame.y();
    // It opened there: it was not moved once the window manager had framed it.
    EXPECT_EQ(XY(main.geometry().topLeft()), XY(mappedAt));
}

TEST_F(WindowManagerTest, WindowsAreOfferedTheirButtonsAndNoResizing) {
    FormWindow& main = StartProgram();
    ExpectOffered(main, {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"});
    for (forms::Form* dialog : std::initializer_list<forms::Form*>{Aboutme, AboutVer, AboutRul}) {
        dialog->show();
        FormWindow& window = *WindowOf(*dialog);
        ASSERT_TRUE(WaitUntil([&] { return Managed(window); })) << dialog->caption();
        ExpectOffered(window, {"_NET_WM_ACTION_MOVE"});
        // Mapping kept what the hints ask for, and the frame's corner stands at the designed place.
        ExpectHints(window, kFunctionMove, kDecorBorder | kDecorTitle);
        EXPECT_EQ(XY(FrameOnScreen(window).topLeft()), XY({dialog->screenLeft(), dialog->screenTop()}));
        dialog->hide();
    }
}

TEST_F(WindowManagerTest, MessageBoxesAreOfferedNoResizing) {
    StartProgram();
    for (unsigned flags : {forms::mb::IconError | forms::mb::TaskModal, forms::mb::IconQuestion | forms::mb::YesNo}) {
        SCOPED_TRACE(flags);
        bool framed = false;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible()) continue;
                if ((framed = Managed(*box))) ExpectOffered(*box, {"_NET_WM_ACTION_MOVE"});
                if (framed || std::chrono::steady_clock::now() > deadline) box->done(0);
            }
        });
        poll.start(5);
        platform.messageBox("Фаил повреждён!", "Error --[CODE:10]--", flags);
        EXPECT_TRUE(framed);
    }
}

TEST(FixedSizeHints, FollowTheTitleBarButtons) {
    struct Case {
        Qt::WindowFlags flags;
        std::uint32_t functions;
        std::uint32_t decorations;
    } cases[] = {
        {Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
         kFunctionMove | kFunctionClose | kFunctionMinimize, kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize},
        {Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, kFunctionMove, kDecorBorder | kDecorTitle},
        {Qt::Window | Qt::FramelessWindowHint, kFunctionMove, 0},
    };
    for (const Case& c : cases) {
        const MotifHints hints = FixedSizeHints(c.flags);
        EXPECT_EQ(hints.flags, kFunctionsGiven | kDecorationsGiven);
        EXPECT_EQ(hints.functions, c.functions) << c.flags;
        EXPECT_EQ(hints.decorations, c.decorations) << c.flags;
    }
}

}  // namespace
}  // namespace velmora::qt
