/*
 * Runs all forms on one page through a single event loop, which is entered again for each wait.
 * Events arrive in handle, which deals with page-wide ones itself and passes the rest to the peer
 * of the form they name. The stacking order, the modal windows and the count of open boxes
 * together decide which window takes input. Boxes, file dialogs and modal forms wait through
 * runUntil, so other events are handled meanwhile and state may have changed when they return.
 * Once quitting is set, every such wait ends, with or without its answer.
 */
#include "backends/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "backends/web/conversions.h"
#include "backends/web/dom.h"
#include "backends/web/form_peer.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_file_dialogs.h"
#include "forms/widget_painting.h"

namespace velmora::web {

namespace {

const char* BoxIcon(unsigned flags) {
    switch (flags & forms::mb::IconMask) {
        case forms::mb::IconError: return "error";
        case forms::mb::IconQuestion: return "question";
        case forms::mb::IconWarning: return "warning";
        case forms::mb::IconInformation: return "information";
        default: return "";
    }
}

// Button lists as JSON text, one pair of label and answer for each button.
const std::string kYesNo =
    "[[\"&Yes\"," + std::to_string(forms::answer::Yes) + "],[\"&No\"," + std::to_string(forms::answer::No) + "]]";
const std::string kOk = "[[\"OK\"," + std::to_string(forms::answer::Ok) + "]]";

// Gives the slot in hintTimers_, which has two: 0 for Show and 1 for anything else.
int TimerIndex(forms::HintTimer timer) { return timer == forms::HintTimer::Show ? 0 : 1; }

}  // namespace

WebPlatform::WebPlatform() : loop_([this](const Event& event) { handle(event); }, [this] { repaintDue(); }) {
    hints_.apply(hintSettings_);
    // A file dialog waits in a nested loop, as a box does, and like a box it
    // keeps the input from every window.
    SetDialogWaiter([this](const std::function<bool()>& answered) {
        ++boxesOpen_;
        runUntil(answered);
        --boxesOpen_;
    });
}

// The waiter holds this object's address, so it must be cleared before the object goes.
WebPlatform::~WebPlatform() { SetDialogWaiter(nullptr); }

std::unique_ptr<forms::FormPeer> WebPlatform::createPeer(forms::Form& form) {
    // Form numbers count up from 1 and are not used again, so a late event for a form that is gone
    // finds no peer instead of a newer form.
    return std::make_unique<WebFormPeer>(form, *this, nextFormId_++);
}

void WebPlatform::registerPeer(WebFormPeer& peer) { peers_.push_back(&peer); }

// The lists hold plain pointers that own nothing, so a peer must leave all of them before it is
// destroyed. The active window is cleared without a windowDeactivated call.
void WebPlatform::unregisterPeer(WebFormPeer& peer) {
    std::erase(peers_, &peer);
    std::erase(stack_, &peer);
    std::erase(modal_, &peer);
    if (active_ == &peer) active_ = nullptr;
    hints_.formGone(peer.form());
}

WebFormPeer* WebPlatform::peerById(int id) const {
    for (WebFormPeer* peer : peers_)
        if (peer->id() == id) return peer;
    return nullptr;
}

// --- windows ----------------------------------------------------------------------

void WebPlatform::formShown(WebFormPeer& peer) {
    // Placed on the first showing only; later ones keep the position the window has.
    if (!peer.shownOnce()) peer.place();
    dom::SetVisible(peer.id(), true);
    std::erase(stack_, &peer);
    // Raised here as well as in activate, which returns early when this window is already the
    // active one.
    stack_.push_back(&peer);
    restack();
    peer.markDirty();
    activate(&peer);
}

void WebPlatform::formHidden(WebFormPeer& peer) {
    dom::SetVisible(peer.id(), false);
    std::erase(stack_, &peer);
    if (active_ == &peer) {
        // The form hears of the loss while it is still the active window; after that the topmost
        // window left takes over.
        peer.form().windowDeactivated();
        active_ = nullptr;
        dom::SetActive(-1);
    }
    restack();
    if (!active_ && !stack_.empty()) activate(stack_.back());
}

void WebPlatform::restack() {
    // The partition is stable, so each group keeps its own order: [A, T, B] with T staying on top
    // becomes [A, B, T].
    std::stable_partition(stack_.begin(), stack_.end(), [](WebFormPeer* peer) { return !peer->form().stayOnTop(); });
    int shield = -1;
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        // Windows get the even levels 2, 4, 6, which leaves an odd one free under each for the
        // shield. With the innermost modal window at index 1, it has level 4 and the shield 3,
        // above the window at level 2. The shield stays at -1 when no modal window is shown.
        const int z = 2 * int(i) + 2;
        const bool modal = std::count(modal_.begin(), modal_.end(), stack_[i]) > 0;
        dom::SetStack(stack_[i]->id(), z, modal);
        if (!modal_.empty() && stack_[i] == modal_.back()) shield = z - 1;
    }
    dom::SetModalShield(shield);
}

void WebPlatform::activate(WebFormPeer* peer) {
    if (!peer || peer == active_ || !peer->form().visible()) return;
    // The old window is told first and the new one last, when active_, the stack and the page
    // already agree, so a handler that looks at them sees the new state.
    if (active_) active_->form().windowDeactivated();
    active_ = peer;
    std::erase(stack_, peer);
    stack_.push_back(peer);
    restack();
    dom::SetActive(peer->id());
    peer->form().windowActivated();
}

bool WebPlatform::acceptsInput(const WebFormPeer& peer) const {
    if (boxesOpen_ > 0 || !peer.form().visible()) return false;
    if (modal_.empty()) return true;
    // Compares places in the stack, so a window lying above the innermost modal one takes input
    // too. With [A, M, B] and M modal, A is refused while M and B are accepted.
    const auto position = [this](const WebFormPeer* p) { return std::find(stack_.begin(), stack_.end(), p); };
    return position(&peer) >= position(modal_.back());
}

// --- loops ------------------------------------------------------------------------------

void WebPlatform::runUntil(const std::function<bool()>& done) {
    if (quitting_) return;
    // Quitting ends the loop even though `done` does not hold, so callers must cope with a missing
    // result. Nested loops test the same flag and end one after the other, innermost first.
    loop_.runUntil([&] { return quitting_ || done(); });
}

void WebPlatform::repaintDue() {
    for (WebFormPeer* peer : peers_) peer->paintIfDirty();
}

void WebPlatform::run(forms::Form& mainForm) {
    if (quitting_) return;
    mainForm.show();
    // The condition never holds, so hiding the main form does not end this loop by itself; quit
    // does.
    runUntil([] { return false; });
}

void WebPlatform::quit() {
    quitting_ = true;
    hideHint();
    // Hides the elements directly instead of through formHidden, which would activate the next
    // window each time.
    for (WebFormPeer* peer : peers_) dom::SetVisible(peer->id(), false);
}

void WebPlatform::runModal(forms::Form& form) {
    auto* peer = dynamic_cast<WebFormPeer*>(form.peer());
    // The form must be shown before this call: a hidden one returns at once, as the loop waits for
    // it to become hidden.
    if (!peer || quitting_ || !form.visible()) return;
    modal_.push_back(peer);
    restack();
    runUntil([&form] { return !form.visible(); });
    std::erase(modal_, peer);
    restack();
}

// --- events ------------------------------------------------------------------------------

void WebPlatform::handle(const Event& event) {
    switch (event.type) {
        case EventType::Timer: timers_.fire(event.fields[0]); return;
        // Kept by box number, since boxes can be nested and an outer one may be answered while an
        // inner one still waits.
        case EventType::BoxAnswer: boxAnswers_[event.fields[0]] = event.fields[1]; return;
        case EventType::Repaint:
            // Only marks the windows; the painting is done later by repaintDue, once for however
            // many marks there were.
            for (WebFormPeer* peer : peers_) peer->markDirty();
            return;
        case EventType::Viewport:
            for (WebFormPeer* peer : peers_) peer->rescale();
            hints_.cancel();
            return;
        case EventType::Activate: activationChanged(event.fields[0]); return;
        case EventType::WorkSettled: return;  // a waiting dialog looks at its answer
        default: break;
    }
    if (WebFormPeer* peer = peerById(event.form())) handleFormEvent(*peer, event);
}

void WebPlatform::activationChanged(int form) {
    if (form < 0) {
        // The page lost the keyboard: its active window is no longer active.
        if (pageHasFocus_ && active_) active_->form().windowDeactivated();
        pageHasFocus_ = false;
        return;
    }
    WebFormPeer* peer = peerById(form);
    if (!pageHasFocus_) {
        pageHasFocus_ = true;
        // The focus came back to the window that was active before. activate would return early
        // for it, so windowActivated is called here to match the deactivation sent when the page
        // lost the focus.
        if (active_ && peer == active_) {
            active_->form().windowActivated();
            return;
        }
    }
    if (peer && acceptsInput(*peer)) activate(peer);
}

void WebPlatform::handleFormEvent(WebFormPeer& peer, const Event& event) {
    // Handled before the input check, so that a window learns its popup has closed even while a
    // box or a modal form blocks it.
    if (event.type == EventType::PopupClosed) {
        peer.popupClosed(event.fields[1]);
        return;
    }
    if (event.type == EventType::MouseLeave) {
        hints_.mouseLeft();
        return;
    }
    if (event.type == EventType::MouseMove) {
        // Stored even when the window takes no input, because showHint places the hint by this
        // position. A blocked window reports no widget under the mouse.
        mouse_ = {event.fields[4], event.fields[5]};
        hints_.mouseOver(acceptsInput(peer) ? peer.hovered(event) : nullptr);
        return;
    }
    // A release ends a press the window took, whatever opened since; only a
    // window that takes input opens its context menu.
    if (event.type == EventType::MouseUp) {
        if (boxesOpen_ == 0) peer.mouseUp(event, acceptsInput(peer));
        return;
    }
    if (!acceptsInput(peer)) return;
    switch (event.type) {
        case EventType::MouseDown: peer.mouseDown(event); break;
        case EventType::KeyDown: peer.keyDown(event); break;
        case EventType::KeyUp: peer.keyUp(event); break;
        case EventType::Click: peer.nativeClicked(event.fields[1]); break;
        case EventType::Close: peer.form().close(); break;
        case EventType::MenuChosen: peer.menuChosen(event.fields[1]); break;
        case EventType::MenuOpened: peer.form().menuEntered(); break;
        case EventType::EditInput: peer.editInput(event.fields[1], event.text); break;
        case EventType::FocusNative: peer.nativeFocused(event.fields[1]); break;
        case EventType::AccessAction: peer.accessAction(event.fields[1], event.fields[2]); break;
        default: break;
    }
}

// --- boxes ----------------------------------------------------------------------------------

int WebPlatform::showBox(const std::string& text, const std::string& caption, const char* icon,
                         const std::string& buttons, int defaultIndex, int escapeAnswer) {
    if (quitting_) return 0;
    const int box = nextBox_++;
    // Counted rather than flagged: when an inner box closes, the outer one must go on blocking
    // input.
    ++boxesOpen_;
    dom::ShowBox(box, caption, text, icon, buttons, defaultIndex, escapeAnswer);
    runUntil([this, box] { return boxAnswers_.count(box) > 0; });
    --boxesOpen_;
    const auto answer = boxAnswers_.find(box);
    // No answer is there when quitting ended the loop, and the result is then 0. An answer that is
    // there is removed, so the map does not grow with each box.
    const int result = answer == boxAnswers_.end() ? 0 : answer->second;
    if (answer != boxAnswers_.end()) boxAnswers_.erase(answer);
    return result;
}

// An OK box answers Esc with OK; a Yes/No box has no way out but its buttons.
int WebPlatform::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const bool yesNo = (flags & forms::mb::ButtonMask) == forms::mb::YesNo;
    return showBox(text, caption, BoxIcon(flags), yesNo ? kYesNo : kOk, 0, yesNo ? 0 : forms::answer::Ok);
}

int WebPlatform::confirm(const std::string& text, const std::string& caption) {
    const int answer = showBox(text, caption, "question", kYesNo, 0, forms::answer::No);
    // Anything but Yes counts as No, including the 0 that showBox returns when the program quits.
    return answer == forms::answer::Yes ? forms::answer::Yes : forms::answer::No;
}

std::optional<std::string> WebPlatform::openFileName(const forms::FileDialog& dialog) {
    return OpenFileWithPicker(dialog);
}

std::optional<std::string> WebPlatform::saveFileName(const forms::FileDialog& dialog) {
    return SaveFileWithPicker(dialog);
}

// --- hint -------------------------------------------------------------------------------------

void WebPlatform::applyHintSettings(const forms::HintSettings& settings) {
    hintSettings_ = settings;
    hints_.apply(settings);
}

void WebPlatform::cancelHint() { hints_.cancel(); }

void WebPlatform::showHint(const forms::Widget& widget, const std::string& text) {
    WebCanvas canvas(dom::kHintSurface);
    const forms::Size size = forms::HintBoxSize(canvas, hintSettings_, text);
    // Builds the rows as JSON text. Two rows of 80 by 16 give [[0,0,80,16],[0,16,80,16]]; the
    // comma is left out while the text is still just the opening bracket.
    std::string rows = "[";
    for (const forms::Rect& row : forms::HintBoxRows(size)) {
        if (rows.size() > 1) rows += ",";
        rows += "[" + std::to_string(row.left) + "," + std::to_string(row.top) + "," + std::to_string(row.width) + "," +
                std::to_string(row.height) + "]";
    }
    rows += "]";
    const forms::Size screen = dom::ViewportSize();
    const forms::Point at = forms::PlaceHint(mouse_, size, {0, 0, screen.width, screen.height});
    // A transparency of 25 gives an opacity of 0.75. Values outside 0 to 100 are clamped first, so
    // 130 gives 0 and not a negative opacity.
    const double opacity = 1.0 - std::clamp(hintSettings_.transparency, 0, 100) / 100.0;
    dom::ShowHint(at, size, opacity, rows);
    // The box is painted between ShowHint and EndHint, with the same size that was used to place
    // it.
    forms::PaintHintBox(canvas, hintSettings_, text, size);
    dom::EndHint();
    const auto* owner = dynamic_cast<const WebFormPeer*>(widget.form().peer());
    // The numbers are -1 when the widget's form has no peer of this back end.
    dom::DescribeHint(owner ? owner->id() : -1, owner ? owner->indexOf(widget) : -1, text);
    hintShown_ = true;
}

void WebPlatform::hideHint() {
    dom::HideHint();
    hintShown_ = false;
}

void WebPlatform::startHintTimer(forms::HintTimer timer, int milliseconds) {
    const int index = TimerIndex(timer);
    // A running timer of the same kind is stopped first; otherwise its number would be overwritten
    // and it could no longer be stopped.
    timers_.stop(hintTimers_[index]);
    hintTimers_[index] = timers_.start(milliseconds, false, [this, timer, index] {
        // Cleared before timerFired, which may start the same timer again; clearing afterwards
        // would wipe out the new timer's number.
        hintTimers_[index] = 0;
        hints_.timerFired(timer);
    });
}

void WebPlatform::stopHintTimer(forms::HintTimer timer) {
    const int index = TimerIndex(timer);
    timers_.stop(hintTimers_[index]);
    hintTimers_[index] = 0;
}

// Fractions of a millisecond are cut off. The value is not a time of day, so it serves for
// measuring intervals.
long long WebPlatform::nowMilliseconds() const { return static_cast<long long>(emscripten_get_now()); }

void WebPlatform::titleChanged(const std::string& title) { dom::SetDocumentTitle(title); }

std::string WebPlatform::userLanguage() const { return dom::UserLanguage(); }

}  // namespace velmora::web
