// The hint on real windows: the model's timing decides, the Windows side
// shows the window, runs the timers and places the hint below the mouse.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "backends/win32/form_peer.h"
#include "backends/win32/win32_platform.h"
#include "forms/application.h"
#include "tests/win32/driver.h"

namespace velmora::win32test {
namespace {

// Two widgets with different hints, so a test can tell which one is showing; their bounds do not
// overlap, so the mouse is on one at a time.
class HintedForm : public forms::Form {
public:
    explicit HintedForm(forms::Application& app) : Form(app, "HintedForm") { CreateContents(*this); }

private:
    static void CreateContents(Form& form) {
        form.setCaption("Hinted");
        form.setClientSize(240, 100);
        auto& link = form.add<forms::Label>("Link");
        link.setBounds(10, 10, 100, 20);
        link.setCaption("A link");
        link.setHint("About the link");
        auto& go = form.add<forms::Button>("Go");
        go.setBounds(130, 10, 80, 25);
        go.setCaption("Go");
        go.setHint("Press it");
    }
};

class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::HintSettings settings;
        // The short pause keeps the tests quick, and the minute before hiding makes sure a hint
        // does not time out on its own; the test of that timing sets a shorter time.
        settings.hintPause = 100;
        settings.hintHidePause = 60000;
        app->setHintSettings(settings);
        app->createForm(form);
        form->show();
        ASSERT_TRUE(HandleMessagesUntil([this] { return GetActiveWindow() == peer().hwnd(); }));
    }

    win32::Win32FormPeer& peer() const { return *static_cast<win32::Win32FormPeer*>(form->peer()); }
    win32::HintWindow& hintWindow() { return platform.hints().window(); }

    // Puts the mouse on the widget's middle: the system's pointer goes
    // there, and the window under it hears of the move.
    POINT moveMouseOnto(const forms::Widget& widget) {
        HWND window = peer().windowOf(widget);
        POINT client;
        if (window) {
            RECT rect;
            GetClientRect(window, &rect);
            client = {rect.right / 2, rect.bottom / 2};
        } else {
            // A widget without its own window is found by its bounds in the window that holds it,
            // scaled to device pixels: at 96 DPI the link spans 10 to 110 across and 10 to 30
            // down, so its middle is (60, 20).
            window = peer().holderWindow(widget);
            const RECT place = peer().scale().toDevice(widget.bounds());
            client = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        }
        POINT screen = client;
        ClientToScreen(window, &screen);
        SetCursorPos(screen.x, screen.y);
        PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        HandleWaitingMessages();
        return screen;
    }

    bool hintShows(const std::wstring& text) {
        // The text is compared too, so a hint still up from the widget before does not count.
        return HandleMessagesUntil([&] { return hintWindow().showing() && hintWindow().text() == text; });
    }
    bool hintGoes() {
        return HandleMessagesUntil([&] { return !hintWindow().showing(); });
    }

    win32::Win32Platform platform;
    // Declared after platform, so it is destroyed first; optional, so a test can end the
    // application early and still ask the platform's hint window.
    std::optional<forms::Application> app{std::in_place, platform};
    HintedForm* form = nullptr;
};

TEST_F(HintTest, AHintShowsBelowTheMouseAndGoesAfterItsTime) {
    forms::HintSettings settings = app->hintSettings();
    settings.hintHidePause = 300;
    app->setHintSettings(settings);
    const POINT mouse = moveMouseOnto(form->widget<forms::Label>("Link"));
    ASSERT_TRUE(hintShows(L"About the link"));
    RECT place;
    GetWindowRect(hintWindow().hwnd(), &place);
    EXPECT_GT(place.top, mouse.y) << "the hint stands clear of the pointer";
    EXPECT_NEAR(place.left, mouse.x, 1);
    EXPECT_TRUE(hintGoes()) << "the hint goes after its time";
}

TEST_F(HintTest, ANativeButtonShowsItsHintAndAKeyTakesItDown) {
    moveMouseOnto(form->widget<forms::Button>("Go"));
    ASSERT_TRUE(hintShows(L"Press it"));
    PostKeyDown(GetFocus(), 'A');
    HandleWaitingMessages();
    // The hint must go while this one key is handled: nothing here waits for a timer.
    EXPECT_FALSE(hintWindow().showing());
}

TEST_F(HintTest, TheHintMovesOnToTheNextWidget) {
    moveMouseOnto(form->widget<forms::Label>("Link"));
    ASSERT_TRUE(hintShows(L"About the link"));
    moveMouseOnto(form->widget<forms::Button>("Go"));
    EXPECT_TRUE(hintShows(L"Press it"));
}

TEST_F(HintTest, TheHintGoesWithItsForm) {
    moveMouseOnto(form->widget<forms::Label>("Link"));
    ASSERT_TRUE(hintShows(L"About the link"));
    // This ends the form too, so form must not be used after it; hintWindow stays usable because
    // it is reached through platform.
    app.reset();
    EXPECT_FALSE(hintWindow().showing());
    // No timer left behind reaches the widgets that are gone.
    HandleMessagesUntil([] { return false; }, 200);
    // The 200 ms wait runs in full, as its condition never holds, and outlasts the 100 ms hint
    // pause, so a show timer left running would have fired by now.
    EXPECT_FALSE(hintWindow().showing());
}

}  // namespace
}  // namespace velmora::win32test
