// The native menus of one form: the menu bar of its main menu and the
// pop-up of its context menu. Windows never decides a check mark here:
// every state is written from the model.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "forms/form.h"

namespace velmora::win32 {

class MenuBinding {
public:
    explicit MenuBinding(forms::Form& form);
    ~MenuBinding();
    MenuBinding(const MenuBinding&) = delete;
    MenuBinding& operator=(const MenuBinding&) = delete;

    // The bar of the main menu, built on the first call; null without one.
    // The caller sets it on the form's window, which destroys it.
    HMENU bar();
    // Opens the context menu at a screen point and runs the chosen item.
    void popup(HWND owner, POINT screen);

    // Writes the item's state into its native item.
    void sync(forms::MenuItem& item);
    // A menu command: runs the item and answers whether it was one of ours.
    bool command(UINT id);

private:
    struct Native {
        forms::MenuItem* item;
        HMENU menu;  // the menu that holds the item
        UINT id;
    };
    void fill(HMENU menu, forms::MenuItem& parent);
    void insert(HMENU menu, forms::MenuItem& item);
    static MENUITEMINFOW StateOf(const forms::MenuItem& item, std::wstring& text);

    forms::Form& form_;
    HMENU bar_ = nullptr;
    HMENU popup_ = nullptr;
    std::map<UINT, std::unique_ptr<Native>> items_;
    std::map<const forms::MenuItem*, Native*> byItem_;
};

// The text of a shortcut key as the menu shows it ("F2").
std::wstring ShortcutText(int key);

}  // namespace velmora::win32
