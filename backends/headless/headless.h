// A back end with no windows, for tests: it records what the program shows
// (message boxes, drawing) and answers what it asks from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/hint_timing.h"
#include "forms/canvas.h"

namespace velmora::headless {

struct MessageRecord {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    bool confirmation = false;  // the confirmation dialog, not a message box
};

// An accessibility event the model raised: a widget, or a cell of its grid.
struct AccessEventRecord {
    const forms::Widget* widget = nullptr;
    forms::AccessEvent event = forms::AccessEvent::NameChanged;
    int child = -1;
    bool operator==(const AccessEventRecord&) const = default;
};

// The clip an animation control holds after the back end opened it.
struct ClipRecord {
    std::string fileName;
    int frameCount = 0;
};

struct DrawOp {
    enum class Kind { MoveTo, LineTo, Text, FocusRect, FillRect, Polyline, EdgeRing, TextInRect, Picture };
    Kind kind = Kind::MoveTo;
    int x = 0, y = 0;
    std::string text;
    forms::Font font;
    forms::Color brush = 0;  // the brush, or the colour of a filled rectangle
    forms::Rect rect;        // a focus, filled, text or picture rectangle, or an edge's
    std::vector<forms::Point> points;
    forms::Pen pen;
    int ring = 0;
    forms::Color topLeft = 0, bottomRight = 0;
    forms::text::Format format = 0;
    forms::Picture picture;
};

// Records every drawing call as a display list. Texts are measured with
// made-up metrics that depend only on the font's height: every character
// (an access key's '&' mark left out) is half the height wide, a line is the
// height plus two, and word wrap breaks at spaces.
class RecordingCanvas : public forms::Canvas {
public:
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawFocusRect(const forms::Rect& rect) override;
    void fillRect(const forms::Rect& rect, forms::Color color) override;
    void polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) override;
    void edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) override;
    void drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) override;
    forms::Size textExtent(const std::string& text, forms::text::Format format, int wrapWidth) override;
    int lineHeight() override { return font.height + 2; }
    void drawPicture(const forms::Rect& rect, const forms::Picture& picture) override;
    std::vector<DrawOp> ops;
    // The texts, in drawing order.
    std::vector<DrawOp> texts() const;
    int lineCount() const;
};

// A context menu the model popped up: where its top-left corner went, in
// the client area of its form.
struct PopupRecord {
    const forms::Menu* menu = nullptr;
    int x = 0, y = 0;
};

// The hint as the model's timing drives it: the text it shows, and two
// timers that run out only when a test fires them.
class HeadlessHints : public forms::HintDisplay {
public:
    forms::HintTiming timing{*this};
    std::string shownText;  // empty while no hint shows
    // Runs out the timer if it is running; false when it was not.
    bool fire(forms::HintTimer timer);

    void showHint(const forms::Widget& widget, const std::string& text) override;
    void hideHint() override { shownText.clear(); }
    bool hintShowing() const override { return !shownText.empty(); }
    void startHintTimer(forms::HintTimer timer, int milliseconds) override;
    void stopHintTimer(forms::HintTimer timer) override { running_[Index(timer)] = false; }
    long long nowMilliseconds() const override { return 0; }

private:
    static int Index(forms::HintTimer timer) { return timer == forms::HintTimer::Show ? 0 : 1; }
    bool running_[2] = {false, false};
};

class HeadlessPlatform : public forms::Platform {
public:
    // ---- what the program showed ----
    std::vector<MessageRecord> messages;
    // The display list of each paint box's last paint.
    std::map<const forms::PaintBox*, RecordingCanvas> paints;
    // Drawing done outside paint events.
    std::map<const forms::PaintBox*, RecordingCanvas> directDrawing;
    int repaintCount = 0;
    std::vector<const forms::Form*> modalShown;
    // Clips opened by animation controls; a control that failed to open its
    // clip has no entry.
    std::map<const forms::Animate*, ClipRecord> clips;
    bool quitRequested = false;
    forms::HintSettings hintSettings;
    HeadlessHints hints;
    std::vector<AccessEventRecord> accessEvents;
    // Context menus popped up; a test answers one by clicking an item itself.
    std::vector<PopupRecord> popups;

    // ---- the script ----
    // Answers for the next boxes, in order. A box without a scripted answer
    // gets OK, or No when it asks a question.
    std::deque<int> answers;
    // Runs while a box is "open", before it is answered (e.g. to fire ticks).
    std::function<void(const MessageRecord&)> whileBoxOpen;
    std::deque<std::optional<std::string>> openDialogAnswers;
    std::deque<std::optional<std::string>> saveDialogAnswers;
    std::vector<forms::FileDialog> fileDialogsShown;
    // Runs while a form is shown modally; the form is closed afterwards if
    // the script left it open.
    std::function<void(forms::Form&)> whileModal;
    int frameHeightOfForms = 25;
    int menuBarHeight = 19;
    // Whether a form made hidden keeps without a peer until first shown even
    // when it has timers or clips, as the Windows back end lets it; the
    // active timers of such forms are kept below.
    bool formsWithoutWindows = false;
    std::set<const forms::Timer*> windowlessTimers;

    void clearMessages() { messages.clear(); }
    const MessageRecord& lastMessage() const;

    // ---- forms::Platform ----
    std::unique_ptr<forms::FormPeer> createPeer(forms::Form& form) override;
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int confirm(const std::string& text, const std::string& caption) override;
    std::optional<std::string> openFileName(const forms::FileDialog& dialog) override;
    std::optional<std::string> saveFileName(const forms::FileDialog& dialog) override;
    void runModal(forms::Form& form) override;
    void run(forms::Form& mainForm) override;
    void quit() override { quitRequested = true; }
    void applyHintSettings(const forms::HintSettings& settings) override {
        hintSettings = settings;
        hints.timing.apply(settings);
    }
    void cancelHint() override { hints.timing.cancel(); }
    std::string userLanguage() const override { return language; }
    bool runsFormsWithoutWindows() const override { return formsWithoutWindows; }
    void windowlessTimerChanged(forms::Timer& timer) override;
    void windowlessTimerGone(forms::Timer& timer) override { windowlessTimers.erase(&timer); }
    void checkClip(const std::string& path) override;
    // What userLanguage() answers.
    std::string language = "en-US";

private:
    int answer(const MessageRecord& record, int fallback);
};

// Fires one tick of a timer, as the event loop would.
void FireTimer(forms::Timer& timer);

// Sends a key press and release to a form the way the event loop would: the
// form decides (shortcuts, key preview, Enter, Tab, then the character a
// letter or digit types) and the focus moves where it says.
void SendKeyDown(forms::Form& form, int key, forms::ShiftState shift);
void SendKeyUp(forms::Form& form, int key, forms::ShiftState shift);

// The control of a form that has the keyboard focus: the first in the tab
// order when the form is shown, then wherever Tab or a test moves it.
forms::Widget* FocusedWidget(const forms::Form& form);
void SetFocus(forms::Widget& widget);

// Presses and releases a mouse button over a widget, as the event loop would.
// A right-button release then asks the form for its context menu, which
// lands in HeadlessPlatform::popups.
void PressMouse(forms::Widget& widget, forms::MouseButton button, int x, int y);
void ReleaseMouse(forms::Widget& widget, forms::MouseButton button, int x, int y, bool overWidget = true);
// A left press and release over the widget's middle.
void ClickWidget(forms::Widget& widget);
// A press and release over the bare client area at (x, y).
void ClickForm(forms::Form& form, forms::MouseButton button, int x, int y);
// The mouse comes to rest over a widget: its hint is due after the pause.
void MoveMouseOnto(forms::Widget& widget);

// The form's window stops being the active one (the focus leaves it) and
// becomes it again, as the windowing system reports them.
void DeactivateForm(forms::Form& form);
void ActivateForm(forms::Form& form);
// A menu of the form opens and closes without a key or a click in the form.
void EnterMenu(forms::Form& form);

}  // namespace velmora::headless
