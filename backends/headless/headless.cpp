/*
 * Stands in for a windowing system without opening a window. The platform makes one peer for each
 * form; the peer tracks the form's focus, paints into recording canvases and files what happens in
 * the platform's public records. Boxes and dialogs return at once with the next scripted answer or
 * a fallback. The free functions play the event loop's part: they call the form's handlers in a
 * fixed order and keep the peer's focus in step, so those that touch the focus need a form that
 * already has its peer.
 */
#include "backends/headless/headless.h"

#include <algorithm>
#include <stdexcept>

#include "media/avi.h"

namespace velmora::headless {

namespace {
// Copies the canvas's font and brush as they are at this call, so changing them later leaves
// earlier entries alone.
DrawOp Op(DrawOp::Kind kind, const forms::Canvas& canvas, int x = 0, int y = 0) {
    DrawOp op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.font = canvas.font;
    op.brush = canvas.brushColor;
    return op;
}
}  // namespace

void RecordingCanvas::moveTo(int x, int y) { ops.push_back(Op(DrawOp::Kind::MoveTo, *this, x, y)); }
void RecordingCanvas::lineTo(int x, int y) { ops.push_back(Op(DrawOp::Kind::LineTo, *this, x, y)); }
void RecordingCanvas::textOut(int x, int y, const std::string& text) {
    DrawOp op = Op(DrawOp::Kind::Text, *this, x, y);
    op.text = text;
    ops.push_back(op);
}

void RecordingCanvas::drawFocusRect(const forms::Rect& rect) {
    DrawOp op = Op(DrawOp::Kind::FocusRect, *this, rect.left, rect.top);
    op.rect = rect;
    ops.push_back(op);
}

void RecordingCanvas::fillRect(const forms::Rect& rect, forms::Color color) {
    DrawOp op = Op(DrawOp::Kind::FillRect, *this, rect.left, rect.top);
    op.rect = rect;
    // Replaces the canvas's brush that Op filled in, since the rectangle is filled with the colour
    // passed in.
    op.brush = color;
    ops.push_back(op);
}

void RecordingCanvas::polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) {
    // x and y stay 0 here; the position is in the points.
    DrawOp op = Op(DrawOp::Kind::Polyline, *this);
    op.points = points;
    op.pen = pen;
    ops.push_back(op);
}

void RecordingCanvas::edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) {
    DrawOp op = Op(DrawOp::Kind::EdgeRing, *this, rect.left, rect.top);
    op.rect = rect;
    op.ring = ring;
    op.topLeft = topLeft;
    op.bottomRight = bottomRight;
    ops.push_back(op);
}

void RecordingCanvas::drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) {
    DrawOp op = Op(DrawOp::Kind::TextInRect, *this, rect.left, rect.top);
    op.rect = rect;
    op.text = text;
    op.format = format;
    ops.push_back(op);
}

void RecordingCanvas::drawPicture(const forms::Rect& rect, const forms::Picture& picture) {
    DrawOp op = Op(DrawOp::Kind::Picture, *this, rect.left, rect.top);
    op.rect = rect;
    op.picture = picture;
    ops.push_back(op);
}

// Lays the text out character by character, keeping one width per line. With font height 10 (5 a
// character, 12 a line) and wrapWidth 20, "ab cd" reaches 25 at the d. The word began at 15, so 10
// is carried to a second line, the first shrinks to 10 without its space, and the result is 10 by
// 24.
forms::Size RecordingCanvas::textExtent(const std::string& text, forms::text::Format format, int wrapWidth) {
    const int charWidth = font.height / 2;
    // Starts with one line, so empty text measures 0 wide and one line high, and max_element has
    // an element to find.
    std::vector<int> lines{0};
    int wordStart = 0;  // where the current word began on its line
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
        // In a pair "&&" the first mark is counted and the second skipped, so "a&&b" is three
        // characters wide. A lone mark at the very end is skipped too.
        if (c == '&' && !(format & forms::text::NoPrefix) && (i + 1 == text.size() || text[i + 1] != '&')) continue;
        // Under SingleLine a line break falls through and takes a character's width like any
        // other.
        if (c == '\n' && !(format & forms::text::SingleLine)) {
            lines.push_back(0);
            wordStart = 0;
            continue;
        }
        if (c == ' ') wordStart = lines.back() + charWidth;
        lines.back() += charWidth;
        // A word that starts its line is left whole however wide it is, because wordStart is 0
        // there. A space may hang over the edge; the next character then wraps.
        if ((format & forms::text::WordWrap) && lines.back() > wrapWidth && wordStart > 0 && c != ' ') {
            const int carried = lines.back() - wordStart;
            lines.back() = wordStart - charWidth;
            lines.push_back(carried);
            wordStart = 0;
        }
    }
    return {*std::max_element(lines.begin(), lines.end()), static_cast<int>(lines.size()) * lineHeight()};
}

// Finds textOut calls alone; text drawn into a rectangle is recorded as TextInRect and is not
// included.
std::vector<DrawOp> RecordingCanvas::texts() const {
    std::vector<DrawOp> out;
    for (const auto& op : ops)
        if (op.kind == DrawOp::Kind::Text) out.push_back(op);
    return out;
}

int RecordingCanvas::lineCount() const {
    int n = 0;
    // Counts lineTo calls; a polyline adds nothing, whatever its number of points.
    for (const auto& op : ops) n += op.kind == DrawOp::Kind::LineTo;
    return n;
}

namespace {

class HeadlessPeer : public forms::FormPeer {
public:
    // A form realised late brings its clips and its running timers along.
    HeadlessPeer(HeadlessPlatform& platform, forms::Form& form) : platform_(platform), form_(form) {
        for (auto& widget : form.widgets()) {
            // The set holds timers of forms without a peer, and this form now has one. Erasing a
            // timer that is not in it does nothing.
            if (auto* timer = dynamic_cast<forms::Timer*>(widget.get())) platform.windowlessTimers.erase(timer);
            if (auto* animate = dynamic_cast<forms::Animate*>(widget.get())) {
                try {
                    openClip(*animate);
                } catch (const std::exception&) {
                    // Reported when it was named; the control stays empty.
                }
            }
        }
    }
    void formChanged(forms::FormProp prop) override {
        // Focus is chosen when the form becomes visible with none set; a focus already held
        // survives hiding and showing.
        if (prop == forms::FormProp::Visible && form_.visible() && !focused) focused = form_.initialFocus();
    }
    void widgetChanged(forms::Widget& widget, forms::Prop prop) override {
        if (prop != forms::Prop::Clip) return;
        // An error from a damaged clip passes to the caller here, whereas the constructor swallows
        // it.
        if (auto* animate = dynamic_cast<forms::Animate*>(&widget)) openClip(*animate);
    }
    void menuChanged(forms::MenuItem&) override {}
    void repaint() override {
        ++platform_.repaintCount;
        for (auto& widget : form_.widgets()) {
            auto* box = dynamic_cast<forms::PaintBox*>(widget.get());
            if (!box) continue;
            RecordingCanvas& canvas = platform_.paints[box];
            // Cleared before the visibility test, so a box that is not showing ends with an empty
            // list and not its previous picture.
            canvas.ops.clear();
            if (box->showing()) box->paint(canvas);
        }
    }
    // Entries pile up across calls, as repaint clears the other map's canvases and not these.
    forms::Canvas& paintBoxCanvas(forms::PaintBox& box) override { return platform_.directDrawing[&box]; }
    int frameHeight() const override {
        // With the default sizes, 25 for a form without a main menu and 25 + 19 = 44 with one.
        return platform_.frameHeightOfForms + (form_.mainMenu() ? platform_.menuBarHeight : 0);
    }
    void focusWidget(forms::Widget& widget) override { focused = &widget; }
    forms::Widget* focusedWidget() const override { return focused; }
    void popUpMenu(forms::Menu& menu, int x, int y) override { platform_.popups.push_back({&menu, x, y}); }
    HeadlessPlatform& platform() const { return platform_; }
    void accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) override {
        platform_.accessEvents.push_back({&widget, event, child});
    }

private:
    // Reads the clip like a real animation control would, so a damaged file
    // fails with the control's error; starting or stopping the loop does not
    // read it again.
    void openClip(forms::Animate& animate) {
        auto& clips = platform_.clips;
        if (animate.fileName().empty()) {
            clips.erase(&animate);
            return;
        }
        if (auto known = clips.find(&animate); known != clips.end() && known->second.fileName == animate.fileName())
            return;
        // Erased before reading, because ReadAviFile may throw and the old clip's record would
        // otherwise remain under the new name.
        clips.erase(&animate);
        media::AviClip clip = media::ReadAviFile(animate.fileName());
        clips[&animate] = {animate.fileName(), static_cast<int>(clip.frameCount())};
    }

    HeadlessPlatform& platform_;
    forms::Form& form_;

public:
    // Not owned. Public because the input functions below read and move the focus directly,
    // without calling the form.
    forms::Widget* focused = nullptr;
};

// The cast gives null both for a form with no peer and for a peer of another kind, so either ends
// in the exception.
HeadlessPeer& PeerOf(const forms::Form& form) {
    auto* peer = dynamic_cast<HeadlessPeer*>(form.peer());
    if (!peer) throw std::logic_error(form.name() + " is not realised by the headless back end");
    return *peer;
}

}  // namespace

std::unique_ptr<forms::FormPeer> HeadlessPlatform::createPeer(forms::Form& form) {
    return std::make_unique<HeadlessPeer>(*this, form);
}

// The reference holds until the list next changes.
const MessageRecord& HeadlessPlatform::lastMessage() const {
    if (messages.empty()) throw std::logic_error("no message box was shown");
    return messages.back();
}

int HeadlessPlatform::answer(const MessageRecord& record, int fallback) {
    // Recorded before the callback runs, so the callback can already find the box in messages. The
    // answer is taken afterwards, which lets the callback add one, and a box opened inside it
    // takes its answer first.
    messages.push_back(record);
    if (whileBoxOpen) whileBoxOpen(messages.back());
    if (answers.empty()) return fallback;
    int next = answers.front();
    answers.pop_front();
    return next;
}

int HeadlessPlatform::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    // Masks out icon and other bits first; a button set other than Yes/No falls back to OK.
    bool question = (flags & forms::mb::ButtonMask) == forms::mb::YesNo;
    return answer({text, caption, flags, false}, question ? forms::answer::No : forms::answer::Ok);
}

int HeadlessPlatform::confirm(const std::string& text, const std::string& caption) {
    return answer({text, caption, forms::mb::YesNo | forms::mb::IconQuestion, true}, forms::answer::No);
}

namespace {
std::optional<std::string> NextName(std::deque<std::optional<std::string>>& script) {
    // An exhausted script gives the same result as a scripted nullopt, so a caller cannot tell
    // them apart.
    if (script.empty()) return std::nullopt;
    auto next = script.front();
    script.pop_front();
    return next;
}
}  // namespace

std::optional<std::string> HeadlessPlatform::openFileName(const forms::FileDialog& dialog) {
    fileDialogsShown.push_back(dialog);
    return NextName(openDialogAnswers);
}

std::optional<std::string> HeadlessPlatform::saveFileName(const forms::FileDialog& dialog) {
    fileDialogsShown.push_back(dialog);
    return NextName(saveDialogAnswers);
}

// Runs no loop: it returns once the callback is done and the form is hidden. If the callback
// closed the form itself, neither step after it applies.
void HeadlessPlatform::runModal(forms::Form& form) {
    modalShown.push_back(&form);
    if (whileModal) whileModal(form);
    if (form.visible()) form.close();
    if (form.visible()) form.hide();  // a handler that refused still ends the test's showing
}

// Returns as soon as the form is shown, leaving the caller to send events afterwards.
void HeadlessPlatform::run(forms::Form& mainForm) { mainForm.show(); }

void HeadlessPlatform::windowlessTimerChanged(forms::Timer& timer) {
    // An active timer with interval 0 counts as stopped and is taken out.
    if (timer.active() && timer.interval() > 0) windowlessTimers.insert(&timer);
    else windowlessTimers.erase(&timer);
}

// The reader's error is the one the program reports.
void HeadlessPlatform::checkClip(const std::string& path) { media::ReadAviFile(path); }

// Does not look at whether the timer is running.
void FireTimer(forms::Timer& timer) { timer.tick(); }

void SendKeyDown(forms::Form& form, int key, forms::ShiftState shift) {
    const forms::Form::KeyOutcome outcome = form.keyPressed(key, shift, PeerOf(form).focused);
    // Moved before the character is sent, so a character typed by the same key goes to the newly
    // focused control.
    if (outcome.moveFocusTo) PeerOf(form).focused = outcome.moveFocusTo;
    // A letter or digit the form left types its character, unless Ctrl makes it a control code.
    const bool typesCharacter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    // The key code itself is the character, so the A key types 'A' with or without Shift.
    if (!outcome.used && typesCharacter && !(shift & forms::shift::Ctrl))
        form.characterTyped(static_cast<char32_t>(key), shift & forms::shift::Alt, PeerOf(form).focused);
}

void SendKeyUp(forms::Form& form, int key, forms::ShiftState shift) { form.keyReleased(key, shift); }

forms::Widget* FocusedWidget(const forms::Form& form) { return PeerOf(form).focused; }

void SetFocus(forms::Widget& widget) { PeerOf(widget.form()).focused = &widget; }

void PressMouse(forms::Widget& widget, forms::MouseButton button, int x, int y) {
    // The form hears of the press first, then the focus moves, and the widget's handler runs last
    // with the focus already in place.
    widget.form().mouseButtonDown();
    // A press on a control that takes the focus gives it the focus, as native controls do.
    if (widget.focusedByPress() && widget.enabled()) PeerOf(widget.form()).focused = &widget;
    widget.form().mousePressed(widget, button, 0, x, y);
}

void ReleaseMouse(forms::Widget& widget, forms::MouseButton button, int x, int y, bool overWidget) {
    widget.form().mouseReleased(widget, button, 0, x, y, overWidget);
    if (button != forms::MouseButton::Right) return;
    // Turns widget coordinates into the form's by adding each parent's offset. A release at (5, 6)
    // in a widget at (10, 20) on a panel at (30, 40) asks for the menu at (45, 66).
    for (const forms::Widget* w = &widget; w; w = w->parent()) {
        x += w->left();
        y += w->top();
    }
    widget.form().rightButtonReleased(x, y);
}

void ClickForm(forms::Form& form, forms::MouseButton button, int x, int y) {
    // A left click on the bare form does no more than this; the right button also asks for the
    // menu.
    form.mouseButtonDown();
    if (button == forms::MouseButton::Right) form.rightButtonReleased(x, y);
}

void MoveMouseOnto(forms::Widget& widget) { PeerOf(widget.form()).platform().hints.timing.mouseOver(&widget); }

void DeactivateForm(forms::Form& form) {
    // The form is told while the peer still holds the focus, which is cleared afterwards.
    form.windowDeactivated();
    PeerOf(form).focused = nullptr;
}

void ActivateForm(forms::Form& form) { form.windowActivated(); }

void EnterMenu(forms::Form& form) { form.menuEntered(); }

void HeadlessHints::showHint(const forms::Widget&, const std::string& text) { shownText = text; }

// The delay is ignored: the timer is just marked as running until fire or a stop clears it.
void HeadlessHints::startHintTimer(forms::HintTimer timer, int) { running_[Index(timer)] = true; }

bool HeadlessHints::fire(forms::HintTimer timer) {
    if (!running_[Index(timer)]) return false;
    // Cleared before the timing is told, so that a restart of the same timer from inside
    // timerFired is kept.
    running_[Index(timer)] = false;
    timing.timerFired(timer);
    return true;
}

void ClickWidget(forms::Widget& widget) {
    // Halves round down: a widget of 15 by 9 is clicked at (7, 4).
    const int x = widget.width() / 2, y = widget.height() / 2;
    PressMouse(widget, forms::MouseButton::Left, x, y);
    ReleaseMouse(widget, forms::MouseButton::Left, x, y);
}

}  // namespace velmora::headless
