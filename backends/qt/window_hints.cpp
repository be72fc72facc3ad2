#include "backends/qt/window_hints.h"

#include <QWindow>

#include <xcb/xcb.h>

#include <vector>

#include "backends/qt/x11_properties.h"

namespace velmora::qt {

namespace {

// flags, functions, decorations, input mode, status: five 32-bit fields.
constexpr std::uint32_t kHintFields = 5;

constexpr char kMotifHints[] = "_MOTIF_WM_HINTS";

}  // namespace

MotifHints FixedSizeHints(Qt::WindowFlags flags) {
    using namespace motif;
    MotifHints hints;
    hints.flags = kFunctionsGiven | kDecorationsGiven;
    hints.functions = kFunctionMove;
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
    xcb_connection_t* connection = x11::Connection();
    if (!connection || !window.isWindow()) return;
    const xcb_window_t native = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t atom = x11::Atom(kMotifHints);
    if (atom == XCB_ATOM_NONE) return;
    const MotifHints hints = FixedSizeHints(window.windowFlags());
    const std::uint32_t fields[kHintFields] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, atom, atom, 32, kHintFields, fields);
    xcb_flush(connection);
}

std::optional<MotifHints> ReadMotifHints(const QWidget& window) {
    const std::optional<xcb_window_t> native = x11::NativeWindow(window);
    if (!native) return std::nullopt;
    const std::vector<std::uint32_t> fields = x11::ReadProperty(*native, kMotifHints, kMotifHints, kHintFields);
    if (fields.size() < 3) return std::nullopt;
    return MotifHints{fields[0], fields[1], fields[2]};
}

void SetTransientOwner(QWidget& window, QWidget& owner) {
    if (!window.isWindow() || &owner == &window) return;
    window.winId();
    owner.window()->winId();
    window.windowHandle()->setTransientParent(owner.window()->windowHandle());
}

std::optional<std::uint32_t> ReadTransientFor(const QWidget& window) {
    const std::optional<xcb_window_t> native = x11::NativeWindow(window);
    if (!native) return std::nullopt;
    const std::vector<std::uint32_t> owner = x11::ReadProperty(*native, "WM_TRANSIENT_FOR", "WINDOW", 1);
    if (owner.size() != 1) return std::nullopt;
    return owner.front();
}

}  // namespace velmora::qt
