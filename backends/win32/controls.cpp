// The widgets that are windows: push buttons, read-only edits, the
// animation control, and the panels and group boxes that hold others.
#include <windows.h>
#include <windowsx.h>

#include <stdexcept>

#include "backends/win32/clip_control.h"
#include "backends/win32/form_peer.h"
#include "backends/win32/gdi.h"
#include "backends/win32/painted.h"
#include "backends/win32/subclass.h"
#include "backends/win32/wide.h"
#include "backends/win32/win32_platform.h"

namespace velmora::win32 {

namespace {

// WM_DPICHANGED_AFTERPARENT, which Windows 10 sends to each child window.
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// The cast gives null for anything but a button, so the answer is then false. For a glyph button,
// CreateButton picks the owner-draw style on this answer, and the painting arrives in drawItem.
bool DrawnByUs(const forms::Widget& widget) {
    auto* button = dynamic_cast<const forms::Button*>(&widget);
    return button && button->glyph() != forms::Button::Glyph::None;
}

// Every native control of a form passes its keys, mouse moves and right
// button releases through here first.
LRESULT ControlProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void* context) {
    // The context is the peer that createControl handed to Subclass. nativeOf can find nothing for
    // a handle, so the cases that need the widget test `native` first.
    auto* peer = static_cast<Win32FormPeer*>(context);
    NativeWidget* native = peer->nativeOf(hwnd);
    switch (message) {
        // The last message a window gets: the clip state is keyed by handle, and a later window
        // may be given the same handle. For a button or an edit there is nothing to erase.
        case WM_NCDESTROY: clip::Forget(hwnd); break;
        case WM_PAINT: {
            // A control that paints is on screen: its clip may play.
            LRESULT result = CallOwnProcedure(hwnd, message, wParam, lParam);
            // Runs on every paint of every native control. It does nothing for a handle without
            // clip state, and a clip that already plays is not started again.
            clip::Painted(hwnd);
            return result;
        }
        case kDpiChangedAfterParent: clip::DpiChanged(hwnd); break;
        case WM_SIZE: clip::Resized(hwnd); break;
        case WM_CTLCOLORSTATIC:
            // The clip's player asks its host for the colour behind the clip.
            if (HBRUSH brush = peer->controlColors(reinterpret_cast<HDC>(wParam), hwnd))
                return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            // A key the form uses up ends here and the control never sees it; any other goes on to
            // the control's own procedure.
            if (peer->keyMessage(message, wParam, lParam)) return 0;
            break;
        case WM_MOUSEMOVE:
            if (native) {
                // TrackMouseEvent asks for a single WM_MOUSELEAVE, so the flag saves asking again
                // on each move, and the leave message clears it. If the request fails, the flag
                // stays false and the next move tries again.
                if (!native->trackingMouse) {
                    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
                    native->trackingMouse = TrackMouseEvent(&track) != FALSE;
                }
                POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ClientToScreen(hwnd, &screen);
                peer->platform().hints().mouseOver(&native->model, screen, peer->scale().dpi());
            }
            break;
        case WM_MOUSELEAVE:
            if (native) native->trackingMouse = false;
            peer->platform().hints().windowLeft(native ? &native->model : nullptr);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        // The form is only told: the press still reaches the control's own procedure below.
        case WM_MBUTTONDOWN: peer->form().mouseButtonDown(); break;
        case WM_RBUTTONUP: {
            // The control finishes its own handling before the form hears of the release, in its
            // client area's layout units rather than this control's pixels.
            LRESULT result = CallOwnProcedure(hwnd, message, wParam, lParam);
            const POINT client = peer->clientPoint(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            peer->form().rightButtonReleased(client.x, client.y);
            return result;
        }
        // Passed on, this would open an edit's built-in menu, or climb to the parent window from a
        // control that has none.
        case WM_CONTEXTMENU: return 0;  // the form's menu, if any, opened on the release
        case WM_GETOBJECT:
            // Object ids are negative 32-bit values (OBJID_CLIENT is -4), and the upper half of a
            // 64-bit lParam need not match, so only the low 32 bits are compared. An answer of 0
            // falls through to the system's object.
            if (native && static_cast<LONG>(lParam) == OBJID_CLIENT)
                if (LRESULT object = native->accessible.answer(hwnd, native->model, wParam)) return object;
            break;
        case WM_SETCURSOR:
            if (native && native->model.cursor() == forms::Cursor::HandPoint && LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
                return TRUE;
            }
            break;
        default: break;
    }
    return CallOwnProcedure(hwnd, message, wParam, lParam);
}

// Visibility and enabling go into the creation style, so the window starts in the model's state
// without further calls. WS_CLIPSIBLINGS keeps overlapping controls from painting over one
// another.
DWORD CommonStyle(const forms::Widget& widget) {
    return WS_CHILD | WS_CLIPSIBLINGS | (widget.visible() ? WS_VISIBLE : 0) | (widget.enabled() ? 0 : WS_DISABLED);
}

// Never returns null: a failed creation throws with the widget's name and the system's error text.
HWND CreateNative(const wchar_t* className, DWORD exStyle, DWORD style, const forms::Widget& widget, HWND parent,
                  const Scale& scale) {
    const RECT place = scale.toDevice(widget.bounds());
    HWND hwnd = CreateWindowExW(exStyle, className, Widen(widget.caption()).c_str(), style | CommonStyle(widget),
                                place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        throw std::runtime_error("Cannot create the control " + widget.name() + ": " + SystemErrorText(GetLastError()));
    return hwnd;
}

HWND CreateButton(const forms::Button& button, HWND parent, const Scale& scale) {
    DWORD style = button.tabStop() ? WS_TABSTOP : 0;
    // The button types are values of one field, not flags to combine, so an owner-drawn button
    // cannot also carry BS_DEFPUSHBUTTON; drawItem takes the default look from the model instead.
    if (DrawnByUs(button)) style |= BS_OWNERDRAW;
    else style |= button.isDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return CreateNative(L"BUTTON", 0, style, button, parent, scale);
}

HWND CreateEdit(const forms::Edit& edit, HWND parent, const Scale& scale) {
    DWORD style = ES_AUTOHSCROLL | (edit.readOnly() ? ES_READONLY : 0) | (edit.tabStop() ? WS_TABSTOP : 0);
    return CreateNative(L"EDIT", WS_EX_CLIENTEDGE, style, edit, parent, scale);
}

// The host of the clip's player (clip_control.h): a static control, which
// like the player lets the mouse through to the form below.
HWND CreateAnimate(const forms::Animate& animate, HWND parent, const Scale& scale) {
    // Without SS_NOTIFY a static control reports itself transparent to hit testing, which is what
    // lets the mouse through.
    return CreateNative(L"STATIC", 0, SS_LEFT, animate, parent, scale);
}

}  // namespace

// The holder's window must exist before this runs, since a child window cannot be created without
// a parent. So a panel or group box has to be created before the widgets it holds.
void Win32FormPeer::createControl(NativeWidget& native) {
    forms::Widget& widget = native.model;
    HWND parent = holderWindow(widget);
    switch (widget.kind()) {
        case forms::WidgetKind::Button:
            native.window = CreateButton(static_cast<forms::Button&>(widget), parent, scale_);
            break;
        case forms::WidgetKind::Edit:
            native.window = CreateEdit(static_cast<forms::Edit&>(widget), parent, scale_);
            break;
        case forms::WidgetKind::Animate:
            native.window = CreateAnimate(static_cast<forms::Animate&>(widget), parent, scale_);
            break;
        case forms::WidgetKind::Panel:
        case forms::WidgetKind::GroupBox:
            native.surface = std::make_unique<Surface>(*this, &widget);
            native.surface->createAsChild(parent, scale_.toDevice(widget.bounds()), widget.visible());
            native.window = native.surface->hwnd();
            // createAsChild is given bounds and visibility only, so the disabled state is applied
            // separately; the native controls get it from CommonStyle.
            if (!widget.enabled()) EnableWindow(native.window, FALSE);
            break;
        // Painted by the window that holds them, or nothing to see.
        case forms::WidgetKind::Label:
        case forms::WidgetKind::PaintBox:
        case forms::WidgetKind::Image:
        case forms::WidgetKind::Bevel:
        case forms::WidgetKind::Timer: return;
    }
    if (!native.window) return;
    // A later window lies above an earlier one, as the creation order says.
    SetWindowPos(native.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A surface takes neither WM_SETFONT nor the subclass procedure: both are for the system's
    // controls.
    if (native.surface) return;
    applyFont(native);
    // Messages sent during CreateWindowExW are over by now, so ControlProcedure never sees them.
    Subclass(native.window, &ControlProcedure, this);
    if (widget.kind() == forms::WidgetKind::Animate) {
        try {
            syncClip(native);
        } catch (const std::exception&) {
            // A clip named in the layout itself cannot be reported yet; the
            // control stays empty.
        }
    }
}

// Carries one changed property from the model to the window. Painted widgets and timers have no
// window, so nothing happens for them here.
void Win32FormPeer::syncControl(NativeWidget& native, forms::Prop prop) {
    HWND window = native.window;
    if (!window) return;
    forms::Widget& widget = native.model;
    switch (prop) {
        case forms::Prop::Bounds: applyBounds(native); break;
        case forms::Prop::Caption:
            if (!native.surface) {
                applyFont(native);  // the character set follows the text
                SetWindowTextW(window, Widen(widget.caption()).c_str());
            }
            InvalidateRect(window, nullptr, FALSE);
            break;
        case forms::Prop::Visible: ShowWindow(window, widget.visible() ? SW_SHOWNA : SW_HIDE); break;
        case forms::Prop::Enabled: EnableWindow(window, widget.enabled()); break;
        case forms::Prop::Font:
            if (!native.surface) applyFont(native);
            // RDW_ALLCHILDREN matters for panels and group boxes, whose child windows plain
            // invalidation of the parent may leave untouched. The painting itself waits for the
            // next WM_PAINT.
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
            break;
        case forms::Prop::Color:
        case forms::Prop::Alignment: RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); break;
        case forms::Prop::Clip: syncClip(native); break;
        case forms::Prop::TabStop: {
            // The style is read first and only the one bit changed, so that bits such as
            // WS_VISIBLE and WS_DISABLED survive.
            const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
            SetWindowLongPtrW(window, GWL_STYLE, widget.tabStop() ? style | WS_TABSTOP : style & ~WS_TABSTOP);
            break;
        }
        default: break;
    }
}

void Win32FormPeer::applyBounds(NativeWidget& native) {
    const RECT place = scale_.toDevice(native.model.bounds());
    // MoveWindow wants a size, not a corner: a place of (10, 20, 110, 45) gives 100 by 25. For a
    // clip's host, the resulting WM_SIZE makes the player inside follow.
    MoveWindow(native.window, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

void Win32FormPeer::applyFont(NativeWidget& native) {
    HFONT font = ScaledFont(native.model.font(), scale_, Widen(native.model.caption()));
    // WM_SETFONT passes no ownership: the control keeps using this handle, so the font must
    // outlive that use.
    SendMessageW(native.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32FormPeer::syncClip(NativeWidget& native) {
    auto& animate = static_cast<forms::Animate&>(native.model);
    if (animate.fileName() != native.openedClip) {
        // Cleared before Name, which may throw. If "b.avi" fails after "a.avi", the record is
        // empty, so the next sync tries "b.avi" again, and going back to "a.avi" opens it anew.
        native.openedClip.clear();
        clip::Name(native.window, animate.fileName());
        native.openedClip = animate.fileName();
    }
    // Must follow Name, which resets the wish to play along with the rest of the clip's state.
    clip::Want(native.window, animate.active() && !native.openedClip.empty());
}

void Win32FormPeer::drawItem(const DRAWITEMSTRUCT& item) {
    NativeWidget* native = nativeOf(item.hwndItem);
    if (!native || native->model.kind() != forms::WidgetKind::Button) return;
    auto& button = static_cast<forms::Button&>(native->model);
    const int saved = SaveDC(item.hDC);
    // Moves the origin to the item's corner so that the painter can work from (0, 0) with a size
    // alone. RestoreDC undoes this and whatever else the painter selected, as the DC belongs to
    // the sender.
    SetViewportOrgEx(item.hDC, item.rcItem.left, item.rcItem.top, nullptr);
    ButtonLook look;
    look.pushed = (item.itemState & ODS_SELECTED) != 0;
    look.focused = (item.itemState & ODS_FOCUS) != 0;
    look.isDefault = button.isDefault();
    const SIZE size{item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top};
    PaintGlyphButton(item.hDC, scale_, button, size, look);
    RestoreDC(item.hDC, saved);
}

// The text background and the returned brush share one colour, or the text would stand in a box of
// another shade. The system does not delete the brush, and null leaves the colours to it.
HBRUSH Win32FormPeer::controlColors(HDC dc, HWND control) {
    NativeWidget* native = nativeOf(control);
    if (!native) return nullptr;
    const COLORREF background = ToColorRef(native->model.color());
    SetBkColor(dc, background);
    SetTextColor(dc, ToColorRef(native->model.font().color));
    return BrushFor(background);
}

}  // namespace velmora::win32
