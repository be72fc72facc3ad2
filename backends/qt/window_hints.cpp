/*
 * Writes and reads the X11 properties through which a top-level window and its window manager
 * agree on a frame. FixedSizeHints turns Qt window flags into Motif hint bits, and
 * AdvertiseFixedSize sends them over what the window carried. The readers start from
 * x11::NativeWindow, so they create no native window, whereas the functions that write or ask call
 * winId(), which does. AskFrameExtents needs flags and hints in place beforehand, since the frame
 * it is told about depends on them. IsFrameExtentsChange picks out the later notifications of the
 * same property from the native event stream.
 */
#include "backends/qt/window_hints.h"

#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "backends/qt/x11_properties.h"

namespace velmora::qt {

namespace {

// flags, functions, decorations, input mode, status: five 32-bit fields.
constexpr std::uint32_t kHintFields = 5;

constexpr char kMotifHints[] = "_MOTIF_WM_HINTS";
constexpr char kFrameExtents[] = "_NET_FRAME_EXTENTS";
constexpr char kRequestFrameExtents[] = "_NET_REQUEST_FRAME_EXTENTS";

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> FrameExtentsOf(xcb_window_t window) {
    // The last argument counts 32-bit items, so a shorter property comes back with fewer than four
    // and is rejected below.
    const std::vector<std::uint32_t> sides = x11::ReadProperty(window, kFrameExtents, "CARDINAL", 4);
    if (sides.size() != 4) return std::nullopt;
    // QMargins takes left, top, right, bottom, hence the swapped indices: the property {4, 5, 24,
    // 6} becomes left 4, top 24, right 5, bottom 6.
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

// Whether the window manager on `root` says it supports the hint `name`.
bool WindowManagerSupports(xcb_window_t root, const char* name) {
    // Counted in 32-bit atoms, not bytes; a hint listed after the first 4096 entries would not be
    // found.
    constexpr std::uint32_t kAtMost = 4096;
    const std::vector<std::uint32_t> supported = x11::ReadProperty(root, "_NET_SUPPORTED", "ATOM", kAtMost);
    return std::ranges::find(supported, x11::Atom(name)) != supported.end();
}

}  // namespace

MotifHints FixedSizeHints(Qt::WindowFlags flags) {
    using namespace motif;
    MotifHints hints;
    // The hint fields count only where their flag is set. With kDecorationsGiven set, decorations
    // left at 0 asks for no frame, rather than leaving the choice to the window manager.
    hints.flags = kFunctionsGiven | kDecorationsGiven;
    hints.functions = kFunctionMove;
    if (flags & Qt::FramelessWindowHint) return hints;
    // The wanted bits are named one by one. In the Motif convention the "all" bit turns the other
    // bits into exceptions, so adding kDecorAll or kFunctionAll here would reverse their meaning.
    hints.decorations = kDecorBorder;
    if (flags & Qt::WindowTitleHint) hints.decorations |= kDecorTitle;
    if (flags & Qt::WindowSystemMenuHint) hints.decorations |= kDecorMenu;
    // A title, system menu and close button give functions 4 | 32 = 36 and decorations 2 | 8 | 16
    // = 26; the resize and maximise bits stay clear.
    if (flags & Qt::WindowCloseButtonHint) hints.functions |= kFunctionClose;
    if (flags & Qt::WindowMinimizeButtonHint) {
        hints.functions |= kFunctionMinimize;
        hints.decorations |= kDecorMinimize;
    }
    return hints;
}

void AdvertiseFixedSize(QWidget& window) {
    xcb_connection_t* connection = x11::Connection();
    // Tested before winId(), which would otherwise create a native window off X11 or turn a child
    // widget into a native one.
    if (!connection || !window.isWindow()) return;
    const xcb_window_t native = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t atom = x11::Atom(kMotifHints);
    if (atom == XCB_ATOM_NONE) return;
    const MotifHints hints = FixedSizeHints(window.windowFlags());
    // Input mode and status are sent as zeros; their flag bits are not set, so they carry no
    // request.
    const std::uint32_t fields[kHintFields] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    // The property's type is the same atom as its name, which ReadMotifHints relies on when it
    // asks for that type.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, atom, atom, 32, kHintFields, fields);
    // No reply is awaited here, so without the flush the request could sit in the connection's
    // output buffer.
    xcb_flush(connection);
}

std::optional<MotifHints> ReadMotifHints(const QWidget& window) {
    const std::optional<xcb_window_t> native = x11::NativeWindow(window);
    if (!native) return std::nullopt;
    const std::vector<std::uint32_t> fields = x11::ReadProperty(*native, kMotifHints, kMotifHints, kHintFields);
    // The first three fields are enough; a property written without input mode and status is still
    // accepted.
    if (fields.size() < 3) return std::nullopt;
    return MotifHints{fields[0], fields[1], fields[2]};
}

void SetTransientOwner(QWidget& window, QWidget& owner) {
    if (!window.isWindow() || &owner == &window) return;
    // Called for its side effect: winId() creates the native window, without which windowHandle()
    // below could be null. The owner may be a nested widget, so its top-level window() is used.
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

std::optional<QMargins> ReadFrameExtents(const QWidget& window) {
    const std::optional<xcb_window_t> native = x11::NativeWindow(window);
    return native ? FrameExtentsOf(*native) : std::nullopt;
}

std::optional<QMargins> AskFrameExtents(QWidget& window, std::chrono::milliseconds patience) {
    xcb_connection_t* connection = x11::Connection();
    if (!connection || !window.isWindow()) return std::nullopt;
    const xcb_window_t native = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = x11::RootOf(native);
    // A window manager that does not list the request would leave the loop below waiting for the
    // whole of `patience`.
    if (root == XCB_WINDOW_NONE || !WindowManagerSupports(root, kRequestFrameExtents)) return std::nullopt;
    // Only a fresh answer counts.
    xcb_delete_property(connection, native, x11::Atom(kFrameExtents));
    // Zero-initialised because the unused data words are sent too: an X11 event is always 32
    // bytes.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = native;
    request.type = x11::Atom(kRequestFrameExtents);
    // The message goes to the root window with the substructure masks, the route by which a window
    // manager receives requests from clients.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The answer is a property the window manager sets; every read is a round trip that gives it time to.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The test comes last, so the property is read at least once even with zero patience. The
    // calling thread is blocked between reads, and no Qt events are handled in this loop.
    do {
        if (std::optional<QMargins> frame = FrameExtentsOf(native)) return frame;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool IsFrameExtentsChange(const QByteArray& eventType, const void* message) {
    // Qt passes this type name with events from its xcb platform; with another name `message`
    // points to something else and must not be cast.
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    constexpr std::uint8_t kSentByAnotherClient = 0x80;
    // The server sets the top bit on events sent with SendEvent. Masking it makes 0x9C count as
    // 0x1C, which is 28, XCB_PROPERTY_NOTIFY.
    if ((event->response_type & ~kSentByAnotherClient) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    // Deletions are left out, so the delete in AskFrameExtents does not pass for an answer. The
    // atom is compared last because looking it up costs a round trip.
    return change->state == XCB_PROPERTY_NEW_VALUE && change->atom == x11::Atom(kFrameExtents);
}

}  // namespace velmora::qt
