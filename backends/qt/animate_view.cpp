#include "backends/qt/animate_view.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "backends/qt/conversions.h"
#include "media/avi.h"

namespace velmora::qt {

namespace {

std::vector<QImage> ToImages(const media::AviClip& clip) {
    std::vector<QImage> images;
    images.reserve(clip.frames.size());
    for (const media::Frame& frame : clip.frames) {
        QImage image(clip.width, clip.height, QImage::Format_ARGB32);
        for (int row = 0; row < clip.height; ++row)
            std::memcpy(image.scanLine(row), frame.pixels.data() + std::size_t(row) * clip.width,
                        std::size_t(clip.width) * 4);
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace

AnimateView::AnimateView(forms::Animate& model, QWidget* parent)
    : QWidget(parent), ModelView(model), animate_(model), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, [this] { advance(); });
}

bool AnimateView::playing() const { return timer_->isActive(); }

void AnimateView::open(const std::string& path) {
    openedPath_ = path;
    frames_.clear();
    current_ = 0;
    timer_->stop();
    update();
    if (path.empty()) return;
    media::AviClip clip;
    try {
        clip = media::ReadAviFile(path);
    } catch (const std::exception&) {
        throw std::runtime_error("Cannot open AVI");
    }
    frames_ = ToImages(clip);
    const int milliseconds = int(clip.microsecondsPerFrame / 1000);
    timer_->setInterval(std::max(milliseconds, 1));
}

void AnimateView::sync(forms::Prop prop) {
    if (prop == forms::Prop::Clip) {
        if (animate_.fileName() != openedPath_) open(animate_.fileName());
        if (animate_.active() && !frames_.empty()) {
            if (!timer_->isActive()) {
                current_ = 0;
                timer_->start();
            }
        } else {
            timer_->stop();
        }
    }
    SyncCommon(*this, animate_, prop);
}

void AnimateView::advance() {
    if (frames_.empty()) return;
    current_ = (current_ + 1) % int(frames_.size());
    update();
}

void AnimateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(animate_.color()));
    if (frames_.empty()) return;
    const QImage& frame = frames_[std::size_t(current_)];
    painter.drawImage(QPoint((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
}

}  // namespace velmora::qt
