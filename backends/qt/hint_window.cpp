#include "backends/qt/hint_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "backends/qt/conversions.h"
#include "backends/qt/native_widgets.h"

namespace velmora::qt {

namespace {
constexpr int kCorner = 3;         // pixels cut off each corner diagonally
constexpr int kPaddingX = 4;
constexpr int kPaddingY = 2;
constexpr int kBelowCursor = 20;   // the hint stands clear of the mouse pointer

// The nearest view at or above `widget`: the widget a hint belongs to.
QWidget* ViewWidget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (ViewOf(w)) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace

HintWindow::HintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    apply(settings_);
}

void HintWindow::apply(const forms::HintSettings& settings) {
    settings_ = settings;
    setFont(ToQFont(settings.font));
    setWindowOpacity(1.0 - std::clamp(settings.transparency, 0, 100) / 100.0);
}

QRegion HintWindow::shape() const {
    const int w = width(), h = height();
    QRegion region;
    for (int y = 0; y < h; ++y) {
        const int inset = std::max({0, kCorner - y, kCorner - (h - 1 - y)});
        region += QRect(inset, y, w - 2 * inset, 1);
    }
    return region;
}

void HintWindow::showText(const QString& text, const QPoint& at) {
    text_ = text;
    const QFontMetrics metrics(font());
    const QRect textRect = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text);
    resize(textRect.width() + 2 * (kPaddingX + settings_.frameWidth),
           textRect.height() + 2 * (kPaddingY + settings_.frameHeight));
    setMask(shape());
    QPoint place = at;
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->geometry();
        place.setX(std::min(place.x(), area.right() + 1 - width()));
        place.setY(std::min(place.y(), area.bottom() + 1 - height()));
    }
    move(place);
    show();
    raise();
    update();
}

void HintWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor frame = ToQColor(settings_.frameColor);
    painter.fillRect(rect(), ToQColor(settings_.color));
    // The frame follows the shape row by row, so the cut corners get their
    // diagonal edge too.
    const int w = width(), h = height();
    const int fw = settings_.frameWidth, fh = settings_.frameHeight;
    for (int y = 0; y < h; ++y) {
        const int inset = std::max({0, kCorner - y, kCorner - (h - 1 - y)});
        if (y < fh || y >= h - fh) {
            painter.fillRect(QRect(inset, y, w - 2 * inset, 1), frame);
        } else {
            painter.fillRect(QRect(inset, y, fw, 1), frame);
            painter.fillRect(QRect(w - inset - fw, y, fw, 1), frame);
        }
    }
    painter.setPen(ToQColor(settings_.font.color));
    const QRect textArea = rect().adjusted(kPaddingX + settings_.frameWidth, kPaddingY + settings_.frameHeight,
                                           -(kPaddingX + settings_.frameWidth), -(kPaddingY + settings_.frameHeight));
    painter.drawText(textArea, int(ToQtAlignment(settings_.align)) | Qt::AlignTop, text_);
}

HintController::HintController() {
    showTimer_.setSingleShot(true);
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, [this] { timing_.timerFired(forms::HintTimer::Show); });
    connect(&hideTimer_, &QTimer::timeout, this, [this] { timing_.timerFired(forms::HintTimer::Hide); });
    clock_.start();
    apply(forms::HintSettings{});
}

void HintController::apply(const forms::HintSettings& settings) {
    timing_.apply(settings);
    window_.apply(settings);
}

void HintController::mouseOver(QWidget* widget, const QPoint& globalPosition) {
    position_ = globalPosition;
    QWidget* view = ViewWidget(widget);
    timing_.mouseOver(view ? ModelWidgetAt(view) : nullptr);
}

void HintController::showHint(const forms::Widget&, const std::string& text) {
    window_.showText(ToQString(text), position_ + QPoint(0, kBelowCursor));
}

}  // namespace velmora::qt
