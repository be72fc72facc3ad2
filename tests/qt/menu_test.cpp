// Main menu, context menu and function-key shortcuts.
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "backends/qt/menu_binding.h"
#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

// Hides the function of the same name in the outer namespace and hands out a reference. The item
// must already be bound to an action, as the pointer is not checked.
QAction& ActionOf(const MenuItem& item) { return *qt::ActionOf(item); }

TEST_F(QtFixture, MenuBarHoldsTheRootEntriesWithTheirSubmenus) {
    const QList<QAction*> entries = window().menuBar()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "&Game");
    EXPECT_EQ(entries[1]->text(), "&Info");
    QMenu* game = entries[0]->menu();
    ASSERT_NE(game, nullptr);
    // The separator counts as an action too, hence five entries with the separator at index 1.
    EXPECT_EQ(game->actions().size(), 5);
    EXPECT_TRUE(game->actions()[1]->isSeparator());
    EXPECT_EQ(game->actions()[2]->menu()->actions().size(), 2);  // the Size submenu
}

TEST_F(QtFixture, MenuItemsShowTheModelsState) {
    EXPECT_EQ(ActionOf(*form->newGame).text(), "&New Game");
    EXPECT_EQ(ActionOf(*form->newGame).shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(ActionOf(*form->newGame).font().bold());
    EXPECT_FALSE(ActionOf(*form->option).font().bold());
    EXPECT_TRUE(ActionOf(*form->option).isChecked());
    // Only items that show a mark are checkable, so a screen reader says "not checked" of no other.
    EXPECT_TRUE(ActionOf(*form->option).isCheckable());
    EXPECT_TRUE(ActionOf(*form->small).isCheckable());
    EXPECT_FALSE(ActionOf(*form->newGame).isCheckable());
    EXPECT_FALSE(ActionOf(*form->greyed).isEnabled());
    // Radio items form an exclusive group, which the style draws as a dot.
    QAction& medium = ActionOf(*form->medium);
    ASSERT_NE(medium.actionGroup(), nullptr);
    EXPECT_TRUE(medium.actionGroup()->isExclusive());
    EXPECT_EQ(ActionOf(*form->small).actionGroup(), medium.actionGroup());
    EXPECT_TRUE(medium.isChecked());
    EXPECT_FALSE(ActionOf(*form->small).isChecked());
    EXPECT_EQ(ActionOf(*form->option).actionGroup(), nullptr);
}

TEST_F(QtFixture, ModelChangesReachTheMenu) {
    form->greyed->setEnabled(true);
    form->option->setChecked(false);
    // Only Small is set here; the radio group in the model clears Medium, and both changes must
    // arrive in the menu.
    form->small->setChecked(true);
    EXPECT_TRUE(ActionOf(*form->greyed).isEnabled());
    EXPECT_FALSE(ActionOf(*form->option).isChecked());
    EXPECT_TRUE(ActionOf(*form->small).isChecked());
    EXPECT_FALSE(ActionOf(*form->medium).isChecked());
}

TEST_F(QtFixture, ChoosingAnItemRunsItsHandlerAndTheModelKeepsTheCheckMarks) {
    // trigger() acts as a user's choice would: Qt first toggles a checkable action by itself and
    // then reports it. The model and the menu must agree again afterwards.
    ActionOf(*form->small).trigger();
    EXPECT_TRUE(form->small->checked());
    EXPECT_FALSE(form->medium->checked());
    EXPECT_TRUE(ActionOf(*form->small).isChecked());
    EXPECT_FALSE(ActionOf(*form->medium).isChecked());
    // The option's handler leaves its mark alone, so Qt's own toggle is undone.
    ActionOf(*form->option).trigger();
    EXPECT_TRUE(ActionOf(*form->option).isChecked());
    ActionOf(*form->newGame).trigger();
    EXPECT_FALSE(ActionOf(*form->newGame).isChecked());
    // One entry in the list shows that the handler ran exactly once and that choosing the other
    // two items logged nothing.
    EXPECT_EQ(form->events, std::vector<std::string>{"NewGame1"});
}

TEST_F(QtFixture, FunctionKeyShortcutWorksWithTheMenusClosed) {
    showWindow();
    QTest::keyClick(window().windowHandle(), Qt::Key_F2);
    EXPECT_EQ(form->events, std::vector<std::string>{"NewGame1"});
    // A shortcut is the bare key: with Shift held it does nothing.
    QTest::keyClick(window().windowHandle(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(form->events.size(), 1u);
}

// The form decides every key: a shortcut key runs its item once whatever
// has the focus, and Qt never fires the shortcut on its own. An open menu
// passes the key on to the menu bar, hence to the form.
TEST_F(QtFixture, ShortcutKeyRunsItsItemOnceWhateverHasTheFocus) {
    form->menuItem("Rules1").onClick = [this] { form->events.push_back("Rules1"); };
    showWindow();
    QMenuBar* bar = window().menuBar();
    QMenu* game = bar->actions()[0]->menu();
    struct Focus {
        const char* name;
        std::function<void()> take;
    };
    const Focus focuses[] = {
        {"the default button", [] {}},
        {"an edit", [&] { view(*form->counter)->setFocus(); }},
        {"the menu bar", [&] { bar->setFocus(); }},
        {"an open menu", [&] { bar->setActiveAction(bar->actions()[0]); }},
    };
    const std::pair<Qt::Key, const char*> shortcuts[] = {{Qt::Key_F2, "NewGame1"}, {Qt::Key_F1, "Rules1"}};
    for (const Focus& focus : focuses) {
        for (auto [key, item] : shortcuts) {
            form->events.clear();
            QSignalSpy firedByQt(&ActionOf(form->menuItem(item)), &QAction::triggered);
            focus.take();
            if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, key);
            else QTest::keyClick(QApplication::focusWindow(), key);
            EXPECT_EQ(form->events, std::vector<std::string>{item}) << focus.name;
            EXPECT_EQ(firedByQt.count(), 0) << focus.name;
            game->close();
        }
    }
}

// A screen reader speaks the shortcut that ends the key binding of an
// item's action, laid out as AT-SPI has it: the mnemonic, the keys that reach
// the item from the window, the shortcut.
TEST_F(QtFixture, MenuItemsAreNamedByTheModelAndTheirKeyBindingEndsInTheShortcut) {
    window().menus().popupMenu();
    struct Case {
        const MenuItem* item;
        QString name;
        QString action;
        QStringList keyBinding;
    };
    const QString press = QAccessibleActionInterface::pressAction();
    const QString show = QAccessibleActionInterface::showMenuAction();
    const Case cases[] = {
        {&form->menuItem("Game1"), "Game", show, {"<Alt>g", "<Alt>g", ""}},
        {form->newGame, "New Game", press, {"n", "<Alt>g:n", "F2"}},
        {&form->menuItem("Rules1"), "Rules", press, {"r", "<Alt>i:r", "F1"}},
        {form->small, "Small", press, {}},             // no access key, no shortcut
        {form->about, "About", press, {"a", "", ""}},  // the context menu opens with the mouse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->name());
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&ActionOf(*c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), c.name);
        ASSERT_NE(item->actionInterface(), nullptr);
        EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{c.action});
        EXPECT_EQ(item->actionInterface()->keyBindingsForAction(c.action), c.keyBinding);
        EXPECT_EQ(item->parent()->object(), ActionOf(*c.item).associatedObjects().front());
    }
    QAccessibleInterface* greyed = QAccessible::queryAccessibleInterface(&ActionOf(*form->greyed));
    EXPECT_TRUE(greyed->state().disabled);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&ActionOf(*form->option))->state().checked);
    form->option->setChecked(false);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&ActionOf(*form->option))->state().checked);
    // The menus of the bar are its items' children, as Qt has them.
    QAccessibleInterface* game = QAccessible::queryAccessibleInterface(&ActionOf(form->menuItem("Game1")));
    ASSERT_EQ(game->childCount(), 1);
    EXPECT_EQ(game->child(0)->object(), ActionOf(form->menuItem("Game1")).menu());
    EXPECT_EQ(game->child(0)->child(0), QAccessible::queryAccessibleInterface(&ActionOf(*form->newGame)));
}

// As a button's: a box or a modal form the item opens must not hold the caller.
TEST_F(QtFixture, AMenuItemsPressActionChoosesItOnceTheCallReturned) {
    QAccessibleInterface* newGame = QAccessible::queryAccessibleInterface(&ActionOf(*form->newGame));
    newGame->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form->events.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->events, std::vector<std::string>{"NewGame1"});
    form->greyed->onClick = [this] { form->events.push_back("Greyed1"); };
    QAccessible::queryAccessibleInterface(&ActionOf(*form->greyed))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->events, std::vector<std::string>{"NewGame1"}) << "a disabled item does nothing";
}

TEST_F(QtFixture, RightButtonReleaseOpensTheContextMenuAfterTheWidgetHandledIt) {
    showWindow();
    QMenu* popup = window().menus().popupMenu();
    ASSERT_NE(popup, nullptr);
    QObject::connect(popup, &QMenu::aboutToShow, [&] {
        form->events.push_back("popup");
        // Closing is put off to the next turn of the event loop, because at this signal the menu
        // is not yet on screen and there would be nothing to close.
        QTimer::singleShot(0, popup, &QMenu::close);
    });
    // The paint box's handler asks a question; the menu waits for the answer.
    form->board->onMouseUp = [&](MouseButton, ShiftState, int, int) {
        form->events.push_back("mouse-up");
        // The call returns only when the box has been answered, so "answered" is logged after the
        // box has gone.
        app.messageBox("Wrong move", "Error", 0x2030);
        form->events.push_back("answered");
    };
    BoxAnswerer answerer([&](QMessageBox& box) {
        // Had the menu opened before the handler finished, the box would be logged as "box over
        // menu" and the comparison below would fail.
        form->events.push_back(popup->isVisible() ? "box over menu" : "box");
        Click(box, QMessageBox::Ok);
    });
    // A point away from the widget's centre, so the position check below cannot pass for a menu
    // that is merely centred on the widget.
    const QPoint at = centreOf(*form->board) + QPoint(0, 30);
    QTest::mousePress(window().windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(window().windowHandle(), Qt::RightButton, {}, at);
    // The list proves the order: the widget's handler runs to its end, question included, and the
    // menu opens only then.
    EXPECT_EQ(form->events, (std::vector<std::string>{"mouse-up", "box", "answered", "popup"}));
    EXPECT_EQ(popup->pos(), window().mapToGlobal(at));
    QTRY_VERIFY(!popup->isVisible());
}

TEST_F(QtFixture, RightButtonReleaseOnTheMenuBarOpensNoContextMenu) {
    showWindow();
    QMenu* popup = window().menus().popupMenu();
    bool opened = false;
    QObject::connect(popup, &QMenu::aboutToShow, [&] { opened = true; });
    const QPoint onBar(250, window().menuBar()->height() / 2);
    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, onBar);
    // The same click over a widget does open the menu, which shows that the flag works and that
    // its staying false over the bar means something.
    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, centreOf(*form->counter));
    EXPECT_TRUE(opened);  // over a widget it does
    popup->close();
    // Reset after the menu is closed, so the second click on the bar is judged on its own.
    opened = false;
    QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, onBar);
    EXPECT_FALSE(opened);
}

TEST_F(QtFixture, ReleaseOutsideThePaintBoxReportsItsOwnCoordinates) {
    showWindow();
    const QPoint boxOrigin = view(*form->board)->mapTo(&window(), QPoint(0, 0));
    QTest::mousePress(window().windowHandle(), Qt::LeftButton, {}, boxOrigin + QPoint(10, 40));
    // The release lies 5 pixels above the paint box. It must still be reported to the box,
    // relative to its own corner and without clamping, hence the negative y.
    QTest::mouseRelease(window().windowHandle(), Qt::LeftButton, {}, boxOrigin + QPoint(250, -5));
    EXPECT_EQ(form->lastUp, std::make_pair(250, -5));
}

}  // namespace
}  // namespace velmora::qt::testing
