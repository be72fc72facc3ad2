#include "backends/qt/animate_view.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include "backends/qt/conversions.h"
#include "media/drawing_scale.h"

namespace velmora::qt {

AnimateView::AnimateView(forms::Animate& model, QWidget* parent)
    : QWidget(parent), ModelView(model), animate_(model), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, [this] { advance(); });
}

bool AnimateView::advancing() const { return timer_->isActive(); }

void AnimateView::open(const std::string& path) {
    openedPath_ = path;
    clip_.reset();
    scaledClip_.reset();
    scaledTried_ = 1;
    current_ = 0;
    looping_ = false;
    timer_->stop();
    update();
    if (path.empty()) return;
    try {
        clip_ = media::ReadAviFile(path);
    } catch (const std::exception&) {
        throw std::runtime_error("Cannot open AVI");
    }
    const int milliseconds = int(clip_->microsecondsPerFrame() / 1000);
    timer_->setInterval(std::max(milliseconds, 1));
}

void AnimateView::sync(forms::Prop prop) {
    if (prop == forms::Prop::Clip) {
        if (animate_.fileName() != openedPath_) open(animate_.fileName());
        const bool loop = animate_.active() && clip_;
        if (loop && !looping_) current_ = 0;
        looping_ = loop;
        // A hidden control keeps its frame; showing it starts the timer.
        if (looping_ && isVisible()) {
            if (!timer_->isActive()) timer_->start();
        } else {
            timer_->stop();
        }
    }
    SyncCommon(*this, animate_, prop);
}

void AnimateView::showEvent(QShowEvent*) {
    if (looping_ && !timer_->isActive()) timer_->start();
}

void AnimateView::hideEvent(QHideEvent*) { timer_->stop(); }

// Ticks missed while the program was busy are not made up: the timer does
// not queue them, and a paint goes no further than kMaxDecodesPerPaint frames.
void AnimateView::advance() {
    if (!clip_) return;
    current_ = (current_ + 1) % frameCount();
    update();
}

std::uint64_t AnimateView::framesDecoded() const {
    return (clip_ ? clip_->framesDecoded() : 0) + (scaledClip_ ? scaledClip_->framesDecoded() : 0);
}

media::AviClip& AnimateView::drawingFor(qreal pixelRatio) {
    const double scale = media::NearestScale(media::kDrawingScales, pixelRatio);
    if (scale != scaledTried_) {
        scaledTried_ = scale;
        // Without a larger drawing the clip itself is shown, scaled by Qt.
        scaledClip_ = media::ReadScaledDrawing(openedPath_, *clip_, scale);
    }
    shownScale_ = scaledClip_ ? scale : 1;
    return scaledClip_ ? *scaledClip_ : *clip_;
}

void AnimateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(animate_.color()));
    if (!clip_) return;
    media::AviClip& clip = drawingFor(devicePixelRatioF());
    // The frame due may lie further than a paint decodes; the clip goes on
    // from the frame reached, and the frames between are dropped.
    current_ = int(clip.decodeToward(std::size_t(current_), kMaxDecodesPerPaint));
    // The image only looks at the clip's frame buffer: 0xAARRGGBB words are
    // ARGB32 pixels.
    const std::span<const std::uint32_t> pixels = clip.pixels();
    QImage frame(reinterpret_cast<const uchar*>(pixels.data()), clip.width(), clip.height(),
                 qsizetype(clip.width()) * 4, QImage::Format_ARGB32);
    frame.setDevicePixelRatio(shownScale_);
    const QSize shown = frame.deviceIndependentSize().toSize();
    painter.drawImage(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), frame);
}

}  // namespace velmora::qt
