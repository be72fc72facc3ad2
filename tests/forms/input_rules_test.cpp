// The form's input rules at their edges, and the notices a property change
// sends to the back end.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "backends/headless/headless.h"
#include "tests/support/input_script.h"

namespace velmora::testing {
namespace {

using forms::MouseButton;

// Gives each test a new application with one shown InputForm on the headless back end. The form
// writes what its handlers see to log and the platform records messages, pop-ups and hints, so a
// test sends input and compares the records. platform is declared before app, which is built on
// it. State carries over within a test, so the tables of cases clear the records they compare and
// undo their changes between rows.
class InputRules : public ::testing::Test {
protected:
    void SetUp() override {
        app.createForm(form);
        form->show();
    }
    forms::Widget& named(const char* name) { return form->widget<forms::Widget>(name); }

    headless::HeadlessPlatform platform;
    forms::Application app{platform};
    InputForm* form = nullptr;
};

// Each row sends one key with a control focused; the form's handler logs it, but the form leaves
// it unused and the focus where it is. Key codes appear as numbers, so F2 reads 113 and 'Q' 81. Of
// the modifiers in these rows only Shift is written out.
TEST_F(InputRules, KeysTheFormLeavesToTheFocusedControl) {
    struct Case {
        const char* what;
        int key;
        forms::ShiftState shift;
        const char* focused;
        std::vector<std::string> log;
        bool used;
    };
    const Case cases[] = {
        {"a shortcut with a modifier is no shortcut",
         forms::key::F2,
         forms::shift::Ctrl,
         "Edit1",
         {"key down 113"},
         false},
        {"Shift+Enter clicks nothing", forms::key::Enter, forms::shift::Shift, "Edit1", {"key down 13 shift"}, false},
        {"Ctrl+Tab moves nothing", forms::key::Tab, forms::shift::Ctrl, "Edit1", {"key down 9"}, false},
        {"a letter goes on to the edit", 'Q', 0, "Edit1", {"key down 81"}, false},
    };
    for (const Case& c : cases) {
        form->log.clear();
        const auto outcome = form->keyPressed(c.key, c.shift, &named(c.focused));
        EXPECT_EQ(form->log, c.log) << c.what;
        EXPECT_EQ(outcome.used, c.used) << c.what;
        EXPECT_EQ(outcome.moveFocusTo, nullptr) << c.what;
    }
}

// Gives one button a new caption per row and types a character. A single & marks the letter after
// it, while && stands for the sign itself, so in "R&&&D" the first two make one sign and the third
// marks D. Without Alt, a letter typed in an edit belongs to the edit.
TEST_F(InputRules, AccessKeysClickTheirButton) {
    auto& other = form->widget<forms::Button>("OtherButton");
    struct Case {
        const char* what;
        std::string caption;
        char32_t typed;
        bool alt;
        const char* focused;
        bool clicks;
    };
    const Case cases[] = {
        {"a small letter outside an edit", "&Other", U'o', false, "InnerButton", true},
        {"a letter typed into an edit", "&Other", U'o', false, "Edit1", false},
        {"with Alt in an edit", "&Other", U'O', true, "Edit1", true},
        {"another letter", "&Other", U't', true, "InnerButton", false},
        {"a Cyrillic access key, either case", "&Число", U'ч', false, "InnerButton", true},
        {"a doubled sign marks nothing", "R&&D", U'd', true, "InnerButton", false},
        {"the letter after the doubled sign", "R&&&D", U'd', true, "InnerButton", true},
        {"no mark at all", "Other", U'o', true, "InnerButton", false},
    };
    for (const Case& c : cases) {
        other.setCaption(c.caption);
        form->log.clear();
        EXPECT_EQ(form->characterTyped(c.typed, c.alt, &named(c.focused)), c.clicks) << c.what;
        EXPECT_EQ(form->log.size(), c.clicks ? 1u : 0u) << c.what;
    }
    // The last row left a caption with no mark. The access key has to be back, or the check on the
    // disabled button would pass for the wrong reason.
    other.setCaption("&Other");
    other.setEnabled(false);
    EXPECT_FALSE(form->characterTyped(U'o', true, nullptr)) << "a disabled button";
}

// Turning key preview off silences the form's key handlers but not its rules: Enter in the edit
// still clicks the default button, and the log holds that click alone, with no key down or key up.
TEST_F(InputRules, WithoutKeyPreviewTheFormsHandlersSeeNothing) {
    form->keyPreview = false;
    const auto outcome = form->keyPressed(forms::key::Enter, 0, &named("Edit1"));
    form->keyReleased(forms::key::Enter, 0);
    EXPECT_TRUE(outcome.used);
    EXPECT_EQ(form->log, std::vector<std::string>{"click OkButton"});
}

TEST_F(InputRules, TabChainSkipsWhatCannotTakeTheFocus) {
    auto names = [&] {
        std::vector<std::string> out;
        for (forms::Widget* w : form->tabChain()) out.push_back(w->name());
        return out;
    };
    // The board takes the focus but has no tab order: it comes after the
    // controls that have one, and the link after every control.
    EXPECT_EQ(names(), (std::vector<std::string>{"OtherButton", "Edit1", "OkButton", "InnerButton", "Board", "Link"}));
    named("NoStopButton").setTabStop(true);
    named("OtherButton").setTabOrder(9);  // after the panel now
    EXPECT_EQ(names(), (std::vector<std::string>{"Edit1", "OkButton", "NoStopButton", "InnerButton", "OtherButton",
                                                 "Board", "Link"}));
    // Hiding the panel takes both buttons inside it out of the chain, though neither was changed
    // itself; the edit and the link go because they are disabled.
    named("Panel1").setVisible(false);
    named("Edit1").setEnabled(false);
    named("Link").setEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"OkButton", "OtherButton", "Board"}));
    // From outside the chain Tab starts at either end.
    EXPECT_EQ(form->nextInTabOrder(nullptr, true)->name(), "OkButton");
    // The disabled link is no longer in the chain, so going backwards from it gives the last
    // member.
    EXPECT_EQ(form->nextInTabOrder(&named("Link"), false)->name(), "Board");
}

// Links created out of the order they stand in, one in a panel that comes
// first in the tab order: Tab reaches them after the other controls, top to
// bottom and left to right as they stand on the form.
class LinksForm : public forms::Form {
public:
    // Low stands at y 90 inside a panel at y 100, so at 190 on the form, below Left at 120.
    // Comparing the bare y values would put Low before Left; the right order needs the panel's
    // offset added.
    explicit LinksForm(forms::Application& app) : Form(app, "LinksForm") {
        panel.setBounds(0, 100, 200, 100);
        panel.setTabOrder(0);
        button.setTabOrder(1);
        using Place = std::tuple<forms::Label*, int, int>;
        for (auto [link, x, y] : {Place{&low, 10, 90}, Place{&right, 120, 20}, Place{&left, 10, 120}}) {
            link->setBounds(x, y, 60, 13);
            // An empty handler is enough: having one is what makes a label a link.
            link->onClick = [] {};
        }
        plain.setBounds(10, 0, 60, 13);
    }
    forms::Panel& panel = add<forms::Panel>("Panel1");
    forms::Label& low = add<forms::Label>("Low", &panel);  // at 10, 190 on the form
    forms::Label& right = add<forms::Label>("Right");
    forms::Label& left = add<forms::Label>("Left");
    forms::Label& plain = add<forms::Label>("Plain");  // no click handler: no link
    forms::Button& button = add<forms::Button>("Button1");
};

TEST(Links, ComeAfterTheOtherControlsInTheOrderTheyStandOnTheForm) {
    headless::HeadlessPlatform platform;
    forms::Application app(platform);
    LinksForm* links = nullptr;
    app.createForm(links);
    std::vector<std::string> chain;
    for (forms::Widget* widget : links->tabChain()) chain.push_back(widget->name());
    EXPECT_EQ(chain, (std::vector<std::string>{"Button1", "Right", "Left", "Low"}));
    EXPECT_FALSE(links->plain.takesFocus());
    EXPECT_FALSE(links->left.focusedByPress()) << "a press follows a link without focusing it";
}

// The form's handler sees the key before the link does, so a key that follows the link logs two
// entries, the key down and then the click.
TEST_F(InputRules, AFocusedLinkTakesEnterAndSpace) {
    struct Case {
        const char* what;
        int key;
        forms::ShiftState shift;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"Enter follows it", forms::key::Enter, 0, {"key down 13", "click Link"}},
        {"so does Space", forms::key::Space, 0, {"key down 32", "click Link"}},
        {"Shift+Enter does not", forms::key::Enter, forms::shift::Shift, {"key down 13 shift"}},
        {"nor another key", 'A', 0, {"key down 65"}},
    };
    for (const Case& c : cases) {
        form->log.clear();
        form->keyPressed(c.key, c.shift, &named("Link"));
        EXPECT_EQ(form->log, c.log) << c.what;
    }
    named("Link").setEnabled(false);
    form->log.clear();
    // Enter counts as used although nothing happens; otherwise it could go on to the default
    // button and log a click on OkButton.
    EXPECT_TRUE(form->keyPressed(forms::key::Enter, 0, &named("Link")).used) << "nor the default button";
    EXPECT_EQ(form->log, std::vector<std::string>{"key down 13"}) << "a disabled link follows nothing";
}

// Each row sends presses and releases in some order and lists everything the form may log. Only
// the last row completes a click, and the stray release after it must not make a second: the first
// release uses the press up.
TEST_F(InputRules, AClickNeedsTheLeftPressAndReleaseOverTheSameEnabledWidget) {
    auto& link = named("Link");
    auto& board = named("Board");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"a release with no press", [&] { headless::ReleaseMouse(link, MouseButton::Left, 5, 5); }, {}},
        {"pressed on one widget, released on another",
         [&] {
             headless::PressMouse(board, MouseButton::Left, 5, 5);
             headless::ReleaseMouse(link, MouseButton::Left, 5, 5);
         },
         {"mouse down Board left"}},
        {"the middle button",
         [&] {
             headless::PressMouse(link, MouseButton::Middle, 5, 5);
             headless::ReleaseMouse(link, MouseButton::Middle, 5, 5);
         },
         {}},
        {"disabled between press and release",
         [&] {
             // The link's state counts at the release too: enabled at the press but disabled by
             // the release, it gives no click. It is enabled again for the next row.
             headless::PressMouse(link, MouseButton::Left, 5, 5);
             link.setEnabled(false);
             headless::ReleaseMouse(link, MouseButton::Left, 5, 5);
             link.setEnabled(true);
         },
         {}},
        {"a second release after a click",
         [&] {
             headless::ClickWidget(link);
             headless::ReleaseMouse(link, MouseButton::Left, 5, 5);
         },
         {"click Link"}},
    };
    for (const Case& c : cases) {
        form->log.clear();
        c.act();
        EXPECT_EQ(form->log, c.log) << c.what;
    }
}

TEST_F(InputRules, ABoxOpenedDuringAPressEndsIt) {
    auto& board = form->widget<forms::PaintBox>("Board");
    // Replaces the handler that logs presses, so the log below has no mouse down. The box opens in
    // the middle of ClickWidget, between press and release; the board still hears the release, but
    // no click follows.
    board.onMouseDown = [&](MouseButton, forms::ShiftState, int, int) { app.messageBox("Busy", "Input", 0); };
    headless::ClickWidget(board);
    EXPECT_EQ(form->log, (std::vector<std::string>{"mouse up Board left"}));
    ASSERT_EQ(platform.messages.size(), 1u);
}

// Pop-up positions are in the form's client coordinates: a release at 5, 6 in the board, which
// stands at 200, 100, gives 205, 106. For InnerButton the panel's offset is included as well, so
// 1, 2 becomes 21, 132.
TEST_F(InputRules, TheContextMenuPopsUpWhereTheRightButtonIsReleasedInTheClientArea) {
    auto& board = form->widget<forms::PaintBox>("Board");
    // Notes how many menus had come up when the handler ran; the 0 in the final check shows that
    // the handler comes before the menu.
    board.onMouseUp = [&](MouseButton, forms::ShiftState, int, int) {
        form->log.push_back("mouse up, menus so far " + std::to_string(platform.popups.size()));
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<int, int>> popups;
    };
    const Case cases[] = {
        {"over the bare form", [&] { headless::ClickForm(*form, MouseButton::Right, 250, 60); }, {{250, 60}}},
        {"over a painted widget, after its handler",
         [&] { headless::ReleaseMouse(board, MouseButton::Right, 5, 6); },
         {{205, 106}}},
        {"over a control in a panel",
         [&] { headless::ReleaseMouse(named("InnerButton"), MouseButton::Right, 1, 2); },
         {{21, 132}}},
        {"on the menu bar, above the client area", [&] { headless::ClickForm(*form, MouseButton::Right, 5, -3); }, {}},
        {"past the right edge", [&] { headless::ClickForm(*form, MouseButton::Right, 320, 5); }, {}},
        {"the left button", [&] { headless::ClickForm(*form, MouseButton::Left, 250, 60); }, {}},
        {"the form hidden by the release's handler",
         [&] {
             // This replaces the logging handler for good, so the row stays last. The handler
             // hides the form before the menu is due, and a hidden form gets none.
             board.onMouseUp = [&](MouseButton, forms::ShiftState, int, int) { form->hide(); };
             headless::ReleaseMouse(board, MouseButton::Right, 5, 6);
             form->show();
         },
         {}},
    };
    for (const Case& c : cases) {
        platform.popups.clear();
        c.act();
        std::vector<std::pair<int, int>> popups;
        for (const headless::PopupRecord& popup : platform.popups) {
            EXPECT_EQ(popup.menu, form->popupMenu()) << c.what;
            popups.emplace_back(popup.x, popup.y);
        }
        EXPECT_EQ(popups, c.popups) << c.what;
    }
    EXPECT_EQ(form->log.front(), "mouse up, menus so far 0");
}

// Covers both ways of having nothing to show: first no pop-up menu at all, then one without items.
TEST_F(InputRules, AFormWithoutContextMenuItemsPopsUpNothing) {
    forms::Form* bare = nullptr;
    app.createForm(bare, "Bare");
    bare->setClientSize(100, 100);
    bare->show();
    headless::ClickForm(*bare, MouseButton::Right, 5, 5);
    bare->createPopupMenu("Empty");
    headless::ClickForm(*bare, MouseButton::Right, 5, 5);
    EXPECT_TRUE(platform.popups.empty());
}

// The chain here runs OtherButton, Edit1, OkButton, InnerButton, Board, Link. When the focused
// control goes, the focus moves to the next one that can still take it, wrapping from Link to
// OtherButton. NoStopButton is not in the chain but keeps its place between OkButton and
// InnerButton, so the focus leaving it goes to InnerButton. A control that goes without holding
// the focus moves nothing.
TEST_F(InputRules, AFocusedControlThatGoesPassesTheFocusOnInTheTabOrder) {
    struct Case {
        const char* what;
        const char* focused;
        const char* changed;
        bool hide;  // else disable
        const char* focusAfter;
    };
    const Case cases[] = {
        {"hidden, past a button without a tab stop", "OkButton", "OkButton", true, "InnerButton"},
        {"its panel hidden", "InnerButton", "Panel1", true, "Board"},
        {"disabled, on to the link", "Board", "Board", false, "Link"},
        {"disabled, round the end", "Link", "Link", false, "OtherButton"},
        {"its panel disabled", "InnerButton", "Panel1", false, "Board"},
        {"one without a tab stop, focused by a click", "NoStopButton", "NoStopButton", true, "InnerButton"},
        {"another control goes", "Edit1", "OkButton", true, "Edit1"},
    };
    for (const Case& c : cases) {
        forms::Widget& changed = named(c.changed);
        headless::SetFocus(named(c.focused));
        if (c.hide) changed.setVisible(false);
        else changed.setEnabled(false);
        forms::Widget* focused = headless::FocusedWidget(*form);
        EXPECT_EQ(focused ? focused->name() : "none", c.focusAfter) << c.what;
        // Undoes whichever change the row made, so that the next row starts from the full chain.
        changed.setVisible(true);
        changed.setEnabled(true);
    }
}

// Unlike a control that goes while the window is active, one that goes meanwhile passes the focus
// to the first in the chain, not the next. Edit1 disabled gives OtherButton here, where the next
// in the chain would be OkButton.
TEST_F(InputRules, AWindowActiveAgainGivesTheFocusBackOrElseToTheFirstControl) {
    struct Case {
        const char* what;
        const char* focused;
        std::function<void()> whileInactive;
        const char* focusAfter;
    };
    const Case cases[] = {
        {"back where it was", "Edit1", [] {}, "Edit1"},
        {"a painted control", "Board", [] {}, "Board"},
        {"the control went meanwhile", "InnerButton", [&] { named("Panel1").setVisible(false); }, "OtherButton"},
        {"disabled meanwhile", "Edit1", [&] { named("Edit1").setEnabled(false); }, "OtherButton"},
    };
    for (const Case& c : cases) {
        headless::SetFocus(named(c.focused));
        headless::DeactivateForm(*form);
        c.whileInactive();
        headless::ActivateForm(*form);
        forms::Widget* focused = headless::FocusedWidget(*form);
        EXPECT_EQ(focused ? focused->name() : "none", c.focusAfter) << c.what;
        named("Panel1").setVisible(true);
        named("Edit1").setEnabled(true);
    }
}

// Each row first brings up the link's hint, then performs one event and checks whether the hint is
// still there. The first row is the counterexample: a move over the same widget must leave it up.
TEST_F(InputRules, EveryEventThatEndsAHintTakesItDown) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool stays;
    };
    const Case cases[] = {
        {"the mouse still over the same widget", [&] { headless::MoveMouseOnto(named("Link")); }, true},
        {"a press on another widget", [&] { headless::PressMouse(named("Board"), MouseButton::Middle, 1, 1); }, false},
        {"a press on the bare form", [&] { headless::ClickForm(*form, MouseButton::Left, 250, 60); }, false},
        {"a key", [&] { headless::SendKeyDown(*form, forms::key::Right, 0); }, false},
        {"a key the back end has no code for", [&] { form->keyPressed(0, 0, nullptr); }, false},
        {"a menu", [&] { headless::EnterMenu(*form); }, false},
        {"the window inactive", [&] { headless::DeactivateForm(*form); }, false},
        {"a move to a screen of another scale", [&] { form->scaleChanged(); }, false},
        {"a message box", [&] { app.messageBox("Busy", "Input", 0); }, false},
    };
    for (const Case& c : cases) {
        // Leaving first makes the next move a new arrival on the link; without it a hint taken
        // down by the row before would not come back over the same widget.
        platform.hints.timing.mouseLeft();
        headless::MoveMouseOnto(named("Link"));
        // Fires the timer by hand. Both checks stop the test on failure, since a hint that never
        // came up would pass for one taken down.
        ASSERT_TRUE(platform.hints.fire(forms::HintTimer::Show)) << c.what;
        ASSERT_EQ(platform.hints.shownText, "Link hint") << c.what;
        c.act();
        EXPECT_EQ(platform.hints.hintShowing(), c.stays) << c.what;
        headless::ActivateForm(*form);
    }
}

// Records the notices a form sends to its back end.
class NoticePeer : public forms::FormPeer {
public:
    std::vector<std::pair<std::string, forms::Prop>> notices;
    void formChanged(forms::FormProp) override {}
    void widgetChanged(forms::Widget& widget, forms::Prop prop) override { notices.emplace_back(widget.name(), prop); }
    void menuChanged(forms::MenuItem&) override {}
    void repaint() override {}
    // No test here draws, so a request for a canvas throws instead of returning something usable.
    forms::Canvas& paintBoxCanvas(forms::PaintBox&) override { throw std::logic_error("not drawn"); }
    int frameHeight() const override { return 0; }
    void focusWidget(forms::Widget&) override {}
    forms::Widget* focusedWidget() const override { return nullptr; }
    void popUpMenu(forms::Menu&, int, int) override {}
    void accessibleEvent(forms::Widget&, forms::AccessEvent, int) override {}
};

// Outer holds Plain, Own and Inner, which holds Deep; Beside stands outside. A change is announced
// for the changed panel and then down its tree, skipping Own, which has a font and colour of its
// own.
TEST(PropertyNotices, FontAndColourReachEveryWidgetThatInheritsThem) {
    headless::HeadlessPlatform platform;
    forms::Application app(platform);
    forms::Form form(app, "Nested");
    auto& outer = form.add<forms::Panel>("Outer");
    auto& plain = form.add<forms::Label>("Plain", &outer);
    auto& inner = form.add<forms::Panel>("Inner", &outer);
    form.add<forms::Label>("Deep", &inner);
    auto& own = form.add<forms::Label>("Own", &outer);
    form.add<forms::Label>("Beside");
    own.setFont(forms::Font{"Arial", 13});
    own.setColor(forms::clRed);
    auto peer = std::make_unique<NoticePeer>();
    // Stays valid after the move below, which hands over the pointer and not the object.
    NoticePeer& notices = *peer;
    form.attachPeer(std::move(peer));

    outer.setFont(forms::Font{"Courier New", 15});
    outer.setColor(forms::clBlue);
    inner.setColor(forms::clWhite);
    using P = forms::Prop;
    // Order and number both count: four notices for Outer's font, four for its colour, then two
    // for Inner's colour, which reaches Deep but not Plain.
    const std::vector<std::pair<std::string, forms::Prop>> expected = {
        {"Outer", P::Font},  {"Plain", P::Font},  {"Inner", P::Font}, {"Deep", P::Font},   {"Outer", P::Color},
        {"Plain", P::Color}, {"Inner", P::Color}, {"Deep", P::Color}, {"Inner", P::Color}, {"Deep", P::Color},
    };
    EXPECT_EQ(notices.notices, expected);
    EXPECT_EQ(plain.font().name, "Courier New");
    EXPECT_EQ(own.font().name, "Arial");
}

// Attaching the peer stands for the window coming into existence. From then on the form answers
// changes to its colour, font, icon and set of widgets with a logic_error, while the button's tab
// properties can still change.
TEST(PropertyNotices, TabStopNotifiesAndTheFormsLookAndWidgetsAreFixedOnceItsWindowExists) {
    headless::HeadlessPlatform platform;
    forms::Application app(platform);
    forms::Form form(app, "Fixed");
    auto& button = form.add<forms::Button>("Button1");
    form.setColor(forms::clSilver);  // before the window: taken
    auto peer = std::make_unique<NoticePeer>();
    NoticePeer& notices = *peer;
    form.attachPeer(std::move(peer));

    button.setTabStop(false);
    button.setTabOrder(3);  // read at every Tab: no notice
    EXPECT_EQ(notices.notices, (std::vector<std::pair<std::string, forms::Prop>>{{"Button1", forms::Prop::TabStop}}));
    EXPECT_THROW(form.setColor(forms::clRed), std::logic_error);
    EXPECT_THROW(form.setFont(forms::Font{"Arial"}), std::logic_error);
    EXPECT_THROW(form.setIcon(forms::Picture{}), std::logic_error);
    EXPECT_EQ(form.color(), forms::clSilver);
    // Nor does it take new widgets: the window would never show them.
    EXPECT_THROW(form.add<forms::Label>("Late"), std::logic_error);
    // The refused label must not be left in the list; the button is the only entry.
    EXPECT_EQ(form.widgets().size(), 1u);
}

}  // namespace
}  // namespace velmora::testing
