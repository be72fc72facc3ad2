// When the hint shows and goes, against a display whose clock and timers
// the test moves by hand.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "backends/headless/headless.h"
#include "forms/hint_timing.h"

namespace velmora::testing {
namespace {

using forms::HintTimer;

// Time stands still except in advance(), so a test decides to the millisecond what happens, with
// no real waiting.
class FakeDisplay : public forms::HintDisplay {
public:
    void showHint(const forms::Widget&, const std::string& text) override { shown = text; }
    void hideHint() override { shown.reset(); }
    bool hintShowing() const override { return shown.has_value(); }
    // Keeps the moment of expiry, not the length. Starting a timer that is already running
    // replaces its moment.
    void startHintTimer(HintTimer timer, int milliseconds) override { timers[timer] = now + milliseconds; }
    void stopHintTimer(HintTimer timer) override { timers.erase(timer); }
    long long nowMilliseconds() const override { return now; }

    // Moves the clock on, firing the timers that run out on the way.
    void advance(forms::HintTiming& timing, long long milliseconds) {
        const long long until = now + milliseconds;
        for (;;) {
            // The earliest timer due by `until`, that moment included. Each pass searches anew,
            // because the timer fired before may have started or stopped others.
            std::optional<std::pair<HintTimer, long long>> next;
            for (auto [timer, at] : timers)
                if (at <= until && (!next || at < next->second)) next = {timer, at};
            if (!next) break;
            // The clock stands at the expiry while the timer fires, so a follow-up counts from
            // there: advancing 600 from 1000 fires the show timer at 1500, and a 2500 ms timer
            // started then runs out at 4000, not 4100.
            now = next->second;
            // Removed before firing; otherwise a restart from within timerFired would be erased
            // again.
            timers.erase(next->first);
            timing.timerFired(next->first);
        }
        now = until;
    }

    std::optional<std::string> shown;
    std::map<HintTimer, long long> timers;
    long long now = 1000;
};

class HintTimingTest : public ::testing::Test {
protected:
    HintTimingTest() : form(app, "Hinted") {
        start.setHint("Start");
        counter.setHint("Counter");
        label.setHint("");
        timing.apply(settings);
    }
    // The order of these members matters: the application takes the platform, the form the
    // application, the references the form, and the timing the display.
    headless::HeadlessPlatform platform;
    forms::Application app{platform};
    forms::Form form;
    forms::Button& start = form.add<forms::Button>("Start");
    forms::Edit& counter = form.add<forms::Edit>("Counter");
    forms::Label& label = form.add<forms::Label>("Plain");
    forms::HintSettings settings;  // 500 ms to show, 2500 ms up, 25 ms to the next
    FakeDisplay display;
    forms::HintTiming timing{display};
};

TEST_F(HintTimingTest, ShowsAfterThePauseAndGoesAfterTheHidePause) {
    timing.mouseOver(&start);
    // One millisecond short of the 500 ms pause; the next step reaches it exactly.
    display.advance(timing, 499);
    EXPECT_FALSE(display.shown);
    display.advance(timing, 1);
    EXPECT_EQ(display.shown, "Start");
    display.advance(timing, 2499);
    EXPECT_TRUE(display.shown);
    display.advance(timing, 1);
    EXPECT_FALSE(display.shown);
    // Resting on over the same widget brings it back no more.
    timing.mouseOver(&start);
    display.advance(timing, 5000);
    EXPECT_FALSE(display.shown);
}

TEST_F(HintTimingTest, MovingOnWhileAHintIsUpTakesTheShortPause) {
    timing.mouseOver(&start);
    // The hint came up at 500 ms and is still showing here.
    display.advance(timing, 600);
    timing.mouseOver(&counter);
    // The old hint goes at once, before the short pause for the next one has run.
    EXPECT_FALSE(display.shown);
    display.advance(timing, 25);
    EXPECT_EQ(display.shown, "Counter");
    // Over a widget without a hint nothing is pending.
    timing.mouseOver(&label);
    display.advance(timing, 5000);
    EXPECT_FALSE(display.shown);
}

TEST_F(HintTimingTest, ALeaveAMomentAgoStillCountsAsUp) {
    struct Case {
        long long afterLeave;
        int expectedPause;
    };
    // The edge lies at 100 ms: after 99 the next hint still takes the short pause, after 100 the
    // full one.
    for (const Case c : {Case{0, 25}, Case{99, 25}, Case{100, 500}}) {
        timing.mouseOver(&start);
        display.advance(timing, 600);
        ASSERT_TRUE(display.shown);
        timing.mouseLeft();
        display.advance(timing, c.afterLeave);
        timing.mouseOver(&counter);
        // Time left on the pending timer, so the pause is read off without waiting for it.
        EXPECT_EQ(display.timers.at(HintTimer::Show) - display.now, c.expectedPause) << c.afterLeave;
        timing.mouseLeft();
        // Long enough that the next case does not start within a moment of this hint.
        display.advance(timing, 1000);
    }
}

// The system may tell a window that the mouse left it only after the next
// window has heard of the move.
TEST_F(HintTimingTest, ALeaveOfAWindowCountsOnlyWhileTheMouseIsWhereItLeftIt) {
    timing.mouseOver(nullptr);   // the form's bare client area
    timing.mouseOver(&counter);  // its child window's first move
    timing.windowLeft(nullptr);  // the form's window left
    display.advance(timing, 500);
    EXPECT_EQ(display.shown, "Counter");
    timing.mouseOver(&start);  // back on the form
    timing.windowLeft(&counter);
    display.advance(timing, 25);
    EXPECT_EQ(display.shown, "Start");
    timing.windowLeft(&start);  // the mouse left the form from there
    EXPECT_FALSE(display.shown);
    EXPECT_EQ(timing.target(), nullptr);
}

TEST_F(HintTimingTest, ACancelledHintComesBackOnlyOverAnotherWidget) {
    timing.mouseOver(&start);
    display.advance(timing, 200);
    timing.cancel();  // a click before it showed
    display.advance(timing, 1000);
    EXPECT_FALSE(display.shown);
    timing.mouseOver(&start);
    display.advance(timing, 1000);
    EXPECT_FALSE(display.shown);
    timing.mouseOver(&counter);
    // No hint was up, so the other widget takes the full 500 ms.
    display.advance(timing, 500);
    EXPECT_EQ(display.shown, "Counter");
}

TEST_F(HintTimingTest, AHiddenWidgetOrAGoneFormShowsNothing) {
    timing.mouseOver(&start);
    // Hidden while the show timer is pending, so the hint must be held back although the mouse has
    // not left.
    start.setVisible(false);
    display.advance(timing, 600);
    EXPECT_FALSE(display.shown);
    start.setVisible(true);
    timing.mouseOver(&counter);
    // Drops the target at once, since a form that goes takes its widgets along and a later timer
    // must not reach them.
    timing.formGone(form);
    EXPECT_EQ(timing.target(), nullptr);
    display.advance(timing, 600);
    EXPECT_FALSE(display.shown);
}

}  // namespace
}  // namespace velmora::testing
