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

#include "backends/win32/accessible.h"
#include "backends/win32/form_host.h"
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
    HWND window = nullptr;              // windowed widgets
    std::unique_ptr<Surface> surface;   // panels and group boxes
    PaintedResources painted;           // painted widgets
    std::string openedClip;             // the animation control
    bool trackingMouse = false;         // windowed widgets: a leave is awaited
    ControlAccessibleOwner accessible;  // native controls: what assistive technology reads
};

class Win32FormPeer : public forms::FormPeer, public FormHost {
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
    // forms::FormPeer's and FormHost's.
    forms::Widget* focusedWidget() const override;
    void popUpMenu(forms::Menu& menu, int x, int y) override;
    void accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) override;

    // --- FormHost: for the windows that hold the form's widgets ---
    forms::Form& form() const override { return form_; }
    const Scale& scale() const override { return scale_; }
    HintController& hints() const override;
    HWND hwnd() const override;
    HWND windowOf(const forms::Widget& widget) const override;
    HWND holderWindow(const forms::Widget& widget) const override;
    forms::Widget* widgetAt(const forms::Widget* holder, POINT layout) const override;
    POINT clientPoint(HWND window, POINT device) const override;
    PaintedResources* paintedOf(const forms::Widget& widget) const override;
    IAccessible* holderObjectOf(const forms::Widget& holder) const override;
    void pressedOn(forms::Widget& widget) override;
    void holderGainedFocus(HWND holder) override;
    void holderLostFocus(HWND holder) override;
    bool keyMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool command(WPARAM wParam, LPARAM lParam) override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    HBRUSH controlColors(HDC dc, HWND control) override;

    Win32Platform& platform() const { return platform_; }
    NativeWidget* nativeOf(const forms::Widget& widget) const;
    NativeWidget* nativeOf(HWND window) const;
    // WM_DPICHANGED: the window takes the place the system suggests and
    // everything in it is laid out, sized and drawn again at the new DPI.
    void dpiChanged(int dpi, const RECT& suggested);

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
    SIZE outerSize() const;
    // The top-left corner of a window of that outer size (device pixels).
    POINT placeOf(SIZE outer) const;
    void applySize();
    void applyPosition();
    // Size and place in one move, for a new window.
    void applyPlacement();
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
