/*
 * Builds the tree of menu items and reports their changes to the form. A parent owns the items
 * added to it, and every setter but the hint's ends in changed(), which hands the item to the
 * form. A user's choice returns through click(), which runs the handler inside the application's
 * dispatch.
 */
#include "forms/menu.h"

#include "forms/application.h"
#include "forms/form.h"

namespace velmora::forms {

MenuItem::MenuItem(Form& form, MenuItem* parent, std::string name, std::string caption)
    : form_(form), parent_(parent), name_(std::move(name)), caption_(std::move(caption)) {}

MenuItem& MenuItem::add(const std::string& name, const std::string& caption) {
    // Each child has its own allocation, so references returned earlier stay valid when the vector
    // grows.
    items_.push_back(std::make_unique<MenuItem>(form_, this, name, caption));
    return *items_.back();
}

void MenuItem::changed() { form_.menuChanged(*this); }

MenuItem& MenuItem::setShortcut(int key) {
    shortcut_ = key;
    changed();
    return *this;
}

void MenuItem::setChecked(bool on) {
    // Siblings are cleared before the item itself is set: with A checked and B in the same group,
    // checking B reports A off, then B on.
    if (on && radio_ && parent_) {
        for (auto& sibling : parent_->items_) {
            if (sibling.get() != this && sibling->radio_ && sibling->group_ == group_ && sibling->checked_) {
                sibling->checked_ = false;
                sibling->changed();
            }
        }
    }
    if (on == checked_) return;
    checked_ = on;
    changed();
}

void MenuItem::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    changed();
}

MenuItem& MenuItem::setDefault(bool on) {
    default_ = on;
    changed();
    return *this;
}

MenuItem& MenuItem::setCheckable() {
    checkable_ = true;
    changed();
    return *this;
}

MenuItem& MenuItem::setRadio(int groupIndex) {
    radio_ = true;
    group_ = groupIndex;
    changed();
    return *this;
}

MenuItem& MenuItem::setHint(const std::string& hint) {
    hint_ = hint;
    return *this;
}

void MenuItem::click() {
    if (!enabled_ || isSeparator()) return;
    form_.app().dispatch([this] {
        if (onClick) onClick();
    });
}

namespace {
// An item precedes its own children: A holding A1, followed by B, gives A, A1, B.
void Collect(MenuItem& item, std::vector<MenuItem*>& out) {
    for (auto& child : item.items()) {
        out.push_back(child.get());
        Collect(*child, out);
    }
}
}  // namespace

std::vector<MenuItem*> Menu::allItems() {
    std::vector<MenuItem*> out;
    Collect(root_, out);
    return out;
}

}  // namespace velmora::forms
