/*
 * Builds Qt menus from a form's menu items and keeps their actions in step with the model. Each
 * menu is built on first request by fill, which records an action for every item in actions_; the
 * lookups, the shortcut test and the syncing all rely on that map. A choice runs the item's click
 * and then reads the whole tree back, while sync handles a change to one item.
 */
#include "backends/qt/menu_binding.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "backends/qt/conversions.h"

namespace velmora::qt {

namespace {
constexpr const char* kMenuItemProperty = "velmoraMenuItem";
}  // namespace

// The item travels as a void pointer in a dynamic property; an action without the property yields
// an invalid variant, and so null.
forms::MenuItem* MenuItemOf(const QAction& action) {
    return static_cast<forms::MenuItem*>(action.property(kMenuItemProperty).value<void*>());
}

MenuBinding::MenuBinding(forms::Form& form, QWidget& window) : QObject(&window), form_(form), window_(window) {}

QAction* MenuBinding::actionOf(const forms::MenuItem& item) const {
    auto found = actions_.find(&item);
    return found == actions_.end() ? nullptr : found->second;
}

bool MenuBinding::isShortcut(const QKeyEvent& key) const {
    // The key and its modifiers are compared as one combination. Actions without a shortcut are
    // skipped, and disabled ones count too.
    const QKeySequence pressed(key.keyCombination());
    for (const auto& [item, action] : actions_)
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return true;
    return false;
}

QMenuBar* MenuBinding::menuBar() {
    if (!bar_ && form_.mainMenu()) {
        bar_ = new QMenuBar(&window_);
        // Keeps the bar inside the window, even on a desktop that would move it to a global menu.
        bar_->setNativeMenuBar(false);
        bar_->setContextMenuPolicy(Qt::PreventContextMenu);
        fill(*bar_, form_.mainMenu()->root());
    }
    return bar_;
}

QMenu* MenuBinding::popupMenu() {
    if (!popup_ && form_.popupMenu()) {
        popup_ = new QMenu(&window_);
        fill(*popup_, form_.popupMenu()->root());
    }
    return popup_;
}

void MenuBinding::popup(const QPoint& globalPosition) {
    QMenu* menu = popupMenu();
    if (menu && !menu->isEmpty()) menu->popup(globalPosition);
}

void MenuBinding::fill(QWidget& menu, forms::MenuItem& parent) {
    for (auto& child : parent.items()) {
        forms::MenuItem& item = *child;
        QAction* action = nullptr;
        if (item.isSeparator()) {
            action = new QAction(&menu);
            action->setSeparator(true);
        } else if (!item.items().empty()) {
            // An item with children is represented by its submenu's own action, which gets no
            // triggered connection, so opening a submenu never runs chosen.
            auto* submenu = new QMenu(&menu);
            fill(*submenu, item);
            action = submenu->menuAction();
        } else {
            action = new QAction(&menu);
            connect(action, &QAction::triggered, this, [this, &item] { chosen(item); });
        }
        menu.addAction(action);
        // When a menu is filled again, this replaces the item's entry with its new action.
        actions_[&item] = action;
        action->setProperty(kMenuItemProperty, QVariant::fromValue(static_cast<void*>(&item)));
        syncAction(*action, item);
    }
}

QActionGroup* MenuBinding::radioGroup(forms::MenuItem& item) {
    // The key holds the parent as well as the index, so equal group indexes in two submenus do not
    // exclude each other. The reference lets a new group go straight into the map.
    QActionGroup*& group = radioGroups_[{item.parent(), item.groupIndex()}];
    if (!group) {
        group = new QActionGroup(this);
        // Unlike plain exclusive grouping, this allows a group with no item checked, a state the
        // model can have.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    return group;
}

void MenuBinding::syncAction(QAction& action, forms::MenuItem& item) {
    if (item.isSeparator()) return;
    action.setText(ToQString(item.caption()));
    const QKeySequence shortcut = ShortcutOf(item.shortcut());
    if (action.shortcut() != shortcut) action.setShortcut(shortcut);
    action.setEnabled(item.enabled());
    QFont font = action.font();
    font.setBold(item.isDefault());
    action.setFont(font);
    // Only an item that shows a mark is checkable, so that a screen reader
    // says "not checked" of no other; one the program checks shows it too.
    if (item.checkable() || item.checked()) action.setCheckable(true);
    if (!action.isCheckable()) return;
    if (item.radioItem() && action.actionGroup() == nullptr) radioGroup(item)->addAction(&action);
    action.setChecked(item.checked());
}

void MenuBinding::syncTree(forms::MenuItem& parent) {
    for (auto& child : parent.items()) {
        if (QAction* action = actionOf(*child)) syncAction(*action, *child);
        syncTree(*child);
    }
}

void MenuBinding::chosen(forms::MenuItem& item) {
    // The click comes first, so that the sync reads the marks it leaves. The sync starts at the
    // root because a click may change items in other submenus.
    item.click();
    // Qt has toggled the action on its own; the model's marks are the ones that count.
    syncTree(rootOf(item));
}

forms::MenuItem& MenuBinding::rootOf(forms::MenuItem& item) const {
    forms::MenuItem* root = &item;
    while (root->parent()) root = root->parent();
    return *root;
}

void MenuBinding::sync(forms::MenuItem& item) {
    if (QAction* action = actionOf(item)) {
        syncAction(*action, item);
        return;
    }
    // An item the native menus do not know yet: build that menu anew.
    forms::MenuItem& root = rootOf(item);
    // The root's address tells which of the two menus the item is in.
    const bool isMain = form_.mainMenu() && &root == &form_.mainMenu()->root();
    QWidget* menu = isMain ? static_cast<QWidget*>(bar_) : static_cast<QWidget*>(popup_);
    // A menu not built yet needs nothing, since its first build will include the item.
    if (!menu) return;
    // The loop runs over a copy of the action list, so removing from the menu does not disturb it.
    for (QAction* old : menu->actions()) menu->removeAction(old);
    fill(*menu, root);
}

}  // namespace velmora::qt
