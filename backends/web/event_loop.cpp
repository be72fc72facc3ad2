/*
 * Turns the page's event queue into a blocking wait and keeps the callbacks of the page's timers.
 * A handler may call runUntil() again, so a nested loop takes its events from the same queue.
 */
#include "backends/web/event_loop.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "backends/web/dom.h"

namespace velmora::web {

namespace {

// In bytes, with the closing zero: longer UTF-8 text is cut.
constexpr int kTextCapacity = 4096;

// clang-format off
EM_ASYNC_JS(int, js_next_event, (int* fields, char* text, int capacity), {
    const event = await VelmoraDom.nextEvent();
    for (let i = 0; i < 7; ++i) HEAP32[(fields >> 2) + i] = event.fields[i] | 0;
    stringToUTF8(event.text || "", text, capacity);
    return event.type;
});
// clang-format on

}  // namespace

Event WaitForEvent() {
    Event event;
    static char text[kTextCapacity];
    event.type = static_cast<EventType>(js_next_event(event.fields.data(), text, kTextCapacity));
    event.text = text;
    return event;
}

EventLoop::EventLoop(std::function<void(const Event&)> handler, std::function<void()> beforeWait)
    : handler_(std::move(handler)), beforeWait_(std::move(beforeWait)) {}

void EventLoop::runUntil(const std::function<bool()>& done) {
    while (!done()) {
        beforeWait_();
        // beforeWait_ may have made done() true; waiting now would hold the caller until another
        // event came.
        if (done()) break;
        handler_(WaitForEvent());
    }
}

int TimerHost::start(int milliseconds, bool repeating, std::function<void()> onTick) {
    const int id = nextId_++;
    timers_[id] = Entry{std::move(onTick), repeating};
    // The page's flag means once, hence the negation.
    dom::StartTimer(id, milliseconds, !repeating);
    return id;
}

void TimerHost::stop(int id) {
    if (timers_.erase(id)) dom::StopTimer(id);
}

bool TimerHost::fire(int id) {
    auto found = timers_.find(id);
    if (found == timers_.end()) return false;
    // The callback may stop or start timers, this one too.
    std::function<void()> onTick = found->second.onTick;
    // A one-shot entry goes before its callback runs, so stopping it from there does nothing.
    if (!found->second.repeating) timers_.erase(found);
    onTick();
    return true;
}

}  // namespace velmora::web
