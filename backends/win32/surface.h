// A window that holds widgets: the form's client area, a panel or a group
// box. It paints the widgets that are no windows of their own, in creation
// order, and routes the mouse to the one under it. To assistive technology
// its client area is an object whose children are the widgets it holds.
#pragma once

#include <windows.h>

#include "backends/win32/accessible.h"
#include "backends/win32/form_host.h"
#include "backends/win32/window.h"
#include "forms/widget.h"

namespace velmora::win32 {

class Surface : public Window {
public:
    // `holder` is the panel or group box, or null for the form itself.
    Surface(FormHost& host, forms::Widget* holder);
    forms::Widget* holder() const { return holder_; }
    // A panel's or group box's window inside its holder (device pixels).
    void createAsChild(HWND parent, const RECT& place, bool visible);
    // The object of the client area, made at the first request.
    IAccessible* accessible() { return accessible_.get(); }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A mouse message's position in layout units.
    POINT layoutPoint(LPARAM position) const;
    // What the mouse acts on at a point: the widget there, else the panel
    // or group box itself (null over the form's bare client area).
    forms::Widget* targetAt(POINT layout) const;
    // A point of this surface relative to the target.
    POINT inside(const forms::Widget& target, POINT layout) const;
    void paint();
    void paintContent(HDC dc, const RECT& dirty);
    void mouseDown(forms::MouseButton button, WPARAM keys, LPARAM position);
    void mouseUp(forms::MouseButton button, WPARAM keys, LPARAM position);
    void mouseMove(LPARAM position);
    bool setCursor();

    FormHost& host_;
    forms::Widget* holder_;
    forms::Widget* pressed_ = nullptr;
    bool tracking_ = false;
    const forms::Widget* lastOver_ = nullptr;  // what the mouse was over at its last move here
    AccessibleOwner accessible_{host_, *this, holder_};
};

}  // namespace velmora::win32
