// The native menus of one form: a menu bar for the main menu and a pop-up
// for the context menu. Qt never decides a check mark: after every choice the
// actions are read back from the model. An item's shortcut is its action's
// shortcut, so that the menu shows it and assistive technology reads it as
// the item's key binding, but Qt never fires it: the input router hands the
// key to the form, which decides every key.
#pragma once

#include <QObject>
#include <QPoint>

#include <map>
#include <utility>

#include "forms/form.h"

class QAction;
class QActionGroup;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace velmora::qt {

// The model's item that a menu's action stands for; null for an action that
// no binding made.
forms::MenuItem* MenuItemOf(const QAction& action);

class MenuBinding : public QObject {
public:
    MenuBinding(forms::Form& form, QWidget& window);

    // The bar of the form's main menu, built on the first call; null without one.
    QMenuBar* menuBar();
    // The context menu, built on the first call; null without one.
    QMenu* popupMenu();
    void popup(const QPoint& globalPosition);

    void sync(forms::MenuItem& item);

    // The native action of an item (its submenu's action for a submenu);
    // null before its menu is built.
    QAction* actionOf(const forms::MenuItem& item) const;
    // The key is the shortcut of one of these menus' items.
    bool isShortcut(const QKeyEvent& key) const;

private:
    void fill(QWidget& menu, forms::MenuItem& parent);
    QActionGroup* radioGroup(forms::MenuItem& item);
    void syncAction(QAction& action, forms::MenuItem& item);
    void syncTree(forms::MenuItem& parent);
    void chosen(forms::MenuItem& item);
    forms::MenuItem& rootOf(forms::MenuItem& item) const;

    forms::Form& form_;
    QWidget& window_;
    QMenuBar* bar_ = nullptr;
    QMenu* popup_ = nullptr;
    std::map<std::pair<forms::MenuItem*, int>, QActionGroup*> radioGroups_;
    std::map<const forms::MenuItem*, QAction*> actions_;
};

}  // namespace velmora::qt
