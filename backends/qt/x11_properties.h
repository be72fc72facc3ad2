// Properties of X11 windows, read through the application's own connection
// to the X server. Off X11 there is no connection and every read is empty.
#pragma once

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::qt::x11 {

// The application's connection; null off X11.
xcb_connection_t* Connection();

// The atom named `name` (predefined ones such as "CARDINAL" too); XCB_ATOM_NONE off X11.
xcb_atom_t Atom(const char* name);

// The native X11 window of a top-level widget, without creating one.
std::optional<xcb_window_t> NativeWindow(const QWidget& window);

// The root window that `window` lies on; XCB_WINDOW_NONE when the server does not know it.
xcb_window_t RootOf(xcb_window_t window);

// Up to `count` 32-bit items of the property `name` of `window`; empty off
// X11, and when the window has no such property of type `type`.
std::vector<std::uint32_t> ReadProperty(xcb_window_t window, const char* name, const char* type, std::uint32_t count);

}  // namespace velmora::qt::x11
