/*
 * Builds the JSON text that describes a form and its widgets to assistive technology on the page.
 * AccessTreeJson walks the widgets, asks the model to describe each, and joins the shared info
 * fields with a number, a place and, for a paint box with a visible grid, its cells. The two
 * callbacks supply what the model does not hold here: the page's widget numbers and positions.
 * Text passes through JsonString, so names with quotes or line breaks keep the JSON valid.
 */
#include "backends/web/accessibility.h"

#include "backends/web/conversions.h"
#include "forms/accessible.h"

namespace velmora::web {

namespace {

// An array in the fixed order left, top, width, height, which the reader of the JSON has to know.
std::string RectJson(const forms::Rect& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + "]";
}

// Returns bare members without braces, so that the form and its widgets can add their own fields
// to the same object. `states` goes out as the model's number, not decoded into names.
std::string InfoFields(const forms::AccessibleInfo& info) {
    return "\"role\":" + JsonString(AriaRole(info.role)) + ",\"name\":" + JsonString(info.name) +
           ",\"desc\":" + JsonString(info.description) + ",\"states\":" + std::to_string(info.states) +
           ",\"value\":" + JsonString(info.value) + ",\"action\":" + JsonString(info.action);
}

// "null" covers both a box without a grid and a grid that is not shown at the moment.
std::string CellsJson(const forms::PaintBox& box, const forms::Rect& place) {
    const forms::CellGrid* grid = box.cellGrid();
    if (!grid || !grid->shown()) return "null";
    std::string cells = "[";
    // Cells are listed row by row in one flat array; together with "columns" this gives their
    // position. With 4 columns, index 5 is row 1, column 1, counted from 0.
    for (int row = 0; row < grid->rows(); ++row)
        for (int column = 0; column < grid->columns(); ++column) {
            const forms::CellInfo cell = grid->cell(row, column);
            // Cell bounds are relative to the box. A cell at left 32 in a box placed at left 10 is
            // reported at 42.
            const forms::Rect at{place.left + cell.bounds.left, place.top + cell.bounds.top, cell.bounds.width,
                                 cell.bounds.height};
            // The text starts as "[", one character long, so anything longer means a cell precedes
            // and a comma is due.
            if (cells.size() > 1) cells += ",";
            cells += "[" + JsonString(cell.name) + "," + JsonString(cell.description) + "," +
                     (cell.selected ? "true" : "false") + "," + (cell.cursor ? "true" : "false") + "," + RectJson(at) +
                     "]";
        }
    return "{\"columns\":" + std::to_string(grid->columns()) + ",\"action\":" + JsonString(grid->actionName()) +
           ",\"list\":" + cells + "]}";
}

}  // namespace

const char* AriaRole(forms::AccessibleRole role) {
    // There is no default case, so a compiler can warn when a new role is not mapped; the return
    // after the switch covers values outside the enumeration.
    switch (role) {
        case forms::AccessibleRole::Frame: return "application";
        case forms::AccessibleRole::Dialog: return "dialog";
        case forms::AccessibleRole::Link: return "link";
        case forms::AccessibleRole::Image:
        case forms::AccessibleRole::Canvas:
        case forms::AccessibleRole::Animation: return "img";
        case forms::AccessibleRole::Separator: return "separator";
        case forms::AccessibleRole::Panel:
        case forms::AccessibleRole::Grouping: return "group";
        case forms::AccessibleRole::PushButton: return "button";
        case forms::AccessibleRole::Text: return "textbox";
        case forms::AccessibleRole::Table: return "grid";
        case forms::AccessibleRole::Cell: return "gridcell";
        case forms::AccessibleRole::MenuItem: return "menuitem";
        case forms::AccessibleRole::CheckMenuItem: return "menuitemcheckbox";
        case forms::AccessibleRole::RadioMenuItem: return "menuitemradio";
        case forms::AccessibleRole::MenuSeparator: return "separator";
        // An empty role does not leave a label out of the tree: AccessTreeJson skips None alone,
        // so labels are still listed with their name.
        case forms::AccessibleRole::Label:
        case forms::AccessibleRole::None: return "";
    }
    return "";
}

std::string AccessTreeJson(const forms::Form& form, const std::function<int(const forms::Widget&)>& indexOf,
                           const std::function<forms::Rect(const forms::Widget&)>& placeOf) {
    std::string widgets = "[";
    for (const auto& widget : form.widgets()) {
        const forms::AccessibleInfo info = forms::DescribeWidget(*widget);
        // Skipped before the callbacks run, so indexOf and placeOf are not asked about such
        // widgets.
        if (info.role == forms::AccessibleRole::None) continue;
        if (widgets.size() > 1) widgets += ",";
        const forms::Rect place = placeOf(*widget);
        // "w" comes from indexOf and not from the position in this array, which skipped widgets
        // would shift.
        widgets += "{\"w\":" + std::to_string(indexOf(*widget)) + "," + InfoFields(info) + ",\"b\":" + RectJson(place) +
                   ",\"cells\":";
        // Cells exist on paint boxes alone; other widgets get "null", so the key is present for
        // every listed widget.
        const auto* box = dynamic_cast<const forms::PaintBox*>(widget.get());
        widgets += (box ? CellsJson(*box, place) : std::string("null")) + "}";
    }
    const forms::AccessibleInfo formInfo = forms::DescribeForm(form);
    return "{" + InfoFields(formInfo) + ",\"widgets\":" + widgets + "]}";
}

}  // namespace velmora::web
