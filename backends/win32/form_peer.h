// A form realised as a Windows top-level window. Widgets that are windows
// (buttons, edits, panels, group boxes, the animation control) become
// child windows above the painted ones; labels, pictures, bevels and paint
// boxes are painted by the window that holds them, in creation order.
// Everything is placed, sized and drawn at the window's DPI from the form's
// 96-DPI layout, at creation and again when the window moves to a screen of
// another DPI. A painted widget that takes the keyboard focus (the board, a
// link) holds it through the window that paints it: the focus sits on that
// window and the peer remembers which painted widget it stands for.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/win32/gdi_canvas.h"
#include "backends/win32/menus.h"
#include "backends/win32/painted.h"
#include "backends/win32/surface.h"
#include "forms/form.h"

namespace velmora::win32 {

class Win32Platform;

// The native side of one model widget.
struct NativeWidget {
    explicit NativeWidget(forms::Widget& widget) : model(widget) {}
    forms::Widget& model;
    HWND window = nullptr;                    // windowed widgets
    std::unique_ptr<Surface> surface;         // panels and group boxes
    RECT shownAt{0, 0, 0, 0};                 // painted widgets: last painted place
    PaintedResources painted;                 // painted widgets
    std::string openedClip;                   // the animation control
    bool trackingMouse = false;               // windowed widgets: a leave is awaited
    ControlAccessibleOwner accessible;        // native controls: what assistive technology reads
};

class Win32FormPeer : public forms::FormPeer {
public:
    Win32FormPeer(Win32Platform& platform, forms::Form& form);
    ~Win32FormPeer() override;

    // --- forms::FormPeer ---
    void formChanged(forms::FormProp prop) override;
    void widgetChanged(forms::Widget& widget, forms::Prop prop) override;
    void menuChanged(forms::MenuItem& item) override;
    void repaint() override;
    forms::Canvas& paintBoxCanvas(forms::PaintBox& box) override;
    int frameHeight() const override;
    void focusWidget(forms::Widget& widget) override;
    // The control that has the keyboard focus: a windowed one, or the
    // painted one whose holder window has it; null when none of this form.
    forms::Widget* focusedWidget() const override;
    void popUpMenu(forms::Menu& menu, int x, int y) override;
    void accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) override;

    forms::Form& form() const { return form_; }
    Win32Platform& platform() const { return platform_; }
    // From the layout's units to the window's pixels.
    const Scale& scale() const { return scale_; }
    HWND hwnd() const;
    // The window of a windowed widget (the surface's for a panel or group box).
    HWND windowOf(const forms::Widget& widget) const;
    // The window that paints a painted widget or holds a windowed one.
    HWND holderWindow(const forms::Widget& widget) const;
    NativeWidget* nativeOf(const forms::Widget& widget) const;
    NativeWidget* nativeOf(HWND window) const;
    // A point of one of the form's windows (device pixels) in the form's
    // client area (layout units).
    POINT clientPoint(HWND window, POINT device) const;

    // --- routed here from every window of the form ---
    // Keyboard messages: shortcuts, key preview, Enter, Tab and access keys.
    // True when the message was used up.
    bool keyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND of a child control or a menu item.
    bool command(WPARAM wParam, LPARAM lParam);
    // WM_DRAWITEM of a button drawn by us.
    void drawItem(const DRAWITEMSTRUCT& item);
    // WM_CTLCOLOR* of an edit, a button or the animation control.
    HBRUSH controlColors(HDC dc, HWND control);
    // WM_DPICHANGED: the window takes the place the system suggests and
    // everything in it is laid out, sized and drawn again at the new DPI.
    void dpiChanged(int dpi, const RECT& suggested);
    // WM_SETFOCUS and WM_KILLFOCUS of a window that paints widgets.
    void holderGainedFocus(HWND holder);
    void holderLostFocus(HWND holder);
    // A left press on a painted widget that takes the focus gives it the focus.
    void pressedOn(forms::Widget& widget);

private:
    class FormWindow;
    void createWidget(forms::Widget& widget);
    void createControl(NativeWidget& native);
    void syncControl(NativeWidget& native, forms::Prop prop);
    void syncPainted(NativeWidget& native, forms::Prop prop);
    void syncClip(NativeWidget& native);
    void applyBounds(NativeWidget& native);
    void applyFont(NativeWidget& native);
    void invalidatePainted(NativeWidget& native);
    void announceLabelledName(const forms::Label& label);
    // The window's outer rectangle around a client area (device pixels).
    RECT outerRect(RECT client) const;
    void applySize();
    void applyPosition();
    void applyVisible();
    void applyIcon();
    DWORD style() const;
    DWORD exStyle() const;
    // Moves the keyboard focus to a control, windowed or painted.
    void giveFocus(forms::Widget& widget);
    // Tells assistive technology where the focus now is inside a painted widget.
    void announcePaintedFocus(forms::Widget& widget);
    // Paints a painted widget again, as it looks with or without the focus.
    void redrawFocusMark(forms::Widget* painted);

    Win32Platform& platform_;
    forms::Form& form_;
    Scale scale_;
    MenuBinding menus_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<NativeWidget>> natives_;
    std::map<HWND, NativeWidget*> byWindow_;
    std::map<const forms::Widget*, NativeWidget*> byModel_;
    // The painted widget the focus went to; it has the focus while its
    // holder window has it.
    forms::Widget* paintedFocus_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool shownBefore_ = false;
};

// The set of Shift, Ctrl and Alt: Shift and Ctrl from the keyboard's state,
// Alt from the key message itself.
forms::ShiftState ShiftOfKeyMessage(LPARAM lParam);

}  // namespace velmora::win32
