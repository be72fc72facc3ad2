// The application-wide event filter: a key pressed in a form's window goes to
// the form, which decides what it does (the key never reaches the widget when
// the form used it), a menu item's shortcut key included, which Qt would
// otherwise fire itself; a right-button release goes to the form once the
// widget has handled it, for the context menu; mouse presses, menus opening
// and the window's activation are reported to the form; mouse movement drives
// the hint timing; Qt's own tooltips never show.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <vector>

class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QWindow;

namespace velmora::qt {

class FormWindow;
class HintController;

class InputRouter : public QObject {
public:
    explicit InputRouter(HintController& hints);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An event that a widget leaves unhandled travels on to its parents; the
    // filter sees each step but acts on the first.
    struct FirstDelivery {
        struct Signature {
            int type = 0;
            quint64 timestamp = 0;
            int key = 0;
            QPointF position;
            bool operator==(const Signature&) const = default;
        };
        Signature last;
        QPointer<QWidget> receiver;
        bool isFirst(const QInputEvent& next, QWidget* widget);
    };

    bool keyPressed(FormWindow& window, QKeyEvent& event);
    void keyReleased(FormWindow& window, QKeyEvent& event);
    // A right-button release on a form's window: delivered here, then told
    // to the form.
    bool releasedOnWindow(QWindow& nativeWindow, QMouseEvent& event);
    void activationChanged(FormWindow& window, bool active);

    HintController& hints_;
    FirstDelivery keys_;
    FirstDelivery moves_;
    FirstDelivery presses_;
    std::vector<const QEvent*> delivering_;  // releases being handled, innermost last
};

}  // namespace velmora::qt
