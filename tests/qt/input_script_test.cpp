// The input script on the Qt back end: real key and mouse events sent to the
// form's window, as the windowing system would deliver them.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "backends/qt/form_window.h"
#include "backends/qt/hint_window.h"
#include "backends/qt/qt_platform.h"
#include "tests/qt/sample_form.h"
#include "tests/support/input_script.h"

namespace velmora::qt::testing {
namespace {

using velmora::testing::InputForm;

Qt::Key QtKeyOf(int key) {
    switch (key) {
        case forms::key::Enter: return Qt::Key_Return;
        case forms::key::Tab: return Qt::Key_Tab;
        case forms::key::F2: return Qt::Key_F2;
        case forms::key::Left: return Qt::Key_Left;
        case forms::key::Up: return Qt::Key_Up;
        case forms::key::Right: return Qt::Key_Right;
        case forms::key::Down: return Qt::Key_Down;
        // A key whose model code differs from Qt's needs a case of its own above, as this cast
        // passes the number on unchanged.
        default: return static_cast<Qt::Key>(key);  // letters, digits and Space share their codes
    }
}

Qt::MouseButton QtButtonOf(forms::MouseButton button) {
    switch (button) {
        case forms::MouseButton::Left: return Qt::LeftButton;
        case forms::MouseButton::Right: return Qt::RightButton;
        case forms::MouseButton::Middle: return Qt::MiddleButton;
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return Qt::NoButton;
}

class QtDriver : public velmora::testing::InputDriver {
public:
    QtDriver(QtPlatform& platform, FormWindow& window) : platform_(platform), window_(window) { other_.resize(60, 40); }

    void key(int key, forms::ShiftState shift) override {
        const Qt::KeyboardModifiers modifiers = shift & forms::shift::Shift ? Qt::ShiftModifier : Qt::NoModifier;
        // Sent to the window and not to a widget, so Qt itself picks the receiver by focus, as it
        // does for real keys.
        QTest::keyClick(window_.windowHandle(), QtKeyOf(key), modifiers);
    }
    void click(forms::Widget& widget, forms::MouseButton button) override {
        QTest::mouseClick(window_.windowHandle(), QtButtonOf(button), {}, middleOf(widget));
    }
    void releaseOutside(forms::Widget& pressed, forms::Widget& releasedOver) override {
        QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {}, middleOf(pressed));
        // Qt keeps sending the mouse to the widget that was pressed until the button is up, so the
        // release reaches that widget although the pointer is over another.
        QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, middleOf(releasedOver));
    }
    void clickForm(forms::MouseButton button, int x, int y) override {
        // x and y count from the client area, while the event needs window coordinates. With a
        // menu bar 20 high, (10, 10) becomes (10, 30).
        QTest::mouseClick(window_.windowHandle(), QtButtonOf(button), {},
                          window_.clientArea().mapTo(&window_, QPoint(x, y)));
    }
    // Through the windowing system, as a click on another window would.
    void deactivate() override {
        // Must come first: the native handle used on the next line is created when the window is
        // shown.
        other_.show();
        other_.windowHandle()->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other_));
    }
    void activate() override {
        window_.windowHandle()->requestActivate();
        // Activation is only requested and arrives later, so the next step has to wait for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    void hover(forms::Widget& widget) override {
        QTest::mouseMove(window_.windowHandle(), middleOf(widget));
        // The hint comes after a pause, so this polls until there is some text. An empty string
        // counts as no hint.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !hintShown().empty(); })) << widget.name() << " shows no hint";
    }
    // A click on the menu bar's first entry opens its menu.
    void openMenu() override {
        QMenuBar& bar = *window_.menuBar();
        const QPoint entry = bar.mapTo(&window_, bar.actionGeometry(bar.actions().front()).center());
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, entry);
        // ASSERT returns from the method when it fails, so the line below never calls close() on a
        // null popup.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << "no menu opened";
        QApplication::activePopupWidget()->close();
    }
    forms::Widget* focused() override { return window_.focusedWidget(); }
    std::string hintShown() override {
        const HintWindow& hint = platform_.hints().window();
        // A hidden hint window may still hold its last text, so visibility decides.
        return hint.isVisible() ? hint.text().toStdString() : std::string();
    }
    std::optional<std::pair<int, int>> takePopup() override {
        // Null both when no popup is open and when the popup is not a menu.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return std::nullopt;
        // Read before the menu closes, and turned into client coordinates so that it can be
        // compared with the point given to clickForm().
        const QPoint at = window_.clientArea().mapFromGlobal(menu->pos());
        menu->close();
        return std::pair{at.x(), at.y()};
    }

private:
    // In the coordinates of the top-level window, menu bar included; the
    // same pixel as the other back ends' middle.
    QPoint middleOf(forms::Widget& widget) {
        auto* view = qobject_cast<QWidget*>(window_.viewOf(widget));
        // Halves are rounded down: a view 113 by 25 is hit at (56, 12).
        return view->mapTo(&window_, QPoint(view->width() / 2, view->height() / 2));
    }
    // Both references are borrowed, so platform and window must outlive the driver. The test
    // declares the driver last for that reason.
    QtPlatform& platform_;
    FormWindow& window_;
    QWidget other_;  // the window that takes the activation away
};

TEST(InputScript, QtBackEndProducesTheExpectedEvents) {
    QtPlatform platform;
    forms::Application app(platform);
    InputForm* form = nullptr;
    app.createForm(form);
    // Keys go by focus, so the script can only start once the window is active.
    ASSERT_TRUE(ShowActive(*form));
    QtDriver driver(platform, *WindowOf(*form));
    velmora::testing::PlayAndCheckInputScript(*form, driver);
}

}  // namespace
}  // namespace velmora::qt::testing
