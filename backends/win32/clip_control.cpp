#include "backends/win32/clip_control.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "backends/win32/gdi.h"
#include "backends/win32/late_bound.h"
#include "backends/win32/wide.h"
#include "media/avi.h"
#include "media/drawing_scale.h"
#include "media/riff.h"

namespace velmora::win32::clip {

namespace {

struct ClipState {
    std::string path;
    int width = 0, height = 0;
    std::size_t frames = 0;
    bool wanted = false;
    double openedScale = 0;  // 0: the control has nothing open
    bool playing = false;
    HWND player = nullptr;  // the animation control, made inside the host when first needed
};

// A clip file read through the system's wide-character interface (a path
// may hold any letters), a window of 64 KiB at a time, so that walking the
// chunks of a large clip costs few calls into the file system.
class WideFileSource final : public media::riff::Source {
public:
    explicit WideFileSource(const std::string& path)
        : file_(CreateFileW(FullPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        LARGE_INTEGER size{};
        if (file_ != INVALID_HANDLE_VALUE && GetFileSizeEx(file_, &size)) size_ = std::uint64_t(size.QuadPart);
    }
    ~WideFileSource() override {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    WideFileSource(const WideFileSource&) = delete;
    WideFileSource& operator=(const WideFileSource&) = delete;

    bool opened() const { return file_ != INVALID_HANDLE_VALUE; }
    std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (offset > size_ || out.size() > size_ - offset) return false;
        if (out.size() > kWindowBytes) return readFile(offset, out);
        if (offset < windowOffset_ || offset + out.size() > windowOffset_ + window_.size()) {
            window_.resize(std::size_t(std::min<std::uint64_t>(kWindowBytes, size_ - offset)));
            windowOffset_ = offset;
            if (!readFile(offset, window_)) {
                window_.clear();
                return false;
            }
        }
        std::copy_n(window_.begin() + std::ptrdiff_t(offset - windowOffset_), out.size(), out.begin());
        return true;
    }

private:
    static constexpr std::size_t kWindowBytes = 64 * 1024;
    bool readFile(std::uint64_t offset, std::span<std::uint8_t> out) {
        LARGE_INTEGER at{};
        at.QuadPart = LONGLONG(offset);
        if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN)) return false;
        DWORD got = 0;
        return ReadFile(file_, out.data(), DWORD(out.size()), &got, nullptr) && got == out.size();
    }

    HANDLE file_;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowOffset_ = 0;
};

// Reads a clip's headers and frame table; throws media::AviError when it
// cannot. The file is closed again at once.
media::AviClip ReadClip(const std::string& path) {
    auto source = std::make_unique<WideFileSource>(path);
    if (!source->opened()) throw media::AviError();
    return media::OpenAviSource(std::move(source));
}

// The controls of the program, all on the one UI thread.
std::map<HWND, ClipState>& States() {
    static std::map<HWND, ClipState> states;
    return states;
}

// A larger drawing is used when it holds the clip's frames at its scale.
bool IsDrawingOf(const std::string& file, const ClipState& clip, double scale) {
    try {
        const media::AviClip drawing = ReadClip(file);
        return drawing.frameCount() == clip.frames && drawing.width() == int(std::lround(clip.width * scale)) &&
               drawing.height() == int(std::lround(clip.height * scale));
    } catch (const std::exception&) {
        return false;
    }
}

void Close(ClipState& clip) {
    if (clip.openedScale == 0) return;
    SendMessageW(clip.player, ACM_OPENW, 0, 0);
    clip.openedScale = 0;
    clip.playing = false;
}

// The control looks for a relative name in the program's folder first, so
// it is given the full path.
bool OpenIn(HWND player, const std::string& file) {
    const std::wstring path = FullPath(file);
    return SendMessageW(player, ACM_OPENW, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
}

// The animation control fills its host, centres the clip and lets the
// host's colour show through the clip's background. It lets the mouse
// through to what lies below, as the host does. The common controls are
// loaded for the first player made.
HWND MakePlayer(HWND host) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_ANIMATE_CLASS};
    if (!late::InitCommonControlsEx(&controls)) return nullptr;
    RECT client{};
    GetClientRect(host, &client);
    return CreateWindowExW(0, ANIMATE_CLASSW, L"", WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT, 0, 0,
                           client.right, client.bottom, host, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void Open(HWND host, ClipState& clip) {
    if (!clip.player) clip.player = MakePlayer(host);
    if (!clip.player) return;
    const double scale = media::NearestScale(media::kDrawingScales, DpiOf(host) / 96.0);
    const std::string scaled = media::ScaledFileName(clip.path, scale);
    if (scale != 1 && IsDrawingOf(scaled, clip, scale) && OpenIn(clip.player, scaled)) {
        clip.openedScale = scale;
        return;
    }
    if (OpenIn(clip.player, clip.path)) clip.openedScale = 1;
}

void Start(HWND host, ClipState& clip) {
    if (!clip.wanted || clip.playing || clip.path.empty() || !IsWindowVisible(host)) return;
    if (clip.openedScale == 0) Open(host, clip);
    if (clip.openedScale == 0) return;  // the headers were fine, the control refused the clip
    clip.playing = SendMessageW(clip.player, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF)) != 0;
}

void Stop(ClipState& clip) {
    if (!clip.playing) return;
    SendMessageW(clip.player, ACM_STOP, 0, 0);
    clip.playing = false;
}

// Reads a clip's headers, with the error the program reports for any fault.
media::AviClip ReadReported(const std::string& path) {
    try {
        return ReadClip(path);
    } catch (const std::exception&) {
        throw std::runtime_error("Cannot open AVI");
    }
}

}  // namespace

void Check(const std::string& path) { ReadReported(path); }

void Name(HWND control, const std::string& path) {
    ClipState& clip = States()[control];
    Close(clip);
    const HWND player = clip.player;
    clip = ClipState{};
    clip.player = player;
    if (path.empty()) return;
    const media::AviClip read = ReadReported(path);
    clip = ClipState{path, read.width(), read.height(), read.frameCount()};
    clip.player = player;
}

void Want(HWND control, bool loop) {
    ClipState& clip = States()[control];
    clip.wanted = loop;
    if (loop) Start(control, clip);
    else Stop(clip);
}

void Painted(HWND control) {
    auto found = States().find(control);
    if (found != States().end()) Start(control, found->second);
}

void Hidden(HWND control) {
    auto found = States().find(control);
    if (found != States().end()) Stop(found->second);
}

void DpiChanged(HWND control) {
    auto found = States().find(control);
    if (found == States().end()) return;
    Close(found->second);
    Start(control, found->second);
}

void Resized(HWND control) {
    auto found = States().find(control);
    if (found == States().end() || !found->second.player) return;
    RECT client{};
    GetClientRect(control, &client);
    MoveWindow(found->second.player, 0, 0, client.right, client.bottom, TRUE);
}

// The player is a child of the host and goes with it.
void Forget(HWND control) { States().erase(control); }

double OpenedScale(HWND control) {
    auto found = States().find(control);
    return found == States().end() ? 0 : found->second.openedScale;
}

bool Playing(HWND control) {
    auto found = States().find(control);
    return found != States().end() && found->second.playing;
}

}  // namespace velmora::win32::clip
