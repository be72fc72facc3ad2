// A form's menus as the page shows them: each item as JSON with its number,
// which comes back when the user chooses it.
#pragma once

#include <string>

#include "forms/menu.h"

namespace velmora::web {

// Items are numbered depth first; a context menu's from kPopupItems on.
inline constexpr int kPopupItems = 100000;

// {"items": [...]} for the menu bar or the context menu.
std::string MenuJson(forms::Menu& menu, int firstId);
// One item without its children, for a change.
std::string ItemJson(const forms::MenuItem& item, int id);
// The item of that number; null when there is none.
forms::MenuItem* ItemById(forms::Menu* menu, int id, int firstId);
// The number of an item of the menu; -1 when it is not one of its items.
int IdOf(forms::Menu* menu, const forms::MenuItem& item, int firstId);

}  // namespace velmora::web
