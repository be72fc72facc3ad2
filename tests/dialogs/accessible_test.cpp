// What a screen reader is told about the windows, their widgets and the
// menus: roles, names, descriptions and states, all from the model.
#include "config/settings.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace velmora::testing {
namespace {

using forms::AccessibleRole;
using namespace forms::access_state;

class AccessibleTest : public DialogsTest {
protected:
    void SetUp() override {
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
        {&form.Label4, AccessibleRole::Link, mail, "Send Me E-Mail!!!", Linked},  // the panel's hint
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
    ASSERT_EQ(fakes.launcher.opened.size(), 1u);
    EXPECT_EQ(fakes.launcher.opened[0], std::string("mailto:") + settings::AuthorMailSecondary);
    forms::DoDefaultAction(Form1->Label3);  // a plain label has no action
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
        {&form.N4, AccessibleRole::MenuItem, "Выводить сообщения об промахах", "", Checked},
        {&form.Medium1, AccessibleRole::RadioMenuItem, "Medium", "", Checked},
        {&form.Small1, AccessibleRole::RadioMenuItem, "Small", "", 0},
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
    EXPECT_EQ(link.states, Linked);
}

}  // namespace
}  // namespace velmora::testing
