// The input script on the headless back end, which calls the form's input
// rules the way a native back end turns its events into them.
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "tests/support/input_script.h"

namespace velmora::testing {
namespace {

// Turns the script's actions into calls on the headless back end, so that it runs without real
// windows. The test creates the form through the application, shows it, gives it to the driver and
// plays the script. The form logs what reaches it, and that log must equal the expected one. The
// driver keeps references, so the platform and the form must outlive it.
class HeadlessDriver : public InputDriver {
public:
    HeadlessDriver(headless::HeadlessPlatform& platform, forms::Form& form) : platform_(platform), form_(form) {}
    void key(int key, forms::ShiftState shift) override {
        const bool withShift = shift & forms::shift::Shift;
        // Shift goes down before it counts as held and comes up while it still does, so a shifted
        // key gives four events and a plain key two.
        if (withShift) headless::SendKeyDown(form_, forms::key::Shift, 0);
        headless::SendKeyDown(form_, key, shift);
        headless::SendKeyUp(form_, key, shift);
        if (withShift) headless::SendKeyUp(form_, forms::key::Shift, shift);
    }
    void click(forms::Widget& widget, forms::MouseButton button) override {
        headless::PressMouse(widget, button, widget.width() / 2, widget.height() / 2);
        headless::ReleaseMouse(widget, button, widget.width() / 2, widget.height() / 2);
    }
    void clickForm(forms::MouseButton button, int x, int y) override { headless::ClickForm(form_, button, x, y); }
    void releaseOutside(forms::Widget& pressed, forms::Widget& releasedOver) override {
        headless::PressMouse(pressed, forms::MouseButton::Left, 1, 1);
        // The release is given in the pressed widget's own coordinates. With that widget at left
        // 10 and the other at left 100, 40 wide, x is 100 + 20 - 10 = 110.
        const int x = releasedOver.left() + releasedOver.width() / 2 - pressed.left();
        const int y = releasedOver.top() + releasedOver.height() / 2 - pressed.top();
        headless::ReleaseMouse(pressed, forms::MouseButton::Left, x, y, false);
    }
    void deactivate() override { headless::DeactivateForm(form_); }
    void activate() override { headless::ActivateForm(form_); }
    void hover(forms::Widget& widget) override {
        headless::MoveMouseOnto(widget);
        platform_.hints.fire(forms::HintTimer::Show);
    }
    void openMenu() override { headless::EnterMenu(form_); }
    forms::Widget* focused() override { return headless::FocusedWidget(form_); }
    std::string hintShown() override { return platform_.hints.shownText; }
    std::optional<std::pair<int, int>> takePopup() override {
        if (platform_.popups.empty()) return std::nullopt;
        const headless::PopupRecord popup = platform_.popups.back();
        // Clearing drops older popups too, so a second call gives nothing until another menu pops
        // up; the newest is copied out first.
        platform_.popups.clear();
        return std::pair{popup.x, popup.y};
    }

private:
    headless::HeadlessPlatform& platform_;
    forms::Form& form_;
};

TEST(InputScript, HeadlessBackEndProducesTheExpectedEvents) {
    headless::HeadlessPlatform platform;
    forms::Application app(platform);
    InputForm* form = nullptr;
    app.createForm(form);
    form->show();
    HeadlessDriver driver(platform, *form);
    PlayAndCheckInputScript(*form, driver);
}

}  // namespace
}  // namespace velmora::testing
