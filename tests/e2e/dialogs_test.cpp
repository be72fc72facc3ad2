// The information dialogs opened from the keyboard, the Info menu and the
// context menu, and the about dialog's hidden gallery.
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "config/settings.h"
#include "dialogs/dialogs.h"
#include "tests/e2e/player.h"
#include "tests/e2e/program.h"

namespace velmora::e2e {
namespace {

// A dialog window as it looked while it was open.
struct SeenDialog {
    QString title;
    bool visible = false;
    bool modal = false;  // the main window takes no input meanwhile
};

SeenDialog Look(qt::FormWindow& window) {
    return {window.windowTitle(), window.isVisible(),
            window.windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == &window};
}

bool Showing(const std::string& formName) {
    qt::FormWindow* window = FormWindowNamed(formName);
    return window && window->isVisible();
}

class DialogsTest : public ProgramTest {};

TEST_F(DialogsTest, F1OpensTheRulesAndEnterClosesThem) {
    Run([&] {
        SeenDialog seen;
        bool stayedOnEscape = false;
        WhenReady inside([] { return Showing("AboutRul"); },
                         [&] {
                             qt::FormWindow& rules = *FormWindowNamed("AboutRul");
                             seen = Look(rules);
                             PressKey(rules, Qt::Key_Escape);  // no cancel button: nothing happens
                             stayedOnEscape = rules.isVisible();
                             PressKey(rules, Qt::Key_Return);
                         });
        PressKey(*mainWindow(), Qt::Key_F1);
        ASSERT_TRUE(inside.done());
        EXPECT_EQ(seen.title, "About Rules");
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.modal);
        EXPECT_TRUE(stayedOnEscape);
        EXPECT_FALSE(Showing("AboutRul"));
        EXPECT_TRUE(mainWindow()->isVisible());
    });
}

TEST_F(DialogsTest, VersionFromTheInfoMenuWithItsMailLink) {
    Run([&] {
        SeenDialog seen;
        bool openAfterLink = false;
        WhenReady inside([] { return Showing("AboutVer"); },
                         [&] {
                             seen = Look(*FormWindowNamed("AboutVer"));
                             Click(*NativeOf(AboutVer->Label7));  // the first mail address
                             openAfterLink = Showing("AboutVer");
                             Click(*NativeOf(AboutVer->BitBtn1));
                         });
        ChooseWithMouse(*mainWindow(), "Info", "Version");
        ASSERT_TRUE(inside.done());
        EXPECT_EQ(seen.title, "About Version");
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(launched(), std::vector<std::string>{std::string("mailto:") + settings::AuthorMailPrimary});
        EXPECT_TRUE(openAfterLink);
        EXPECT_FALSE(Showing("AboutVer"));
    });
}

// The name turns red and back every half second; each look is waited for
// from its start, so that a key pressed then falls well inside it.
bool NameTurnsRed() {
    QWidget& name = *NativeOf(Aboutme->Label1);
    return WaitUntil([&] { return !ShowsRed(name); }) && WaitUntil([&] { return ShowsRed(name); });
}

TEST_F(DialogsTest, ChordInTheAboutDialogOpensTheGallery) {
    Run([&] {
        SeenDialog seen;
        int closedHeight = 0, openHeight = 0;
        bool pictureShown = false;
        BoxAnswerer confirm({"Yes"});
        WhenReady inside([] { return Showing("Aboutme"); },
                         [&] {
                             qt::FormWindow& about = *FormWindowNamed("Aboutme");
                             seen = Look(about);
                             closedHeight = about.height();
                             QWindow* keys = about.windowHandle();
                             // Press V with Shift and Ctrl, let go of Ctrl, release V with
                             // Shift alone; another try when a look changed in between.
                             for (int tries = 0; tries < 3 && confirm.seen().empty(); ++tries) {
                                 if (!NameTurnsRed()) break;
                                 QTest::keyPress(keys, Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier);
                                 QTest::keyRelease(keys, Qt::Key_V, Qt::ShiftModifier);
                             }
                             pictureShown = NativeOf(Aboutme->Image1)->isVisible();
                             openHeight = about.height();
                             Click(*NativeOf(Aboutme->Button1));  // "Cool Game"
                         });
        // A right-button release over the window opens the context menu.
        ClickBoard(200, 150, Qt::RightButton);
        QMenu* menu = OpenPopupMenu();
        ASSERT_NE(menu, nullptr);
        ClickMenuItem(*menu, "About Автор");
        ASSERT_TRUE(inside.done());
        EXPECT_EQ(seen.title, "About Me");
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.modal);

        ASSERT_EQ(confirm.seen().size(), 1u);
        const SeenBox& box = confirm.seen()[0];
        EXPECT_EQ(box.text, "Ohhh! You Get Secret\nYou Want look Secret Picture?");
        EXPECT_EQ(box.title, "Confirm");
        EXPECT_EQ(box.icon, QMessageBox::Question);
        EXPECT_EQ(box.buttons, (QStringList{"No", "Yes"}));
        EXPECT_EQ(box.defaultButton, "Yes");
        EXPECT_TRUE(pictureShown);
        EXPECT_EQ(openHeight, closedHeight + 230);
        EXPECT_FALSE(Showing("Aboutme"));
    });
}

}  // namespace
}  // namespace velmora::e2e
