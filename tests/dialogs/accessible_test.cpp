// What a screen reader is told about the windows, their widgets and the
// menus: roles, names, descriptions and states, all from the model.
#include "backends/headless/headless.h"
#include "config/settings.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace velmora::testing {
namespace {

using forms::AccessibleRole;
using namespace forms::access_state;

// The main window and the dialogs are created before each test body, so Form1, Aboutme, AboutVer
// and AboutRul can be dereferenced at once. No game is started here; a test that needs one clicks
// StartGam itself.
class AccessibleTest : public DialogsTest {
protected:
    void SetUp() override {
        // The base goes first because it prepares the main window's fixture and clears ChordArmed
        // before any form is created.
        DialogsTest::SetUp();
        StartWithDialogs();
    }
};

TEST_F(AccessibleTest, TheMainWindowsWidgets) {
    TForm1& form = *Form1;
    struct Case {
        const forms::Widget* widget;
        AccessibleRole role;
        std::string name;
        std::string description;
        forms::AccessibleStates states;
    };
    const std::string mail = std::string("Send Me E-Mail:") + settings::AuthorMailPrimary;
    const Case cases[] = {
        {&form.StartGam, AccessibleRole::PushButton, "Start Game", "Click me! ", Focusable | Default},
        {&form.Label3, AccessibleRole::Label, "Welcome to my game!", "Welcome!!!!!!!", 0},
        {&form.Label4, AccessibleRole::Link, mail, "Send Me E-Mail!!!", Linked | Focusable},  // the panel's hint
        {&form.Image1, AccessibleRole::Image, "Knight's moves 1, 2, 3 on a yellow grid", "Made in Russia!!!!!!!!!!", 0},
        {&form.Bevel1, AccessibleRole::Separator, "", "", 0},
        // No board is drawn in the start look.
        {&form.PaintBox1, AccessibleRole::Table, "Board", "", Invisible},
        // Hidden until a game starts.
        {&form.Label1, AccessibleRole::Label, "Число:", "", Invisible},
        {&form.Edit1, AccessibleRole::Text, "Число:", "Здесь показывается сколько чисел вы уже поставили.",
         Invisible | Focusable | ReadOnly},
        {&form.Edit2, AccessibleRole::Text, "Осталось:", "Здесь показывается сколько чисел вам осталось поставить .",
         Invisible | Focusable | ReadOnly},
        {&form.YouWin, AccessibleRole::Label, "You Win", "", Invisible},
        {&form.Timer1, AccessibleRole::None, "", "", Invisible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->name());
        const forms::AccessibleInfo info = forms::DescribeWidget(*c.widget);
        EXPECT_EQ(info.role, c.role);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.description, c.description);
        EXPECT_EQ(info.states, c.states);
    }
    // Each counter is named by the label beside it, and the label knows it.
    EXPECT_EQ(forms::DescribeWidget(form.Edit1).labelledBy, &form.Label1);
    EXPECT_EQ(forms::DescribeWidget(form.Label2).labelFor, &form.Edit2);
    form.StartGam.click();
    EXPECT_EQ(forms::DescribeWidget(form.Edit2).value, "100");
    EXPECT_EQ(forms::DescribeWidget(form.Edit2).states & Invisible, 0u);
}

TEST_F(AccessibleTest, ACellIsAsShowingAndUsableAsItsBoard) {
    TForm1& form = *Form1;
    form.StartGam.click();
    form.PaintBox1.cellGrid()->activate(3, 2);  // 1 at column 3, row 4
    const forms::AccessibleInfo cell = forms::DescribeCell(form.PaintBox1, 3 * 10 + 2);
    EXPECT_EQ(cell.role, AccessibleRole::Cell);
    EXPECT_EQ(cell.name, "Column 3, row 4, 1");
    EXPECT_EQ(cell.action, "Place");
    EXPECT_EQ(cell.states, Focusable | Selectable | Selected);
    form.PaintBox1.setEnabled(false);
    form.PaintBox1.setVisible(false);
    EXPECT_EQ(forms::DescribeCell(form.PaintBox1, 0).states, Invisible | Unavailable | Focusable | Selectable);
}

TEST_F(AccessibleTest, ALinksActionFollowsIt) {
    forms::DoDefaultAction(Form1->Label4);  // what a click on the mail line opens
    // This must be an ASSERT: with an empty list the next line would index past its end.
    ASSERT_EQ(fakes.launcher.opened.size(), 1u);
    EXPECT_EQ(fakes.launcher.opened[0], std::string("mailto:") + settings::AuthorMailSecondary);
    forms::DoDefaultAction(Form1->Label3);  // a plain label has no action
    // The list is not cleared in between, so a count still at 1 shows that the second call opened
    // nothing.
    EXPECT_EQ(fakes.launcher.opened.size(), 1u);
}

TEST_F(AccessibleTest, MenuItemsAreNamedByTheirCaptionWithTheShortcutAsAKeyBinding) {
    TForm1& form = *Form1;
    struct Case {
        const forms::MenuItem* item;
        AccessibleRole role;
        std::string name;
        std::string keyBinding;
        forms::AccessibleStates states;
    };
    const Case cases[] = {
        {&form.NewGame1, AccessibleRole::MenuItem, "New Game", "F2", Default},
        {&form.Exit1, AccessibleRole::MenuItem, "Exit", "F12", 0},
        {&form.N8, AccessibleRole::MenuItem, "Правила", "F1", 0},
        {&form.N1, AccessibleRole::MenuItem, "Сдатся", "", Unavailable},
        {&form.N4, AccessibleRole::CheckMenuItem, "Выводить сообщения об промахах", "", Checked},
        {&form.Medium1, AccessibleRole::RadioMenuItem, "Medium", "", Checked},
        {&form.Small1, AccessibleRole::RadioMenuItem, "Small", "", 0},
        {&form.SoundEffect1, AccessibleRole::CheckMenuItem, "Sound Effect", "", Unavailable},  // no sounds here
        {&form.Options1, AccessibleRole::MenuItem, "Options", "", HasPopup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->name());
        const forms::AccessibleInfo info = forms::DescribeMenuItem(*c.item);
        EXPECT_EQ(info.role, c.role);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.keyBinding, c.keyBinding);
        EXPECT_EQ(info.states, c.states);
    }
}

TEST_F(AccessibleTest, FormsAreAFrameAndModalDialogs) {
    EXPECT_EQ(forms::DescribeForm(*Form1).role, AccessibleRole::Frame);
    EXPECT_EQ(forms::DescribeForm(*Form1).name, "Velmora");
    forms::AccessibleInfo whileShown;
    // The description has to be taken inside the hook, while the dialog is up. Once ShowRules
    // returns the dialog is hidden again, and its states are then Invisible without Modal, as the
    // last check shows.
    platform.whileModal = [&](forms::Form& dialog) { whileShown = forms::DescribeForm(dialog); };
    Form1->ShowRules();
    EXPECT_EQ(whileShown.role, AccessibleRole::Dialog);
    EXPECT_EQ(whileShown.states, Modal);
    EXPECT_EQ(forms::DescribeForm(*AboutRul).states, Invisible);
}

TEST_F(AccessibleTest, WidgetsOutsideTheWindowAreNotShowing) {
    // The gallery's buttons lie below the about dialog until the gallery opens.
    EXPECT_EQ(forms::DescribeWidget(Aboutme->Button2).states & Invisible, Invisible);
    EXPECT_EQ(forms::DescribeWidget(Aboutme->Button1).states & Invisible, 0u);
    Aboutme->setClientSize(Aboutme->clientWidth(), 400);
    EXPECT_EQ(forms::DescribeWidget(Aboutme->Button2).states & Invisible, 0u);
    // The version dialog's mail links, inside their group box.
    const forms::AccessibleInfo link = forms::DescribeWidget(AboutVer->Label7);
    EXPECT_EQ(link.role, AccessibleRole::Link);
    EXPECT_EQ(link.name, settings::AuthorMailPrimary);
    EXPECT_EQ(link.states, Linked | Focusable);
}

// A screen reader reads a dialog's labels that name no control as its text
// when it opens, and finds each of them with its review keys: every line is
// a label of its own, on show, named by its text and tied to nothing. Its
// links and its OK button take the focus.
TEST_F(AccessibleTest, EveryLineOfTheDialogsIsReadAndTheirLinksAndButtonsTakeTheFocus) {
    struct Case {
        const forms::Widget* widget;
        AccessibleRole role;
        std::string name;
        forms::AccessibleStates states;
    };
    const Case cases[] = {
        // Short lines, which Orca leaves out when the dialog opens, are read by its review keys.
        {&AboutRul->Label2, AccessibleRole::Label, "Ходить можно:", 0},
        {&AboutRul->Label7, AccessibleRole::Label, "†     Вперёд!!!! ====>>>", 0},
        {&AboutVer->Label3, AccessibleRole::Label, "Game:                   Velmora", 0},
        {&AboutVer->Label1, AccessibleRole::Label, "Version:                 1.0.2.120", 0},
        {&Aboutme->Label1, AccessibleRole::Label, settings::AuthorName, 0},
        {&AboutVer->Label7, AccessibleRole::Link, settings::AuthorMailPrimary, Linked | Focusable},
        {&AboutVer->Label8, AccessibleRole::Link, settings::AuthorMailSecondary, Linked | Focusable},
        {&AboutVer->Label10, AccessibleRole::Link, settings::FriendPageAddress, Linked | Focusable},
        {&AboutVer->BitBtn1, AccessibleRole::PushButton, "OK", Focusable | Default},
        {&AboutRul->BitBtn1, AccessibleRole::PushButton, "OK", Focusable | Default},
        {&Aboutme->Button1, AccessibleRole::PushButton, "Cool Game", Focusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->name());
        const forms::AccessibleInfo info = forms::DescribeWidget(*c.widget);
        EXPECT_EQ(info.role, c.role);
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.states, c.states);
    }
    for (const forms::Form* dialog : {static_cast<forms::Form*>(AboutRul), static_cast<forms::Form*>(AboutVer),
                                      static_cast<forms::Form*>(Aboutme)}) {
        for (auto& widget : dialog->widgets()) {
            if (widget->kind() != forms::WidgetKind::Label) continue;
            SCOPED_TRACE(dialog->name() + "." + widget->name());
            const forms::AccessibleInfo info = forms::DescribeWidget(*widget);
            EXPECT_EQ(info.name, widget->caption());
            EXPECT_EQ(info.states & Invisible, 0u);
            EXPECT_EQ(info.labelFor, nullptr);
            EXPECT_EQ(info.labelledBy, nullptr);
        }
    }
}

// The links come after the OK button, which keeps the focus when the
// dialog opens, in the order they show; Enter or Space follows the focused
// one and leaves the dialog open.
TEST_F(AccessibleTest, TabReachesTheVersionDialogsLinksAfterItsOkButtonAndEnterOrSpaceFollowsThem) {
    std::vector<std::string> chain;
    for (forms::Widget* widget : AboutVer->tabChain()) chain.push_back(widget->name());
    EXPECT_EQ(chain, (std::vector<std::string>{"BitBtn1", "Label7", "Label8", "Label10"}));

    struct Step {
        int key;
        const char* focusAfter;
        std::vector<std::string> opened;
    };
    const std::string primary = std::string("mailto:") + settings::AuthorMailPrimary;
    const std::string secondary = std::string("mailto:") + settings::AuthorMailSecondary;
    const Step steps[] = {
        {forms::key::Tab, "Label7", {}},
        {forms::key::Enter, "Label7", {primary}},
        {forms::key::Tab, "Label8", {primary}},
        {forms::key::Space, "Label8", {primary, secondary}},
        {forms::key::Tab, "Label10", {primary, secondary}},
        {forms::key::Enter, "Label10", {primary, secondary, settings::FriendPageAddress}},
        {forms::key::Tab, "BitBtn1", {primary, secondary, settings::FriendPageAddress}},
    };
    bool openAfterLinks = false, openAfterOk = true;
    std::string focusedFirst;
    platform.whileModal = [&](forms::Form& dialog) {
        focusedFirst = headless::FocusedWidget(dialog)->name();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.focusAfter);
            headless::SendKeyDown(dialog, step.key, 0);
            headless::SendKeyUp(dialog, step.key, 0);
            EXPECT_EQ(headless::FocusedWidget(dialog)->name(), step.focusAfter);
            EXPECT_EQ(fakes.launcher.opened, step.opened);
        }
        openAfterLinks = dialog.visible();
        headless::SendKeyDown(dialog, forms::key::Enter, 0);
        openAfterOk = dialog.visible();
    };
    Form1->ShowVersion();
    EXPECT_EQ(focusedFirst, "BitBtn1");
    EXPECT_TRUE(openAfterLinks);
    EXPECT_FALSE(openAfterOk) << "Enter on the OK button closes the dialog";
}

}  // namespace
}  // namespace velmora::testing
