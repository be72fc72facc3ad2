/*
 * Shows the hint box and ties mouse movement to the model's hint timing. A position enters through
 * HintController::mouseOver, which names the model widget to timing_. The timing in turn drives
 * the two Qt timers and the window through the HintDisplay overrides, and a timer that runs out
 * reports back to it. Settings go to both the timing and the window, so that delays and looks stay
 * in step.
 */
#include "backends/qt/hint_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "backends/qt/conversions.h"
#include "backends/qt/native_widgets.h"
#include "backends/qt/qt_canvas.h"
#include "forms/widget_painting.h"

namespace velmora::qt {

namespace {

// The nearest view at or above `widget`: the widget a hint belongs to.
QWidget* ViewWidget(QWidget* widget) {
    // The window itself is still tested before the climb stops, so a widget in a separate window
    // never takes the hint of that window's parent.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (ViewOf(w)) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace

HintWindow::HintWindow()
    : QWidget(nullptr,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    apply(settings_);
}

void HintWindow::apply(const forms::HintSettings& settings) {
    settings_ = settings;
    setFont(ToQFont(settings.font));
    // Transparency is a percentage: 30 gives an opacity of 0.7, and 150 is clamped to 100, which
    // gives 0.
    setWindowOpacity(1.0 - std::clamp(settings.transparency, 0, 100) / 100.0);
}

void HintWindow::showText(const QString& text, const QPoint& mouse) {
    text_ = text;
    QtCanvas measuring;
    const forms::Size size = forms::HintBoxSize(measuring, settings_, ToStdString(text_));
    resize(size.width, size.height);
    QRegion shape;
    for (const forms::Rect& row : forms::HintBoxRows(size)) shape += QRect(row.left, row.top, row.width, row.height);
    setMask(shape);
    const QScreen* screen = QGuiApplication::screenAt(mouse);
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Without any screen a single pixel at the mouse serves as the area to place the hint in.
    const QRect area = screen ? screen->geometry() : QRect(mouse, QSize(1, 1));
    const forms::Point place =
        forms::PlaceHint({mouse.x(), mouse.y()}, size, {area.x(), area.y(), area.width(), area.height()});
    move(place.x, place.y);
    show();
    raise();
    // A window already visible at the same size would otherwise keep showing the old text.
    update();
}

void HintWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas;
    canvas.begin(painter);
    forms::PaintHintBox(canvas, settings_, ToStdString(text_), {width(), height()});
    canvas.end();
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
    // Stored before the timing hears of the move, because showHint places the window at this
    // position.
    position_ = globalPosition;
    QWidget* view = ViewWidget(widget);
    timing_.mouseOver(view ? ModelWidgetAt(view) : nullptr);
}

void HintController::showHint(const forms::Widget&, const std::string& text) {
    window_.showText(ToQString(text), position_);
}

}  // namespace velmora::qt
