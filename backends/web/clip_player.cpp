/*
 * Plays a widget's AVI clip by decoding frames and handing them to the page as RGBA pixels. sync()
 * is the entry point: it opens a newly named file and starts or stops the timer, whose ticks call
 * advance() and so draw(). current_ is shared between the clip and its larger drawing, so a change
 * of pixel ratio keeps the place in the loop.
 */
#include "backends/web/clip_player.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "backends/web/conversions.h"
#include "backends/web/dom.h"
#include "forms/form.h"
#include "media/drawing_scale.h"

namespace velmora::web {

namespace {

// A player that falls behind shows an earlier frame rather than stalling.
constexpr std::size_t kMaxDecodesPerFrame = 4;

}  // namespace

ClipPlayer::ClipPlayer(forms::Animate& model, int form, int widget, TimerHost& timers)
    : model_(model), form_(form), widget_(widget), timers_(timers) {}

// The timer's callback holds `this`, so it has to be stopped before the player goes.
ClipPlayer::~ClipPlayer() { timers_.stop(timer_); }

void ClipPlayer::open(const std::string& path) {
    // Recorded before the file is read, so a clip that fails is reported once and not tried again
    // at every sync(), until the name changes.
    openedPath_ = path;
    clip_.reset();
    scaled_.reset();
    scaledFor_ = 0;
    current_ = 0;
    timers_.stop(timer_);
    timer_ = 0;
    if (path.empty()) {
        draw();
        return;
    }
    try {
        clip_ = media::ReadAviFile(path);
    } catch (const std::exception&) {
        // The failed read left clip_ empty, so this paints the bare background in place of the
        // previous clip before the error goes on.
        draw();
        throw std::runtime_error("Cannot open AVI");
    }
    draw();
}

void ClipPlayer::sync() {
    if (model_.fileName() != openedPath_) open(model_.fileName());
    // A clip plays only while it can be seen; a hidden one keeps its frame.
    const bool play = model_.active() && clip_ && model_.showing() && model_.form().visible();
    if (play && !timer_) {
        // 66667 microseconds become 66 ms; a frame time under 1000 would round to 0 and is raised
        // to 1.
        const int milliseconds = std::max(1, int(clip_->microsecondsPerFrame() / 1000));
        timer_ = timers_.start(milliseconds, true, [this] { advance(); });
    } else if (!play && timer_) {
        timers_.stop(timer_);
        timer_ = 0;
    }
}

void ClipPlayer::rescale() {
    // 0 matches no real pixel ratio, so the next drawing() looks for a drawing again.
    scaledFor_ = 0;
    draw();
}

void ClipPlayer::advance() {
    if (!clip_) return;
    current_ = (current_ + 1) % clip_->frameCount();
    draw();
}

media::AviClip& ClipPlayer::drawing() {
    const double ratio = dom::DevicePixelRatio();
    if (ratio != scaledFor_) {
        // Set before the search, so a ratio without a larger drawing is remembered too and not
        // looked up at every frame.
        scaledFor_ = ratio;
        // Without a larger drawing the clip itself is shown.
        scaled_ = media::ReadScaledDrawing(openedPath_, *clip_, media::NearestScale(media::kDrawingScales, ratio));
    }
    return scaled_ ? *scaled_ : *clip_;
}

void ClipPlayer::draw() {
    // Nobody sees a hidden clip's frame; showing it draws it (WebFormPeer::syncPlaces).
    if (!model_.showing() || !model_.form().visible()) return;
    const std::uint32_t background = ToRgb(model_.color());
    if (!clip_) {
        dom::ClipFrame(form_, widget_, 0, 0, nullptr, background);
        return;
    }
    media::AviClip& clip = drawing();
    // Decoding may stop short of the wanted frame. Taking the frame reached as current_ lets the
    // next tick go on from what is shown.
    current_ = clip.decodeToward(current_, kMaxDecodesPerFrame);
    const std::span<const std::uint32_t> pixels = clip.pixels();
    // Repacks 0xAARRGGBB words into the byte order R, G, B, A: 0xFF336699 becomes 33 66 99 FF.
    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        rgba[i * 4] = std::uint8_t(p >> 16);
        rgba[i * 4 + 1] = std::uint8_t(p >> 8);
        rgba[i * 4 + 2] = std::uint8_t(p);
        rgba[i * 4 + 3] = std::uint8_t(p >> 24);
    }
    dom::ClipFrame(form_, widget_, clip.width(), clip.height(), rgba.data(), background);
}

}  // namespace velmora::web
