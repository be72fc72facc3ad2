#include "backends/qt/animate_view.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include "backends/qt/conversions.h"

namespace velmora::qt {

AnimateView::AnimateView(forms::Animate& model, QWidget* parent)
    : QWidget(parent), ModelView(model), animate_(model), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, [this] { advance(); });
}

bool AnimateView::advancing() const { return timer_->isActive(); }

void AnimateView::open(const std::string& path) {
    openedPath_ = path;
    clip_.reset();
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

void AnimateView::hideEvent(QHideEvent*) {
    timer_->stop();
}

// Ticks missed while the program was busy are not made up: the timer does
// not queue them, and a paint goes no further than kMaxDecodesPerPaint frames.
void AnimateView::advance() {
    if (!clip_) return;
    current_ = (current_ + 1) % frameCount();
    update();
}

void AnimateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(animate_.color()));
    if (!clip_) return;
    // The frame due may lie further than a paint decodes; the clip goes on
    // from the frame reached, and the frames between are dropped.
    current_ = int(clip_->decodeToward(std::size_t(current_), kMaxDecodesPerPaint));
    // The image only looks at the clip's frame buffer: 0xAARRGGBB words are
    // ARGB32 pixels.
    const std::span<const std::uint32_t> pixels = clip_->pixels();
    const QImage frame(reinterpret_cast<const uchar*>(pixels.data()), clip_->width(), clip_->height(),
                       qsizetype(clip_->width()) * 4, QImage::Format_ARGB32);
    painter.drawImage(QPoint((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
}

}  // namespace velmora::qt
