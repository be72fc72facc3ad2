/*
 * Writes a menu tree as JSON for the page and turns the numbers the page sends back into items.
 * MenuJson counts from firstId while Children recurses, and ItemById and IdOf count along
 * allItems() from the same firstId. The two counts must agree, and the caller must pass the same
 * firstId to both sides.
 */
#include "backends/web/menus.h"

#include "backends/web/conversions.h"
#include "forms/accessible.h"

namespace velmora::web {

namespace {

// Returns the members without braces, so that Children can append "items" and ItemJson can close
// the object as it is.
std::string Fields(const forms::MenuItem& item, int id) {
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    return "\"id\":" + std::to_string(id) + ",\"caption\":" + JsonString(item.caption()) +
           ",\"shortcut\":" + JsonString(forms::KeyName(item.shortcut())) + ",\"checked\":" + flag(item.checked()) +
           ",\"checkable\":" + flag(item.checkable()) + ",\"radio\":" + flag(item.radioItem()) +
           ",\"enabled\":" + flag(item.enabled()) + ",\"isDefault\":" + flag(item.isDefault()) +
           ",\"separator\":" + flag(item.isSeparator());
}

// The counter is a reference, so one count runs through all levels and no number repeats in a
// menu.
std::string Children(const forms::MenuItem& parent, int& nextId) {
    std::string json = "[";
    for (const auto& child : parent.items()) {
        if (json.size() > 1) json += ",";
        json += "{" + Fields(*child, nextId++) + ",\"items\":" + Children(*child, nextId) + "}";
    }
    return json + "]";
}

}  // namespace

std::string MenuJson(forms::Menu& menu, int firstId) {
    int nextId = firstId;
    return "{\"items\":" + Children(menu.root(), nextId) + "}";
}

std::string ItemJson(const forms::MenuItem& item, int id) { return "{" + Fields(item, id) + "}"; }

forms::MenuItem* ItemById(forms::Menu* menu, int id, int firstId) {
    if (!menu) return nullptr;
    const std::vector<forms::MenuItem*> items = menu->allItems();
    // With firstId 100000, id 100002 gives index 2; an id below firstId turns negative and yields
    // null.
    const int index = id - firstId;
    return index >= 0 && index < int(items.size()) ? items[std::size_t(index)] : nullptr;
}

int IdOf(forms::Menu* menu, const forms::MenuItem& item, int firstId) {
    if (!menu) return -1;
    const std::vector<forms::MenuItem*> items = menu->allItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == &item) return firstId + int(i);
    return -1;
}

}  // namespace velmora::web
