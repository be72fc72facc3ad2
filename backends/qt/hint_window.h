// The application's hint window, which stands in for Qt's tooltips: a shaped,
// framed, partly transparent window with the hint of the widget under the
// mouse, timed by the model's hint settings.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <string>

#include "forms/application.h"
#include "forms/hint_timing.h"

namespace velmora::qt {

class HintWindow : public QWidget {
public:
    HintWindow();
    void apply(const forms::HintSettings& settings);
    // Sizes and shapes the window for the text and shows it where the model
    // places a hint for the mouse at `mouse` (global), on the mouse's screen.
    void showText(const QString& text, const QPoint& mouse);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    forms::HintSettings settings_;
    QString text_;
};

// Turns mouse movement over a form's views into the model's hint timing and
// shows what it decides in the hint window, timed by Qt timers.
class HintController : public QObject, private forms::HintDisplay {
public:
    HintController();
    void apply(const forms::HintSettings& settings);

    // The mouse rests or moves over `widget` (a view of a form, or the form's
    // own window) at a global position.
    void mouseOver(QWidget* widget, const QPoint& globalPosition);
    void cancel() { timing_.cancel(); }
    void mouseLeft() { timing_.mouseLeft(); }
    void formGone(const forms::Form& form) { timing_.formGone(form); }

    HintWindow& window() { return window_; }
    // Milliseconds until a pending hint shows or a shown one leaves; -1 for none.
    int pendingDelay() const { return showTimer_.isActive() ? showTimer_.interval() : -1; }
    int hideDelay() const { return hideTimer_.isActive() ? hideTimer_.interval() : -1; }

private:
    // --- forms::HintDisplay ---
    void showHint(const forms::Widget& widget, const std::string& text) override;
    void hideHint() override { window_.hide(); }
    bool hintShowing() const override { return window_.isVisible(); }
    void startHintTimer(forms::HintTimer timer, int milliseconds) override { timerOf(timer).start(milliseconds); }
    void stopHintTimer(forms::HintTimer timer) override { timerOf(timer).stop(); }
    long long nowMilliseconds() const override { return clock_.elapsed(); }
    QTimer& timerOf(forms::HintTimer timer) { return timer == forms::HintTimer::Show ? showTimer_ : hideTimer_; }

    HintWindow window_;
    forms::HintTiming timing_{*this};
    QPoint position_;
    QTimer showTimer_;
    QTimer hideTimer_;
    QElapsedTimer clock_;
};

}  // namespace velmora::qt
