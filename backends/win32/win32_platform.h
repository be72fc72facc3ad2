// The Windows back end: forms as raw Win32 windows, message boxes, the
// confirmation dialog, the common file dialogs, modal showing and the
// message loop.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backends/win32/hint_window.h"
#include "forms/application.h"

namespace velmora::win32 {

class Win32FormPeer;

class Win32Platform : public forms::Platform {
public:
    // `showCommand` is how the program was asked to show its main window.
    explicit Win32Platform(int showCommand = SW_SHOWNORMAL);
    ~Win32Platform() override;

    // --- forms::Platform ---
    std::unique_ptr<forms::FormPeer> createPeer(forms::Form& form) override;
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    // Yes is the default button and Esc answers No.
    int confirm(const std::string& text, const std::string& caption) override;
    std::optional<std::string> openFileName(const forms::FileDialog& dialog) override;
    std::optional<std::string> saveFileName(const forms::FileDialog& dialog) override;
    void runModal(forms::Form& form) override;
    void run(forms::Form& mainForm) override;
    void quit() override;
    void applyHintSettings(const forms::HintSettings& settings) override;
    void cancelHint() override;
    std::string userLanguage() const override;
    // Timers tick on the platform's own window, and a clip's headers are
    // read from its file, so a form's window can wait for its first showing.
    bool runsFormsWithoutWindows() const override { return true; }
    void windowlessTimerChanged(forms::Timer& timer) override { timerChanged(timer); }
    void windowlessTimerGone(forms::Timer& timer) override { timerGone(timer); }
    void checkClip(const std::string& path) override;

    // --- for the form peers ---
    HintController& hints() { return *hints_; }
    // Starts, restarts or stops the ticks of a timer to match the model.
    void timerChanged(forms::Timer& timer);
    void timerGone(forms::Timer& timer);
    // A new peer's timer: one already ticking as the model says keeps its
    // rhythm (it ran before the form had its window).
    void timerAdopted(forms::Timer& timer);
    // The show state the program was started with, the first time it is asked.
    int takeShowCommand();
    // A form is being hidden: its clips stop, and the windows its modal
    // showing disabled come back first, so the system activates its owner,
    // not another program.
    void formHiding(const forms::Form& form);
    void peerCreated(Win32FormPeer* peer);
    void peerGone(Win32FormPeer* peer);
    // The peer this platform made for a form; null until the peer's
    // constructor has run and once its destructor has.
    Win32FormPeer* peerOf(const forms::Form& form) const;

private:
    class TimerHost;
    struct ModalShowing {
        const forms::Form* form;
        std::vector<HWND> disabled;
    };

    int showCommand_;
    bool showCommandTaken_ = false;
    std::unique_ptr<TimerHost> timers_;
    std::unique_ptr<HintController> hints_;
    std::vector<Win32FormPeer*> peers_;  // in order of creation
    std::vector<ModalShowing> modal_;
};

}  // namespace velmora::win32
