// The input script on the headless back end, which calls the form's input
// rules the way a native back end turns its events into them.
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "tests/support/input_script.h"

namespace velmora::testing {
namespace {

class HeadlessDriver : public InputDriver {
public:
    explicit HeadlessDriver(forms::Form& form) : form_(form) {}
    void key(int key, forms::ShiftState shift) override {
        const bool withShift = shift & forms::shift::Shift;
        if (withShift) headless::SendKeyDown(form_, forms::key::Shift, 0);
        headless::SendKeyDown(form_, key, shift);
        headless::SendKeyUp(form_, key, shift);
        if (withShift) headless::SendKeyUp(form_, forms::key::Shift, shift);
    }
    void click(forms::Widget& widget, forms::MouseButton button) override {
        headless::PressMouse(widget, button, widget.width() / 2, widget.height() / 2);
        headless::ReleaseMouse(widget, button, widget.width() / 2, widget.height() / 2);
    }
    void releaseOutside(forms::Widget& pressed, forms::Widget& releasedOver) override {
        headless::PressMouse(pressed, forms::MouseButton::Left, 1, 1);
        const int x = releasedOver.left() + releasedOver.width() / 2 - pressed.left();
        const int y = releasedOver.top() + releasedOver.height() / 2 - pressed.top();
        headless::ReleaseMouse(pressed, forms::MouseButton::Left, x, y, false);
    }
    forms::Widget* focused() override { return headless::FocusedWidget(form_); }

private:
    forms::Form& form_;
};

TEST(InputScript, HeadlessBackEndProducesTheExpectedEvents) {
    headless::HeadlessPlatform platform;
    forms::Application app(platform);
    InputForm* form = nullptr;
    app.createForm(form);
    form->show();
    HeadlessDriver driver(*form);
    PlayInputScript(*form, driver);
    EXPECT_EQ(form->log, ExpectedInputLog());
}

}  // namespace
}  // namespace velmora::testing
