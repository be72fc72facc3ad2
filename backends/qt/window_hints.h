// What a top-level window tells the X11 window manager about its frame.
#pragma once

#include <QMargins>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <optional>

namespace velmora::qt {

// The Motif window-manager hints as the window carries them: which actions
// the window manager offers and which parts of a frame it draws.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
};

namespace motif {
inline constexpr std::uint32_t kFunctionsGiven = 1u << 0;
inline constexpr std::uint32_t kDecorationsGiven = 1u << 1;

inline constexpr std::uint32_t kFunctionAll = 1u << 0;
inline constexpr std::uint32_t kFunctionResize = 1u << 1;
inline constexpr std::uint32_t kFunctionMove = 1u << 2;
inline constexpr std::uint32_t kFunctionMinimize = 1u << 3;
inline constexpr std::uint32_t kFunctionMaximize = 1u << 4;
inline constexpr std::uint32_t kFunctionClose = 1u << 5;

inline constexpr std::uint32_t kDecorAll = 1u << 0;
inline constexpr std::uint32_t kDecorBorder = 1u << 1;
inline constexpr std::uint32_t kDecorResizeHandle = 1u << 2;
inline constexpr std::uint32_t kDecorTitle = 1u << 3;
inline constexpr std::uint32_t kDecorMenu = 1u << 4;
inline constexpr std::uint32_t kDecorMinimize = 1u << 5;
inline constexpr std::uint32_t kDecorMaximize = 1u << 6;
}  // namespace motif

// The hints of a framed window of fixed size with these window flags: it may
// be moved, closed and minimised where its flags give those buttons, and
// offers no resizing and no maximising.
MotifHints FixedSizeHints(Qt::WindowFlags flags);

// Qt offers resizing to the window manager for every framed window, whatever
// its size constraints; this writes FixedSizeHints over what Qt wrote. Call
// it after the native window exists and again after every change of the
// window flags. Does nothing on a platform other than X11.
void AdvertiseFixedSize(QWidget& window);

// Makes `window` a transient of `owner` for the window manager (X11
// WM_TRANSIENT_FOR, the parent surface on Wayland), so that it is placed over
// its owner and framed as its dialog, without becoming its Qt child (which
// would change its modality and lifetime). Creates both native windows; call
// it before showing `window`.
void SetTransientOwner(QWidget& window, QWidget& owner);

// The X11 window that `window`'s native window is transient for; empty off
// X11, for a window that has no native window yet, or when it names none.
std::optional<std::uint32_t> ReadTransientFor(const QWidget& window);

// The hints the window's native X11 window carries; empty off X11, for a
// window that has no native window yet, or when it carries none.
std::optional<MotifHints> ReadMotifHints(const QWidget& window);

// The frame the window manager has put around the window, or has said it will
// (_NET_FRAME_EXTENTS); empty off X11, for a window that has no native window
// yet, and before the window manager has said.
std::optional<QMargins> ReadFrameExtents(const QWidget& window);

// Asks the window manager which frame it will put around `window`, which is
// not mapped yet (_NET_REQUEST_FRAME_EXTENTS), and waits at most `patience`
// for the answer. The frame follows the window's flags and hints, so set
// those first. Empty off X11, without a window manager that answers such
// requests, and when none came in time.
std::optional<QMargins> AskFrameExtents(QWidget& window, std::chrono::milliseconds patience);

// Whether a native event that a window received says that the window manager
// has put a frame around it or changed the frame.
bool IsFrameExtentsChange(const QByteArray& eventType, const void* message);

}  // namespace velmora::qt
