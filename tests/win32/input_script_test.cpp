// The shared input script played through the Windows back end with native
// messages: keys posted to the window that has the focus with the modifiers
// held in the keyboard state (a shifted key between the Shift key's press and
// release), mouse buttons posted to the window under the widget's middle,
// the system's pointer moved there in one movement for a hint, a click on the
// menu bar's non-client area, another window made the active one. Each step
// is handled by the thread's message loop before the next one starts, so the
// form's log is compared with the one every back end must produce. A menu
// runs a loop of its own: a thread timer notes where it showed and ends it.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "backends/win32/form_peer.h"
#include "backends/win32/hint_window.h"
#include "backends/win32/wide.h"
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

// The screen rectangle of the last menu seen open by MenuCloser.
std::optional<RECT> menuSeen;

BOOL CALLBACK NoteOpenMenu(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) != L"#32768" || !IsWindowVisible(window)) return TRUE;
    RECT place;
    GetWindowRect(window, &place);
    menuSeen = place;
    return FALSE;
}

void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &NoteOpenMenu, 0);
    if (menuSeen) EndMenu();
}

// While it lives, a menu that opens is noted and closed again.
class MenuCloser {
public:
    MenuCloser() : timer_(SetTimer(nullptr, 0, 20, &CloseOpenMenu)) {}
    ~MenuCloser() { KillTimer(nullptr, timer_); }
    MenuCloser(const MenuCloser&) = delete;
    MenuCloser& operator=(const MenuCloser&) = delete;

private:
    UINT_PTR timer_;
};

class NativeDriver : public testing::InputDriver {
public:
    NativeDriver(win32::Win32Platform& platform, forms::Form& form)
        : platform_(platform), peer_(*static_cast<win32::Win32FormPeer*>(form.peer())) {}
    ~NativeDriver() override {
        if (other_) DestroyWindow(other_);
    }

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
        const HWND window = windowUnder(widget);
        clickAt(window, middleOf(widget, window), button);
    }

    void clickForm(forms::MouseButton button, int x, int y) override {
        clickAt(peer_.hwnd(), {peer_.scale().toDevice(x), peer_.scale().toDevice(y)}, button);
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

    void deactivate() override {
        if (!other_)
            other_ = CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        SetActiveWindow(other_);
        EXPECT_TRUE(HandleMessagesUntil([this] { return GetActiveWindow() == other_; }));
    }

    void activate() override {
        SetActiveWindow(peer_.hwnd());
        EXPECT_TRUE(awaitActive());
    }

    // The system's pointer goes to the widget's middle in one movement.
    void hover(forms::Widget& widget) override {
        const HWND window = windowUnder(widget);
        POINT screen = middleOf(widget, window);
        ClientToScreen(window, &screen);
        MovePointer(screen);
        EXPECT_TRUE(HandleMessagesUntil([this] { return !hintShown().empty(); })) << widget.name() << " shows no hint";
    }

    // A click on the menu bar's first entry, outside the client area.
    void openMenu() override {
        RECT entry;
        ASSERT_TRUE(GetMenuItemRect(peer_.hwnd(), GetMenu(peer_.hwnd()), 0, &entry));
        const POINT screen{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2};
        {
            MenuCloser closer;
            PostMessageW(peer_.hwnd(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(screen.x, screen.y));
            HandleWaitingMessages();
        }
        EXPECT_TRUE(menuSeen) << "no menu opened";
        menuSeen.reset();
    }

    forms::Widget* focused() override { return peer_.focusedWidget(); }

    std::string hintShown() override {
        win32::HintWindow& hint = platform_.hints().window();
        return hint.showing() ? win32::Narrow(hint.text()) : std::string();
    }

    std::optional<std::pair<int, int>> takePopup() override {
        if (!menuSeen) return std::nullopt;
        POINT corner{menuSeen->left, menuSeen->top};
        menuSeen.reset();
        ScreenToClient(peer_.hwnd(), &corner);
        const POINT layout = peer_.scale().toLayout(corner);
        return std::pair{static_cast<int>(layout.x), static_cast<int>(layout.y)};
    }

private:
    // A press and release at a point of the window's client area; the
    // context menu a right-button release opens is noted and closed.
    void clickAt(HWND window, POINT client, forms::MouseButton button) {
        const bool right = button == forms::MouseButton::Right;
        PostMessageW(window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, At(client));
        HandleWaitingMessages();
        MenuCloser closer;
        PostMessageW(window, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, At(client));
        HandleWaitingMessages();
    }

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

    win32::Win32Platform& platform_;
    win32::Win32FormPeer& peer_;
    HWND other_ = nullptr;  // the window that takes the activation away
};

TEST(InputScriptTest, TheWindowsBackEndProducesTheExpectedEvents) {
    win32::Win32Platform platform;
    forms::Application app(platform);
    InputForm* form = nullptr;
    app.createForm(form);
    form->show();
    NativeDriver driver(platform, *form);
    ASSERT_TRUE(driver.awaitActive()) << "the form never became the active window";
    PlayAndCheckInputScript(*form, driver);
}

}  // namespace
}  // namespace velmora::win32test
