// The application's hint window, which stands in for Qt's tooltips: a shaped,
// framed, partly transparent window with the hint of the widget under the
// mouse, timed by the model's hint settings.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "forms/application.h"

namespace velmora::qt {

class HintWindow : public QWidget {
public:
    HintWindow();
    void apply(const forms::HintSettings& settings);
    // Sizes the window to the text and shows it with its top-left corner at `at`.
    void showText(const QString& text, const QPoint& at);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRegion shape() const;

    forms::HintSettings settings_;
    QString text_;
};

class HintController : public QObject {
public:
    HintController();
    void apply(const forms::HintSettings& settings);

    // The mouse rests or moves over `widget` (a view of a form, or the form's
    // own window) at a global position.
    void mouseOver(QWidget* widget, const QPoint& globalPosition);
    // A click, a key or the mouse leaving the window takes the hint down;
    // it comes back only over another widget.
    void cancel();
    void mouseLeft();

    HintWindow& window() { return window_; }
    // Milliseconds until a pending hint shows or a shown one leaves; -1 for none.
    int pendingDelay() const { return showTimer_.isActive() ? showTimer_.interval() : -1; }
    int hideDelay() const { return hideTimer_.isActive() ? hideTimer_.interval() : -1; }

private:
    void showPending();

    forms::HintSettings settings_;
    HintWindow window_;
    QPointer<QWidget> target_;
    QPoint position_;
    QTimer showTimer_;
    QTimer hideTimer_;
};

}  // namespace velmora::qt
