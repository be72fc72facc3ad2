// The program's own event loop in the browser. The page queues the user's
// input, ticks and answers (js/dom.js); the loop awaits the next of them (the
// one place where the program gives the browser control, through Asyncify)
// and hands it to the platform. A box, a menu or a modal form is a nested
// loop that runs until its answer is in, and timers keep ticking meanwhile.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

namespace velmora::web {

// The same numbers as VelmoraDom.EV in js/dom.js.
enum class EventType {
    None = 0,
    Timer = 1,          // timer id
    MouseDown = 2,      // form, button (0 left, 1 middle, 2 right), shift, x, y, target
    MouseUp = 3,        // form, button, shift, x, y, target (-3: outside the client area)
    MouseMove = 4,      // form, x, y, target, page x, page y
    MouseLeave = 5,     // form
    KeyDown = 6,        // form, key, shift; text: the character typed
    KeyUp = 7,          // form, key, shift
    Click = 8,          // form, widget: a push button clicked
    Close = 9,          // form: the title bar's close button
    MenuChosen = 10,    // form, item
    MenuOpened = 11,    // form
    BoxAnswer = 12,     // box, answer
    Activate = 13,      // form (-1: the page lost the focus)
    EditInput = 14,     // form, widget; text: the edit's text
    FocusNative = 15,   // form, widget: a control took the focus from a click
    Repaint = 16,       // a picture the browser decoded is ready
    Viewport = 19,      // the page's size or pixel ratio changed
    PopupClosed = 20,   // form, item (-1: none chosen)
    AccessAction = 21,  // form, widget, cell (-1: the widget): assistive technology's default action
    WorkSettled = 22,   // browser work a file dialog waits for has settled
};

// Targets of a mouse event: a native control's number, or one of these.
inline constexpr int kOnCanvas = -1;
inline constexpr int kOnFrame = -2;      // the title bar or the menu bar
inline constexpr int kOutsideForm = -3;  // a release outside the client area

struct Event {
    EventType type = EventType::None;
    std::array<int, 7> fields{};
    std::string text;
    int form() const { return fields[0]; }
};

// Waits for the next event from the page.
Event WaitForEvent();

// Runs `handler` on each event until `done` says so; `beforeWait` runs
// before every wait (the repaints that are due). Loops nest.
class EventLoop {
public:
    EventLoop(std::function<void(const Event&)> handler, std::function<void()> beforeWait);
    void runUntil(const std::function<bool()>& done);

private:
    std::function<void(const Event&)> handler_;
    std::function<void()> beforeWait_;
};

// One-shot and repeating timers of the page, each with an id of its own; a
// tick of a timer stopped since it was queued is dropped.
class TimerHost {
public:
    int start(int milliseconds, bool repeating, std::function<void()> onTick);
    void stop(int id);
    // Runs the timer's callback; false when the id is no running timer.
    bool fire(int id);

private:
    struct Entry {
        std::function<void()> onTick;
        bool repeating = false;
    };
    std::map<int, Entry> timers_;
    int nextId_ = 1;
};

}  // namespace velmora::web
