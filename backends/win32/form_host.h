// What the windows that hold a form's widgets (its client area, a panel, a
// group box) and their accessible objects ask of the form they belong to.
// The form's peer answers, and owns them all: they keep this reference, not
// the peer, so they depend on no more of it than what is listed here.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include "backends/win32/gdi.h"
#include "backends/win32/hint_window.h"
#include "backends/win32/painted.h"
#include "forms/form.h"

namespace velmora::win32 {

class FormHost {
public:
    virtual forms::Form& form() const = 0;
    // From the layout's units to the window's pixels.
    virtual const Scale& scale() const = 0;
    virtual HintController& hints() const = 0;

    // --- where widgets are ---
    // The form's top-level window.
    virtual HWND hwnd() const = 0;
    // The window of a windowed widget (the surface's for a panel or group box).
    virtual HWND windowOf(const forms::Widget& widget) const = 0;
    // The window that paints a painted widget or holds a windowed one.
    virtual HWND holderWindow(const forms::Widget& widget) const = 0;
    // The topmost shown widget held by `holder` (null: the form itself) at a
    // point of its client area (layout units), painted or windowed; null
    // over the bare holder.
    virtual forms::Widget* widgetAt(const forms::Widget* holder, POINT layout) const = 0;
    // A point of one of the form's windows (device pixels) in the form's
    // client area (layout units).
    virtual POINT clientPoint(HWND window, POINT device) const = 0;
    // What a widget keeps for its painting; null for one of another form.
    virtual PaintedResources* paintedOf(const forms::Widget& widget) const = 0;
    // The object of the window that holds a panel's or group box's widgets;
    // null for any other widget.
    virtual IAccessible* holderObjectOf(const forms::Widget& holder) const = 0;

    // --- the keyboard focus ---
    // The control that has it: a windowed one, or the painted one whose
    // holder window has it; null when none of this form.
    virtual forms::Widget* focusedWidget() const = 0;
    // A left press on a painted widget that takes the focus gives it the focus.
    virtual void pressedOn(forms::Widget& widget) = 0;
    // WM_SETFOCUS and WM_KILLFOCUS of a window that paints widgets.
    virtual void holderGainedFocus(HWND holder) = 0;
    virtual void holderLostFocus(HWND holder) = 0;

    // --- messages every window of the form passes on ---
    // Keyboard messages: shortcuts, key preview, Enter, Tab and access keys.
    // True when the message was used up.
    virtual bool keyMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // WM_COMMAND of a child control or a menu item; true when handled.
    virtual bool command(WPARAM wParam, LPARAM lParam) = 0;
    // WM_DRAWITEM of a button drawn by us.
    virtual void drawItem(const DRAWITEMSTRUCT& item) = 0;
    // WM_CTLCOLOR* of an edit, a button or the animation control; null
    // leaves the colours to the system.
    virtual HBRUSH controlColors(HDC dc, HWND control) = 0;

protected:
    ~FormHost() = default;
};

}  // namespace velmora::win32
