// When the application's hint shows and goes. The back end supplies the
// window that shows it and two one-shot timers; the rules are here, the same
// on every system.
#pragma once

#include <string>

#include "forms/application.h"

namespace velmora::forms {

enum class HintTimer { Show, Hide };

// What a back end supplies for the hint.
class HintDisplay {
public:
    virtual ~HintDisplay() = default;
    // Shows the text below the mouse's last position over the widget.
    virtual void showHint(const Widget& widget, const std::string& text) = 0;
    virtual void hideHint() = 0;
    virtual bool hintShowing() const = 0;
    // A timer that runs out once; the back end then calls HintTiming::timerFired.
    // Starting a running timer starts it again.
    virtual void startHintTimer(HintTimer timer, int milliseconds) = 0;
    virtual void stopHintTimer(HintTimer timer) = 0;
    // A steady clock.
    virtual long long nowMilliseconds() const = 0;
};

// After HintPause of rest over a widget with a hint (HintShortPause when a
// hint is up and the mouse moves on to the next hinted widget) the hint
// shows; it goes after HintHidePause, at a click or a key, or when the mouse
// leaves, and comes back only over another widget. Going from a window to
// its child window, the system tells the window of the leave before or after
// the child hears of the move: a leave before it lets a hint up a moment ago
// still count as up for the next widget's pause; a leave after it is late and
// changes nothing.
class HintTiming {
public:
    static constexpr long long kStillUpAfterLeave = 100;  // ms

    explicit HintTiming(HintDisplay& display) : display_(display) {}
    void apply(const HintSettings& settings) { settings_ = settings; }

    // The mouse is over `widget` (null: over nothing that has a hint).
    void mouseOver(const Widget* widget);
    // The mouse left the form's windows.
    void mouseLeft();
    // The mouse left one window of a form, where it was last over `lastOver`
    // (null: over nothing). When the mouse has been over something else since,
    // the leave is late and changes nothing.
    void windowLeft(const Widget* lastOver);
    // A click, a key, a menu or a change of screen takes the hint down.
    void cancel();
    // The form's window is going: forget its widgets.
    void formGone(const Form& form);
    void timerFired(HintTimer timer);

    const Widget* target() const { return target_; }

private:
    void showPending();

    HintDisplay& display_;
    HintSettings settings_;
    const Widget* target_ = nullptr;
    long long hiddenByLeaveAt_ = -kStillUpAfterLeave;
};

}  // namespace velmora::forms
