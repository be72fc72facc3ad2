#include "backends/win32/clip_control.h"

#include <commctrl.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "backends/win32/gdi.h"
#include "backends/win32/wide.h"
#include "media/avi.h"
#include "media/drawing_scale.h"

namespace velmora::win32::clip {

namespace {

struct ClipState {
    std::string path;
    int width = 0, height = 0;
    std::size_t frames = 0;
    bool wanted = false;
    double openedScale = 0;  // 0: the control has nothing open
    bool playing = false;
};

// The controls of the program, all on the one UI thread.
std::map<HWND, ClipState>& States() {
    static std::map<HWND, ClipState> states;
    return states;
}

// A larger drawing is used when it holds the clip's frames at its scale.
bool IsDrawingOf(const std::string& file, const ClipState& clip, double scale) {
    try {
        const media::AviClip drawing = media::ReadAviFile(file);
        return drawing.frameCount() == clip.frames && drawing.width() == int(std::lround(clip.width * scale)) &&
               drawing.height() == int(std::lround(clip.height * scale));
    } catch (const std::exception&) {
        return false;
    }
}

void Close(HWND control, ClipState& clip) {
    if (clip.openedScale == 0) return;
    SendMessageW(control, ACM_OPENW, 0, 0);
    clip.openedScale = 0;
    clip.playing = false;
}

// The control looks for a relative name in the program's folder first, so
// it is given the full path.
bool OpenIn(HWND control, const std::string& file) {
    const std::wstring path = FullPath(file);
    return SendMessageW(control, ACM_OPENW, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
}

void Open(HWND control, ClipState& clip) {
    const double scale = media::NearestScale(media::kDrawingScales, DpiOf(control) / 96.0);
    const std::string scaled = media::ScaledFileName(clip.path, scale);
    if (scale != 1 && IsDrawingOf(scaled, clip, scale) && OpenIn(control, scaled)) {
        clip.openedScale = scale;
        return;
    }
    if (OpenIn(control, clip.path)) clip.openedScale = 1;
}

void Start(HWND control, ClipState& clip) {
    if (!clip.wanted || clip.playing || clip.path.empty() || !IsWindowVisible(control)) return;
    if (clip.openedScale == 0) Open(control, clip);
    if (clip.openedScale == 0) return;  // the headers were fine, the control refused the clip
    clip.playing = SendMessageW(control, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF)) != 0;
}

void Stop(HWND control, ClipState& clip) {
    if (!clip.playing) return;
    SendMessageW(control, ACM_STOP, 0, 0);
    clip.playing = false;
}

}  // namespace

void Name(HWND control, const std::string& path) {
    ClipState& clip = States()[control];
    Close(control, clip);
    clip = ClipState{};
    if (path.empty()) return;
    try {
        const media::AviClip read = media::ReadAviFile(path);
        clip = ClipState{path, read.width(), read.height(), read.frameCount()};
    } catch (const std::exception&) {
        throw std::runtime_error("Cannot open AVI");
    }
}

void Want(HWND control, bool loop) {
    ClipState& clip = States()[control];
    clip.wanted = loop;
    if (loop)
        Start(control, clip);
    else
        Stop(control, clip);
}

void Painted(HWND control) {
    auto found = States().find(control);
    if (found != States().end()) Start(control, found->second);
}

void Hidden(HWND control) {
    auto found = States().find(control);
    if (found != States().end()) Stop(control, found->second);
}

void DpiChanged(HWND control) {
    auto found = States().find(control);
    if (found == States().end()) return;
    Close(control, found->second);
    Start(control, found->second);
}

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
