#include "backends/qt/input_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>

#include "backends/qt/conversions.h"
#include "backends/qt/form_window.h"
#include "backends/qt/hint_window.h"
#include "backends/qt/menu_binding.h"
#include "backends/qt/native_widgets.h"

namespace velmora::qt {

namespace {
FormWindow* FormWindowOf(QWidget* widget) { return widget ? dynamic_cast<FormWindow*>(widget->window()) : nullptr; }

// Null also when the native window belongs to a top-level widget that is not a form's window, such
// as a message box.
FormWindow* FormWindowOf(const QWindow& nativeWindow) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == &nativeWindow) return dynamic_cast<FormWindow*>(widget);
    return nullptr;
}

// The form a menu belongs to: a pop-up is a window of its own, made by the
// form's window, its menu bar or another of its menus.
FormWindow* OwnerOfMenu(const QMenu& menu) {
    for (QWidget* owner = menu.parentWidget(); owner; owner = owner->parentWidget())
        if (auto* window = dynamic_cast<FormWindow*>(owner)) return window;
    return nullptr;
}
}  // namespace

bool InputRouter::FirstDelivery::isFirst(const QInputEvent& next, QWidget* widget) {
    // Mouse events are copied for each parent, so an event is known by what it carries.
    Signature signature{next.type(), next.timestamp(), 0, {}};
    if (next.type() == QEvent::KeyPress || next.type() == QEvent::KeyRelease)
        signature.key = static_cast<const QKeyEvent&>(next).key();
    else signature.position = static_cast<const QSinglePointEvent&>(next).globalPosition();
    // Only a parent receives an event passed on. Keys a screen reader has seen
    // come back without their time, so the same key pressed again at the same
    // widget looks alike and must not pass for one going up.
    const bool propagated = signature == last && receiver && widget != receiver && widget->isAncestorOf(receiver);
    last = signature;
    receiver = widget;
    return !propagated;
}

InputRouter::InputRouter(HintController& hints) : hints_(hints) {}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) return true;
    if (event->type() == QEvent::MouseButtonRelease && !std::count(delivering_.begin(), delivering_.end(), event))
        if (auto* nativeWindow = qobject_cast<QWindow*>(watched))
            return releasedOnWindow(*nativeWindow, static_cast<QMouseEvent&>(*event));
    if (event->type() == QEvent::Show)
        if (auto* menu = qobject_cast<QMenu*>(watched))
            if (FormWindow* owner = OwnerOfMenu(*menu)) owner->form().menuEntered();
    auto* widget = qobject_cast<QWidget*>(watched);
    FormWindow* window = FormWindowOf(widget);
    if (!window) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // A menu item's shortcut reaches the form as a key press; Qt never fires it.
            if (!window->menus().isShortcut(static_cast<QKeyEvent&>(*event))) return false;
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (!keys_.isFirst(static_cast<QInputEvent&>(*event), widget)) return false;
            return keyPressed(*window, static_cast<QKeyEvent&>(*event));
        case QEvent::KeyRelease:
            if (keys_.isFirst(static_cast<QInputEvent&>(*event), widget))
                keyReleased(*window, static_cast<QKeyEvent&>(*event));
            return false;
        case QEvent::MouseMove:
            if (moves_.isFirst(static_cast<QInputEvent&>(*event), widget))
                hints_.mouseOver(widget, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (presses_.isFirst(static_cast<QInputEvent&>(*event), widget)) window->form().mouseButtonDown();
            return false;
        case QEvent::Leave:
            if (widget == window) hints_.mouseLeft();
            return false;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (widget == window) activationChanged(*window, event->type() == QEvent::WindowActivate);
            return false;
        default: return false;
    }
}

void InputRouter::activationChanged(FormWindow& window, bool active) {
    if (active) window.form().windowActivated();
    else window.form().windowDeactivated();
}

// Returns true when the form used the key, which keeps it from the widget. A key with code 0 is
// still shown to the form, but its outcome is ignored and the key goes on to the widget. A focus
// move is carried out whether or not the key counts as used.
bool InputRouter::keyPressed(FormWindow& window, QKeyEvent& event) {
    const int key = ModelKeyCode(event);
    forms::Form& form = window.form();
    const forms::Form::KeyOutcome outcome = form.keyPressed(key, ModelShiftState(event), window.focusedWidget());
    if (key == 0) return false;
    if (outcome.moveFocusTo)
        if (auto* view = qobject_cast<QWidget*>(window.viewOf(*outcome.moveFocusTo)))
            view->setFocus(Qt::TabFocusReason);
    if (outcome.used) return true;
    // Counted in code points, so a character that takes two UTF-16 units is still one. Keys
    // without text, such as the arrows, are not offered as characters.
    const QList<uint> typed = event.text().toUcs4();
    return typed.size() == 1 &&
           form.characterTyped(typed.front(), event.modifiers() & Qt::AltModifier, window.focusedWidget());
}

void InputRouter::keyReleased(FormWindow& window, QKeyEvent& event) {
    const int key = ModelKeyCode(event);
    if (key != 0) window.form().keyReleased(key, ModelShiftState(event));
}

bool InputRouter::releasedOnWindow(QWindow& nativeWindow, QMouseEvent& event) {
    if (event.button() != Qt::RightButton) return false;
    FormWindow* window = FormWindowOf(nativeWindow);
    if (!window) return false;
    const QPoint at = event.globalPosition().toPoint();
    // The widget under the mouse handles the release first, message boxes it
    // opens included; only then does the form hear of it.
    QPointer<FormWindow> target(window);
    // A list rather than a flag, because a message box opened by the widget runs its own event
    // loop, in which further releases can arrive before this one returns.
    delivering_.push_back(&event);
    static_cast<QObject&>(nativeWindow).event(&event);  // straight to the window, past this filter
    delivering_.pop_back();
    // Handling the release may have destroyed the window, which leaves the pointer null and no
    // form to tell. The result is true even so: the event has been delivered and Qt must not
    // deliver it a second time.
    if (!target) return true;
    const QPoint client = target->clientArea().mapFromGlobal(at);
    target->form().rightButtonReleased(client.x(), client.y());
    return true;
}

}  // namespace velmora::qt
