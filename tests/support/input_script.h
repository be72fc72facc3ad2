// One input script for every back end: a form with what the input rules
// touch (shortcut, key preview, default and focused buttons, an access key,
// an edit, a panel's buttons in the tab order, a link, a paint box that takes
// the focus and its own keys, a context menu, hints), a list
// of user actions, each paired with the events every back end must produce
// from it. Each back end's test plays the steps with its own native events
// through PlayAndCheckInputScript, which compares the form's log step by step.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/application.h"

namespace velmora::testing {

class InputForm : public forms::Form {
public:
    explicit InputForm(forms::Application& app) : Form(app, "InputForm") {
        // A hint shows soon and stays: a step waits for it, then looks.
        forms::HintSettings hints;
        hints.hintPause = 50;
        hints.hintHidePause = 60000;
        app.setHintSettings(hints);
        CreateContents(*this);
        keyPreview = true;
        onKeyDown = [this](int key, forms::ShiftState shift) { log.push_back(KeyEntry("key down", key, shift)); };
        onKeyUp = [this](int key, forms::ShiftState shift) { log.push_back(KeyEntry("key up", key, shift)); };
        for (const char* name : {"New1", "Info1"})
            menuItem(name).onClick = [this, name] { log.push_back(std::string("menu ") + name); };
        for (const char* name : {"OtherButton", "OkButton", "InnerButton", "NoStopButton", "Link"})
            widget<forms::Widget>(name).onClick = [this, name] { log.push_back(std::string("click ") + name); };
        auto& board = widget<forms::PaintBox>("Board");
        board.onClick = [this] { log.push_back("click Board"); };
        board.onMouseDown = [this](forms::MouseButton button, forms::ShiftState, int, int) {
            log.push_back("mouse down Board " + ButtonName(button));
        };
        board.onMouseUp = [this](forms::MouseButton button, forms::ShiftState, int, int) {
            log.push_back("mouse up Board " + ButtonName(button));
        };
        // The board uses the arrow keys and Space and leaves every other key.
        board.onKeyDown = [this](int& key, forms::ShiftState) {
            log.push_back("board key " + std::to_string(key));
            if (key == forms::key::Space || (key >= forms::key::Left && key <= forms::key::Down)) key = 0;
        };
    }

    std::vector<std::string> log;

private:
    static void CreateContents(Form& form) {
        form.setCaption("Input");
        form.setClientSize(320, 200);
        form.setBorderIcons(forms::border_icon::SystemMenu);
        form.setColor(forms::clSilver);
        forms::MenuItem& game = form.createMainMenu("MainMenu1").add("Game1", "&Game");
        game.add("New1", "&New").setShortcut(forms::key::F2);
        form.createPopupMenu("PopupMenu1").add("Info1", "&Info");

        auto& board = form.add<forms::PaintBox>("Board");
        board.setBounds(200, 100, 100, 80);
        board.setFocusable(true);  // after every control with a tab order
        auto& link = form.add<forms::Label>("Link");
        link.setBounds(200, 10, 100, 20);
        link.setCaption("A link");
        link.setHint("Link hint");
        auto& other = form.add<forms::Button>("OtherButton");
        other.setBounds(10, 10, 80, 25);
        other.setCaption("&Other");
        other.setTabOrder(0);
        other.setHint("Other hint");
        auto& ok = form.add<forms::Button>("OkButton");
        ok.setBounds(100, 10, 80, 25);
        ok.setCaption("OK");
        ok.setDefault(true);
        ok.setTabOrder(2);
        auto& edit = form.add<forms::Edit>("Edit1");
        edit.setBounds(10, 45, 170, 21);
        edit.setTabOrder(1);
        auto& panel = form.add<forms::Panel>("Panel1");
        panel.setBounds(10, 80, 170, 100);
        panel.setTabOrder(3);
        auto& noStop = form.add<forms::Button>("NoStopButton", &panel);
        noStop.setBounds(10, 10, 80, 25);
        noStop.setCaption("No stop");
        noStop.setTabStop(false);
        auto& inner = form.add<forms::Button>("InnerButton", &panel);
        inner.setBounds(10, 50, 80, 25);
        inner.setCaption("Inner");
    }

    static std::string KeyEntry(const char* what, int key, forms::ShiftState shift) {
        std::string entry = std::string(what) + " " + std::to_string(key);
        if (shift & forms::shift::Shift) entry += " shift";
        return entry;
    }
    static std::string ButtonName(forms::MouseButton button) {
        return button == forms::MouseButton::Left ? "left" : button == forms::MouseButton::Right ? "right" : "middle";
    }
};

// One thing the user (or, for Disable and Hide, the program) does. A right
// click writes "popup <menu> at <x>,<y>" to the log when the context menu
// popped up, its top-left corner at that point of the client area.
struct InputStep {
    enum class Kind {
        Key,             // press and release `key` at the focused control, with the Shift key
                         // pressed before and released after it when `shift` says so
        Click,           // press and release `button` over the middle of `widget`
        ClickForm,       // press and release `button` over the bare form at (x, y)
        ReleaseOutside,  // left press over `widget`, release over the middle of `other`
        Disable,         // the program disables `widget`
        Hide,            // the program hides `widget`
        Deactivate,      // another window becomes the active one
        Activate,        // the form's window becomes the active one again
        Hover,           // the mouse rests over the middle of `widget` until its hint shows
        OpenMenu,        // the main menu's first entry opened with the mouse, and closed
        LogFocus,        // the test writes "focus <name>" ("focus none") to the log
        LogHint,         // the test writes "hint <text>" ("hint none") to the log
    };
    Kind kind;
    int key = 0;
    forms::ShiftState shift = 0;
    std::string widget;
    forms::MouseButton button = forms::MouseButton::Left;
    std::string other;
    int x = 0, y = 0;
};

inline InputStep PressKey(int key, forms::ShiftState shift = 0) {
    return {InputStep::Kind::Key, key, shift, {}, forms::MouseButton::Left, {}};
}
inline InputStep ClickOn(std::string widget, forms::MouseButton button = forms::MouseButton::Left) {
    return {InputStep::Kind::Click, 0, 0, std::move(widget), button, {}};
}
inline InputStep ClickForm(forms::MouseButton button, int x, int y) {
    return {InputStep::Kind::ClickForm, 0, 0, {}, button, {}, x, y};
}
inline InputStep ReleaseOutside(std::string pressed, std::string releasedOver) {
    return {InputStep::Kind::ReleaseOutside, 0, 0, std::move(pressed), forms::MouseButton::Left,
            std::move(releasedOver)};
}
inline InputStep OnWidget(InputStep::Kind kind, std::string widget) {
    return {kind, 0, 0, std::move(widget), forms::MouseButton::Left, {}};
}
inline InputStep Disable(std::string widget) { return OnWidget(InputStep::Kind::Disable, std::move(widget)); }
inline InputStep Hide(std::string widget) { return OnWidget(InputStep::Kind::Hide, std::move(widget)); }
inline InputStep Hover(std::string widget) { return OnWidget(InputStep::Kind::Hover, std::move(widget)); }
inline InputStep Just(InputStep::Kind kind) { return {kind, 0, 0, {}, forms::MouseButton::Left, {}}; }
inline InputStep LogFocus() { return Just(InputStep::Kind::LogFocus); }
inline InputStep LogHint() { return Just(InputStep::Kind::LogHint); }

// A step of the script and the entries it must add to the form's log, in order.
struct ScriptedStep {
    InputStep action;
    std::vector<std::string> logs;
};

inline std::vector<ScriptedStep> InputScript() {
    const int enter = forms::key::Enter, tab = forms::key::Tab;
    const forms::ShiftState shift = forms::shift::Shift;
    const forms::MouseButton right = forms::MouseButton::Right;
    namespace key = forms::key;
    return {
        {LogFocus(), {"focus OtherButton"}},
        {PressKey(enter), {"key down 13", "click OtherButton", "key up 13"}},  // the focused button takes Enter
        {PressKey(tab), {"key down 9", "key up 9"}},
        {LogFocus(), {"focus Edit1"}},
        {PressKey(enter), {"key down 13", "click OkButton", "key up 13"}},  // from the edit, the default button
        {PressKey('O'), {"key down 79", "key up 79"}},                      // typed into the edit, no access key
        {PressKey(tab), {"key down 9", "key up 9"}},
        {LogFocus(), {"focus OkButton"}},
        {PressKey(tab), {"key down 9", "key up 9"}},  // into the panel, past the button without a tab stop
        {LogFocus(), {"focus InnerButton"}},
        {PressKey(tab), {"key down 9", "key up 9"}},  // on to the board, after every control with a tab order
        {LogFocus(), {"focus Board"}},
        {PressKey(tab, shift),  // and back
         {"key down 16 shift", "board key 16", "key down 9 shift", "key up 9 shift", "key up 16"}},
        {LogFocus(), {"focus InnerButton"}},
        {PressKey('O'),  // outside an edit, the access key of "&Other"
         {"key down 79", "click OtherButton", "key up 79"}},
        {PressKey(key::F2), {"menu New1", "key up 113"}},  // a shortcut: the form's preview never sees its press
        {PressKey('A'), {"key down 65", "key up 65"}},
        {ClickOn("Link"), {"click Link"}},
        {ReleaseOutside("Link", "Board"), {}},
        {LogFocus(), {"focus InnerButton"}},  // a click follows a link without focusing it
        {ClickOn("Board"), {"mouse down Board left", "click Board", "mouse up Board left"}},
        {ClickOn("Board", right), {"mouse down Board right", "mouse up Board right", "popup PopupMenu1 at 250,140"}},
        {ClickOn("NoStopButton"), {"click NoStopButton"}},  // a click focuses a control Tab passes by
        {LogFocus(), {"focus NoStopButton"}},
        {ClickOn("OtherButton"), {"click OtherButton"}},
        {PressKey(tab, shift),  // round the end, backwards, to the link, last of all
         {"key down 16 shift", "key down 9 shift", "key up 9 shift", "key up 16"}},
        {LogFocus(), {"focus Link"}},
        {PressKey(enter), {"key down 13", "click Link", "key up 13"}},  // the focused link takes Enter and Space
        {PressKey(key::Space), {"key down 32", "click Link", "key up 32"}},
        {PressKey(tab, shift), {"key down 16 shift", "key down 9 shift", "key up 9 shift", "key up 16"}},
        {LogFocus(), {"focus Board"}},
        {PressKey(key::Right), {"key down 39", "board key 39", "key up 39"}},  // the board's own keys
        {PressKey(key::Down), {"key down 40", "board key 40", "key up 40"}},
        {PressKey(key::Space), {"key down 32", "board key 32", "key up 32"}},
        {PressKey(enter), {"key down 13", "click OkButton", "key up 13"}},  // the default button, past the board
        {PressKey('O'),                                                     // an access key the board leaves alone
         {"key down 79", "board key 79", "click OtherButton", "key up 79"}},
        {PressKey(key::F2), {"menu New1", "key up 113"}},  // a shortcut, before the board
        {PressKey(tab), {"key down 9", "key up 9"}},       // on to the link
        {PressKey(tab), {"key down 9", "key up 9"}},       // and round the end, forwards
        {LogFocus(), {"focus OtherButton"}},
        {Disable("OkButton"), {}},
        {PressKey(tab), {"key down 9", "key up 9"}},
        {LogFocus(), {"focus Edit1"}},
        {PressKey(enter), {"key down 13", "key up 13"}},  // a disabled default button takes nothing
        {PressKey(tab), {"key down 9", "key up 9"}},      // and Tab passes it by
        {LogFocus(), {"focus InnerButton"}},
        // The context menu pops up where the right button is released: over
        // the bare form and over a native control (the board was above).
        {ClickForm(right, 250, 60), {"popup PopupMenu1 at 250,60"}},
        {ClickOn("OtherButton", right), {"popup PopupMenu1 at 50,22"}},
        // A focused control that goes passes the focus on in the tab order.
        {ClickOn("InnerButton"), {"click InnerButton"}},
        {Hide("InnerButton"), {}},  // to the board, which has no tab order and comes after the rest
        {LogFocus(), {"focus Board"}},
        {ClickOn("Edit1"), {}},
        {Disable("Edit1"), {}},  // past the disabled button, the panel's button without a tab stop and the hidden one
        {LogFocus(), {"focus Board"}},
        // The window gives the focus back where it was when it was active.
        {Just(InputStep::Kind::Deactivate), {}},
        {Just(InputStep::Kind::Activate), {}},
        {LogFocus(), {"focus Board"}},
        {Just(InputStep::Kind::Deactivate), {}},
        {Hide("Board"), {}},  // gone meanwhile: the first in the tab order instead
        {Just(InputStep::Kind::Activate), {}},
        {LogFocus(), {"focus OtherButton"}},
        // A click, a key, a menu and leaving the window take the hint down.
        {Hover("Link"), {}},
        {LogHint(), {"hint Link hint"}},
        {ClickOn("Link"), {"click Link"}},
        {LogHint(), {"hint none"}},
        {Hover("OtherButton"), {}},
        {LogHint(), {"hint Other hint"}},
        {PressKey('A'), {"key down 65", "key up 65"}},
        {LogHint(), {"hint none"}},
        {Hover("Link"), {}},
        {LogHint(), {"hint Link hint"}},
        {Just(InputStep::Kind::OpenMenu), {}},
        {LogHint(), {"hint none"}},
        {Hover("OtherButton"), {}},
        {LogHint(), {"hint Other hint"}},
        {Just(InputStep::Kind::Deactivate), {}},
        {LogHint(), {"hint none"}},
        {Just(InputStep::Kind::Activate), {}},
    };
}

// What a back end's test does for each kind of step, synchronously: each call
// returns once the program has handled what it sent.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void key(int key, forms::ShiftState shift) = 0;
    virtual void click(forms::Widget& widget, forms::MouseButton button) = 0;
    // A click over the bare client area at a point of the layout.
    virtual void clickForm(forms::MouseButton button, int x, int y) = 0;
    virtual void releaseOutside(forms::Widget& pressed, forms::Widget& releasedOver) = 0;
    virtual void deactivate() = 0;
    virtual void activate() = 0;
    // Returns once the widget's hint shows.
    virtual void hover(forms::Widget& widget) = 0;
    virtual void openMenu() = 0;
    // The control that has the keyboard focus, as the back end knows it.
    virtual forms::Widget* focused() = 0;
    // The text of the hint that shows; empty when none does.
    virtual std::string hintShown() = 0;
    // Where the last step's context menu showed its top-left corner, in
    // client coordinates of the layout; it is closed by now. Nothing when
    // none popped up.
    virtual std::optional<std::pair<int, int>> takePopup() = 0;
};

inline void PlayInputStep(InputForm& form, InputDriver& driver, const InputStep& step) {
    using K = InputStep::Kind;
    switch (step.kind) {
        case K::Key: driver.key(step.key, step.shift); break;
        case K::Click: driver.click(form.widget<forms::Widget>(step.widget), step.button); break;
        case K::ClickForm: driver.clickForm(step.button, step.x, step.y); break;
        case K::ReleaseOutside:
            driver.releaseOutside(form.widget<forms::Widget>(step.widget), form.widget<forms::Widget>(step.other));
            break;
        case K::Disable: form.widget<forms::Widget>(step.widget).setEnabled(false); break;
        case K::Hide: form.widget<forms::Widget>(step.widget).setVisible(false); break;
        case K::Deactivate: driver.deactivate(); break;
        case K::Activate: driver.activate(); break;
        case K::Hover: driver.hover(form.widget<forms::Widget>(step.widget)); break;
        case K::OpenMenu: driver.openMenu(); break;
        case K::LogFocus: {
            forms::Widget* focused = driver.focused();
            form.log.push_back("focus " + (focused ? focused->name() : std::string("none")));
            break;
        }
        case K::LogHint: {
            const std::string hint = driver.hintShown();
            form.log.push_back("hint " + (hint.empty() ? std::string("none") : hint));
            break;
        }
    }
    if (auto at = driver.takePopup())
        form.log.push_back("popup " + form.popupMenu()->root().name() + " at " + std::to_string(at->first) + "," +
                           std::to_string(at->second));
}

inline std::string KeyName(int key) {
    switch (key) {
        case forms::key::Tab: return "Tab";
        case forms::key::Enter: return "Enter";
        case forms::key::Space: return "Space";
        case forms::key::Left: return "Left";
        case forms::key::Up: return "Up";
        case forms::key::Right: return "Right";
        case forms::key::Down: return "Down";
        case forms::key::F2: return "F2";
        default:
            if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key));
            return "key " + std::to_string(key);
    }
}

// What a step does, in words, for a failure message: "Shift+Tab", "right click on Board".
inline std::string DescribeStep(const InputStep& step) {
    using K = InputStep::Kind;
    const std::string button = step.button == forms::MouseButton::Left    ? ""
                               : step.button == forms::MouseButton::Right ? "right "
                                                                          : "middle ";
    switch (step.kind) {
        case K::Key: return std::string(step.shift & forms::shift::Shift ? "Shift+" : "") + KeyName(step.key);
        case K::Click: return button + "click on " + step.widget;
        case K::ClickForm:
            return button + "click on the bare form at " + std::to_string(step.x) + "," + std::to_string(step.y);
        case K::ReleaseOutside: return "press on " + step.widget + ", release over " + step.other;
        case K::Disable: return "the program disables " + step.widget;
        case K::Hide: return "the program hides " + step.widget;
        case K::Deactivate: return "another window becomes active";
        case K::Activate: return "the form becomes active again";
        case K::Hover: return "hover over " + step.widget;
        case K::OpenMenu: return "open and close the main menu";
        case K::LogFocus: return "log the focus";
        case K::LogHint: return "log the hint";
    }
    return "?";
}

inline std::string QuotedList(const std::vector<std::string>& entries) {
    if (entries.empty()) return "(nothing)";
    std::string text;
    for (const std::string& entry : entries) text += (text.empty() ? "\"" : ", \"") + entry + "\"";
    return text;
}

// Plays the script and compares, after each step, what the step logged with
// what it must log. The first step that differs fails the test with its
// number, what it does, and its expected and actual entries, and ends the
// script: the steps after it would start from another state.
inline void PlayAndCheckInputScript(InputForm& form, InputDriver& driver) {
    const std::vector<ScriptedStep> script = InputScript();
    for (std::size_t i = 0; i < script.size(); ++i) {
        const std::size_t before = form.log.size();
        PlayInputStep(form, driver, script[i].action);
        const std::vector<std::string> logged(form.log.begin() + static_cast<std::ptrdiff_t>(before), form.log.end());
        if (logged == script[i].logs) continue;
        ADD_FAILURE() << "input script step " << i + 1 << " of " << script.size() << " ("
                      << DescribeStep(script[i].action) << ") differs:\n  expected: " << QuotedList(script[i].logs)
                      << "\n  actual:   " << QuotedList(logged);
        return;
    }
}

}  // namespace velmora::testing
