// The frame that the main window, the dialogs and the message boxes ask of
// the window manager: none of them may be resized, so none offers it.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "backends/qt/form_window.h"
#include "backends/qt/qt_platform.h"
#include "backends/qt/window_hints.h"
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
    // The program keeps its forms in global pointers, so they are reset before a test and cleared
    // after it; otherwise the next test could find forms that belonged to this one.
    WindowHintsTest() { velmora::testing::ResetMainWindowGlobals(); }
    ~WindowHintsTest() override {
        platform.quit();
        Form1 = nullptr;
        Aboutme = nullptr;
        AboutVer = nullptr;
        AboutRul = nullptr;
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

// Works on window flags alone, without a window. In the first case the maximise button is among
// the flags, yet neither mask mentions maximising, because the size is fixed. The frameless case
// keeps the move action although it has no decorations.
TEST(FixedSizeHints, FollowTheTitleBarButtons) {
    struct Case {
        Qt::WindowFlags flags;
        std::uint32_t functions;
        std::uint32_t decorations;
    } cases[] = {
        {Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
         kFunctionMove | kFunctionClose | kFunctionMinimize,
         kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize},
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
