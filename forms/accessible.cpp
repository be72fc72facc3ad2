/*
 * Builds each AccessibleInfo afresh from the model's present state and keeps nothing between
 * calls. DescribeWidget settles the role first, because the name, the action and the casts that
 * follow depend on it. DescribeCell takes part of its box's states from DescribeWidget, so a
 * change there reaches the cells too. DoDefaultAction works from the same role as the description,
 * which keeps the offered action and the performed one in step. The results hold bare pointers to
 * widgets, valid only while those widgets live.
 */
#include "forms/accessible.h"

#include "forms/application.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "forms/widget.h"

namespace velmora::forms {

bool IsRussian(const std::string& languageTag) {
    // The length is tested before any character is read. A longer tag needs a separator in third
    // place, so "ru_UA" goes on to the letter test while "run" is refused.
    if (languageTag.size() < 2 || (languageTag.size() > 2 && languageTag[2] != '-' && languageTag[2] != '_'))
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(languageTag[0]) == 'r' && lower(languageTag[1]) == 'u';
}

std::string WithoutAccessKeyMarker(const std::string& caption) {
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the marker and copies the character after it unexamined, so "E&xit" gives "Exit"
        // and "A && B" gives "A & B". A '&' that ends the caption has nothing to mark and stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

std::string KeyName(int key) {
    // The function keys have consecutive codes, so F2 gives 1 + 1 and "F2". Before '::' a name is
    // looked up among namespaces and types only, so key::F1 is found although the parameter is
    // also called key.
    if (key >= key::F1 && key <= key::F12) return "F" + std::to_string(key - key::F1 + 1);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    return {};
}

namespace {

using namespace access_state;

// A widget lies on screen when it and its parents are visible and some of
// it lies inside each parent and inside the form's client area.
bool OnScreen(const Widget& widget) {
    if (!widget.showing()) return false;
    // The area starts in the direct parent's coordinates and moves one level outwards per round. A
    // widget at left 10 in a panel at left 200 is at 210 when the next parent, or the form, is
    // tested. Merely touching an edge counts as outside.
    Rect area = widget.bounds();
    for (const Widget* parent = widget.parent(); parent; parent = parent->parent()) {
        if (area.left >= parent->width() || area.top >= parent->height() || area.left + area.width <= 0 ||
            area.top + area.height <= 0)
            return false;
        area.left += parent->left();
        area.top += parent->top();
    }
    const Form& form = widget.form();
    return area.left < form.clientWidth() && area.top < form.clientHeight() && area.left + area.width > 0 &&
           area.top + area.height > 0;
}

// A board whose cells are not drawn is not there for a reader either.
bool DrawsHiddenCells(const Widget& widget) {
    if (widget.kind() != WidgetKind::PaintBox) return false;
    const CellGrid* grid = static_cast<const PaintBox&>(widget).cellGrid();
    // A paint box without a grid hides no cells, so it stays visible as a canvas.
    return grid && !grid->shown();
}

const Label* LabelNaming(const Widget& widget) {
    // The first match in the form's widget order wins. Unlike a describing label, a naming label
    // counts even while it is hidden.
    for (auto& other : widget.form().widgets())
        if (auto* label = dynamic_cast<const Label*>(other.get()); label && label->labelFor() == &widget) return label;
    return nullptr;
}

// The texts of the shown labels that describe a widget, then its hint, as
// sentences.
std::string DescriptionOf(const Widget& widget) {
    std::string description;
    auto add = [&description](const std::string& text) {
        // Empty texts are dropped before the separator is added, so "Score" and an empty hint give
        // "Score", not "Score. ".
        if (text.empty()) return;
        if (!description.empty()) description += ". ";
        description += text;
    };
    for (auto& other : widget.form().widgets())
        if (auto* label = dynamic_cast<const Label*>(other.get());
            label && label->describes() == &widget && label->showing())
            add(WithoutAccessKeyMarker(label->caption()));
    add(widget.effectiveHint());
    return description;
}

AccessibleRole RoleOf(const Widget& widget) {
    switch (widget.kind()) {
        case WidgetKind::Label:
            // The static casts here rely on kind() matching the widget's real class; a new class
            // that reports one of these kinds must derive from the type cast to.
            return static_cast<const Label&>(widget).isLink() ? AccessibleRole::Link : AccessibleRole::Label;
        case WidgetKind::Button: return AccessibleRole::PushButton;
        case WidgetKind::Edit: return AccessibleRole::Text;
        case WidgetKind::PaintBox:
            return static_cast<const PaintBox&>(widget).cellGrid() ? AccessibleRole::Table : AccessibleRole::Canvas;
        case WidgetKind::Image: return AccessibleRole::Image;
        case WidgetKind::Bevel: return AccessibleRole::Separator;
        case WidgetKind::Panel: return AccessibleRole::Panel;
        case WidgetKind::GroupBox: return AccessibleRole::Grouping;
        case WidgetKind::Timer: return AccessibleRole::None;
        case WidgetKind::Animate: return AccessibleRole::Animation;
    }
    return AccessibleRole::None;
}

std::string NameOf(const Widget& widget, AccessibleRole role) {
    // A name set on the widget wins for every role and is used as it stands, so a '&' in it is not
    // removed.
    if (!widget.accessibleName().empty()) return widget.accessibleName();
    switch (role) {
        case AccessibleRole::Label:
        case AccessibleRole::Link:
        case AccessibleRole::PushButton:
        case AccessibleRole::Grouping: return WithoutAccessKeyMarker(widget.caption());
        case AccessibleRole::Text:
            // An edit has no caption to read out, so its name comes from the label tied to it;
            // without one the name stays empty.
            if (const Label* label = LabelNaming(widget)) return WithoutAccessKeyMarker(label->caption());
            return {};
        default: return {};
    }
}

}  // namespace

AccessibleInfo DescribeForm(const Form& form) {
    AccessibleInfo info;
    const bool main = &form == form.app().mainForm();
    info.role = main ? AccessibleRole::Frame : AccessibleRole::Dialog;
    info.name = form.caption();
    if (!form.visible()) info.states |= Invisible;
    if (form.isModal()) info.states |= Modal;
    return info;
}

AccessibleInfo DescribeWidget(const Widget& widget) {
    AccessibleInfo info;
    info.role = RoleOf(widget);
    info.name = NameOf(widget, info.role);
    info.description = DescriptionOf(widget);
    // A grid that is not drawn makes its whole box invisible, and DescribeCell passes that on to
    // each cell.
    if (!OnScreen(widget) || DrawsHiddenCells(widget)) info.states |= Invisible;
    if (!widget.enabled()) info.states |= Unavailable;
    if (widget.takesFocus()) info.states |= Focusable;
    switch (info.role) {
        case AccessibleRole::Link:
            info.states |= Linked;
            info.action = "Jump";
            break;
        case AccessibleRole::PushButton:
            info.action = "Press";
            if (static_cast<const Button&>(widget).isDefault()) info.states |= Default;
            break;
        case AccessibleRole::Text: {
            // RoleOf gives Text only for the Edit kind, which is what makes this cast valid.
            const auto& edit = static_cast<const Edit&>(widget);
            info.value = edit.text();
            if (edit.readOnly()) info.states |= ReadOnly;
            info.labelledBy = LabelNaming(widget);
            break;
        }
        case AccessibleRole::Label: info.labelFor = static_cast<const Label&>(widget).labelFor(); break;
        default: break;
    }
    return info;
}

AccessibleInfo DescribeMenuItem(const MenuItem& item) {
    AccessibleInfo info;
    // A separator carries its role alone; caption, shortcut and states are not looked at.
    if (item.isSeparator()) {
        info.role = AccessibleRole::MenuSeparator;
        return info;
    }
    // Radio is tested first, so an item that is both radio and checkable is told as a radio item.
    info.role = item.radioItem()   ? AccessibleRole::RadioMenuItem
                : item.checkable() ? AccessibleRole::CheckMenuItem
                                   : AccessibleRole::MenuItem;
    info.name = WithoutAccessKeyMarker(item.caption());
    info.description = item.hint();
    info.keyBinding = KeyName(item.shortcut());
    info.action = item.items().empty() ? "Click" : "Open";
    if (!item.enabled()) info.states |= Unavailable;
    if (item.checked()) info.states |= Checked;
    if (item.isDefault()) info.states |= Default;
    if (!item.items().empty()) info.states |= HasPopup;
    return info;
}

AccessibleInfo DescribeCell(const PaintBox& box, int index) {
    const CellGrid& grid = *box.cellGrid();
    // The box must have a grid and the index must lie in 0 to rows * columns - 1. With 9 columns,
    // index 20 is row 2, column 2.
    const CellInfo cell = grid.cell(index / grid.columns(), index % grid.columns());
    AccessibleInfo info;
    info.role = AccessibleRole::Cell;
    info.name = cell.name;
    info.description = cell.description;
    info.action = grid.actionName();
    // The mask lets only these three states through from the box; the selected state comes from
    // the cell itself.
    const AccessibleStates fromBox = Invisible | Unavailable | Focusable;
    info.states = (DescribeWidget(box).states & fromBox) | Selectable | (cell.selected ? Selected : 0);
    return info;
}

void DoDefaultAction(Widget& widget) {
    const AccessibleRole role = RoleOf(widget);
    // A disabled or hidden widget ignores the request. The test is showing(), not OnScreen(), so a
    // button lying outside its parent's area can still be pressed this way.
    if ((role == AccessibleRole::PushButton || role == AccessibleRole::Link) && widget.enabled() && widget.showing())
        widget.click();
}

}  // namespace velmora::forms
