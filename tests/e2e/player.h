// What a person does at the screen: mouse clicks and keys through the
// windows, choosing menu items, answering message boxes and acting inside
// modal windows. Everything runs on the one thread of the event loop; a
// click that opens a modal window returns only when that window has closed,
// so whatever happens inside it is arranged before, with a BoxAnswerer or a
// WhenReady, whose timers fire inside the modal window's own loop.
#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QRgb>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFileDialog;
class QMenu;

namespace velmora::qt {
class FormWindow;
}

namespace velmora::e2e {

// Generous bound for anything the program does by itself.
inline constexpr int kPatience = 10000;

// A click of the left (or another) button through the top-level window that
// holds `widget`, as the window system delivers it; `at` is in the widget's
// pixels, its middle when omitted.
void Click(QWidget& widget, Qt::MouseButton button = Qt::LeftButton, std::optional<QPoint> at = std::nullopt);
// A key pressed and released in a top-level window.
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A menu item chosen: what a click on it in its open menu does.
void Choose(QAction& action);
// Opens a menu of the menu bar with the mouse and clicks one of its items.
void ChooseWithMouse(QWidget& window, const QString& menuTitle, const QString& itemText);
// The pop-up menu that is open, if any.
QMenu* OpenPopupMenu();
// Clicks an item of an open pop-up menu.
void ClickMenuItem(QMenu& menu, const QString& itemText);

// A caption as it reads: without the accelerator sign and the shortcut.
QString WithoutAccelerator(QString text);

// The window of the form with this name, among Qt's top-level windows.
qt::FormWindow* FormWindowNamed(const std::string& name);

// The file dialog that is showing, if any.
QFileDialog* ShowingFileDialog();
// Clicks into the file dialog's name field, types a path and presses Enter there.
void ChooseFile(QFileDialog& dialog, const QString& path);

// Pixels clearly of one colour, text edges blended with the background included.
bool IsRedPixel(QRgb pixel);
bool IsBluePixel(QRgb pixel);
// Some of the widget's pixels are clearly red.
bool ShowsRed(QWidget& widget);

// A message box as it looked when it came up.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // captions without the accelerator sign, sorted
    QString defaultButton;
    Qt::WindowModality modality = Qt::NonModal;
    bool staysOnTop = false;
    bool mainWindowShown = false;  // the main window was on screen meanwhile
};

void PrintTo(const SeenBox& box, std::ostream* out);

// The message box that is showing, if any.
QMessageBox* ShowingMessageBox();

// Answers the next message boxes, one answer each and in order, by clicking
// the button with that caption ("OK", "Yes", "No"), and records each box.
// `whileOpen` runs for every box before it is answered. A box beyond the
// answers is recorded and closed with its default button, so that a test
// that meets one fails on the record instead of hanging. While several
// answerers live, the newest one answers.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QStringList answers, std::function<void(const SeenBox&)> whileOpen = {});
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    const std::vector<SeenBox>& seen() const { return seen_; }

private:
    void answer(QMessageBox& box);

    QStringList answers_;
    std::function<void(const SeenBox&)> whileOpen_;
    std::vector<SeenBox> seen_;
    QTimer poll_;
};

// Runs `act` once, from the event loop, as soon as `ready` holds: the way to
// act inside a modal window whose loop keeps the caller that opened it waiting.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act);
    bool done() const { return done_; }

private:
    std::function<bool()> ready_;
    std::function<void()> act_;
    QTimer poll_;
    bool done_ = false;
};

// Waits, letting the program run, until `condition` holds; false when it did
// not within `timeout` milliseconds.
bool WaitUntil(const std::function<bool()>& condition, int timeout = kPatience);

}  // namespace velmora::e2e
