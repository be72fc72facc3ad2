// What assistive technology (MSAA) reads of a form. The client area of each
// window that paints widgets (the form, a panel, a group box) answers
// WM_GETOBJECT with an IAccessible whose children are the widgets it holds:
// a painted widget is a simple element of it, a paint box with cells is an
// object of its own whose cells are its simple elements, and a windowed
// widget is its own window's object. All that is said comes from the
// model's descriptions; a native control's object is the system's, but with
// the model's name when it gives one (an edit is named by a painted label,
// which the system cannot see).
//
// Child ids of a window's object: 1..n for the widgets it holds, in
// creation order; a cell of a table among them is (the table's id << 16) +
// the cell's index + 1, so that an event raised at the window for a cell
// resolves from the window's object. A table's own object numbers its
// cells from 1.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include "forms/form.h"

namespace velmora::win32 {

class ControlAccessible;
class FormHost;
class SurfaceAccessible;
class Window;

// A default action asked for through an object runs from the message loop,
// after the caller's request has returned, so that a message box it opens
// does not hold the caller: wParam is the widget's index in its form, lParam
// the cell's index or -1 for the widget itself.
inline constexpr UINT kDefaultActionMessage = WM_APP + 1;
void RunDefaultAction(forms::Form& form, WPARAM widgetIndex, LPARAM cell);

// The object of one window that paints widgets, from the first request
// until the window goes; a client that still holds it then gets
// CO_E_OBJNOTCONNECTED. `holder` is the panel or group box the window
// shows, or null for the form's client area.
class AccessibleOwner {
public:
    AccessibleOwner(FormHost& host, const Window& window, forms::Widget* holder)
        : host_(host), window_(window), holder_(holder) {}
    ~AccessibleOwner();
    AccessibleOwner(const AccessibleOwner&) = delete;
    AccessibleOwner& operator=(const AccessibleOwner&) = delete;

    IAccessible* get();
    // The answer to WM_GETOBJECT for OBJID_CLIENT.
    LRESULT answer(WPARAM flags);

private:
    FormHost& host_;
    const Window& window_;
    forms::Widget* holder_;
    SurfaceAccessible* object_ = nullptr;
};

// The object of a native control, from the first request until the
// control goes.
class ControlAccessibleOwner {
public:
    ControlAccessibleOwner() = default;
    ~ControlAccessibleOwner();
    ControlAccessibleOwner(const ControlAccessibleOwner&) = delete;
    ControlAccessibleOwner& operator=(const ControlAccessibleOwner&) = delete;

    // The answer to WM_GETOBJECT for OBJID_CLIENT; 0 leaves it to the system.
    LRESULT answer(HWND window, const forms::Widget& widget, WPARAM flags);

private:
    ControlAccessible* object_ = nullptr;
};

// Raises a WinEvent for a widget (child -1) or one of its cells at the
// window that paints it.
void NotifyAccessibleEvent(DWORD event, HWND holder, const forms::Widget& widget, int child);
// The focus event for a painted widget that took the focus: its cursor
// cell's when it has cells.
void NotifyFocusInside(HWND holder, const forms::Widget& widget);

}  // namespace velmora::win32
