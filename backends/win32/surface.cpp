#include "backends/win32/surface.h"

#include <windowsx.h>

#include "backends/win32/gdi.h"
#include "backends/win32/painted.h"

namespace velmora::win32 {

namespace {

RECT ToRECT(const forms::Rect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

// The message's key flags have no bit for Alt, so its state comes from GetKeyState, where a
// negative result means down.
forms::ShiftState ShiftOfMouse(WPARAM keys) {
    forms::ShiftState state = 0;
    if (keys & MK_SHIFT) state |= forms::shift::Shift;
    if (keys & MK_CONTROL) state |= forms::shift::Ctrl;
    if (GetKeyState(VK_MENU) < 0) state |= forms::shift::Alt;
    return state;
}

// On a release the flags describe the buttons still held, without the one just let go.
bool AnyButtonDown(WPARAM keys) { return (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0; }

// The memory bitmap that a surface paints into before it reaches the screen,
// so the ticker's 80 ms repaints do not flicker.
class BackBuffer {
public:
    BackBuffer(HDC screen, int width, int height)
        : dc_(CreateCompatibleDC(screen)),
          bitmap_(CreateCompatibleBitmap(screen, width, height)),
          old_(SelectObject(dc_, bitmap_)) {}
    ~BackBuffer() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

}  // namespace

Surface::Surface(FormHost& host, forms::Widget* holder) : host_(host), holder_(holder) {}

POINT Surface::layoutPoint(LPARAM position) const {
    return host_.scale().toLayout(POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)});
}

// WS_CLIPCHILDREN keeps this surface's painting off its child windows, since paintContent fills
// the whole background. WS_EX_CONTROLPARENT lets dialog-style keyboard navigation enter the
// children.
void Surface::createAsChild(HWND parent, const RECT& place, bool visible) {
    create(WS_EX_CONTROLPARENT, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0),
           place.left, place.top, place.right - place.left, place.bottom - place.top, parent);
}

// BeginPaint and EndPaint run even when there is nothing to draw; without them the region stays
// invalid and WM_PAINT keeps coming.
void Surface::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd(), &ps);
    RECT client;
    GetClientRect(hwnd(), &client);
    if (client.right > 0 && client.bottom > 0) {
        // The buffer is as large as the client area, so drawing uses client coordinates unshifted,
        // and only the invalid rectangle is copied to the screen.
        BackBuffer buffer(screen, client.right, client.bottom);
        paintContent(buffer.dc(), ps.rcPaint);
        BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, buffer.dc(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    }
    EndPaint(hwnd(), &ps);
}

void Surface::paintContent(HDC dc, const RECT& dirty) {
    const Scale& scale = host_.scale();
    RECT client;
    GetClientRect(hwnd(), &client);
    const forms::Color background = holder_ ? holder_->color() : host_.form().color();
    FillRect(dc, &client, BrushFor(ToColorRef(background)));
    if (auto* panel = dynamic_cast<forms::Panel*>(holder_)) PaintPanelFrame(dc, scale, *panel);
    if (auto* group = dynamic_cast<forms::GroupBox*>(holder_)) PaintGroupFrame(dc, scale, *group);

    for (auto& owned : host_.form().widgets()) {
        forms::Widget& widget = *owned;
        if (widget.parent() != holder_ || widget.isWindowed() || !widget.showing()) continue;
        PaintedResources* painted = host_.paintedOf(widget);
        if (!painted) continue;
        painted->shownAt = ToRECT(widget.bounds());
        const RECT device = scale.toDevice(widget.bounds());
        RECT overlap;
        if (!IntersectRect(&overlap, &device, &dirty)) continue;
        PaintWidget(dc, scale, widget, *painted, host_.focusedWidget() == &widget);
    }
}

forms::Widget* Surface::targetAt(POINT layout) const {
    forms::Widget* widget = host_.widgetAt(holder_, layout);
    return widget ? widget : holder_;
}

// A point on the holder is already relative to it. For a widget at left 40, top 20, the point 45,
// 32 becomes 5, 12.
POINT Surface::inside(const forms::Widget& target, POINT layout) const {
    if (&target == holder_) return layout;
    return {layout.x - target.left(), layout.y - target.top()};
}

void Surface::mouseDown(forms::MouseButton button, WPARAM keys, LPARAM position) {
    host_.form().mouseButtonDown();
    const POINT point = layoutPoint(position);
    if (GetCapture() != hwnd()) pressed_ = targetAt(point);
    SetCapture(hwnd());
    if (!pressed_) return;
    if (button == forms::MouseButton::Left) host_.pressedOn(*pressed_);
    const POINT at = inside(*pressed_, point);
    host_.form().mousePressed(*pressed_, button, ShiftOfMouse(keys), at.x, at.y);
}

void Surface::mouseUp(forms::MouseButton button, WPARAM keys, LPARAM position) {
    const POINT point = layoutPoint(position);
    // The widget that took the press keeps the mouse until the last button
    // is released, so a release outside still reaches it.
    const bool pressedHere = GetCapture() == hwnd();
    forms::Widget* target = pressedHere ? pressed_ : targetAt(point);
    if (!AnyButtonDown(keys)) {
        pressed_ = nullptr;
        if (pressedHere) ReleaseCapture();
    }
    if (target) {
        const POINT at = inside(*target, point);
        host_.form().mouseReleased(*target, button, ShiftOfMouse(keys), at.x, at.y, targetAt(point) == target);
    }
    if (button == forms::MouseButton::Right) {
        const POINT client = host_.clientPoint(hwnd(), {GET_X_LPARAM(position), GET_Y_LPARAM(position)});
        host_.form().rightButtonReleased(client.x, client.y);
    }
}

void Surface::mouseMove(LPARAM position) {
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    POINT screen{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ClientToScreen(hwnd(), &screen);
    lastOver_ = targetAt(layoutPoint(position));
    host_.hints().mouseOver(lastOver_, screen, host_.scale().dpi());
}

bool Surface::setCursor() {
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(hwnd(), &point);
    forms::Widget* over = targetAt(host_.scale().toLayout(point));
    const bool hand = over && over->cursor() == forms::Cursor::HandPoint;
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(hand ? IDC_HAND : IDC_ARROW)));
    return true;
}

LRESULT Surface::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: paint(); return 0;
        case WM_LBUTTONDOWN: mouseDown(forms::MouseButton::Left, wParam, lParam); return 0;
        case WM_RBUTTONDOWN: mouseDown(forms::MouseButton::Right, wParam, lParam); return 0;
        case WM_MBUTTONDOWN: mouseDown(forms::MouseButton::Middle, wParam, lParam); return 0;
        case WM_LBUTTONUP: mouseUp(forms::MouseButton::Left, wParam, lParam); return 0;
        case WM_RBUTTONUP: mouseUp(forms::MouseButton::Right, wParam, lParam); return 0;
        case WM_MBUTTONUP: mouseUp(forms::MouseButton::Middle, wParam, lParam); return 0;
        case WM_MOUSEMOVE: mouseMove(lParam); return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
            host_.hints().windowLeft(lastOver_);
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != hwnd()) pressed_ = nullptr;
            return 0;
        case WM_SETCURSOR:
            // Over a child window the child decides; over our own client area
            // the widget under the mouse does.
            if (reinterpret_cast<HWND>(wParam) == hwnd() && LOWORD(lParam) == HTCLIENT) return setCursor();
            break;
        case WM_CONTEXTMENU: return 0;  // the menu opens on the button's release
        case WM_SETFOCUS: host_.holderGainedFocus(hwnd()); return 0;
        case WM_KILLFOCUS: host_.holderLostFocus(hwnd()); return 0;
        case WM_GETOBJECT:
            if (static_cast<LONG>(lParam) == OBJID_CLIENT) return accessible_.answer(wParam);
            break;
        case kDefaultActionMessage: RunDefaultAction(host_.form(), wParam, lParam); return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            if (host_.keyMessage(message, wParam, lParam)) return 0;
            break;
        case WM_COMMAND:
            if (host_.command(wParam, lParam)) return 0;
            break;
        case WM_DRAWITEM: host_.drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            if (HBRUSH brush = host_.controlColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(brush);
            break;
        default: break;
    }
    return Window::handle(message, wParam, lParam);
}

}  // namespace velmora::win32
