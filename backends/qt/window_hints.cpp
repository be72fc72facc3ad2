/*
 * Exchanges window properties with the X11 window manager: the _MOTIF_WM_HINTS property, which
 * tells it the title bar parts and functions a window offers, and the owner a window belongs to.
 * AdvertiseFixedSize and SetTransientOwner create the native window if need be, while the two
 * readers leave the widget as it is. Without an X11 connection no hints are written and the
 * readers return nullopt; SetTransientOwner goes through Qt alone.
 */
#include "backends/qt/window_hints.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace velmora::qt {

namespace {

// flags, functions, decorations, input mode, status: five 32-bit fields.
constexpr std::uint32_t kHintFields = 5;

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t HintsAtom(xcb_connection_t* connection) {
    static const char name[] = "_MOTIF_WM_HINTS";
    // The length leaves out the terminating zero, and the 0 before it has the server create the
    // atom if it does not exist yet. The reply is malloc'ed by xcb, so it is freed here.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The native window, without creating one.
std::optional<xcb_window_t> NativeWindow(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    // winId() would create a missing native window, so the platform window is checked first.
    if (!handle || !handle->handle()) return std::nullopt;
    return static_cast<xcb_window_t>(handle->winId());
}

}  // namespace

// The size counts as fixed because neither resizing nor maximizing is among the functions granted.
// A window with only a title and a close button gets move and close, with a border and a title.
MotifHints FixedSizeHints(Qt::WindowFlags flags) {
    using namespace motif;
    MotifHints hints;
    hints.flags = kFunctionsGiven | kDecorationsGiven;
    hints.functions = kFunctionMove;
    // A frameless window may still be moved but gets no further functions or decorations.
    if (flags & Qt::FramelessWindowHint) return hints;
    hints.decorations = kDecorBorder;
    if (flags & Qt::WindowTitleHint) hints.decorations |= kDecorTitle;
    if (flags & Qt::WindowSystemMenuHint) hints.decorations |= kDecorMenu;
    if (flags & Qt::WindowCloseButtonHint) hints.functions |= kFunctionClose;
    if (flags & Qt::WindowMinimizeButtonHint) {
        hints.functions |= kFunctionMinimize;
        hints.decorations |= kDecorMinimize;
    }
    return hints;
}

void AdvertiseFixedSize(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.isWindow()) return;
    // winId() creates the native window if there is none, so the hints can be in place before the
    // window is first shown.
    const xcb_window_t native = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t atom = HintsAtom(connection);
    if (atom == XCB_ATOM_NONE) return;
    const MotifHints hints = FixedSizeHints(window.windowFlags());
    // The last two fields stay 0, as the flags announce only functions and decorations.
    const std::uint32_t fields[kHintFields] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, atom, atom, 32, kHintFields, fields);
    // xcb queues requests; without the flush the change could wait in the buffer.
    xcb_flush(connection);
}

std::optional<MotifHints> ReadMotifHints(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const std::optional<xcb_window_t> native = NativeWindow(window);
    if (!connection || !native) return std::nullopt;
    const xcb_atom_t atom = HintsAtom(connection);
    if (atom == XCB_ATOM_NONE) return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, *native, atom, atom, 0, kHintFields), nullptr);
    if (!reply) return std::nullopt;
    std::optional<MotifHints> hints;
    // The first three fields, 12 bytes, are enough, so a shorter property than the five fields
    // written above is still read.
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= int(3 * sizeof(std::uint32_t))) {
        std::uint32_t fields[3];
        std::memcpy(fields, xcb_get_property_value(reply), sizeof fields);
        hints = MotifHints{fields[0], fields[1], fields[2]};
    }
    std::free(reply);
    return hints;
}

void SetTransientOwner(QWidget& window, QWidget& owner) {
    if (!window.isWindow() || &owner == &window) return;
    // Both winId() calls are made for their effect: they create the QWindow objects without which
    // windowHandle() returns null below.
    window.winId();
    owner.window()->winId();
    window.windowHandle()->setTransientParent(owner.window()->windowHandle());
}

std::optional<std::uint32_t> ReadTransientFor(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const std::optional<xcb_window_t> native = NativeWindow(window);
    if (!connection || !native) return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, *native, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    if (!reply) return std::nullopt;
    std::optional<std::uint32_t> owner;
    // A window without the property gets a reply of format 0, which fails this test and leaves the
    // result empty.
    if (reply->format == 32 && xcb_get_property_value_length(reply) == int(sizeof(std::uint32_t)))
        std::memcpy(&owner.emplace(), xcb_get_property_value(reply), sizeof(std::uint32_t));
    std::free(reply);
    return owner;
}

}  // namespace velmora::qt
