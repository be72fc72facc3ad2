#include "assets/embedded.h"
#include "config/settings.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace velmora::testing {
namespace {

using forms::Align;

// One expected control. Bounds are relative to the parent: BitBtn1 at {48, 24} inside GroupBox3 at
// {8, 224} sits at 56, 248 in the rules window. The defaults describe a left-aligned control
// without word wrap, so rows spell out only what differs.
struct ControlSpec {
    const char* name;
    const char* parent;  // nullptr: the form itself
    forms::Rect bounds;
    std::string caption;
    Align align = Align::Left;
    bool wordWrap = false;
};

// Finds each listed control by name and compares it with its row. Controls that are on the form
// but not in the table go unnoticed here, which is why the rules test also compares the complete
// list of names.
void ExpectControls(const forms::Form& form, const std::vector<ControlSpec>& specs) {
    for (const auto& spec : specs) {
        SCOPED_TRACE(spec.name);
        forms::Widget* widget = form.find(spec.name);
        // A failed ASSERT leaves this helper only, skipping the remaining rows; the calling test
        // carries on after the call.
        ASSERT_NE(widget, nullptr);
        // A control placed directly on the form has no parent widget, so both sides become an
        // empty string and compare equal.
        EXPECT_EQ(widget->parent() ? widget->parent()->name() : "", spec.parent ? spec.parent : "");
        EXPECT_EQ(widget->bounds(), spec.bounds);
        EXPECT_EQ(widget->caption(), spec.caption);
        EXPECT_EQ(widget->alignment(), spec.align);
        // Word wrap exists only on labels, so the field is ignored for other kinds of control.
        if (auto* label = dynamic_cast<forms::Label*>(widget)) {
            EXPECT_EQ(label->wordWrap(), spec.wordWrap);
        }
    }
}

// Both dialogs carry the same OK button at the same place within its group box. Its modalResult is
// what showModal returns when the button closes the dialog, and isDefault is what lets Enter press
// it.
void ExpectOkButton(const forms::Button& button) {
    EXPECT_EQ(button.caption(), "OK");
    EXPECT_EQ(button.glyph(), forms::Button::Glyph::Ok);
    EXPECT_TRUE(button.isDefault());
    EXPECT_EQ(button.modalResult, forms::answer::Ok);
    EXPECT_EQ(button.bounds(), (forms::Rect{48, 24, 153, 25}));
}

using RulesAndVersionTest = DialogsTest;

TEST_F(RulesAndVersionTest, RulesDialogWindow) {
    StartWithDialogs();
    TAboutRul& rules = *AboutRul;
    EXPECT_EQ(rules.name(), "AboutRul");
    EXPECT_EQ(rules.caption(), "About Rules");
    // The dialog is not centred but has a fixed place, so the two coordinates below are part of
    // what is expected. The reopening test checks the same pair after the main window has moved.
    EXPECT_FALSE(rules.centred());
    EXPECT_EQ(rules.screenLeft(), 301);
    EXPECT_EQ(rules.screenTop(), 127);
    EXPECT_EQ(rules.clientWidth(), 272);
    EXPECT_EQ(rules.clientHeight(), 287);
    EXPECT_EQ(rules.borderIcons(), 0u);
    EXPECT_TRUE(rules.stayOnTop());
    EXPECT_FALSE(rules.keyPreview);
    EXPECT_EQ(rules.color(), forms::clSilver);
    EXPECT_EQ(rules.font(), (forms::Font{"MS Sans Serif", 11, false, false, false, forms::clBlack}));
    EXPECT_FALSE(rules.visible());
}

TEST_F(RulesAndVersionTest, RulesDialogControls) {
    StartWithDialogs();
    TAboutRul& rules = *AboutRul;
    ExpectControls(rules, {
                              {"GroupBox3", nullptr, {8, 224, 257, 57}, "Желаю успеха!!!"},
                              {"BitBtn1", "GroupBox3", {48, 24, 153, 25}, "OK"},
                              {"GroupBox1", nullptr, {8, 8, 257, 201}, "Rules:"},
                              {"Label1", "GroupBox1", {8, 16, 241, 17}, "Цель игры - набрать 100 очков."},
                              {"Label2", "GroupBox1", {24, 32, 225, 17}, "Ходить можно:", Align::Center},
                              {"Label3", "GroupBox1", {40, 48, 201, 17}, "† Только конём, тоесть буквой \"Г\"."},
                              {"Label4",
                               "GroupBox1",
                               {40, 64, 201, 33},
                               "† Вы проигрываете когда не будет больше    вариантов.",
                               Align::Left,
                               true},
                              {"Label5",
                               "GroupBox1",
                               {40, 96, 201, 33},
                               "† Нельзя ставить цифру там где уже стоит цифра.",
                               Align::Left,
                               true},
                              {"Label6",
                               "GroupBox1",
                               {40, 128, 201, 33},
                               "† Ну и для совсем убогих: за пределы поля ходить нельзя!",
                               Align::Left,
                               true},
                              {"Label7", "GroupBox1", {40, 160, 201, 17}, "†     Вперёд!!!! ====>>>"},
                          });
    // Creation order is the order of the fields.
    std::vector<std::string> names;
    for (auto& widget : rules.widgets()) names.push_back(widget->name());
    EXPECT_EQ(names, (std::vector<std::string>{"GroupBox3", "BitBtn1", "GroupBox1", "Label1", "Label2", "Label3",
                                               "Label4", "Label5", "Label6", "Label7"}));
    ExpectOkButton(rules.BitBtn1);
    // The OK button's box is first in the tab order, so OK has the focus.
    EXPECT_LT(rules.GroupBox3.tabOrder(), rules.GroupBox1.tabOrder());
}

TEST_F(RulesAndVersionTest, VersionDialogWindow) {
    StartWithDialogs();
    TAboutVer& version = *AboutVer;
    EXPECT_EQ(version.name(), "AboutVer");
    EXPECT_EQ(version.caption(), "About Version");
    EXPECT_FALSE(version.centred());
    EXPECT_EQ(version.screenLeft(), 259);
    EXPECT_EQ(version.screenTop(), 109);
    EXPECT_EQ(version.clientWidth(), 272);
    EXPECT_EQ(version.clientHeight(), 339);
    EXPECT_EQ(version.borderIcons(), 0u);
    EXPECT_TRUE(version.stayOnTop());
    EXPECT_EQ(version.color(), forms::clBtnFace);
    EXPECT_EQ(version.font(), (forms::Font{"MS Sans Serif", 11, false, false, false, forms::clWindowText}));
    EXPECT_FALSE(version.visible());
}

TEST_F(RulesAndVersionTest, VersionDialogControls) {
    StartWithDialogs();
    TAboutVer& version = *AboutVer;
    ExpectControls(version,
                   {
                       {"GroupBox1", nullptr, {8, 8, 241, 121}, "Version:"},
                       {"Label3", "GroupBox1", {16, 24, 201, 17}, "Game:                   Velmora"},
                       {"Label1", "GroupBox1", {16, 40, 201, 17}, "Version:                 1.0.2.120"},
                       {"Label2", "GroupBox1", {16, 56, 201, 17}, settings::MakerLine},
                       {"Label4", "GroupBox1", {16, 72, 201, 17}, settings::AuthorLine},
                       {"GroupBox2", nullptr, {8, 136, 257, 137}, "Прочее:"},
                       {"Label6", "GroupBox2", {8, 16, 233, 13}, "Малявы присылать по E-Mail:"},
                       {"Label7", "GroupBox2", {16, 32, 233, 13}, settings::AuthorMailPrimary, Align::Center},
                       {"Label8", "GroupBox2", {16, 48, 233, 13}, settings::AuthorMailSecondary, Align::Center},
                       {"Image1", "GroupBox2", {8, 32, 32, 32}, ""},
                       {"Label9", "GroupBox2", {8, 72, 137, 17}, "Страницы моих friends:", Align::Center},
                       {"Label10", "GroupBox2", {48, 104, 201, 13}, settings::FriendPageAddress, Align::Center},
                       {"Image2", "GroupBox2", {8, 96, 32, 32}, ""},
                       {"GroupBox3", nullptr, {8, 280, 257, 57}, "Желаю успеха!!!"},
                       {"BitBtn1", "GroupBox3", {48, 24, 153, 25}, "OK"},
                   });
    ExpectOkButton(version.BitBtn1);

    // The icon is drawn after the mail links, over their left ends.
    auto position = [&](const forms::Widget& w) {
        for (std::size_t i = 0; i < version.widgets().size(); ++i)
            if (version.widgets()[i].get() == &w) return i;
        return version.widgets().size();
    };
    EXPECT_GT(position(version.Image1), position(version.Label8));
    EXPECT_GT(position(version.Image1), position(version.Label7));

    struct IconCase {
        const forms::Image& image;
        assets::Blob blob;
    } icons[] = {{version.Image1, assets::dialogIcon()}, {version.Image2, assets::trueColorIcon()}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.image.name());
        EXPECT_TRUE(icon.image.autoSize());
        EXPECT_EQ(icon.image.picture().format, forms::Picture::Format::Ico);
        EXPECT_EQ(icon.image.picture().data, icon.blob.data);
        EXPECT_EQ(icon.image.picture().size, icon.blob.size);
        EXPECT_GT(icon.blob.size, 0u);
    }
}

TEST_F(RulesAndVersionTest, LinkLabelsLookLikeLinksAndShowTheirAddress) {
    StartWithDialogs();
    // Differs from the version dialog's own font only in the last flag and the colour, so a link
    // that merely inherited the form's font would fail.
    const forms::Font linkFont{"MS Sans Serif", 11, false, false, true, forms::clBlue};
    for (forms::Label* link : {&AboutVer->Label7, &AboutVer->Label8, &AboutVer->Label10}) {
        SCOPED_TRACE(link->name());
        EXPECT_EQ(link->font(), linkFont);
        EXPECT_EQ(link->cursor(), forms::Cursor::HandPoint);
    }
    // Label6 is the plain text above the mail links and serves as the contrast: neither the
    // underline nor the hand cursor may spread to it.
    EXPECT_FALSE(AboutVer->Label6.font().underline);
    EXPECT_EQ(AboutVer->Label6.cursor(), forms::Cursor::Default);
}

TEST_F(RulesAndVersionTest, EachLinkOpensTheAddressItShowsEveryTimeAndTheDialogStaysOpen) {
    StartWithDialogs();
    struct Case {
        forms::Label& link;
        std::string address;
    } cases[] = {
        {AboutVer->Label7, std::string("mailto:") + settings::AuthorMailPrimary},
        {AboutVer->Label8, std::string("mailto:") + settings::AuthorMailSecondary},
        {AboutVer->Label10, settings::FriendPageAddress},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.link.name());
        // The caption has to occur within the address rather than equal it, because the mail links
        // gain a "mailto:" prefix that is not shown.
        EXPECT_NE(c.address.find(c.link.caption()), std::string::npos);
        // Each row starts with an empty list, so the two entries expected below can come only from
        // its own clicks.
        fakes.launcher.opened.clear();
        bool openAfterClicks = false;
        // Two clicks in one showing prove that a link goes on working after its first use, and
        // visible() is read afterwards to prove that neither click closed the dialog.
        platform.whileModal = [&](forms::Form& form) {
            c.link.click();
            c.link.click();
            openAfterClicks = form.visible();
        };
        Form1->ShowVersion();
        EXPECT_TRUE(openAfterClicks);
        EXPECT_EQ(fakes.launcher.opened, (std::vector<std::string>{c.address, c.address}));
    }
    EXPECT_TRUE(platform.messages.empty());
}

// Enter presses the default OK button; with no cancel button Esc does nothing.
TEST_F(RulesAndVersionTest, EnterClosesEitherDialogAndEscLeavesItOpen) {
    StartWithDialogs();
    // The casts give both pointers the common base type, which the braced list needs for its
    // element type to be deduced.
    for (forms::Form* dialog : {static_cast<forms::Form*>(AboutRul), static_cast<forms::Form*>(AboutVer)}) {
        SCOPED_TRACE(dialog->name());
        // Both flags start at the opposite of the expected value, so the test fails if the hook
        // never runs.
        bool openAfterEsc = false, openAfterEnter = true;
        platform.whileModal = [&](forms::Form& form) {
            // Escape is sent as a full press and release, so a reaction to either event would be
            // noticed. For Enter the key-down alone must close the dialog.
            headless::SendKeyDown(form, forms::key::Escape, 0);
            headless::SendKeyUp(form, forms::key::Escape, 0);
            openAfterEsc = form.visible();
            headless::SendKeyDown(form, forms::key::Enter, 0);
            openAfterEnter = form.visible();
        };
        // The answer comes from the OK button's modalResult, which shows that Enter went through
        // the button.
        EXPECT_EQ(dialog->showModal(), forms::answer::Ok);
        EXPECT_TRUE(openAfterEsc);
        EXPECT_FALSE(openAfterEnter);
        EXPECT_FALSE(dialog->visible());
    }
}

TEST_F(RulesAndVersionTest, OkClosesTheDialogAndItOpensAgainAtItsPlace) {
    StartWithDialogs();
    // The main window is moved before either dialog is shown, so a dialog placed relative to it
    // would miss the fixed coordinates in the table.
    Form1->setScreenPosition(500, 400);  // wherever the main window stands
    struct Case {
        forms::Form& dialog;
        forms::Button& ok;
        int left, top;
    } cases[] = {{*AboutRul, AboutRul->BitBtn1, 301, 127}, {*AboutVer, AboutVer->BitBtn1, 259, 109}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.dialog.name());
        // The second round shows that a closed dialog can be shown again and that its position has
        // not drifted after the first.
        for (int showing = 0; showing < 2; ++showing) {
            bool openAfterOk = true;
            platform.whileModal = [&](forms::Form& form) {
                // The button is clicked from inside the modal showing, and the form must already
                // be hidden when click() returns.
                c.ok.click();
                openAfterOk = form.visible();
            };
            c.dialog.showModal();
            EXPECT_FALSE(openAfterOk);
            EXPECT_EQ(c.dialog.screenLeft(), c.left);
            EXPECT_EQ(c.dialog.screenTop(), c.top);
        }
    }
}

}  // namespace
}  // namespace velmora::testing
