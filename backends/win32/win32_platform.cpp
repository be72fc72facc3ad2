/*
 * Connects the portable forms to the Windows message queue. Peers register themselves here by
 * plain pointer, and the modal code searches that list to find a form's window and the other
 * windows to disable. Timers of the forms tick through one hidden window, so they depend on a
 * message loop running, either the main one or a nested modal one. Modal showings are recorded
 * when they start and undone when their form hides, which may happen before the nested loop has
 * returned.
 */
#include "backends/win32/win32_platform.h"

#include <algorithm>
#include <map>

#include "backends/win32/clip_control.h"
#include "backends/win32/file_dialogs.h"
#include "backends/win32/form_peer.h"
#include "backends/win32/late_bound.h"
#include "backends/win32/subclass.h"
#include "backends/win32/wide.h"
#include "backends/win32/window.h"

namespace velmora::win32 {

// A message-only window that carries the ticks of every timer of the forms;
// a timer's identifier is its address.
class Win32Platform::TimerHost : public Window {
public:
    TimerHost() { create(0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE); }

    // Setting a timer under an identifier already in use replaces it, so a changed interval takes
    // effect at once and the count starts anew. An inactive timer, or one with an interval of zero
    // or less, is stopped instead.
    void set(forms::Timer& timer) {
        const auto id = reinterpret_cast<UINT_PTR>(&timer);
        if (timer.active() && timer.interval() > 0) {
            SetTimer(hwnd(), id, static_cast<UINT>(timer.interval()), nullptr);
            timers_[&timer] = timer.interval();
        } else {
            remove(timer);
        }
    }
    // Compares the timer with the interval it was started with. One running at 500 ms that still
    // asks for 500 is left alone, as restarting would delay its next tick; if it now asks for 250,
    // it is started again.
    void adopt(forms::Timer& timer) {
        auto running = timers_.find(&timer);
        if (running == timers_.end() || !timer.active() || running->second != timer.interval()) set(timer);
    }
    // Only a timer found in the map is killed, so removing one twice or one that never ran does
    // nothing.
    void remove(forms::Timer& timer) {
        if (timers_.erase(&timer)) KillTimer(hwnd(), reinterpret_cast<UINT_PTR>(&timer));
    }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_TIMER) return Window::handle(message, wParam, lParam);
        auto* timer = reinterpret_cast<forms::Timer*>(wParam);
        // KillTimer does not take back ticks already in the queue, so a message may arrive for a
        // timer that has been removed or destroyed. The address is looked up in the map before it
        // is used as a pointer.
        if (timers_.count(timer)) timer->tick();
        return 0;
    }

private:
    std::map<forms::Timer*, int> timers_;  // the interval each was started with
};

namespace {

// --- the confirmation dialog: a question box in which Esc answers No -----------

HHOOK confirmHook = nullptr;

LRESULT EscapeAnswersNo(HWND box, UINT message, WPARAM wParam, LPARAM lParam, void*) {
    // Esc sends IDCANCEL, which a Yes/No box ignores.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        // The value given here becomes the result of MessageBoxW, and so the answer that confirm
        // returns.
        EndDialog(box, IDNO);
        return 0;
    }
    return CallOwnProcedure(box, message, wParam, lParam);
}

LRESULT CALLBACK ConfirmHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        // "#32770" is the window class of system dialogs. Other windows activated meanwhile are
        // passed on and the hook stays; at the first dialog it has done its work and removes
        // itself, so the box is subclassed only once.
        if (lstrcmpW(className, L"#32770") == 0) {
            Subclass(box, &EscapeAnswersNo, nullptr);
            UnhookWindowsHookEx(confirmHook);
            confirmHook = nullptr;
            return 0;
        }
    }
    return CallNextHookEx(confirmHook, code, wParam, lParam);
}

// The window that a dialog of ours belongs to: the active form.
HWND DialogOwner() { return GetActiveWindow(); }

}  // namespace

Win32Platform::Win32Platform(int showCommand)
    : showCommand_(showCommand), timers_(std::make_unique<TimerHost>()), hints_(std::make_unique<HintController>()) {}

// COM was started on this thread if a screen reader asked for the forms' objects.
Win32Platform::~Win32Platform() { late::EndCom(); }

std::unique_ptr<forms::FormPeer> Win32Platform::createPeer(forms::Form& form) {
    return std::make_unique<Win32FormPeer>(*this, form);
}

void Win32Platform::peerCreated(Win32FormPeer* peer) { peers_.push_back(peer); }

void Win32Platform::peerGone(Win32FormPeer* peer) { std::erase(peers_, peer); }

// The peer is found by the address of its form, so two forms with equal contents are not confused.
Win32FormPeer* Win32Platform::peerOf(const forms::Form& form) const {
    auto found =
        std::find_if(peers_.begin(), peers_.end(), [&](const Win32FormPeer* peer) { return &peer->form() == &form; });
    return found == peers_.end() ? nullptr : *found;
}

int Win32Platform::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    HWND active = GetActiveWindow();
    const int answer = MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), flags);
    // A box without an owner may leave no window active when it closes; the
    // window that was active before takes the keyboard back.
    if (active && !GetActiveWindow() && IsWindowVisible(active) && IsWindowEnabled(active)) SetForegroundWindow(active);
    return answer;
}

int Win32Platform::confirm(const std::string& text, const std::string& caption) {
    // The hook must be in place before the box opens, because MessageBoxW returns only after the
    // answer. It is limited to this thread, so dialogs of other programs do not reach it.
    confirmHook = SetWindowsHookExW(WH_CBT, &ConfirmHook, nullptr, GetCurrentThreadId());
    int answer = MessageBoxW(DialogOwner(), Widen(text).c_str(), Widen(caption).c_str(),
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
    // Still set only when no dialog was activated, for instance because the box could not be made.
    if (confirmHook) {
        UnhookWindowsHookEx(confirmHook);
        confirmHook = nullptr;
    }
    return answer;
}

std::optional<std::string> Win32Platform::openFileName(const forms::FileDialog& dialog) {
    return AskFileName(DialogOwner(), dialog, false);
}

std::optional<std::string> Win32Platform::saveFileName(const forms::FileDialog& dialog) {
    return AskFileName(DialogOwner(), dialog, true);
}

void Win32Platform::runModal(forms::Form& form) {
    Win32FormPeer* peer = peerOf(form);
    ModalShowing showing{&form, {}};
    for (Win32FormPeer* other : peers_) {
        HWND window = other->hwnd();
        // Only windows that are enabled now are recorded, which keeps nested showings apart. If B
        // is modal over A and C is then shown over B, C's showing disables and records B alone;
        // hiding C frees B, while A stays disabled until B hides.
        if (other != peer && IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            showing.disabled.push_back(window);
        }
    }
    modal_.push_back(std::move(showing));
    if (peer) SetForegroundWindow(peer->hwnd());
    MSG message;
    while (form.visible()) {
        // The result is 0 for a quit message and -1 for an error, which is passed on as a quit
        // with code 1.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the outer loop must see the quit too.
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // When a quit ended the loop the form is still visible, and its disabled windows are given
    // back here. If hiding the form has already done that, its entry is gone and no window is
    // enabled twice.
    formHiding(form);
}

void Win32Platform::formHiding(const forms::Form& form) {
    if (Win32FormPeer* peer = peerOf(form))
        for (const auto& widget : form.widgets())
            if (widget->kind() == forms::WidgetKind::Animate) clip::Hidden(peer->windowOf(*widget));
    for (auto it = modal_.begin(); it != modal_.end(); ++it) {
        if (it->form != &form) continue;
        for (HWND window : it->disabled) EnableWindow(window, TRUE);
        modal_.erase(it);
        return;
    }
}

void Win32Platform::run(forms::Form& mainForm) {
    mainForm.show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Platform::quit() { PostQuitMessage(0); }

void Win32Platform::applyHintSettings(const forms::HintSettings& settings) { hints_->apply(settings); }

void Win32Platform::cancelHint() { hints_->cancel(); }

std::string Win32Platform::userLanguage() const {
    // Stays empty if the conversion fails; otherwise it holds a locale name such as "en-US", made
    // from the language of the user's Windows interface rather than from the regional format.
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (!LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0))
        return {};
    return Narrow(name);
}

void Win32Platform::timerChanged(forms::Timer& timer) { timers_->set(timer); }

void Win32Platform::timerGone(forms::Timer& timer) { timers_->remove(timer); }

void Win32Platform::timerAdopted(forms::Timer& timer) { timers_->adopt(timer); }

void Win32Platform::checkClip(const std::string& path) { clip::Check(path); }

int Win32Platform::takeShowCommand() {
    // The start-up state, which may be minimized or maximized, applies to a single showing; later
    // calls get a plain SW_SHOW.
    if (showCommandTaken_) return SW_SHOW;
    showCommandTaken_ = true;
    return showCommand_;
}

}  // namespace velmora::win32
