/*
 * Wraps the few blocking xcb requests that the window hint code needs, so that callers handle
 * plain values and no reply memory. Connection() is the gate: the other functions ask it first and
 * return an empty result when it is null. Atom, RootOf and ReadProperty wait for the server, and
 * nothing is cached between calls.
 */
#include "backends/qt/x11_properties.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

namespace velmora::qt::x11 {

xcb_connection_t* Connection() {
    // Null before the application object exists, and on platforms without the X11 interface.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* connection = Connection();
    if (!connection) return XCB_ATOM_NONE;
    // The 0 lets the server create an unknown name, so a valid atom does not show that anyone uses
    // it.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb hands over replies as malloc'd memory that the caller frees.
    std::free(reply);
    return atom;
}

std::optional<xcb_window_t> NativeWindow(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    // The platform window is checked before winId() is called, since winId() would create a
    // missing one.
    if (!Connection() || !handle || !handle->handle()) return std::nullopt;
    return static_cast<xcb_window_t>(handle->winId());
}

xcb_window_t RootOf(xcb_window_t window) {
    xcb_connection_t* connection = Connection();
    if (!connection) return XCB_WINDOW_NONE;
    // Asked for its `root` field alone; a failed request, such as for a destroyed window, yields
    // no reply.
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!reply) return XCB_WINDOW_NONE;
    const xcb_window_t root = reply->root;
    std::free(reply);
    return root;
}

std::vector<std::uint32_t> ReadProperty(xcb_window_t window, const char* name, const char* type, std::uint32_t count) {
    xcb_connection_t* connection = Connection();
    if (!connection) return {};
    const xcb_atom_t property = Atom(name), wanted = Atom(type);
    // The first 0 keeps the property after reading, the second starts at its beginning; `count` is
    // in 32-bit units.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, wanted, 0, count);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return {};
    std::vector<std::uint32_t> items;
    // On a type mismatch the server still replies, with the actual type and no value, so the type
    // must be compared.
    if (reply->format == 32 && reply->type == wanted) {
        // The value length is in bytes: 16 bytes make 4 items.
        items.resize(static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(std::uint32_t));
        std::memcpy(items.data(), xcb_get_property_value(reply), items.size() * sizeof(std::uint32_t));
    }
    std::free(reply);
    return items;
}

}  // namespace velmora::qt::x11
