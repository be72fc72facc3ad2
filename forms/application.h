// The application object: its title, its forms, message boxes, the standard
// error box and the run loop, over the back end that realises them.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/types.h"

namespace velmora::forms {

// The look and timing of every hint window of the application, a box with
// cut corners.
struct HintSettings {
    Color color = clBlack;
    Font font{"Arial", 13, false, false, false, clWhite, Charset::Default};
    Color frameColor = 0x80FFFF;
    int frameWidth = 1;
    int frameHeight = 1;
    Align align = Align::Left;
    int transparency = 50;     // 0..100
    int hintPause = 500;       // ms before a hint shows
    int hintHidePause = 2500;  // ms a hint stays
    int hintShortPause = 25;   // ms when moving on to the next hinted widget
};

// A file dialog's settings: a filter "Description|*.ext", and the folder it
// should open in. The back end opens the user's documents folder instead
// when that one is empty or not a folder the user can write.
struct FileDialog {
    std::string filter;
    std::string initialDir = {};

    // The next showing starts in the folder that holds `path` ("." for a
    // bare name, which lies in the current folder).
    void startInFolderOf(const std::string& path);
};

// The back end: windows, boxes, dialogs and the event loop.
class Platform {
public:
    virtual ~Platform() = default;
    virtual std::unique_ptr<FormPeer> createPeer(Form& form) = 0;
    // A standard message box with no owner window; returns the answer.
    virtual int messageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // The confirmation dialog: question icon, Yes (default) and No (Esc).
    virtual int confirm(const std::string& text, const std::string& caption) = 0;
    // A full path when the user confirmed a name.
    virtual std::optional<std::string> openFileName(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialog& dialog) = 0;
    // Runs a nested loop until the form is hidden; timers keep ticking.
    virtual void runModal(Form& form) = 0;
    // Runs the event loop; shows the main form first.
    virtual void run(Form& mainForm) = 0;
    // Ends the event loop (the main form has closed).
    virtual void quit() = 0;
    virtual void applyHintSettings(const HintSettings& settings) = 0;
    // Takes the hint down and forgets the one pending (HintTiming::cancel);
    // the forms call it, at every event that ends a hint.
    virtual void cancelHint() = 0;
    virtual void titleChanged(const std::string& /*title*/) {}
    // The user's language for what assistive technology is told, as a
    // language tag ("ru-RU", "en-US"); the program's own texts are fixed.
    virtual std::string userLanguage() const = 0;

    // A form created hidden gets its window when first shown. A back end
    // whose timers tick without their form's window, and which reads a
    // clip without its control, says so here and runs the timers of a form
    // without a peer through the two calls below until its peer takes them
    // over; it reads a clip named there at once, so that a damaged one is
    // reported when it is named. Any other back end gets the window of a
    // form with a timer or a clip at the form's creation.
    virtual bool runsFormsWithoutWindows() const { return false; }
    // Starts, restarts or stops a timer of a form without a peer to match the model.
    virtual void windowlessTimerChanged(Timer& /*timer*/) {}
    virtual void windowlessTimerGone(Timer& /*timer*/) {}
    // Throws std::runtime_error("Cannot open AVI") when the file cannot be read as a clip.
    virtual void checkClip(const std::string& /*path*/) {}
};

class Application {
public:
    explicit Application(Platform& platform) : platform_(platform) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    Platform& platform() const { return platform_; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);

    const HintSettings& hintSettings() const { return hints_; }
    void setHintSettings(const HintSettings& settings);

    // Creates a form, stores it in `ref` before its creation handler runs,
    // realises it and runs onCreate. The first form created is the main form.
    template <class T, class... Args>
    T& createForm(T*& ref, Args&&... args) {
        auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
        ref = form.get();
        adopt(std::move(form), Realise::Now);
        return *ref;
    }
    // As createForm, for a form that stays hidden until a command shows it:
    // it is realised when first shown, so a start builds no window that
    // nobody has seen yet. Until then its creation handler and its widgets
    // reach no peer: nothing is drawn or measured there; its timers tick and
    // its clips are checked through the platform (runsFormsWithoutWindows),
    // or, where the platform cannot, a form with a timer or a clip is
    // realised at once.
    template <class T, class... Args>
    T& createHiddenForm(T*& ref, Args&&... args) {
        auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
        ref = form.get();
        adopt(std::move(form), Realise::WhenShown);
        return *ref;
    }
    Form* mainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Boxes and dialogs. A mouse button held down when one opens is no
    // longer part of a click: its release clicks nothing.
    int messageBox(const std::string& text, const std::string& caption, unsigned flags);
    int confirm(const std::string& text, const std::string& caption);
    std::optional<std::string> openFileName(const FileDialog& dialog);
    std::optional<std::string> saveFileName(const FileDialog& dialog);

    // Runs an event handler. An exception that escapes it is shown in the
    // standard error box; the rest of the handler is skipped.
    template <class F>
    void dispatch(F&& handler) noexcept {
        try {
            handler();
        } catch (const std::exception& error) {
            showException(error.what());
        } catch (...) {
            showException("Unknown error");
        }
    }
    // The standard error box: error icon, the text with a full stop added
    // when it lacks one, the application title as caption.
    void showException(const std::string& message) noexcept;

    void run();
    void quit();

    // Called when a box, dialog or modal form opens: a button held down is
    // no longer part of a click, and the hint goes.
    void endPresses();

private:
    enum class Realise { Now, WhenShown };
    void adopt(std::unique_ptr<Form> form, Realise when);
    // Gives the form its back-end peer, unless it has one.
    void realise(Form& form);

    Platform& platform_;
    std::string title_;
    HintSettings hints_;
    std::vector<std::unique_ptr<Form>> forms_;

    friend class Form;
};

// Text of the standard error box for an error message.
std::string ErrorBoxText(const std::string& message);

}  // namespace velmora::forms
