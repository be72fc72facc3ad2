// Declaring a form's widgets, menus and menu items as members named like
// them. The name is written once, so the member and the widget cannot be
// named differently; a wrong kind or a misspelt name in the code that uses
// the member fails to compile.
#pragma once

#include "forms/form.h"
#include "forms/menu.h"

// A widget of kind `forms::Kind`, created where the member is declared (so
// declaration order is creation order, which is also painting order),
// inside the widget passed as the optional last argument.
#define VELMORA_WIDGET(Kind, Name, ...) forms::Kind& Name = add<forms::Kind>(#Name __VA_OPT__(, ) __VA_ARGS__)

#define VELMORA_MAIN_MENU(Name) forms::Menu& Name = createMainMenu(#Name)
#define VELMORA_POPUP_MENU(Name) forms::Menu& Name = createPopupMenu(#Name)

// An item at the end of `Parent`, a menu or an item.
#define VELMORA_MENU_ITEM(Parent, Name, Caption) forms::MenuItem& Name = (Parent).add(#Name, Caption)
