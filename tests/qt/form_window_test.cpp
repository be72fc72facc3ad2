// Forms as windows: geometry, window flags, stacking and property sync.
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <stdexcept>

#include <gtest/gtest.h>

#include "backends/qt/conversions.h"
#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

// A dialog-like form: no title-bar buttons, on top, at a fixed place.
class FixedDialog : public Form {
public:
    // The geometry set here comes back in the flag test as position (31, 27) and window size 120
    // by 80, so a change to these numbers has to be made there too.
    explicit FixedDialog(Application& app) : Form(app, "FixedDialog") {
        setCaption("Fixed");
        setClientSize(120, 80);
        setScreenPosition(31, 27);
        setBorderIcons(0);
        setStayOnTop(true);
        ok = &add<Button>("Ok1");
        ok->setBounds(10, 10, 60, 25);
        ok->setCaption("OK");
        // No modal result is set: close() alone is what makes showModal() return in the modal
        // test.
        ok->onClick = [this] { close(); };
    }
    // Points at the button that add() returned by reference. The modal test goes through it to
    // find the native button.
    Button* ok;
};

TEST_F(QtFixture, ClientAreaLiesBelowTheMenuBarAtExactlyTheClientSize) {
    // The bar's height depends on the style and font, so it is read and not written down. A height
    // of zero would let the checks below pass without proving any offset, hence the assert.
    const int bar = window().menuBar()->height();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(window().clientArea().geometry(), QRect(0, bar, 300, 200));
    EXPECT_EQ(window().size(), QSize(300, 200 + bar));
    // Equal minimum and maximum sizes are how a Qt window is kept from being resized by the user.
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    EXPECT_EQ(form->outerHeight(), 200 + bar);  // no window manager: the menu bar is the whole frame
}

TEST_F(QtFixture, OuterHeightChangeKeepsTheTopLeftCorner) {
    form->setScreenPosition(40, 30);
    showWindow();
    // The menu bar keeps its height, so the whole change lands in the client area: 200 + 230 =
    // 430. The height grows downwards, which leaves the corner at (40, 30).
    form->setOuterHeight(form->outerHeight() + 230);
    EXPECT_EQ(window().pos(), QPoint(40, 30));
    EXPECT_EQ(form->clientHeight(), 430);
    EXPECT_EQ(window().clientArea().height(), 430);
}

TEST_F(QtFixture, CentredFormOpensInTheMiddleOfTheScreen) {
    showWindow();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::center() works in whole pixels and rounds, so an odd and an even size can differ by
    // one.
    EXPECT_NEAR(window().frameGeometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(window().frameGeometry().center().y(), screen.center().y(), 1);
}

TEST_F(QtFixture, WindowFlagsFollowBorderIconsAndStayOnTop) {
    const Qt::WindowFlags main = window().windowFlags();
    EXPECT_TRUE(main & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(main & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(main & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(main & Qt::WindowStaysOnTopHint);

    FixedDialog* dialog = nullptr;
    // createForm() fills in the pointer and the native window exists from then on, so the flags
    // can be read before the dialog is shown.
    app.createForm(dialog);
    FormWindow& fixed = *WindowOf(*dialog);
    const Qt::WindowFlags flags = fixed.windowFlags();
    // The mask joins three flags, so the result is false only if none of them is set.
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(fixed.pos(), QPoint(31, 27));
    // The dialog creates no menu, so there is no bar to add and the window is exactly as large as
    // its client area.
    EXPECT_EQ(fixed.menuBar(), nullptr);
    EXPECT_EQ(fixed.size(), QSize(120, 80));
    dialog->show();
    // Flags and position are checked again because showing a window is a point where either could
    // be lost.
    EXPECT_TRUE(fixed.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(fixed.pos(), QPoint(31, 27));
}

// The title-bar buttons and staying on top may change while the window is up.
TEST_F(QtFixture, BorderIconsAndStayOnTopReachAnExistingWindow) {
    showWindow();
    form->setStayOnTop(true);
    form->setBorderIcons(0);
    EXPECT_TRUE(window().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window().windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    // Qt hides a window whose flags are set again, so it has to be shown once more after such a
    // change. Without that the form would vanish here.
    EXPECT_TRUE(window().isVisible());
    form->setStayOnTop(false);
    EXPECT_FALSE(window().windowFlags() & Qt::WindowStaysOnTopHint);
}

// What the window reads only when it is created refuses a later change.
TEST_F(QtFixture, PropertiesFixedAtCreationRefuseALaterChange) {
    EXPECT_THROW(form->start->setDefault(false), std::logic_error);
    EXPECT_THROW(form->start->setGlyph(Button::Glyph::None), std::logic_error);
    // The refused setters must leave the old values in place, so they have to throw before they
    // store anything.
    EXPECT_TRUE(form->start->isDefault());
    EXPECT_EQ(form->start->glyph(), Button::Glyph::Ok);
}

TEST_F(QtFixture, ModalFormRunsUntilItsButtonClosesIt) {
    FixedDialog* dialog = nullptr;
    app.createForm(dialog);
    bool wasModal = false;
    // showModal() does not return until the dialog closes, so the click is queued first and runs
    // inside the modal loop. The captured locals are still alive then, as the test is waiting in
    // that call.
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == WindowOf(*dialog);
        // click() takes the same path as a user's click: the native button runs the model's
        // onClick, which calls close() and ends the loop.
        dynamic_cast<QPushButton*>(NativeOf(*dialog->ok))->click();
    });
    dialog->showModal();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(WindowOf(*dialog)->isVisible());
}

TEST_F(QtFixture, RunShowsTheMainFormAndClosingItEndsTheProgram) {
    bool shownWhileRunning = false;
    // run() blocks like showModal(), so the visibility is noted from inside the loop and checked
    // afterwards. That run() returns at all shows that closing the main form ends the program.
    QTimer::singleShot(0, [&] {
        shownWhileRunning = window().isVisible();
        window().close();  // the title bar's close button
    });
    app.run();
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(form->visible());
}

TEST_F(QtFixture, CloseButtonAsksTheModel) {
    int asked = 0;
    // The action is passed by reference and the handler answers through it. None turns the close
    // down, so both window and model stay visible.
    form->onClose = [&](CloseAction& action) {
        ++asked;
        action = CloseAction::None;
    };
    showWindow();
    window().close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(form->visible());
}

TEST_F(QtFixture, WindowedWidgetsLieAboveThePaintedOnes) {
    // childAt() takes client-area coordinates and gives the topmost visible child there, which
    // makes it a direct test of stacking.
    QWidget& client = window().clientArea();
    // Label3 was created after the edit and overlaps it.
    EXPECT_EQ(client.childAt(QPoint(140, 35)), view(*form->counter));
    // Label2 (later) covers Label1 (earlier), and both cover the paint box.
    EXPECT_EQ(client.childAt(QPoint(60, 65)), view(*form->cover));
    EXPECT_EQ(client.childAt(QPoint(20, 65)), view(*form->caption));
    EXPECT_EQ(client.childAt(QPoint(20, 100)), view(*form->board));
}

TEST_F(QtFixture, ChildrenSitInsideTheirParentsAtTheirOwnPositions) {
    QWidget* label = view(*form->panelLabel);
    EXPECT_EQ(label->parentWidget(), view(*form->panel));
    // The geometry is relative to the panel, so the panel's own place on the form does not enter
    // into it.
    EXPECT_EQ(label->geometry(), QRect(80, 5, 120, 15));
}

TEST_F(QtFixture, PropertyChangesReachTheNativeWidgets) {
    struct Case {
        const char* what;
        std::function<void(SampleForm&)> change;
        std::function<bool(QtFixture&, SampleForm&)> holds;
    };
    auto* self = this;
    // Every case changes the model and then reads the native widget. The cases share one form and
    // run in order, so earlier changes are still in force in later ones.
    const std::vector<Case> cases = {
        {"caption", [](SampleForm& f) { f.start->setCaption("Go &On"); },
         [self](QtFixture&, SampleForm& f) { return self->view<QPushButton>(*f.start)->text() == "Go &On"; }},
        {"edit text", [](SampleForm& f) { f.counter->setText("42"); },
         [self](QtFixture&, SampleForm& f) { return self->view<QLineEdit>(*f.counter)->text() == "42"; }},
        {"hidden", [](SampleForm& f) { f.caption->setVisible(false); },
         [self](QtFixture&, SampleForm& f) { return !self->view(*f.caption)->isVisibleTo(&self->window()); }},
        {"disabled", [](SampleForm& f) { f.start->setEnabled(false); },
         [self](QtFixture&, SampleForm& f) { return !self->view(*f.start)->isEnabled(); }},
        {"bounds", [](SampleForm& f) { f.cover->setLeft(70); },
         [self](QtFixture&, SampleForm& f) { return self->view(*f.cover)->geometry() == QRect(70, 60, 100, 17); }},
        {"hand cursor", [](SampleForm& f) { f.panelLabel->setCursor(Cursor::HandPoint); },
         [self](QtFixture&, SampleForm& f) {
             return self->view(*f.panelLabel)->cursor().shape() == Qt::PointingHandCursor;
         }},
        {"edit colour", [](SampleForm& f) { f.counter->setColor(clRed); },
         [self](QtFixture&, SampleForm& f) {
             // Base is the palette role that a line edit fills its background with.
             return self->view(*f.counter)->palette().color(QPalette::Base) == QColor(255, 0, 0);
         }},
        {"font of a parent reaches its child",
         [](SampleForm& f) {
             // The font is set on the panel but read from the label inside it, so this case fails
             // if fonts are not handed down.
             f.panel->setFont(Font{"Times New Roman", 13, false, false, true, clBlue});
         },
         [self](QtFixture&, SampleForm& f) {
             const QFont font = self->view(*f.panelLabel)->font();
             return font.family() == "Liberation Serif" && font.pixelSize() == 13 && font.underline();
         }},
    };
    for (const Case& c : cases) {
        c.change(*form);
        EXPECT_TRUE(c.holds(*this, *form)) << c.what;
    }
}

TEST(Conversions, ColoursAreBgrAndSystemColoursUseTheClassicScheme) {
    // The lowest byte is red: 0x0000FF gives red 255, and 0xBCBABA splits into blue BC, green BA
    // and red BA.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xBCBABA), QColor(0xBA, 0xBA, 0xBC));
    EXPECT_EQ(ToQColor(clBtnFace), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(ToQColor(clWindowText), QColor(0, 0, 0));
}

TEST(Conversions, FaceNamesMapToInstalledFreeFonts) {
    // QFont::family() gives the name that was asked for, not the face the system matched, so these
    // lines check the mapping alone.
    EXPECT_EQ(ToQFont(Font{"MS Sans Serif", 11}).family(), "Liberation Sans");
    EXPECT_EQ(ToQFont(Font{"Arial", 13}).family(), "Liberation Sans");
    EXPECT_EQ(ToQFont(Font{"Times New Roman", 13}).family(), "Liberation Serif");
    const QFont comic = ToQFont(Font{"Comic Sans MS", 87, true});
    EXPECT_EQ(comic.family(), "Comic Neue");
    EXPECT_EQ(comic.pixelSize(), 87);
    EXPECT_TRUE(comic.bold());
}

}  // namespace
}  // namespace velmora::qt::testing
