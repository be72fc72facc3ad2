// What assistive technology (screen readers, switch access) is told about a
// form, its widgets and its menu items: a role, a name, a description and
// states. The model decides all of it; a back end only translates it into
// its platform's accessibility interface and raises the events the model
// announces.
#pragma once

#include <string>

#include "forms/types.h"

namespace velmora::forms {

class Form;
class MenuItem;
class Widget;

enum class AccessibleRole {
    None,    // not exposed (timers)
    Frame,   // the main window
    Dialog,  // every other form
    Label,   // painted text
    Link,    // painted text that follows an address when pressed
    Image,
    Separator,  // a bevel
    Panel,
    Grouping,  // a group box, named by its caption
    PushButton,
    Text,   // an edit
    Table,  // a paint box that describes its cells
    Cell,
    Canvas,  // a paint box that does not
    Animation,
    MenuItem,
    CheckMenuItem,
    RadioMenuItem,
    MenuSeparator,
};

// States, as a set of bits. Focused is not among them: only the back end
// knows where the keyboard focus is.
using AccessibleStates = unsigned;
namespace access_state {
inline constexpr AccessibleStates Invisible = 1 << 0;    // hidden, or outside the window
inline constexpr AccessibleStates Unavailable = 1 << 1;  // disabled
inline constexpr AccessibleStates Focusable = 1 << 2;
inline constexpr AccessibleStates ReadOnly = 1 << 3;
inline constexpr AccessibleStates Default = 1 << 4;  // the default button or menu item
inline constexpr AccessibleStates Modal = 1 << 5;
inline constexpr AccessibleStates Checked = 1 << 6;
inline constexpr AccessibleStates Selected = 1 << 7;
inline constexpr AccessibleStates Selectable = 1 << 8;
inline constexpr AccessibleStates Linked = 1 << 9;
inline constexpr AccessibleStates HasPopup = 1 << 10;
}  // namespace access_state

struct AccessibleInfo {
    AccessibleRole role = AccessibleRole::None;
    std::string name;
    std::string description;
    AccessibleStates states = 0;
    // The text of an edit; empty for the rest.
    std::string value;
    // The name of the default action ("Press", "Jump", "Place"), or empty.
    std::string action;
    // A menu item's shortcut as it is spoken and shown ("F2").
    std::string keyBinding;
    // The label that names this widget, or null.
    const Widget* labelledBy = nullptr;
    // The widget this label names, or null.
    const Widget* labelFor = nullptr;
};

// Whether a language tag ("ru", "ru-RU", "ru_UA") names Russian: the texts
// made for assistive technology are Russian then, English otherwise.
bool IsRussian(const std::string& languageTag);

// A caption with its access-key markers taken out ("&&" stays as "&").
std::string WithoutAccessKeyMarker(const std::string& caption);
// The name of a shortcut key as menus show it ("F2"); empty for none.
std::string KeyName(int key);

AccessibleInfo DescribeForm(const Form& form);
AccessibleInfo DescribeWidget(const Widget& widget);
AccessibleInfo DescribeMenuItem(const MenuItem& item);
class PaintBox;
// A cell of a paint box's grid, by child index: named and described by the
// grid, selectable, and as visible, usable and focusable as its box. Whether
// it is focused is the back end's to add (its cursor, while the box has the
// keyboard focus).
AccessibleInfo DescribeCell(const PaintBox& box, int index);
// Runs a widget's default action: a click for a button or a link.
void DoDefaultAction(Widget& widget);

// One cell of a grid that a paint box draws.
struct CellInfo {
    std::string name;
    std::string description;
    bool selected = false;
    // The keyboard cursor stands here; the cell is focused while its paint
    // box has the keyboard focus.
    bool cursor = false;
    Rect bounds;  // in the paint box's coordinates
    bool operator==(const CellInfo&) const = default;
};

// What a paint box that draws a table of cells tells about them. Rows and
// columns are counted from 0 here; a cell's child index is
// row * columns() + column.
class CellGrid {
public:
    virtual ~CellGrid() = default;
    // Whether the cells are drawn now. While they are not, the box takes no
    // focus and assistive technology is offered no cells.
    virtual bool shown() const { return true; }
    virtual int rows() const = 0;
    virtual int columns() const = 0;
    virtual CellInfo cell(int row, int column) const = 0;
    // The name of each cell's default action.
    virtual std::string actionName() const = 0;
    // The cell's default action, run as an event handler.
    virtual void activate(int row, int column) = 0;
};

// What the model announces about a widget or one of a grid's cells (child
// index, or -1 for the widget itself).
enum class AccessEvent { NameChanged, DescriptionChanged, StateChanged, SelectionChanged, CursorMoved };

}  // namespace velmora::forms
