// The shared input script played through the Windows back end with native
// messages: keys posted to the window that has the focus with the modifiers
// held in the keyboard state (a shifted key between the Shift key's press and
// release), mouse buttons posted to the window under the
// widget's middle. Each step is handled by the thread's message loop before
// the next one starts, so the form's log is compared with the one every
// back end must produce.
#include <windows.h>

#include <gtest/gtest.h>

#include "backends/win32/form_peer.h"
#include "backends/win32/win32_platform.h"
#include "tests/support/input_script.h"
#include "tests/win32/driver.h"

namespace velmora::win32test {
namespace {

using testing::InputForm;

unsigned ModifiersOf(forms::ShiftState shift) {
    unsigned modifiers = None;
    if (shift & forms::shift::Shift) modifiers |= Shift;
    if (shift & forms::shift::Ctrl) modifiers |= Ctrl;
    if (shift & forms::shift::Alt) modifiers |= Alt;
    return modifiers;
}

LPARAM At(POINT client) { return MAKELPARAM(client.x, client.y); }

class NativeDriver : public testing::InputDriver {
public:
    explicit NativeDriver(forms::Form& form) : peer_(*static_cast<win32::Win32FormPeer*>(form.peer())) {}

    // Waits until the shown form is the active window, as a person would
    // before typing.
    bool awaitActive() {
        return HandleMessagesUntil([this] { return GetActiveWindow() == peer_.hwnd(); });
    }

    // A shifted key comes between the Shift key's own press and release,
    // as from a keyboard.
    void key(int key, forms::ShiftState shift) override {
        const unsigned modifiers = ModifiersOf(shift);
        if (modifiers & Shift) send(PostKeyDown, VK_SHIFT, Shift);
        send(PostKeyDown, static_cast<UINT>(key), modifiers);
        send(PostKeyUp, static_cast<UINT>(key), modifiers);
        if (modifiers & Shift) send(PostKeyUp, VK_SHIFT, None);
        HoldModifiers(None);
    }

    void click(forms::Widget& widget, forms::MouseButton button) override {
        const bool right = button == forms::MouseButton::Right;
        const HWND window = windowUnder(widget);
        const LPARAM middle = At(middleOf(widget, window));
        PostMessageW(window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, middle);
        HandleWaitingMessages();
        PostMessageW(window, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, middle);
        HandleWaitingMessages();
    }

    // The window that took the press keeps the mouse: the release reaches
    // it, at the other widget's place in its own client area.
    void releaseOutside(forms::Widget& pressed, forms::Widget& releasedOver) override {
        const HWND window = windowUnder(pressed);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(middleOf(pressed, window)));
        HandleWaitingMessages();
        const HWND otherWindow = windowUnder(releasedOver);
        POINT there = middleOf(releasedOver, otherWindow);
        MapWindowPoints(otherWindow, window, &there, 1);
        PostMessageW(window, WM_LBUTTONUP, 0, At(there));
        HandleWaitingMessages();
    }

    forms::Widget* focused() override { return peer_.focusedWidget(); }

private:
    void send(void (*post)(HWND, UINT, unsigned), UINT key, unsigned modifiers) {
        post(keyWindow(), key, modifiers);
        HandleWaitingMessages();
    }

    HWND keyWindow() const {
        const HWND focus = GetFocus();
        return focus ? focus : peer_.hwnd();
    }

    // A windowed widget's own window, else the window that paints it.
    HWND windowUnder(const forms::Widget& widget) const {
        const HWND own = peer_.windowOf(widget);
        return own ? own : peer_.holderWindow(widget);
    }

    // The widget's middle in the client area of `window` (device pixels).
    POINT middleOf(const forms::Widget& widget, HWND window) const {
        if (window == peer_.windowOf(widget)) {
            RECT client;
            GetClientRect(window, &client);
            return {client.right / 2, client.bottom / 2};
        }
        const RECT place = peer_.scale().toDevice(widget.bounds());
        return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }

    win32::Win32FormPeer& peer_;
};

TEST(InputScriptTest, TheWindowsBackEndProducesTheExpectedEvents) {
    win32::Win32Platform platform;
    forms::Application app(platform);
    InputForm* form = nullptr;
    app.createForm(form);
    form->show();
    NativeDriver driver(*form);
    ASSERT_TRUE(driver.awaitActive()) << "the form never became the active window";
    PlayInputScript(*form, driver);
    EXPECT_EQ(form->log, testing::ExpectedInputLog());
}

}  // namespace
}  // namespace velmora::win32test
