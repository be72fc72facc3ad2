#include "backends/win32/menus.h"

#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

// Menu command identifiers of every form, kept below the system commands.
UINT NextId() {
    // One counter serves all forms, so ids differ between forms as well as between a form's bar
    // and its pop-up.
    static UINT next = 0x1000;
    return next++;
}

}  // namespace

std::wstring ShortcutText(int key) {
    // Function keys are numbered from their key codes: VK_F1 + 1 gives "F2".
    if (key >= VK_F1 && key <= VK_F24) return L"F" + std::to_wstring(key - VK_F1 + 1);
    if (key == 0) return {};
    UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    wchar_t name[64] = {};
    GetKeyNameTextW(static_cast<LONG>(scan << 16), name, 64);
    return name;
}

MenuBinding::MenuBinding(forms::Form& form) : form_(form) {}

MenuBinding::~MenuBinding() {
    // Destroying the pop-up takes its submenus with it.
    if (popup_) DestroyMenu(popup_);
    // The bar goes with the window it is set on.
}

HMENU MenuBinding::bar() {
    if (!bar_ && form_.mainMenu()) {
        bar_ = CreateMenu();
        fill(bar_, form_.mainMenu()->root());
    }
    return bar_;
}

void MenuBinding::popup(HWND owner, POINT screen) {
    if (!form_.popupMenu()) return;
    if (!popup_) {
        popup_ = CreatePopupMenu();
        fill(popup_, form_.popupMenu()->root());
    }
    // A pop-up of a window that is not in the foreground would not close
    // when the user clicks elsewhere.
    SetForegroundWindow(owner);
    UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        popup_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen) command(chosen);
}

void MenuBinding::fill(HMENU menu, forms::MenuItem& parent) {
    for (auto& child : parent.items()) insert(menu, *child);
}

MENUITEMINFOW MenuBinding::StateOf(const forms::MenuItem& item, std::wstring& text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    if (item.isSeparator()) {
        info.fMask = MIIM_FTYPE;
        info.fType = MFT_SEPARATOR;
        return info;
    }
    text = Widen(item.caption());
    if (item.shortcut()) text += L"\t" + ShortcutText(item.shortcut());
    info.fType = MFT_STRING | (item.radioItem() ? MFT_RADIOCHECK : 0);
    info.fState = (item.checked() ? MFS_CHECKED : MFS_UNCHECKED) | (item.enabled() ? MFS_ENABLED : MFS_GRAYED) |
                  (item.isDefault() ? MFS_DEFAULT : 0);
    // The structure only points into the text, so the caller's string has to live until the info
    // has been handed to Windows.
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    return info;
}

void MenuBinding::insert(HMENU menu, forms::MenuItem& item) {
    std::wstring text;
    MENUITEMINFOW info = StateOf(item, text);
    auto native = std::make_unique<Native>(Native{&item, menu, NextId()});
    info.fMask |= MIIM_ID;
    info.wID = native->id;
    if (!item.items().empty()) {
        HMENU submenu = CreatePopupMenu();
        fill(submenu, item);
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = submenu;
    }
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    byItem_[&item] = native.get();
    items_.emplace(native->id, std::move(native));
}

void MenuBinding::sync(forms::MenuItem& item) {
    auto found = byItem_.find(&item);
    if (found == byItem_.end()) return;
    const Native* native = found->second;
    std::wstring text;
    MENUITEMINFOW info = StateOf(item, text);
    // The mask from StateOf names neither id nor submenu, so both stay as insert set them.
    SetMenuItemInfoW(native->menu, native->id, FALSE, &info);
}

bool MenuBinding::command(UINT id) {
    auto found = items_.find(id);
    if (found == items_.end()) return false;
    found->second->item->click();
    return true;
}

}  // namespace velmora::win32
