#include "forms/hint_timing.h"

namespace velmora::forms {

void HintTiming::mouseOver(const Widget* widget) {
    if (widget == target_) return;
    const bool hintUp = display_.hintShowing() || display_.nowMilliseconds() - hiddenByLeaveAt_ < kStillUpAfterLeave;
    display_.hideHint();
    display_.stopHintTimer(HintTimer::Hide);
    target_ = widget;
    if (!widget || widget->effectiveHint().empty()) {
        display_.stopHintTimer(HintTimer::Show);
        return;
    }
    display_.startHintTimer(HintTimer::Show, hintUp ? settings_.hintShortPause : settings_.hintPause);
}

void HintTiming::timerFired(HintTimer timer) {
    if (timer == HintTimer::Show) showPending();
    else display_.hideHint();
}

void HintTiming::showPending() {
    if (!target_ || !target_->showing()) return;
    const std::string text = target_->effectiveHint();
    if (text.empty()) return;
    display_.showHint(*target_, text);
    display_.startHintTimer(HintTimer::Hide, settings_.hintHidePause);
}

void HintTiming::cancel() {
    display_.stopHintTimer(HintTimer::Show);
    display_.stopHintTimer(HintTimer::Hide);
    display_.hideHint();
}

void HintTiming::mouseLeft() {
    if (display_.hintShowing()) hiddenByLeaveAt_ = display_.nowMilliseconds();
    cancel();
    target_ = nullptr;
}

void HintTiming::windowLeft(const Widget* lastOver) {
    if (lastOver == target_) mouseLeft();
}

void HintTiming::formGone(const Form& form) {
    if (target_ && &target_->form() == &form) mouseLeft();
}

}  // namespace velmora::forms
