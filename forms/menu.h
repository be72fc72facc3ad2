// Main menus, context menus and their items.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::forms {

class Form;

class MenuItem {
public:
    MenuItem(Form& form, MenuItem* parent, std::string name, std::string caption);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Appends a child item; a caption of "-" makes a separator.
    MenuItem& add(const std::string& name, const std::string& caption);

    Form& form() const { return form_; }
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    MenuItem* parent() const { return parent_; }
    const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
    bool isSeparator() const { return caption_ == "-"; }

    int shortcut() const { return shortcut_; }  // a key code, 0 for none
    MenuItem& setShortcut(int key);

    bool checked() const { return checked_; }
    // Checking a radio item unchecks the other radio items of its submenu
    // that carry the same group number.
    void setChecked(bool on);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    bool isDefault() const { return default_; }
    MenuItem& setDefault(bool on);

    // An item that shows a check mark on and off: a check item, or any radio item.
    bool checkable() const { return checkable_ || radio_; }
    MenuItem& setCheckable();

    bool radioItem() const { return radio_; }
    int groupIndex() const { return group_; }
    MenuItem& setRadio(int groupIndex);

    const std::string& hint() const { return hint_; }
    MenuItem& setHint(const std::string& hint);

    std::function<void()> onClick;
    // Chosen by the user: runs onClick when enabled.
    void click();

private:
    void changed();

    Form& form_;
    MenuItem* parent_;
    std::string name_;
    std::string caption_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    int shortcut_ = 0;
    bool checked_ = false;
    bool enabled_ = true;
    bool default_ = false;
    bool checkable_ = false;
    bool radio_ = false;
    int group_ = 0;
    std::string hint_;
};

// A menu is a nameless root item whose children are the bar's entries (main
// menu) or the items of the pop-up (context menu).
class Menu {
public:
    Menu(Form& form, std::string name) : root_(form, nullptr, std::move(name), "") {}
    MenuItem& add(const std::string& name, const std::string& caption) { return root_.add(name, caption); }
    MenuItem& root() { return root_; }
    const MenuItem& root() const { return root_; }
    // Every item below the root, depth first.
    std::vector<MenuItem*> allItems();

private:
    MenuItem root_;
};

}  // namespace velmora::forms
