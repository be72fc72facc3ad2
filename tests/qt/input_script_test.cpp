// The input script on the Qt back end: real key and mouse events sent to the
// form's window, as the windowing system would deliver them.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "backends/qt/form_window.h"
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
        default: return static_cast<Qt::Key>(key);  // letters, digits and Space share their codes
    }
}

Qt::MouseButton QtButtonOf(forms::MouseButton button) {
    switch (button) {
        case forms::MouseButton::Left: return Qt::LeftButton;
        case forms::MouseButton::Right: return Qt::RightButton;
        case forms::MouseButton::Middle: return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

class QtDriver : public velmora::testing::InputDriver {
public:
    explicit QtDriver(FormWindow& window) : window_(window) {}

    void key(int key, forms::ShiftState shift) override {
        const Qt::KeyboardModifiers modifiers = shift & forms::shift::Shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(window_.windowHandle(), QtKeyOf(key), modifiers);
    }
    void click(forms::Widget& widget, forms::MouseButton button) override {
        QTest::mouseClick(window_.windowHandle(), QtButtonOf(button), {}, middleOf(widget));
    }
    void releaseOutside(forms::Widget& pressed, forms::Widget& releasedOver) override {
        QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {}, middleOf(pressed));
        QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, middleOf(releasedOver));
    }
    forms::Widget* focused() override { return window_.focusedWidget(); }

private:
    // In the coordinates of the top-level window, menu bar included.
    QPoint middleOf(forms::Widget& widget) {
        auto* view = qobject_cast<QWidget*>(window_.viewOf(widget));
        return view->mapTo(&window_, view->rect().center());
    }
    FormWindow& window_;
};

TEST(InputScript, QtBackEndProducesTheExpectedEvents) {
    QtPlatform platform;
    forms::Application app(platform);
    InputForm* form = nullptr;
    app.createForm(form);
    ASSERT_TRUE(ShowActive(*form));
    QtDriver driver(*WindowOf(*form));
    velmora::testing::PlayInputScript(*form, driver);
    EXPECT_EQ(form->log, velmora::testing::ExpectedInputLog());
}

}  // namespace
}  // namespace velmora::qt::testing
