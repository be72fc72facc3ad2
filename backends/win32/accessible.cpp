/*
 * Answers screen readers through IAccessible for a form, its widgets and the cells of its grids. A
 * window that paints widgets has a SurfaceAccessible, whose children are numbered by position; a
 * paint box with cells gets a TableAccessible under it, and a native control a ControlAccessible
 * around the system's object. Surfaces and tables turn a child id into an Element and describe it
 * afresh from the forms model. The owners create surface and control objects on demand and detach
 * them when they go, because clients may hold references longer than the window lives.
 */
#include "backends/win32/accessible.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backends/win32/form_host.h"
#include "backends/win32/late_bound.h"
#include "backends/win32/wide.h"
#include "backends/win32/window.h"
#include "forms/accessible.h"

namespace velmora::win32 {

namespace {

using forms::AccessibleInfo;
using forms::AccessibleRole;
namespace model_state = forms::access_state;

// A surface's child id carries a cell in its low 16 bits, as cell + 1, and the table's child
// number above them. The fifth cell (index 4) of child 3 is (3 << 16) + 5 = 196613. Plain child
// ids have nothing above the low 16 bits, which tells the two kinds apart, so a window's children
// and a grid's cells have to number fewer than 65536.
constexpr int kCellShift = 16;

// --- what a child id stands for ------------------------------------------------------

// The form itself (no widget), a widget, or a cell of a widget's grid.
struct Element {
    FormHost* host = nullptr;
    forms::Widget* widget = nullptr;
    // Counted row by row from 0; -1 stands for the widget as a whole.
    int cell = -1;
};

forms::CellGrid* GridOf(const forms::Widget& widget) {
    auto* box = dynamic_cast<const forms::PaintBox*>(&widget);
    return box ? box->cellGrid() : nullptr;
}

int CellCount(const forms::CellGrid& grid) { return grid.rows() * grid.columns(); }

// Turns a row-by-row index into row and column: with 8 columns, index 10 is row 1, column 2. The
// index has to lie below CellCount, which also rules out dividing by zero columns.
forms::CellInfo CellAt(const forms::CellGrid& grid, int index) {
    return grid.cell(index / grid.columns(), index % grid.columns());
}

// The -1 for no cursor suits both callers: adding 1 makes it CHILDID_SELF in get_accFocus, and
// NotifyAccessibleEvent takes a negative child as the widget itself.
int CursorCell(const forms::CellGrid& grid) {
    for (int index = 0; index < CellCount(grid); ++index)
        if (CellAt(grid, index).cursor) return index;
    return -1;
}

bool Exposed(const forms::Widget& widget) { return forms::DescribeWidget(widget).role != AccessibleRole::None; }

// The widgets a window's object has as children, child id - 1 each.
std::vector<forms::Widget*> ChildrenOf(const forms::Form& form, const forms::Widget* holder) {
    // The list follows the form's widget order and is built anew for each call, so an id is only a
    // position: when an earlier sibling gains or loses its role, the later ids shift.
    std::vector<forms::Widget*> children;
    for (auto& widget : form.widgets())
        if (widget->parent() == holder && Exposed(*widget)) children.push_back(widget.get());
    return children;
}

// The widget has to be Exposed. For one that is not, the search runs to the end and gives the
// count plus 1, an id no child has.
LONG ChildIdOf(const forms::Widget& widget) {
    const auto children = ChildrenOf(widget.form(), widget.parent());
    return static_cast<LONG>(std::find(children.begin(), children.end(), &widget) - children.begin()) + 1;
}

// The + 1 keeps the low half nonzero, since find() refuses a cell id whose low half is empty.
LONG CellIdOf(const forms::Widget& table, int cell) { return (ChildIdOf(table) << kCellShift) + cell + 1; }

// Nothing is cached: the model is read at each request, so a change shows in the next answer. The
// static_cast relies on find(), which accepts a cell only for a widget with a grid, and only a
// paint box has one.
AccessibleInfo Describe(const Element& element) {
    if (!element.widget) return forms::DescribeForm(element.host->form());
    if (element.cell >= 0)
        return forms::DescribeCell(static_cast<const forms::PaintBox&>(*element.widget), element.cell);
    return forms::DescribeWidget(*element.widget);
}

// The form counts as focused only when no widget is and the system's focus is on its own window.
// With the focus in a table, the table and its cursor cell both report it.
bool HasFocus(const Element& element) {
    forms::Widget* focused = element.host->focusedWidget();
    if (!element.widget) return !focused && GetFocus() == element.host->hwnd();
    if (focused != element.widget) return false;
    return element.cell < 0 || CellAt(*GridOf(*element.widget), element.cell).cursor;
}

bool Hidden(const Element& element) {
    if (!element.widget) return !element.host->form().visible();
    const forms::CellGrid* grid = GridOf(*element.widget);
    // A board whose cells are not drawn is not there at all.
    return !element.widget->showing() || (grid && !grid->shown());
}

LONG RoleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::None:
        case AccessibleRole::Frame: return ROLE_SYSTEM_CLIENT;
        case AccessibleRole::Dialog: return ROLE_SYSTEM_DIALOG;
        case AccessibleRole::Label: return ROLE_SYSTEM_STATICTEXT;
        case AccessibleRole::Link: return ROLE_SYSTEM_LINK;
        case AccessibleRole::Image:
        case AccessibleRole::Canvas: return ROLE_SYSTEM_GRAPHIC;
        case AccessibleRole::Separator:
        case AccessibleRole::MenuSeparator: return ROLE_SYSTEM_SEPARATOR;
        case AccessibleRole::Panel: return ROLE_SYSTEM_PANE;
        case AccessibleRole::Grouping: return ROLE_SYSTEM_GROUPING;
        case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::Text: return ROLE_SYSTEM_TEXT;
        case AccessibleRole::Table: return ROLE_SYSTEM_TABLE;
        case AccessibleRole::Cell: return ROLE_SYSTEM_CELL;
        case AccessibleRole::Animation: return ROLE_SYSTEM_ANIMATION;
        case AccessibleRole::MenuItem:
        case AccessibleRole::CheckMenuItem:
        case AccessibleRole::RadioMenuItem: return ROLE_SYSTEM_MENUITEM;
    }
    return ROLE_SYSTEM_CLIENT;
}

LONG StateOf(const Element& element, const AccessibleInfo& info) {
    // Only bits with a single system counterpart are in the table. Invisible splits in two below,
    // and the focus is asked of the host instead of the model's bits.
    static constexpr std::pair<forms::AccessibleStates, LONG> kStates[] = {
        {model_state::Unavailable, STATE_SYSTEM_UNAVAILABLE}, {model_state::Focusable, STATE_SYSTEM_FOCUSABLE},
        {model_state::ReadOnly, STATE_SYSTEM_READONLY},       {model_state::Default, STATE_SYSTEM_DEFAULT},
        {model_state::Checked, STATE_SYSTEM_CHECKED},         {model_state::Selected, STATE_SYSTEM_SELECTED},
        {model_state::Selectable, STATE_SYSTEM_SELECTABLE},   {model_state::Linked, STATE_SYSTEM_LINKED},
        {model_state::HasPopup, STATE_SYSTEM_HASPOPUP},
    };
    LONG state = 0;
    for (auto [bit, system] : kStates)
        if (info.states & bit) state |= system;
    // The model has one state for hidden and for shown outside the window.
    if (info.states & model_state::Invisible)
        state |= Hidden(element) ? STATE_SYSTEM_INVISIBLE : STATE_SYSTEM_OFFSCREEN;
    if (HasFocus(element)) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

// Where an element shows, in screen pixels.
RECT ScreenRect(const Element& element) {
    FormHost& host = *element.host;
    RECT place{};
    if (!element.widget) {
        GetClientRect(host.hwnd(), &place);
        MapWindowPoints(host.hwnd(), nullptr, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    if (HWND window = host.windowOf(*element.widget)) {
        GetWindowRect(window, &place);
        return place;
    }
    forms::Rect shown = element.widget->bounds();
    if (element.cell >= 0) {
        const forms::Rect cell = CellAt(*GridOf(*element.widget), element.cell).bounds;
        // Cell bounds count from the corner of the box: a cell at (32, 0) in a box at (10, 20)
        // starts at (42, 20). The sum is made in layout units, before scaling to device pixels.
        shown = {shown.left + cell.left, shown.top + cell.top, cell.width, cell.height};
    }
    place = host.scale().toDevice(shown);
    MapWindowPoints(host.holderWindow(*element.widget), nullptr, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

HRESULT ReturnText(const std::string& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // S_FALSE with a null string is how a property says it has no text. A client gets a BSTR only
    // with S_OK and then has to free it.
    if (text.empty()) return S_FALSE;
    *out = late::SysAllocString(Widen(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnLong(LONG value, VARIANT* out) {
    if (!out) return E_POINTER;
    // VariantInit overwrites without reading: an out parameter may arrive uninitialised, and
    // clearing it would free garbage.
    late::VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

HRESULT ReturnNothing(VARIANT* out) {
    if (!out) return E_POINTER;
    late::VariantInit(out);
    return S_FALSE;
}

bool Contains(const RECT& rect, LONG x, LONG y) {
    // The right and bottom edges are outside, so of two cells that meet at x = 16 only the right
    // one contains it.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// --- the COM side of every object -------------------------------------------------------------

class ComAccessible : public IAccessible {
public:
    // One pointer serves all three interfaces, since IAccessible derives from IDispatch and that
    // from IUnknown. The caller receives a reference of its own.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch) && iid != __uuidof(IAccessible))
            return E_NOINTERFACE;
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        // The decrement's own result is tested, so of several threads releasing at once only one
        // sees 0 and deletes.
        if (left == 0) delete this;
        return left;
    }

    // Clients use IAccessible directly; there is no automation type library.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

protected:
    virtual ~ComAccessible() = default;

private:
    // Starts at 1: whoever creates an object holds that first reference and has to release it.
    std::atomic<ULONG> references_{1};
};

// --- what every object of ours answers from its elements' descriptions ------------------------

class AccessibleBase : public ComAccessible {
public:
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* out) override {
        return answer(id, [&](const Element& e) { return ReturnText(Describe(e).name, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* out) override {
        return answer(id, [&](const Element& e) { return ReturnText(Describe(e).value, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* out) override {
        return answer(id, [&](const Element& e) { return ReturnText(Describe(e).description, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* out) override {
        return answer(id, [&](const Element& e) { return ReturnLong(RoleOf(Describe(e).role), out); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* out) override {
        return answer(id, [&](const Element& e) { return ReturnLong(StateOf(e, Describe(e)), out); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return ReturnText({}, out); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (topic) *topic = 0;
        return ReturnText({}, file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* out) override {
        return answer(id, [&](const Element& e) { return ReturnText(Describe(e).keyBinding, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* out) override {
        return answer(id, [&](const Element& e) { return ReturnText(Describe(e).action, out); });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id) override {
        if (!left || !top || !width || !height) return E_POINTER;
        return answer(id, [&](const Element& e) {
            const RECT place = ScreenRect(e);
            *left = place.left;
            *top = place.top;
            *width = place.right - place.left;
            *height = place.bottom - place.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
        // S_OK means only that the action was handed to PostDefaultAction; it has not run when the
        // call returns.
        return answer(id, [](const Element& e) { return PostDefaultAction(e); });
    }
    // Only the focus can be taken; a cell takes it with its table, where
    // the keyboard cursor stands.
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
        return answer(id, [flags](const Element& e) -> HRESULT {
            // The flags have to be exactly SELFLAG_TAKEFOCUS; combined with another flag, the
            // request is refused. The form itself has no widget to focus and is refused too.
            if (flags != SELFLAG_TAKEFOCUS || !e.widget || !e.widget->takesFocus()) return DISP_E_MEMBERNOTFOUND;
            e.widget->setFocus();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

protected:
    // The element a child id names; false for none.
    virtual bool find(const VARIANT& id, Element& element) = 0;
    // The window is gone.
    virtual bool detached() const = 0;

    // The order matters: find() reads the window's widgets, so the detached test has to come
    // first. An unknown id never reaches answerFor, which may therefore count on a filled element.
    template <class Answer>
    HRESULT answer(const VARIANT& id, Answer&& answerFor) {
        if (detached()) return CO_E_OBJNOTCONNECTED;
        Element element;
        if (!find(id, element)) return E_INVALIDARG;
        return answerFor(element);
    }

private:
    static HRESULT PostDefaultAction(const Element& element) {
        if (!element.widget || Describe(element).action.empty()) return DISP_E_MEMBERNOTFOUND;
        const auto& widgets = element.host->form().widgets();
        // The message carries the widget's place in the form's list, not its pointer, because the
        // widget may be gone by the time it is handled; RunDefaultAction checks the index against
        // the list of that moment. The cell travels as the LPARAM, -1 for the widget itself.
        const auto index = static_cast<WPARAM>(
            std::find_if(widgets.begin(), widgets.end(), [&](auto& w) { return w.get() == element.widget; }) -
            widgets.begin());
        PostMessageW(element.host->holderWindow(*element.widget), kDefaultActionMessage, index, element.cell);
        return S_OK;
    }
};

// The type is tested before lVal is read, as the union holds something else for types other than
// VT_I4.
bool ChildIdIn(const VARIANT& id, LONG first, LONG last) {
    return id.vt == VT_I4 && id.lVal >= first && id.lVal <= last;
}

class TableAccessible;

}  // namespace

// --- the object of a window that paints widgets ---------------------------------------------

class SurfaceAccessible : public AccessibleBase {
public:
    // The holder is null for the form's own window, else the widget this surface stands for; the
    // children are the widgets that have it as parent.
    SurfaceAccessible(FormHost& host, const Window& window, forms::Widget* holder)
        : host_(host), window_(&window), holder_(holder) {}

    // The window is going: every later request fails.
    void detach();
    bool gone() const { return window_ == nullptr; }
    FormHost& host() const { return host_; }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (detached()) return CO_E_OBJNOTCONNECTED;
        return late::AccessibleObjectFromWindow(window_->hwnd(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                                reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = detached() ? 0 : static_cast<LONG>(children().size());
        return detached() ? CO_E_OBJNOTCONNECTED : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override { return ReturnNothing(out); }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override;

protected:
    bool detached() const override { return gone(); }
    bool find(const VARIANT& id, Element& element) override;

private:
    std::vector<forms::Widget*> children() const { return ChildrenOf(host_.form(), holder_); }
    // A child as a client is given it: its own object, else its child id.
    HRESULT childVariant(LONG id, VARIANT* out);
    // The object of a child that has one: a table's, or its own window's.
    HRESULT childObject(forms::Widget& widget, IDispatch** out);

    FormHost& host_;
    const Window* window_;
    forms::Widget* holder_;
    // One table object per widget, so that clients asking twice get the same one. Each entry holds
    // a reference, and the table holds one on this surface; detach() has to break that cycle, or
    // neither would be freed.
    std::map<const forms::Widget*, TableAccessible*> tables_;
};

namespace {

// --- a paint box that draws cells -------------------------------------------------------------

class TableAccessible : public AccessibleBase {
public:
    // The reference keeps the surface alive as long as a client holds the table, so gone() can
    // still be asked after the window has closed.
    TableAccessible(SurfaceAccessible& parent, forms::Widget& box) : parent_(&parent), box_(box) { parent_->AddRef(); }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        if (!out) return E_POINTER;
        return parent_->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = detached() ? 0 : cells();
        return detached() ? CO_E_OBJNOTCONNECTED : S_OK;
    }
    // The cells are simple elements.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // This test comes before cells(), which reads the widget and may do so only while the
        // window exists.
        if (detached()) return CO_E_OBJNOTCONNECTED;
        // S_FALSE for a valid cell tells the client to ask this object, with the same id, about
        // it.
        return ChildIdIn(id, 1, cells()) ? S_FALSE : E_INVALIDARG;
    }
    // The cursor cell while the table has the keyboard focus.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (detached()) return CO_E_OBJNOTCONNECTED;
        if (parent_->host().focusedWidget() != &box_) return ReturnNothing(out);
        return ReturnLong(CursorCell(grid()) + 1, out);  // CHILDID_SELF without a cursor
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (detached()) return CO_E_OBJNOTCONNECTED;
        for (int index = 0; index < cells(); ++index)
            if (CellAt(grid(), index).selected) return ReturnLong(index + 1, out);
        return ReturnNothing(out);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
        if (detached()) return CO_E_OBJNOTCONNECTED;
        if (!ChildIdIn(start, CHILDID_SELF, cells())) return E_INVALIDARG;
        const int next = Neighbour(direction, start.lVal - 1);
        return next < 0 ? ReturnNothing(out) : ReturnLong(next + 1, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        if (detached()) return CO_E_OBJNOTCONNECTED;
        Element element{&parent_->host(), &box_, -1};
        if (!Contains(ScreenRect(element), x, y)) return ReturnNothing(out);
        for (element.cell = 0; element.cell < cells(); ++element.cell)
            if (Contains(ScreenRect(element), x, y)) return ReturnLong(element.cell + 1, out);
        // A point inside the box but in none of its cells belongs to the table itself.
        return ReturnLong(CHILDID_SELF, out);
    }

protected:
    ~TableAccessible() override { parent_->Release(); }
    bool detached() const override { return parent_->gone(); }
    bool find(const VARIANT& id, Element& element) override {
        // While the grid is not drawn cells() is 0, so only the table itself is found.
        if (!ChildIdIn(id, CHILDID_SELF, cells())) return false;
        element = {&parent_->host(), &box_, id.lVal - 1};
        return true;
    }

private:
    const forms::CellGrid& grid() const { return *GridOf(box_); }
    // None while the grid is not drawn.
    int cells() const { return grid().shown() ? CellCount(grid()) : 0; }

    // The cell a navigation from `from` (-1: the table) reaches, or -1.
    int Neighbour(LONG direction, int from) const {
        const int columns = grid().columns();
        int to = -1;
        if (from < 0) {
            if (direction == NAVDIR_FIRSTCHILD) to = 0;
            if (direction == NAVDIR_LASTCHILD) to = cells() - 1;
            return to;
        }
        // With 8 columns and 64 cells, NEXT from 7 gives 8, the first cell of the second row,
        // while RIGHT from 7 gives -1. LEFT and RIGHT need the column test because the wrong
        // result would still be a cell; DOWN from 60 gives 68, which the range check at the end
        // turns into -1.
        const int column = from % columns;
        switch (direction) {
            case NAVDIR_NEXT: to = from + 1; break;
            case NAVDIR_PREVIOUS: to = from - 1; break;
            case NAVDIR_LEFT: to = column > 0 ? from - 1 : -1; break;
            case NAVDIR_RIGHT: to = column + 1 < columns ? from + 1 : -1; break;
            case NAVDIR_UP: to = from - columns; break;
            case NAVDIR_DOWN: to = from + columns; break;
            default: break;
        }
        return to >= 0 && to < cells() ? to : -1;
    }

    SurfaceAccessible* parent_;
    forms::Widget& box_;
};

}  // namespace

// The window is cleared first, so tables a client still holds report themselves gone. A table
// released here for the last time releases this surface in turn, so the caller needs its own
// reference until the loop is over, as ~AccessibleOwner() has.
void SurfaceAccessible::detach() {
    window_ = nullptr;
    for (auto& [widget, table] : tables_) table->Release();
    tables_.clear();
}

// An id with bits above the low 16 names a cell: 196613 gives child 196613 >> 16 = 3 and low half
// 5, so cell 4. A smaller one names a child. Cell ids are needed here because the events sent for
// a cell name it against the window's object, not the table's.
bool SurfaceAccessible::find(const VARIANT& id, Element& element) {
    if (id.vt != VT_I4) return false;
    element = {&host_, holder_, -1};
    if (id.lVal == CHILDID_SELF) return true;
    const auto children = this->children();
    const LONG child = id.lVal >> kCellShift ? id.lVal >> kCellShift : id.lVal;
    if (child < 1 || child > static_cast<LONG>(children.size())) return false;
    element.widget = children[static_cast<std::size_t>(child - 1)];
    if (!(id.lVal >> kCellShift)) return true;
    const forms::CellGrid* grid = GridOf(*element.widget);
    element.cell = (id.lVal & ((1 << kCellShift) - 1)) - 1;
    return grid && element.cell >= 0 && element.cell < CellCount(*grid);
}

HRESULT SurfaceAccessible::childObject(forms::Widget& widget, IDispatch** out) {
    *out = nullptr;
    if (GridOf(widget)) {
        TableAccessible*& table = tables_[&widget];
        // The reference from new stays with the map; QueryInterface adds the client's.
        if (!table) table = new TableAccessible(*this, widget);
        return table->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(out));
    }
    const HWND window = host_.windowOf(widget);
    if (!window) return S_FALSE;
    void** object = reinterpret_cast<void**>(out);
    // If the host has an object for the widget's window, that one is handed out directly.
    // Otherwise the system is asked, which sends WM_GETOBJECT to the window.
    if (IAccessible* held = host_.holderObjectOf(widget)) return held->QueryInterface(__uuidof(IDispatch), object);
    return late::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IDispatch), object);
}

HRESULT SurfaceAccessible::get_accChild(VARIANT id, IDispatch** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (detached()) return CO_E_OBJNOTCONNECTED;
    Element element;
    // CHILDID_SELF is refused although find() accepts it: an object is not its own child.
    if (!find(id, element) || id.lVal == CHILDID_SELF) return E_INVALIDARG;
    if (element.cell >= 0) return S_FALSE;  // a cell answers here, as a simple element
    return childObject(*element.widget, out);
}

// The id has to lie between 1 and the child count, as it is used as an index unchecked. A child
// without an object, or whose object cannot be had, is given as its id. The reference childObject
// adds passes to the client with the variant, so it is not released here.
HRESULT SurfaceAccessible::childVariant(LONG id, VARIANT* out) {
    late::VariantInit(out);
    IDispatch* object = nullptr;
    const HRESULT found = childObject(*children()[static_cast<std::size_t>(id - 1)], &object);
    if (found != S_OK || !object) return ReturnLong(id, out);
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
}

// The child that has the focus or holds the control that has it.
HRESULT SurfaceAccessible::get_accFocus(VARIANT* out) {
    if (!out) return E_POINTER;
    if (detached()) return CO_E_OBJNOTCONNECTED;
    // The loop below climbs from the focused widget to the ancestor that is a direct child here.
    // With a text field inside a panel, the form answers with the panel, and the panel's own
    // surface with the field. A focus outside the holder climbs to null.
    const forms::Widget* focused = host_.focusedWidget();
    while (focused && focused->parent() != holder_) focused = focused->parent();
    if (focused) return childVariant(ChildIdOf(*focused), out);
    if (GetFocus() == window_->hwnd()) return ReturnLong(CHILDID_SELF, out);
    return ReturnNothing(out);
}

HRESULT SurfaceAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* out) {
    if (detached()) return CO_E_OBJNOTCONNECTED;
    const LONG count = static_cast<LONG>(children().size());
    if (!ChildIdIn(start, CHILDID_SELF, count)) return E_INVALIDARG;
    // The 0 stays for directions not handled here, such as NAVDIR_LEFT, and fails the range test
    // at the end. So does NEXT from the last child: with 3 children it gives 4.
    LONG to = 0;
    if (start.lVal == CHILDID_SELF) {
        if (direction == NAVDIR_FIRSTCHILD) to = 1;
        if (direction == NAVDIR_LASTCHILD) to = count;
    } else if (direction == NAVDIR_NEXT) {
        to = start.lVal + 1;
    } else if (direction == NAVDIR_PREVIOUS) {
        to = start.lVal - 1;
    }
    return to >= 1 && to <= count ? childVariant(to, out) : ReturnNothing(out);
}

HRESULT SurfaceAccessible::accHitTest(LONG x, LONG y, VARIANT* out) {
    if (!out) return E_POINTER;
    if (detached()) return CO_E_OBJNOTCONNECTED;
    RECT client;
    GetClientRect(window_->hwnd(), &client);
    // The point arrives in screen pixels, while the host looks widgets up in layout units within
    // this window, hence the two conversions.
    POINT at{x, y};
    ScreenToClient(window_->hwnd(), &at);
    if (!Contains(client, at.x, at.y)) return ReturnNothing(out);
    forms::Widget* widget = host_.widgetAt(holder_, host_.scale().toLayout(at));
    if (!widget || !Exposed(*widget)) return ReturnLong(CHILDID_SELF, out);
    return childVariant(ChildIdOf(*widget), out);
}

// --- a native control ----------------------------------------------------------------------------

// The system's own object for the control, asked for everything but the
// name and the description, which the model gives when it has them.
class ControlAccessible : public ComAccessible {
public:
    // Takes over the caller's reference on the system's object. The widget is only borrowed and
    // has to live until detach().
    ControlAccessible(IAccessible* system, const forms::Widget& widget) : system_(system), widget_(&widget) {}

    // The control is going: every later request fails.
    void detach() {
        // The null left behind makes forward() and modelTextOr() fail and keeps the destructor
        // from releasing a second time.
        system_->Release();
        system_ = nullptr;
        widget_ = nullptr;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* out) override {
        return modelTextOr(&forms::AccessibleInfo::name, &IAccessible::get_accName, id, out);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        return forward(&IAccessible::get_accParent, out);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
        return forward(&IAccessible::get_accChildCount, out);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** out) override {
        return forward(&IAccessible::get_accChild, id, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* out) override {
        return forward(&IAccessible::get_accValue, id, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* out) override {
        return modelTextOr(&forms::AccessibleInfo::description, &IAccessible::get_accDescription, id, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* out) override {
        return forward(&IAccessible::get_accRole, id, out);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* out) override {
        return forward(&IAccessible::get_accState, id, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* out) override {
        return forward(&IAccessible::get_accHelp, id, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
        return forward(&IAccessible::get_accHelpTopic, file, id, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* out) override {
        return forward(&IAccessible::get_accKeyboardShortcut, id, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override { return forward(&IAccessible::get_accFocus, out); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return forward(&IAccessible::get_accSelection, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* out) override {
        return forward(&IAccessible::get_accDefaultAction, id, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
        return forward(&IAccessible::accSelect, flags, id);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id) override {
        return forward(&IAccessible::accLocation, left, top, width, height, id);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
        return forward(&IAccessible::accNavigate, direction, start, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        return forward(&IAccessible::accHitTest, x, y, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
        return forward(&IAccessible::accDoDefaultAction, id);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT id, BSTR name) override {
        return forward(&IAccessible::put_accName, id, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override {
        return forward(&IAccessible::put_accValue, id, value);
    }

protected:
    ~ControlAccessible() override {
        if (system_) system_->Release();
    }

private:
    // The model's text of the control itself when it has one, else the system's.
    HRESULT modelTextOr(std::string forms::AccessibleInfo::*text,
                        HRESULT (STDMETHODCALLTYPE IAccessible::*system)(VARIANT, BSTR*), VARIANT id, BSTR* out) {
        if (!system_) return CO_E_OBJNOTCONNECTED;
        // The model describes only the control itself; ids of its inner parts, such as list items,
        // go to the system's object.
        if (id.vt == VT_I4 && id.lVal == CHILDID_SELF) {
            const std::string own = forms::DescribeWidget(*widget_).*text;
            if (!own.empty()) return ReturnText(own, out);
        }
        return (system_->*system)(id, out);
    }

    // Params comes from the method pointer and Args from the call, deduced apart, so an argument
    // need only convert to its parameter and not match its type exactly.
    template <class... Params, class... Args>
    HRESULT forward(HRESULT (STDMETHODCALLTYPE IAccessible::*method)(Params...), Args... args) {
        if (!system_) return CO_E_OBJNOTCONNECTED;
        return (system_->*method)(args...);
    }

    IAccessible* system_;
    const forms::Widget* widget_;
};

ControlAccessibleOwner::~ControlAccessibleOwner() {
    if (!object_) return;
    // A client may still hold the object after the Release(), so it has to be cut off from the
    // control first; it then answers CO_E_OBJNOTCONNECTED.
    object_->detach();
    object_->Release();
}

LRESULT ControlAccessibleOwner::answer(HWND window, const forms::Widget& widget, WPARAM flags) {
    late::StartCom();
    if (!object_) {
        IAccessible* system = nullptr;
        // On failure object_ stays unset, so the next request tries again.
        if (FAILED(late::CreateStdAccessibleObject(window, static_cast<LONG>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&system))))
            return 0;
        object_ = new ControlAccessible(system, widget);
    }
    return late::LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(object_));
}

// --- the window's side ---------------------------------------------------------------------------

AccessibleOwner::~AccessibleOwner() {
    if (!object_) return;
    object_->detach();
    object_->Release();
}

IAccessible* AccessibleOwner::get() {
    // Made at the first request and kept for the later ones. The pointer is lent without a
    // reference of its own, so a caller that keeps it has to add one.
    if (!object_) object_ = new SurfaceAccessible(host_, window_, holder_);
    return object_;
}

// A screen reader's first request starts COM on this thread, which then
// serves the forms' objects to it.
LRESULT AccessibleOwner::answer(WPARAM flags) {
    late::StartCom();
    return late::LresultFromObject(__uuidof(IAccessible), flags, get());
}

// The receiving end of PostDefaultAction. The form may have changed since the message was posted,
// so the widget index, the grid and the cell are checked again, and one that no longer fits is
// dropped silently.
void RunDefaultAction(forms::Form& form, WPARAM widgetIndex, LPARAM cell) {
    const auto& widgets = form.widgets();
    if (widgetIndex >= widgets.size()) return;
    forms::Widget& widget = *widgets[widgetIndex];
    const auto index = static_cast<int>(cell);
    if (index < 0) {
        forms::DoDefaultAction(widget);
        return;
    }
    if (forms::CellGrid* grid = GridOf(widget); grid && index < CellCount(*grid))
        grid->activate(index / grid->columns(), index % grid->columns());
}

// The id counts among the children of the widget's parent, so holder has to be the window that
// stands for that parent. A client passes the id back to that window's object, where find() takes
// it apart.
void NotifyAccessibleEvent(DWORD event, HWND holder, const forms::Widget& widget, int child) {
    NotifyWinEvent(event, holder, OBJID_CLIENT, child < 0 ? ChildIdOf(widget) : CellIdOf(widget, child));
}

void NotifyFocusInside(HWND holder, const forms::Widget& widget) {
    const forms::CellGrid* grid = GridOf(widget);
    // In a table the focus is announced for the cursor cell, so a reader can speak that cell;
    // without a grid or a cursor the -1 names the widget itself.
    NotifyAccessibleEvent(EVENT_OBJECT_FOCUS, holder, widget, grid ? CursorCell(*grid) : -1);
}

}  // namespace velmora::win32
