// The browser back end of the form model: the page's viewport is the
// screen, each form a window-like element on it. The program owns the event
// loop (event_loop.h); boxes, menus and modal forms wait in nested loops.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/web/event_loop.h"
#include "forms/application.h"
#include "forms/hint_timing.h"

namespace velmora::web {

class WebFormPeer;

class WebPlatform : public forms::Platform, private forms::HintDisplay {
public:
    WebPlatform();
    ~WebPlatform() override;

    // --- forms::Platform ---
    std::unique_ptr<forms::FormPeer> createPeer(forms::Form& form) override;
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int confirm(const std::string& text, const std::string& caption) override;
    std::optional<std::string> openFileName(const forms::FileDialog& dialog) override;
    std::optional<std::string> saveFileName(const forms::FileDialog& dialog) override;
    void runModal(forms::Form& form) override;
    void run(forms::Form& mainForm) override;
    // Ends every loop; the windows go.
    void quit() override;
    void applyHintSettings(const forms::HintSettings& settings) override;
    void cancelHint() override;
    void titleChanged(const std::string& title) override;
    std::string userLanguage() const override;

    // --- for the peers ---
    TimerHost& timers() { return timers_; }
    void registerPeer(WebFormPeer& peer);
    void unregisterPeer(WebFormPeer& peer);
    void formShown(WebFormPeer& peer);
    void formHidden(WebFormPeer& peer);
    // Lays the shown windows over each other: those that stay on top above
    // the others, a modal window's shield just under it.
    void restack();
    const WebFormPeer* activePeer() const { return active_; }
    // A nested loop until `done` (or the end of the program).
    void runUntil(const std::function<bool()>& done);

private:
    // --- forms::HintDisplay ---
    void showHint(const forms::Widget& widget, const std::string& text) override;
    void hideHint() override;
    bool hintShowing() const override { return hintShown_; }
    void startHintTimer(forms::HintTimer timer, int milliseconds) override;
    void stopHintTimer(forms::HintTimer timer) override;
    long long nowMilliseconds() const override;

    void handle(const Event& event);
    void handleFormEvent(WebFormPeer& peer, const Event& event);
    void activationChanged(int form);
    void activate(WebFormPeer* peer);
    // Input reaches a window unless a box is open or a modal window lies above it.
    bool acceptsInput(const WebFormPeer& peer) const;
    WebFormPeer* peerById(int id) const;
    void repaintDue();
    int showBox(const std::string& text, const std::string& caption, const char* icon, const std::string& buttons,
                int defaultIndex, int escapeAnswer);

    EventLoop loop_;
    TimerHost timers_;
    forms::HintTiming hints_{*this};
    forms::HintSettings hintSettings_;
    bool hintShown_ = false;
    int hintTimers_[2] = {0, 0};
    forms::Point mouse_;  // in the page, for the hint
    std::vector<WebFormPeer*> peers_;
    std::vector<WebFormPeer*> stack_;  // shown windows, bottom first
    std::vector<WebFormPeer*> modal_;  // modal showings, innermost last
    WebFormPeer* active_ = nullptr;
    bool pageHasFocus_ = true;
    std::map<int, int> boxAnswers_;
    int boxesOpen_ = 0;
    int nextBox_ = 1;
    int nextFormId_ = 1;
    bool quitting_ = false;
};

}  // namespace velmora::web
