/*
 * Realises one form as a Win32 top-level window and keeps the two in step. Model changes arrive
 * through the formChanged, widgetChanged and menuChanged calls and leave as window calls or
 * invalidations; window messages arrive through FormWindow::handle, command and keyMessage and are
 * passed to the form. natives_ owns one record per widget, and two maps find it by model or by
 * window handle. Layout units turn into device pixels through scale_, so it has to be set before
 * widgets are created or anything is placed. paintedFocus_ counts only while the window that holds
 * that widget has the system's focus.
 */
#include "backends/win32/form_peer.h"

#include "backends/win32/accessible.h"
#include "backends/win32/gdi.h"
#include "backends/win32/painted.h"
#include "backends/win32/wide.h"
#include "backends/win32/win32_platform.h"
#include "forms/application.h"

namespace velmora::win32 {

class Win32FormPeer::FormWindow : public Surface {
public:
    // The 100 by 100 size is provisional: the DPI is asked of an existing window, so
    // applyPlacement sets the real size and place later. The style has no WS_VISIBLE, so the
    // interim size is not seen.
    FormWindow(Win32FormPeer& peer, DWORD exStyle, DWORD style, HWND owner) : Surface(peer, nullptr), peer_(peer) {
        create(exStyle, Widen(peer.form().caption()).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner);
    }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CLOSE:
                // The form's close handler decides.
                peer_.form().close();
                // Returning here keeps the message from the system's default handling, which would
                // destroy the window whatever the form decided.
                return 0;
            case WM_ACTIVATE:
                // A minimised window takes no focus until it is restored.
                if (LOWORD(wParam) == WA_INACTIVE) peer_.form().windowDeactivated();
                else if (!HIWORD(wParam)) peer_.form().windowActivated();
                return 0;
            case WM_ENTERMENULOOP: peer_.form().menuEntered(); break;
            case WM_DPICHANGED: peer_.dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
            default: break;
        }
        return Surface::handle(message, wParam, lParam);
    }

private:
    Win32FormPeer& peer_;
};

namespace {

// The right and bottom edges are outside: left 10 and width 5 cover 10 to 14, and 15 belongs to a
// neighbour that touches. An empty rectangle contains no point.
bool Contains(const forms::Rect& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.left + rect.width && point.y >= rect.top &&
           point.y < rect.top + rect.height;
}

}  // namespace

forms::ShiftState ShiftOfKeyMessage(LPARAM lParam) {
    forms::ShiftState state = 0;
    if (GetKeyState(VK_SHIFT) < 0) state |= forms::shift::Shift;
    if (GetKeyState(VK_CONTROL) < 0) state |= forms::shift::Ctrl;
    // Bit 29 is the context code, which Windows sets when Alt is down as the key message is
    // generated.
    if (lParam & (1L << 29)) state |= forms::shift::Alt;
    return state;
}

// The order matters: window, scale, menu bar, widgets, placement. Widgets need the scale and a
// window to sit in, and the outer size depends on whether a menu bar is attached. The platform is
// told last, when the peer is complete.
Win32FormPeer::Win32FormPeer(Win32Platform& platform, forms::Form& form)
    : platform_(platform), form_(form), menus_(form) {
    HWND owner = nullptr;
    forms::Form* mainForm = form.app().mainForm();
    // Other forms are owned by the main form's window, so Windows keeps them above it and hides
    // them when it is minimised. If the main form has no peer yet, the window gets no owner.
    if (mainForm && mainForm != &form)
        if (Win32FormPeer* mainPeer = platform.peerOf(*mainForm)) owner = mainPeer->hwnd();
    window_ = std::make_unique<FormWindow>(*this, exStyle(), style(), owner);
    scale_ = Scale(DpiOf(hwnd()));
    if (HMENU bar = menus_.bar()) SetMenu(hwnd(), bar);
    applyIcon();
    // A widget whose parent has no window yet would get the form's window as its holder, so
    // parents have to come before their children in this list.
    for (auto& widget : form.widgets()) createWidget(*widget);
    applyPlacement();
    platform_.peerCreated(this);
}

Win32FormPeer::~Win32FormPeer() {
    platform_.hints().formGone(form_);
    for (auto& native : natives_) {
        if (auto* timer = dynamic_cast<forms::Timer*>(&native->model)) platform_.timerGone(*timer);
    }
    // The window goes before the records, so messages sent to child windows during destruction can
    // still find theirs.
    window_.reset();  // the child windows go with it
    natives_.clear();
    // WM_SETICON does not hand the icons over to the window, so the peer frees them, once the
    // window that shows them is gone.
    if (bigIcon_) DestroyIcon(bigIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
    platform_.peerGone(this);
}

// Null while FormWindow's constructor is still running, because window_ is assigned only
// afterwards, and again once the destructor resets it. Messages handled at those moments see no
// window here.
HWND Win32FormPeer::hwnd() const { return window_ ? window_->hwnd() : nullptr; }

NativeWidget* Win32FormPeer::nativeOf(const forms::Widget& widget) const {
    auto found = byModel_.find(&widget);
    return found == byModel_.end() ? nullptr : found->second;
}

NativeWidget* Win32FormPeer::nativeOf(HWND window) const {
    auto found = byWindow_.find(window);
    return found == byWindow_.end() ? nullptr : found->second;
}

HWND Win32FormPeer::windowOf(const forms::Widget& widget) const {
    NativeWidget* native = nativeOf(widget);
    return native ? native->window : nullptr;
}

// Looks one level up only: a parent without a window of its own is passed over in favour of the
// form's window, not of the grandparent's.
HWND Win32FormPeer::holderWindow(const forms::Widget& widget) const {
    if (widget.parent())
        if (HWND parent = windowOf(*widget.parent())) return parent;
    return hwnd();
}

// Finds direct children of the holder only, with null standing for the form itself. A button under
// a label created later is still the one found, since the windowed pass runs first. Disabled
// widgets are found too.
forms::Widget* Win32FormPeer::widgetAt(const forms::Widget* holder, POINT layout) const {
    const auto& widgets = form_.widgets();
    // Windowed widgets lie above the painted ones; later ones above earlier.
    for (bool windowed : {true, false}) {
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
            forms::Widget& widget = **it;
            if (widget.parent() != holder || widget.isWindowed() != windowed) continue;
            if (widget.kind() == forms::WidgetKind::Timer || !widget.showing()) continue;
            if (Contains(widget.bounds(), layout)) return &widget;
        }
    }
    return nullptr;
}

PaintedResources* Win32FormPeer::paintedOf(const forms::Widget& widget) const {
    NativeWidget* native = nativeOf(widget);
    return native ? &native->painted : nullptr;
}

IAccessible* Win32FormPeer::holderObjectOf(const forms::Widget& holder) const {
    NativeWidget* native = nativeOf(holder);
    return native && native->surface ? native->surface->accessible() : nullptr;
}

HintController& Win32FormPeer::hints() const { return platform_.hints(); }

DWORD Win32FormPeer::style() const {
    // There is no sizing border, so the user cannot drag the edges. The minimise and maximise
    // boxes are added only along with WS_SYSMENU, which Windows requires for them.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (form_.borderIcons() & forms::border_icon::SystemMenu) {
        style |= WS_SYSMENU;
        if (form_.borderIcons() & forms::border_icon::Minimize) style |= WS_MINIMIZEBOX;
        if (form_.borderIcons() & forms::border_icon::Maximize) style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD Win32FormPeer::exStyle() const {
    return WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | (form_.stayOnTop() ? WS_EX_TOPMOST : 0);
}

void Win32FormPeer::createWidget(forms::Widget& widget) {
    auto owned = std::make_unique<NativeWidget>(widget);
    NativeWidget& native = *owned;
    // The vector holds pointers, so the record stays where it is when the vector grows; the
    // reference above and the entries in the maps rely on that.
    natives_.push_back(std::move(owned));
    byModel_[&widget] = &native;
    if (widget.kind() == forms::WidgetKind::Timer) {
        platform_.timerAdopted(static_cast<forms::Timer&>(widget));
    } else if (widget.isWindowed()) {
        createControl(native);
        if (native.window) byWindow_[native.window] = &native;
    } else {
        PreparePainted(native.painted, widget, holderWindow(widget), scale_);
    }
}

// --- the form ------------------------------------------------------------------

void Win32FormPeer::formChanged(forms::FormProp prop) {
    switch (prop) {
        case forms::FormProp::Caption: SetWindowTextW(hwnd(), Widen(form_.caption()).c_str()); break;
        case forms::FormProp::Size: applySize(); break;
        case forms::FormProp::Position: applyPosition(); break;
        case forms::FormProp::Visible: applyVisible(); break;
        case forms::FormProp::Style:
            // This call replaces the whole style, so WS_VISIBLE is carried over from the window;
            // style() does not include it.
            SetWindowLongPtrW(hwnd(), GWL_STYLE,
                              static_cast<LONG_PTR>(style() | (IsWindowVisible(hwnd()) ? WS_VISIBLE : 0)));
            SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle()));
            // Windows changes a window's topmost state through its z-order, not through the style
            // bit alone, hence the insert-after handle. SWP_FRAMECHANGED makes the frame follow
            // the new styles.
            SetWindowPos(hwnd(), form_.stayOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            break;
        case forms::FormProp::Menu:
            if (!GetMenu(hwnd()))
                if (HMENU bar = menus_.bar()) SetMenu(hwnd(), bar);
            // A newly attached bar takes its height from the client area; sizing again grows the
            // window so that the client area keeps the form's height.
            applySize();
            break;
    }
}

RECT Win32FormPeer::outerRect(RECT client) const {
    // Styles and menu are read back from the window, so the frame is worked out for what it has
    // now.
    return OuterRect(client, static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE)), GetMenu(hwnd()) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE)), scale_.dpi());
}

SIZE Win32FormPeer::outerSize() const {
    // At 144 DPI a client area of 400 by 300 units becomes 600 by 450 pixels, and the frame is
    // added around that. The frame is already in device pixels and must not be scaled again.
    const RECT outer = outerRect({0, 0, scale_.toDevice(form_.clientWidth()), scale_.toDevice(form_.clientHeight())});
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void Win32FormPeer::applySize() {
    const SIZE outer = outerSize();
    SetWindowPos(hwnd(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Win32FormPeer::frameHeight() const {
    // Around an empty client area only frame, caption and menu bar remain. At 144 DPI, 45 pixels
    // of them are returned as 30 layout units.
    const RECT outer = outerRect({0, 0, 0, 0});
    return scale_.toLayout(outer.bottom - outer.top);
}

POINT Win32FormPeer::placeOf(SIZE outer) const {
    if (!form_.centred()) return {scale_.toDevice(form_.screenLeft()), scale_.toDevice(form_.screenTop())};
    // The work area of the window's monitor: the taskbar is left out.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // The sum is done in device pixels throughout. The work area's own left and top go in as well,
    // since they are not zero on a second monitor.
    const forms::Rect place =
        forms::CentredWithin({work.left, work.top, work.right - work.left, work.bottom - work.top}, outer.cx, outer.cy);
    return {place.left, place.top};
}

void Win32FormPeer::applyPosition() {
    RECT outer;
    // Centring uses the size the window has now, so a change of position does not also change the
    // size.
    GetWindowRect(hwnd(), &outer);
    const POINT place = placeOf({outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(hwnd(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::applyPlacement() {
    const SIZE outer = outerSize();
    const POINT place = placeOf(outer);
    SetWindowPos(hwnd(), nullptr, place.x, place.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::dpiChanged(int dpi, const RECT& suggested) {
    // The new scale comes first, because the bounds and fonts set below are computed from it.
    // Painted widgets have no window to move; the final redraw covers them.
    scale_ = Scale(dpi);
    form_.scaleChanged();
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto& native : natives_) {
        if (!native->window) continue;
        applyBounds(*native);
        if (!native->surface) applyFont(*native);
    }
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32FormPeer::applyVisible() {
    if (form_.visible()) {
        const bool first = !shownBefore_;
        shownBefore_ = true;
        int command = SW_SHOW;
        // Only the main form's first showing takes the platform's show command; later ones use
        // SW_SHOW. The flag is set before ShowWindow, which sends messages before it returns.
        if (first && &form_ == form_.app().mainForm()) command = platform_.takeShowCommand();
        ShowWindow(hwnd(), command);
        UpdateWindow(hwnd());
    } else {
        platform_.formHiding(form_);
        ShowWindow(hwnd(), SW_HIDE);
    }
}

void Win32FormPeer::applyIcon() {
    const forms::Picture& icon = form_.icon();
    // Without an icon in ICO format both handles stay null, and the destructor skips them.
    if (icon.format != forms::Picture::Format::Ico || icon.empty()) return;
    bigIcon_ = IconFromIcoFile(icon.data, icon.size, GetSystemMetrics(SM_CXICON));
    smallIcon_ = IconFromIcoFile(icon.data, icon.size, GetSystemMetrics(SM_CXSMICON));
    if (bigIcon_) SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    if (smallIcon_) SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

void Win32FormPeer::repaint() {
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

forms::Canvas& Win32FormPeer::paintBoxCanvas(forms::PaintBox& box) {
    NativeWidget* native = nativeOf(box);
    const forms::Rect& b = box.bounds();
    DirectCanvas& canvas = *native->painted.direct;
    // The canvas is kept with the widget and reused, so its window, box and scale are set on each
    // request; that way it follows moves and DPI changes. The box has to be one that createWidget
    // has already handled.
    canvas.setPlace(holderWindow(box), {b.left, b.top, b.left + b.width, b.top + b.height}, scale_);
    return canvas;
}

// --- widgets -----------------------------------------------------------------------

void Win32FormPeer::widgetChanged(forms::Widget& widget, forms::Prop prop) {
    NativeWidget* native = nativeOf(widget);
    if (!native) return;
    if (widget.kind() == forms::WidgetKind::Timer) {
        platform_.timerChanged(static_cast<forms::Timer&>(widget));
        return;
    }
    if (prop == forms::Prop::Hint) return;
    if (widget.isWindowed()) syncControl(*native, prop);
    else syncPainted(*native, prop);
}

void Win32FormPeer::syncPainted(NativeWidget& native, forms::Prop prop) {
    if (prop == forms::Prop::Cursor) return;
    // The picture is refreshed before the area is invalidated, so the next paint finds the new
    // one. The cast relies on this property being reported by images only.
    if (prop == forms::Prop::Picture) RefreshPicture(native.painted, static_cast<forms::Image&>(native.model));
    if (prop == forms::Prop::Caption && native.model.kind() == forms::WidgetKind::Label)
        announceLabelledName(static_cast<forms::Label&>(native.model));
    invalidatePainted(native);
}

// A label's caption names the control it labels.
void Win32FormPeer::announceLabelledName(const forms::Label& label) {
    if (!label.labelFor()) return;
    if (HWND control = windowOf(*label.labelFor()))
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void Win32FormPeer::invalidatePainted(NativeWidget& native) {
    const forms::Rect& bounds = native.model.bounds();
    RECT now{bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
    RECT both;
    // Old and new places are invalidated together, so a moved widget leaves no trace. Moving from
    // 10–50 to 30–70 gives 10–70 in layout units, 15–105 at 144 DPI, and 14–106 with the extra
    // pixel for rounding. shownAt is kept in layout units, so it stays valid when the DPI changes.
    UnionRect(&both, &now, &native.painted.shownAt);
    native.painted.shownAt = now;
    RECT device = scale_.toDevice(both);
    InflateRect(&device, 1, 1);
    InvalidateRect(holderWindow(native.model), &device, FALSE);
}

void Win32FormPeer::menuChanged(forms::MenuItem& item) {
    menus_.sync(item);
    // Windows does not repaint the bar by itself when its items change.
    DrawMenuBar(hwnd());
}

// --- input ---------------------------------------------------------------------------

// The form has one context menu, which the binding knows.
void Win32FormPeer::popUpMenu(forms::Menu&, int x, int y) {
    POINT at{scale_.toDevice(x), scale_.toDevice(y)};
    ClientToScreen(hwnd(), &at);
    menus_.popup(hwnd(), at);
}

POINT Win32FormPeer::clientPoint(HWND window, POINT device) const {
    // Maps pixels to the form's client area first and converts to layout units last, so the result
    // is rounded only once.
    MapWindowPoints(window, hwnd(), &device, 1);
    return scale_.toLayout(device);
}

bool Win32FormPeer::command(WPARAM wParam, LPARAM lParam) {
    // Without a control handle the command comes from a menu or an accelerator; a high word of 0
    // means a menu, and only that is taken.
    if (lParam == 0) return HIWORD(wParam) == 0 && menus_.command(LOWORD(wParam));
    NativeWidget* native = nativeOf(reinterpret_cast<HWND>(lParam));
    if (!native || !native->model.clickedNatively()) return false;
    // Other notifications from such a control are reported as handled too, but do not click it.
    if (HIWORD(wParam) == BN_CLICKED) native->model.click();
    return true;
}

bool Win32FormPeer::keyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int key = static_cast<int>(wParam);
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const forms::Form::KeyOutcome outcome = form_.keyPressed(key, ShiftOfKeyMessage(lParam), focusedWidget());
            // The form only names the widget that should get the focus; the move happens here,
            // after keyPressed has returned.
            if (outcome.moveFocusTo) giveFocus(*outcome.moveFocusTo);
            return outcome.used;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: form_.keyReleased(key, ShiftOfKeyMessage(lParam)); return false;
        case WM_SYSCHAR:
        case WM_CHAR: {
            // Enter, Tab and Esc were dealt with on the key press; an edit
            // would only beep at them.
            if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\t' || wParam == 0x1B)) return true;
            return form_.characterTyped(static_cast<char32_t>(wParam), message == WM_SYSCHAR, focusedWidget());
        }
        default: return false;
    }
}

// --- focus --------------------------------------------------------------------------

forms::Widget* Win32FormPeer::focusedWidget() const {
    const HWND focus = GetFocus();
    // This test has to come first: the holder may be a panel with a record of its own, and the
    // lookup below would then return the panel instead of the painted widget in it.
    if (paintedFocus_ && focus == holderWindow(*paintedFocus_)) return paintedFocus_;
    NativeWidget* native = nativeOf(focus);
    return native ? &native->model : nullptr;
}

void Win32FormPeer::giveFocus(forms::Widget& widget) {
    if (widget.isWindowed()) {
        if (HWND window = windowOf(widget)) SetFocus(window);
        return;
    }
    redrawFocusMark(paintedFocus_);
    // Set before SetFocus, because holderGainedFocus runs inside that call and reads it. With the
    // old value it would announce the wrong widget or activate the form instead.
    paintedFocus_ = &widget;
    redrawFocusMark(paintedFocus_);
    const HWND holder = holderWindow(widget);
    // SetFocus on a window that already has the focus sends no message, so a move between two
    // painted widgets of one holder is announced directly.
    if (GetFocus() == holder) announcePaintedFocus(widget);
    else SetFocus(holder);  // holderGainedFocus follows
}

void Win32FormPeer::announcePaintedFocus(forms::Widget& widget) { NotifyFocusInside(holderWindow(widget), widget); }

void Win32FormPeer::redrawFocusMark(forms::Widget* painted) {
    if (!painted) return;
    if (NativeWidget* native = nativeOf(*painted)) invalidatePainted(*native);
}

void Win32FormPeer::holderGainedFocus(HWND holder) {
    if (paintedFocus_ && holderWindow(*paintedFocus_) == holder) {
        redrawFocusMark(paintedFocus_);
        announcePaintedFocus(*paintedFocus_);
    } else if (holder == hwnd()) {
        form_.windowActivated();  // the window itself took the focus: a control takes it on
    }
}

void Win32FormPeer::holderLostFocus(HWND holder) {
    // When the focus goes from a painted widget in one holder to one in another, paintedFocus_
    // already names the new widget as the old holder loses the focus. This test keeps it from
    // being cleared.
    if (!paintedFocus_ || holderWindow(*paintedFocus_) != holder) return;
    redrawFocusMark(paintedFocus_);
    paintedFocus_ = nullptr;
}

void Win32FormPeer::pressedOn(forms::Widget& widget) {
    // Windowed controls are left out here, as is a widget that already has the focus, so repeated
    // presses do not announce it again.
    if (!widget.isWindowed() && widget.focusedByPress() && widget.enabled() && focusedWidget() != &widget)
        giveFocus(widget);
}

void Win32FormPeer::focusWidget(forms::Widget& widget) { giveFocus(widget); }

// --- assistive technology -------------------------------------------------------------

void Win32FormPeer::accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) {
    DWORD winEvent = 0;
    switch (event) {
        case forms::AccessEvent::NameChanged: winEvent = EVENT_OBJECT_NAMECHANGE; break;
        case forms::AccessEvent::DescriptionChanged: winEvent = EVENT_OBJECT_DESCRIPTIONCHANGE; break;
        case forms::AccessEvent::StateChanged: winEvent = EVENT_OBJECT_STATECHANGE; break;
        case forms::AccessEvent::SelectionChanged: winEvent = EVENT_OBJECT_SELECTION; break;
        case forms::AccessEvent::CursorMoved:
            // The cursor is the focus only while its paint box has the focus.
            if (focusedWidget() != &widget) return;
            winEvent = EVENT_OBJECT_FOCUS;
            break;
    }
    // A native control is its own window's object.
    if (HWND control = child < 0 && widget.isWindowed() ? windowOf(widget) : nullptr) {
        NotifyWinEvent(winEvent, control, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    NotifyAccessibleEvent(winEvent, holderWindow(widget), widget, child);
}

}  // namespace velmora::win32
