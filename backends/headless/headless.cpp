#include "backends/headless/headless.h"

#include <stdexcept>

#include "media/avi.h"

namespace velmora::headless {

void RecordingCanvas::moveTo(int x, int y) { ops.push_back({DrawOp::Kind::MoveTo, x, y, {}, font, brushColor, {}}); }
void RecordingCanvas::lineTo(int x, int y) { ops.push_back({DrawOp::Kind::LineTo, x, y, {}, font, brushColor, {}}); }
void RecordingCanvas::textOut(int x, int y, const std::string& text) {
    ops.push_back({DrawOp::Kind::Text, x, y, text, font, brushColor, {}});
}

void RecordingCanvas::drawFocusRect(const forms::Rect& rect) {
    ops.push_back({DrawOp::Kind::FocusRect, rect.left, rect.top, {}, font, brushColor, rect});
}

std::vector<DrawOp> RecordingCanvas::texts() const {
    std::vector<DrawOp> out;
    for (const auto& op : ops)
        if (op.kind == DrawOp::Kind::Text) out.push_back(op);
    return out;
}

int RecordingCanvas::lineCount() const {
    int n = 0;
    for (const auto& op : ops) n += op.kind == DrawOp::Kind::LineTo;
    return n;
}

namespace {

class HeadlessPeer : public forms::FormPeer {
public:
    HeadlessPeer(HeadlessPlatform& platform, forms::Form& form) : platform_(platform), form_(form) {}
    void formChanged(forms::FormProp prop) override {
        if (prop == forms::FormProp::Visible && form_.visible() && !focused) focused = form_.initialFocus();
    }
    void widgetChanged(forms::Widget& widget, forms::Prop prop) override {
        if (prop != forms::Prop::Clip) return;
        if (auto* animate = dynamic_cast<forms::Animate*>(&widget)) openClip(*animate);
    }
    void menuChanged(forms::MenuItem&) override {}
    void repaint() override {
        ++platform_.repaintCount;
        for (auto& widget : form_.widgets()) {
            auto* box = dynamic_cast<forms::PaintBox*>(widget.get());
            if (!box) continue;
            RecordingCanvas& canvas = platform_.paints[box];
            canvas.ops.clear();
            if (box->showing()) box->paint(canvas);
        }
    }
    forms::Canvas& paintBoxCanvas(forms::PaintBox& box) override { return platform_.directDrawing[&box]; }
    int frameHeight() const override {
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
        clips.erase(&animate);
        media::AviClip clip = media::ReadAviFile(animate.fileName());
        clips[&animate] = {animate.fileName(), static_cast<int>(clip.frameCount())};
    }

    HeadlessPlatform& platform_;
    forms::Form& form_;

public:
    forms::Widget* focused = nullptr;
};

HeadlessPeer& PeerOf(const forms::Form& form) {
    auto* peer = dynamic_cast<HeadlessPeer*>(form.peer());
    if (!peer) throw std::logic_error(form.name() + " is not realised by the headless back end");
    return *peer;
}

}  // namespace

std::unique_ptr<forms::FormPeer> HeadlessPlatform::createPeer(forms::Form& form) {
    return std::make_unique<HeadlessPeer>(*this, form);
}

const MessageRecord& HeadlessPlatform::lastMessage() const {
    if (messages.empty()) throw std::logic_error("no message box was shown");
    return messages.back();
}

int HeadlessPlatform::answer(const MessageRecord& record, int fallback) {
    messages.push_back(record);
    if (whileBoxOpen) whileBoxOpen(messages.back());
    if (answers.empty()) return fallback;
    int next = answers.front();
    answers.pop_front();
    return next;
}

int HeadlessPlatform::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    bool question = (flags & forms::mb::ButtonMask) == forms::mb::YesNo;
    return answer({text, caption, flags, false}, question ? forms::answer::No : forms::answer::Ok);
}

int HeadlessPlatform::confirm(const std::string& text, const std::string& caption) {
    return answer({text, caption, forms::mb::YesNo | forms::mb::IconQuestion, true}, forms::answer::No);
}

namespace {
std::optional<std::string> NextName(std::deque<std::optional<std::string>>& script) {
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

void HeadlessPlatform::runModal(forms::Form& form) {
    modalShown.push_back(&form);
    if (whileModal) whileModal(form);
    if (form.visible()) form.close();
    if (form.visible()) form.hide();  // a handler that refused still ends the test's showing
}

void HeadlessPlatform::run(forms::Form& mainForm) { mainForm.show(); }

void FireTimer(forms::Timer& timer) { timer.tick(); }

void SendKeyDown(forms::Form& form, int key, forms::ShiftState shift) {
    const forms::Form::KeyOutcome outcome = form.keyPressed(key, shift, PeerOf(form).focused);
    if (outcome.moveFocusTo) PeerOf(form).focused = outcome.moveFocusTo;
    // A letter or digit the form left types its character, unless Ctrl makes it a control code.
    const bool typesCharacter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (!outcome.used && typesCharacter && !(shift & forms::shift::Ctrl))
        form.characterTyped(static_cast<char32_t>(key), shift & forms::shift::Alt, PeerOf(form).focused);
}

void SendKeyUp(forms::Form& form, int key, forms::ShiftState shift) { form.keyReleased(key, shift); }

forms::Widget* FocusedWidget(const forms::Form& form) { return PeerOf(form).focused; }

void SetFocus(forms::Widget& widget) { PeerOf(widget.form()).focused = &widget; }

void PressMouse(forms::Widget& widget, forms::MouseButton button, int x, int y) {
    widget.form().mouseButtonDown();
    // A press on a control that takes the focus gives it the focus, as native controls do.
    if (widget.takesFocus() && widget.enabled()) PeerOf(widget.form()).focused = &widget;
    widget.form().mousePressed(widget, button, 0, x, y);
}

void ReleaseMouse(forms::Widget& widget, forms::MouseButton button, int x, int y, bool overWidget) {
    widget.form().mouseReleased(widget, button, 0, x, y, overWidget);
    if (button != forms::MouseButton::Right) return;
    for (const forms::Widget* w = &widget; w; w = w->parent()) {
        x += w->left();
        y += w->top();
    }
    widget.form().rightButtonReleased(x, y);
}

void ClickForm(forms::Form& form, forms::MouseButton button, int x, int y) {
    form.mouseButtonDown();
    if (button == forms::MouseButton::Right) form.rightButtonReleased(x, y);
}

void MoveMouseOnto(forms::Widget& widget) { PeerOf(widget.form()).platform().hints.timing.mouseOver(&widget); }

void DeactivateForm(forms::Form& form) {
    form.windowDeactivated();
    PeerOf(form).focused = nullptr;
}

void ActivateForm(forms::Form& form) { form.windowActivated(); }

void EnterMenu(forms::Form& form) { form.menuEntered(); }

void HeadlessHints::showHint(const forms::Widget&, const std::string& text) { shownText = text; }

void HeadlessHints::startHintTimer(forms::HintTimer timer, int) { running_[Index(timer)] = true; }

bool HeadlessHints::fire(forms::HintTimer timer) {
    if (!running_[Index(timer)]) return false;
    running_[Index(timer)] = false;
    timing.timerFired(timer);
    return true;
}

void ClickWidget(forms::Widget& widget) {
    const int x = widget.width() / 2, y = widget.height() / 2;
    PressMouse(widget, forms::MouseButton::Left, x, y);
    ReleaseMouse(widget, forms::MouseButton::Left, x, y);
}

}  // namespace velmora::headless
