#include "backends/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "backends/qt/conversions.h"
#include "backends/qt/form_window.h"
#include "backends/qt/menu_binding.h"
#include "backends/qt/native_widgets.h"
#include "forms/access_key.h"
#include "forms/form.h"

namespace velmora::qt {

namespace {

using forms::AccessibleRole;
namespace access_state = forms::access_state;

QAccessible::Role ToQtRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Frame: return QAccessible::Window;
        case AccessibleRole::Dialog: return QAccessible::Dialog;
        case AccessibleRole::Label: return QAccessible::StaticText;
        case AccessibleRole::Link: return QAccessible::Link;
        case AccessibleRole::Image: return QAccessible::Graphic;
        case AccessibleRole::Separator: return QAccessible::Separator;
        case AccessibleRole::Panel: return QAccessible::Pane;
        case AccessibleRole::Grouping: return QAccessible::Grouping;
        case AccessibleRole::PushButton: return QAccessible::PushButton;
        case AccessibleRole::Text: return QAccessible::EditableText;
        case AccessibleRole::Table: return QAccessible::Table;
        case AccessibleRole::Cell: return QAccessible::Cell;
        case AccessibleRole::Canvas: return QAccessible::Canvas;
        case AccessibleRole::Animation: return QAccessible::Animation;
        // Menu items have an interface of their own.
        case AccessibleRole::MenuItem:
        case AccessibleRole::CheckMenuItem:
        case AccessibleRole::RadioMenuItem:
        case AccessibleRole::MenuSeparator:
        case AccessibleRole::None: break;
    }
    return QAccessible::NoRole;
}

// The model's states laid over what Qt knows of the native object (focus,
// activity). A widget outside its window is invisible whatever Qt thinks.
void AddModelStates(forms::AccessibleStates states, QAccessible::State& state) {
    // Only ever sets the two flags: a widget Qt already holds invisible stays so even when the
    // model calls it visible.
    if (states & access_state::Invisible) {
        state.invisible = true;
        state.offscreen = true;
    }
    // Either side can disable the widget. The flags below are different: the model's answer
    // replaces Qt's, in both directions.
    state.disabled = state.disabled || (states & access_state::Unavailable);
    state.focusable = (states & access_state::Focusable) != 0;
    state.readOnly = (states & access_state::ReadOnly) != 0;
    state.defaultButton = (states & access_state::Default) != 0;
    state.modal = (states & access_state::Modal) != 0;
    state.checked = (states & access_state::Checked) != 0;
    state.checkable = state.checked;
    state.selected = (states & access_state::Selected) != 0;
    state.selectable = (states & access_state::Selectable) != 0;
    state.linked = (states & access_state::Linked) != 0;
    state.hasPopup = (states & access_state::HasPopup) != 0;
}

// The event may live on the stack because Qt handles it before updateAccessibility returns.
void Raise(QAccessibleInterface& target, QAccessible::Event type) {
    QAccessibleEvent event(&target, type);
    QAccessible::updateAccessibility(&event);
}

// The window of a form: the main window is a frame, every other form a dialog.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow& window) : QAccessibleWidget(&window), form_(window.form()) {}

    QAccessible::Role role() const override { return ToQtRole(info().role); }
    // Only the name comes from the model; description, value and the other texts of a window are
    // left to Qt.
    QString text(QAccessible::Text which) const override {
        return which == QAccessible::Name ? ToQString(info().name) : QAccessibleWidget::text(which);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        AddModelStates(info().states, state);
        return state;
    }
    // Taking the focus activates the shown window, whose focused control
    // gets the focus back, as when the user switches to it.
    QStringList actionNames() const override {
        // A hidden or disabled window offers no action at all.
        if (!widget()->isVisible() || !widget()->isEnabled()) return {};
        return {setFocusAction()};
    }
    void doAction(const QString& action) override {
        // Visibility is tested again because the window may have been hidden since the client read
        // the action list. Other action names are ignored.
        if (action == setFocusAction() && widget()->isVisible()) widget()->activateWindow();
    }

private:
    // Built anew for each question, so no answer can be older than the form.
    forms::AccessibleInfo info() const { return forms::DescribeForm(form_); }

    forms::Form& form_;
};

// A view described by its model widget. Its default action (a button's
// press, a link's jump) is posted: the caller's request returns before a
// box or a modal form it opens.
class WidgetAccessible : public QAccessibleWidget {
public:
    WidgetAccessible(QWidget& view, forms::Widget& model) : QAccessibleWidget(&view), model_(model) {}

    QWidget& view() const { return *widget(); }

    QAccessible::Role role() const override { return ToQtRole(info().role); }
    QString text(QAccessible::Text which) const override {
        // Texts other than these three, such as help or accelerator, fall through to Qt's own
        // answer.
        switch (which) {
            case QAccessible::Name: return ToQString(info().name);
            case QAccessible::Description: return ToQString(info().description);
            case QAccessible::Value: return ToQString(info().value);
            default: return QAccessibleWidget::text(which);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        AddModelStates(info().states, state);
        return state;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        // Set when this widget is the label of another one; null otherwise.
        const forms::Widget* named = info().labelFor;
        // `match` is a bit mask of the relations the caller wants. Labelled is the direction seen
        // from the label: the returned control is labelled by this widget. A control without an
        // interface is left out.
        if ((match & QAccessible::Labelled) && named)
            if (QAccessibleInterface* control = QAccessible::queryAccessibleInterface(NativeOf(*named)))
                relations.append({control, QAccessible::Labelled});
        return relations;
    }

    // The default action, and taking the focus for a control that takes it.
    QStringList actionNames() const override {
        // One description serves both tests, so the action and the states come from the same
        // moment.
        const forms::AccessibleInfo described = info();
        QStringList names;
        // An empty action text means the widget has no default action.
        if (!described.action.empty()) names << pressAction();
        // Hidden or unavailable widgets lose the focus action only; whether the press is offered
        // rests on the description's action text alone.
        const bool reachable = !(described.states & (access_state::Invisible | access_state::Unavailable));
        if (reachable && (described.states & access_state::Focusable)) names << setFocusAction();
        return names;
    }
    QString localizedActionName(const QString& action) const override {
        // Clients see the model's own word for the press, while the identifier they send back
        // remains Qt's pressAction().
        return action == pressAction() ? ToQString(info().action) : QAccessibleWidget::localizedActionName(action);
    }
    void doAction(const QString& action) override {
        // Checked against the list as it is now, so a request based on an older list is dropped if
        // the widget has since stopped offering the action.
        if (!actionNames().contains(action)) return;
        if (action == setFocusAction()) {
            model_.setFocus();
            return;
        }
        // A local reference keeps `this` out of the lambda: naming model_ there would capture the
        // interface, which may be deleted before the timer fires. The view is the timer's context,
        // so destroying the view first cancels the call.
        forms::Widget& model = model_;
        QTimer::singleShot(0, widget(), [&model] { forms::DoDefaultAction(model); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    forms::AccessibleInfo info() const { return forms::DescribeWidget(model_); }

private:
    forms::Widget& model_;
};

// A read-only edit: its text read as one run of one line. Qt's own interface
// of a line edit gives every offset an empty run of text attributes, and a
// screen reader that splits a line by its runs then reads the text without
// its last character ("9" for 98).
class ReadOnlyEditAccessible : public WidgetAccessible, public QAccessibleTextInterface {
public:
    ReadOnlyEditAccessible(EditView& view, forms::Edit& edit) : WidgetAccessible(view, edit), view_(view) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return WidgetAccessible::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !view_.hasSelectedText()) return;
        *start = view_.selectionStart();
        *end = view_.selectionEnd();
    }
    int selectionCount() const override { return view_.hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { view_.setSelection(start, end - start); }
    void removeSelection(int) override { view_.deselect(); }
    void setSelection(int, int start, int end) override { view_.setSelection(start, end - start); }
    int cursorPosition() const override { return view_.cursorPosition(); }
    void setCursorPosition(int position) override { view_.setCursorPosition(position); }
    QString text(int start, int end) const override { return view_.text().mid(start, end - start); }
    int characterCount() const override { return int(view_.text().size()); }
    QRect characterRect(int offset) const override {
        const QRect place = view_.characterRect(offset);
        return QRect(view_.mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return view_.cursorPositionAt(view_.mapFromGlobal(point)); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    EditView& view_;
};

class GridAccessible;

// One cell of a grid: its name, description, selection and focus come from
// the grid; its one action plays on it.
class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CellAccessible(GridAccessible& grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override;
    // A cell is painted, not a widget, so there is no QObject by which Qt could find or clean up
    // its interface. The table registers and deletes it instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    forms::CellInfo info() const;
    forms::AccessibleInfo described() const;

    GridAccessible& grid_;
    int index_;
};

// A paint box that describes the cells it draws: a table of them, with no
// cells while none are drawn. Each cell's name says its place.
//
// The table interface is not offered: a reader given it (Orca) reads the
// whole row of ten squares at every row change, where a board is played one
// square at a time.
class GridAccessible : public WidgetAccessible {
public:
    GridAccessible(QWidget& view, forms::PaintBox& box)
        : WidgetAccessible(view, box), box_(box), grid_(*box.cellGrid()) {}
    ~GridAccessible() override {
        for (QAccessible::Id id : cells_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    forms::PaintBox& box() const { return box_; }
    forms::CellGrid& grid() const { return grid_; }
    forms::CellInfo cellInfo(int index) const { return grid_.cell(index / grid_.columns(), index % grid_.columns()); }

    int childCount() const override { return grid_.shown() ? grid_.rows() * grid_.columns() : 0; }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? cell(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t index = 0; index < cells_.size(); ++index)
            if (cells_[index] && QAccessible::accessibleInterface(cells_[index]) == child) return int(index);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view().mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount(); ++index)
            if (cellBounds(index).contains(at)) return cell(index);
        return nullptr;
    }
    // The cursor cell while the box has the focus.
    QAccessibleInterface* focusChild() const override {
        if (view().hasFocus())
            for (int index = 0; index < childCount(); ++index)
                if (cellInfo(index).cursor) return cell(index);
        return WidgetAccessible::focusChild();
    }

    // Tells the focus at a cell. A cell told again (its number written under
    // the cursor, a new game) is first made anew: a reader takes a second
    // focus event for the same object as nothing new, and ignores the name
    // changes of table cells.
    void tellFocus(int index) {
        if (index == toldFocus_ && cells_.size() > std::size_t(index) && cells_[std::size_t(index)]) {
            QAccessible::deleteAccessibleInterface(cells_[std::size_t(index)]);
            cells_[std::size_t(index)] = 0;
        }
        toldFocus_ = index;
        Raise(*cell(index), QAccessible::Focus);
    }

private:
    QRect cellBounds(int index) const {
        const forms::Rect bounds = cellInfo(index).bounds;
        return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
    }
    // Made when first asked for and registered with Qt, which names them to
    // assistive technology by their id; they go with the grid.
    QAccessibleInterface* cell(int index) const {
        const std::size_t count = std::size_t(grid_.rows() * grid_.columns());
        if (cells_.size() < count) cells_.resize(count);
        QAccessible::Id& id = cells_[std::size_t(index)];
        if (!id)
            id =
                QAccessible::registerAccessibleInterface(new CellAccessible(*const_cast<GridAccessible*>(this), index));
        return QAccessible::accessibleInterface(id);
    }

    forms::PaintBox& box_;
    forms::CellGrid& grid_;
    mutable std::vector<QAccessible::Id> cells_;
    int toldFocus_ = -1;
};

bool CellAccessible::isValid() const { return grid_.isValid(); }

QWindow* CellAccessible::window() const { return grid_.window(); }

QAccessibleInterface* CellAccessible::parent() const { return &grid_; }

forms::CellInfo CellAccessible::info() const { return grid_.cellInfo(index_); }

forms::AccessibleInfo CellAccessible::described() const { return forms::DescribeCell(grid_.box(), index_); }

QString CellAccessible::text(QAccessible::Text which) const {
    switch (which) {
        case QAccessible::Name: return ToQString(described().name);
        case QAccessible::Description: return ToQString(described().description);
        default: return {};
    }
}

QRect CellAccessible::rect() const {
    const forms::Rect bounds = info().bounds;
    return QRect(grid_.view().mapToGlobal(QPoint(bounds.left, bounds.top)), QSize(bounds.width, bounds.height));
}

QAccessible::State CellAccessible::state() const {
    // A window that is not shown hides its cells too.
    const QAccessible::State grid = grid_.state();
    QAccessible::State state;
    state.invisible = grid.invisible;
    state.offscreen = grid.offscreen;
    AddModelStates(described().states, state);
    state.focused = info().cursor && grid_.view().hasFocus();
    return state;
}

void* CellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList CellAccessible::actionNames() const { return {ToQString(grid_.grid().actionName())}; }

void CellAccessible::doAction(const QString& action) {
    if (!actionNames().contains(action)) return;
    forms::CellGrid& grid = grid_.grid();
    const int row = index_ / grid.columns(), column = index_ % grid.columns();
    // Posted: a screen reader's request returns before a box the move opens.
    QTimer::singleShot(0, &grid_.view(), [&grid, row, column] { grid.activate(row, column); });
}

// --- menu items ---------------------------------------------------------------

// The native menu that shows an action: a menu bar or a pop-up menu.
QWidget* MenuShowing(const QAction& action) {
    for (QObject* object : action.associatedObjects()) {
        auto* menu = qobject_cast<QWidget*>(object);
        if ((qobject_cast<QMenu*>(menu) || qobject_cast<QMenuBar*>(menu)) && menu->actions().contains(&action))
            return menu;
    }
    return nullptr;
}

QAction* ActiveActionOf(QWidget& menu) {
    if (auto* bar = qobject_cast<QMenuBar*>(&menu)) return bar->activeAction();
    return static_cast<QMenu&>(menu).activeAction();
}

QRect ActionGeometry(QWidget& menu, QAction& action) {
    if (auto* bar = qobject_cast<QMenuBar*>(&menu)) return bar->actionGeometry(&action);
    return static_cast<QMenu&>(menu).actionGeometry(&action);
}

bool OnMenuBar(const forms::MenuItem& item) {
    const forms::Menu* bar = item.form().mainMenu();
    return bar && item.parent() == &bar->root();
}

// The key that chooses an item while its menu shows, in the notation of
// key bindings: Alt and the letter on the menu bar, the letter alone in a
// pop-up; empty without an access key.
QString MnemonicOf(const forms::MenuItem& item) {
    const char32_t key = forms::AccessKeyOf(item.caption());
    if (key == 0) return {};
    const QString letter = QString::fromUcs4(&key, 1).toLower();
    return OnMenuBar(item) ? "<Alt>" + letter : letter;
}

// The mnemonics from the menu bar down to the item, which reach it from the
// window; empty for an item of the context menu or one that a step lacks.
QString KeySequenceTo(const forms::MenuItem& item) {
    QStringList steps;
    const forms::MenuItem* top = &item;
    for (const forms::MenuItem* step = &item; step->parent(); step = step->parent()) {
        const QString mnemonic = MnemonicOf(*step);
        if (mnemonic.isEmpty()) return {};
        steps.prepend(mnemonic);
        top = step;
    }
    return OnMenuBar(*top) ? steps.join(u':') : QString();
}

// An item of a native menu, described by its model item. Its key binding is
// given as AT-SPI lays it out, "mnemonic;sequence;shortcut", so that a screen
// reader speaks the shortcut after the item; Qt's own interface gives the
// shortcut alone, which readers take for the sequence and leave unspoken.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QAction& action, QWidget& menu, const forms::MenuItem& item)
        : action_(&action), menu_(&menu), item_(item) {}

    bool isValid() const override { return action_ && menu_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    // An item that opens a submenu holds it.
    int childCount() const override { return action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    QString text(QAccessible::Text which) const override {
        switch (which) {
            case QAccessible::Name: return ToQString(info().name);
            case QAccessible::Description: return ToQString(info().description);
            case QAccessible::Accelerator: return ToQString(info().keyBinding);
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return ActionGeometry(*menu_, *action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        return item_.isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        AddModelStates(info().states, state);
        state.invisible = !menu_->isVisible() || !action_->isVisible();
        state.focused = ActiveActionOf(*menu_) == action_;
        state.disabled = state.disabled || item_.isSeparator();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        if (item_.isSeparator()) return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    // Posted, as a button's press: the caller's request returns before a
    // box or a modal form the item opens.
    void doAction(const QString& action) override {
        if (!actionNames().contains(action) || !item_.enabled()) return;
        QAction* native = action_;
        QWidget* menu = menu_;
        if (action == pressAction()) {
            QTimer::singleShot(0, native, [native] { native->trigger(); });
        } else if (native->menu()->isVisible()) {
            native->menu()->hide();
        } else if (auto* bar = qobject_cast<QMenuBar*>(menu)) {
            bar->setActiveAction(native);
        } else {
            static_cast<QMenu*>(menu)->setActiveAction(native);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (!actionNames().contains(action)) return {};
        const QString mnemonic = MnemonicOf(item_), sequence = KeySequenceTo(item_);
        const QString shortcut = ToQString(info().keyBinding);
        if (mnemonic.isEmpty() && sequence.isEmpty() && shortcut.isEmpty()) return {};
        return {mnemonic, sequence, shortcut};
    }

private:
    forms::AccessibleInfo info() const { return forms::DescribeMenuItem(item_); }

    QPointer<QAction> action_;
    QPointer<QWidget> menu_;
    const forms::MenuItem& item_;
};

QAccessibleInterface* MenuItemInterfaceFor(QAction& action) {
    const forms::MenuItem* item = MenuItemOf(action);
    QWidget* menu = item ? MenuShowing(action) : nullptr;
    return menu ? new MenuItemAccessible(action, *menu, *item) : nullptr;
}

// --- the factory ------------------------------------------------------------------

QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<FormWindow*>(object)) return new FormAccessible(*window);
    if (auto* action = qobject_cast<QAction*>(object)) return MenuItemInterfaceFor(*action);
    auto* widget = qobject_cast<QWidget*>(object);
    ModelView* view = ViewOf(object);
    if (!widget || !view) return nullptr;
    forms::Widget& model = view->model();
    // An edit that can be edited keeps Qt's interface, which edits its text.
    if (auto* edit = dynamic_cast<forms::Edit*>(&model)) {
        auto* editView = dynamic_cast<EditView*>(widget);
        return edit->readOnly() && editView ? new ReadOnlyEditAccessible(*editView, *edit) : nullptr;
    }
    if (auto* box = dynamic_cast<forms::PaintBox*>(&model); box && box->cellGrid())
        return new GridAccessible(*widget, *box);
    return new WidgetAccessible(*widget, model);
}

// A change of a cell's states is a change of its selection.
void RaiseSelectionChange(QAccessibleInterface& target) {
    // Marks which state changed, not its new value; clients read that from the target.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent change(&target, changed);
    QAccessible::updateAccessibility(&change);
    // Qt's Linux bridge reads a change of selection from the selection events only.
    Raise(target, target.state().selected ? QAccessible::Selection : QAccessible::SelectionRemove);
}

}  // namespace

// Qt asks the factory installed last first, which puts this one ahead of its own.
void InstallAccessibility() { QAccessible::installFactory(InterfaceFor); }

namespace {

// The box's cells came or went, or its own states changed.
void RaiseWidgetStateChange(QAccessibleInterface& target) {
    QAccessible::State changed;
    changed.invisible = true;
    changed.focusable = true;
    QAccessibleStateChangeEvent change(&target, changed);
    QAccessible::updateAccessibility(&change);
}

}  // namespace

void RaiseAccessEvent(QWidget& view, forms::AccessEvent event, int child) {
    if (!QAccessible::isActive()) return;  // no interface made for an event nobody reads
    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(&view);
    QAccessibleInterface* target = widget && child >= 0 ? widget->child(child) : widget;
    if (!target) return;
    switch (event) {
        case forms::AccessEvent::NameChanged: Raise(*target, QAccessible::NameChanged); break;
        case forms::AccessEvent::DescriptionChanged: Raise(*target, QAccessible::DescriptionChanged); break;
        case forms::AccessEvent::StateChanged:
            if (child < 0) RaiseWidgetStateChange(*target);
            else RaiseSelectionChange(*target);
            break;
        case forms::AccessEvent::SelectionChanged: RaiseSelectionChange(*target); break;
        case forms::AccessEvent::CursorMoved:
            if (auto* grid = dynamic_cast<GridAccessible*>(widget); grid && child >= 0 && view.hasFocus())
                grid->tellFocus(child);
            break;
    }
}

void AnnounceFocusedCell(QWidget& view) {
    if (!QAccessible::isActive()) return;
    // Qt raises the focus event of the view itself after its focus-in event.
    QTimer::singleShot(0, &view, [&view] {
        if (!view.hasFocus()) return;
        auto* grid = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(&view));
        QAccessibleInterface* cell = grid ? grid->focusChild() : nullptr;
        if (cell && cell != grid) grid->tellFocus(grid->indexOfChild(cell));
    });
}

void AnnouncePropertyChange(QWidget& view, const forms::Widget& widget, forms::Prop prop) {
    // Qt announces a button's new text itself, and the name and description
    // an edit's view sets.
    const bool button = widget.kind() == forms::WidgetKind::Button;
    const bool edit = widget.kind() == forms::WidgetKind::Edit;
    if (prop == forms::Prop::Caption && !button && !edit) RaiseAccessEvent(view, forms::AccessEvent::NameChanged, -1);
    if (prop == forms::Prop::Hint && !edit) RaiseAccessEvent(view, forms::AccessEvent::DescriptionChanged, -1);
}

}  // namespace velmora::qt
