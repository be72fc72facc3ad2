/*
 * Plays the person at the screen: sends mouse and key events to the native windows, finds menus,
 * dialogs and boxes among Qt's widgets, and reads back what they show. A modal box runs its own
 * event loop while the call that opened it waits, so BoxAnswerer and WhenReady work from timers
 * that fire inside that loop. The answerers share one list, and the newest alone acts. Helpers
 * that miss their target record a test failure and carry on or return.
 */
#include "tests/e2e/player.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "backends/qt/form_window.h"

namespace velmora::e2e {

namespace {

// In milliseconds, for the timers of both BoxAnswerer and WhenReady.
constexpr int kPollInterval = 10;

// Newest last.
std::vector<const BoxAnswerer*> liveAnswerers;

QAction* ActionCalled(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions)
        if (!action->isSeparator() && WithoutAccelerator(action->text()) == text) return action;
    return nullptr;
}

// Copies out all that the tests compare, because the box is closed soon afterwards.
SeenBox Look(QMessageBox& box) {
    SeenBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    for (QAbstractButton* button : box.buttons()) seen.buttons << WithoutAccelerator(button->text());
    // The order of buttons can differ with the platform's style, so they are kept sorted: a Yes/No
    // box gives "No", "Yes".
    seen.buttons.sort();
    if (box.defaultButton()) seen.defaultButton = WithoutAccelerator(box.defaultButton()->text());
    seen.modality = box.windowModality();
    seen.staysOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const qt::FormWindow* main = FormWindowNamed("Form1");
    seen.mainWindowShown = main && main->isVisible();
    return seen;
}

QAbstractButton* ButtonCalled(QMessageBox& box, const QString& caption) {
    for (QAbstractButton* button : box.buttons())
        if (WithoutAccelerator(button->text()) == caption) return button;
    return nullptr;
}

}  // namespace

QString WithoutAccelerator(QString text) {
    // Menu texts can carry a shortcut after a tab: "&Open\tCtrl+O" becomes "&Open" here and "Open"
    // below.
    text = text.section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&'));
}

qt::FormWindow* FormWindowNamed(const std::string& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<qt::FormWindow*>(widget); window && window->form().name() == name)
            return window;
    return nullptr;
}

// The point is in the widget's own coordinates, its centre by default. It is mapped to the window
// because the event goes to the native window, and Qt then finds the widget under it as for a real
// click.
void Click(QWidget& widget, Qt::MouseButton button, std::optional<QPoint> at) {
    QWidget* window = widget.window();
    const QPoint point = widget.mapTo(window, at.value_or(widget.rect().center()));
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, point);
}

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

void Choose(QAction& action) { action.trigger(); }

QMenu* OpenPopupMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void ClickMenuItem(QMenu& menu, const QString& itemText) {
    QAction* item = ActionCalled(menu.actions(), itemText);
    if (!item) {
        ADD_FAILURE() << "no menu item " << itemText.toStdString();
        // An open popup would take the input meant for the next step.
        menu.close();
        return;
    }
    Click(menu, Qt::LeftButton, menu.actionGeometry(item).center());
}

void ChooseWithMouse(QWidget& window, const QString& menuTitle, const QString& itemText) {
    auto* bar = window.findChild<QMenuBar*>();
    QAction* entry = bar ? ActionCalled(bar->actions(), menuTitle) : nullptr;
    if (!entry || !entry->menu()) {
        ADD_FAILURE() << "no menu " << menuTitle.toStdString();
        return;
    }
    Click(*bar, Qt::LeftButton, bar->actionGeometry(entry).center());
    QMenu* menu = entry->menu();
    if (!WaitUntil([menu] { return menu->isVisible(); })) {
        ADD_FAILURE() << "the menu " << menuTitle.toStdString() << " did not open";
        return;
    }
    ClickMenuItem(*menu, itemText);
}

QFileDialog* ShowingFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

void ChooseFile(QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
        ADD_FAILURE() << "the file dialog has no name field";
        // Closes the dialog, so that the code waiting for its result can go on.
        dialog.reject();
        return;
    }
    // Typing goes where the focus is; the dialog follows the typed name only then.
    Click(*name);
    if (!WaitUntil([name] { return name->hasFocus(); })) ADD_FAILURE() << "the file name field took no focus";
    QTest::keyClicks(name, path);
    // The completion list, when it shows, keeps Enter from the dialog; Escape closes it.
    QCompleter* completer = name->completer();
    if (completer && completer->popup() && completer->popup()->isVisible())
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
    QTest::keyClick(name, Qt::Key_Return);
    if (dialog.isVisible())
        ADD_FAILURE() << "the file dialog did not take " << path.toStdString() << "; it has "
                      << dialog.selectedFiles().join(QLatin1Char(' ')).toStdString();
}

// Red must lead the stronger of the other two by more than 60: (200, 30, 30) leads by 170 and
// counts, while grey (128, 128, 128) and purple (200, 0, 200) lead by 0.
bool IsRedPixel(QRgb pixel) { return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 60; }

bool IsBluePixel(QRgb pixel) { return qBlue(pixel) - std::max(qRed(pixel), qGreen(pixel)) > 60; }

bool ShowsRed(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (IsRedPixel(image.pixel(x, y))) return true;
    return false;
}

void PrintTo(const SeenBox& box, std::ostream* out) {
    *out << "box \"" << box.title.toStdString() << "\": \"" << box.text.toStdString() << "\"";
}

QMessageBox* ShowingMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

BoxAnswerer::BoxAnswerer(QStringList answers, std::function<void(const SeenBox&)> whileOpen)
    : answers_(std::move(answers)), whileOpen_(std::move(whileOpen)) {
    liveAnswerers.push_back(this);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        // With nested answerers the older one stays quiet until the newer one is gone, so a box is
        // not answered twice.
        if (liveAnswerers.back() != this) return;
        if (QMessageBox* box = ShowingMessageBox()) answer(*box);
    });
    poll_.start(kPollInterval);
}

BoxAnswerer::~BoxAnswerer() { std::erase(liveAnswerers, this); }

void BoxAnswerer::answer(QMessageBox& box) {
    seen_.push_back(Look(box));
    // Runs before the button is pressed, so the callback sees the program with the box still up.
    if (whileOpen_) whileOpen_(seen_.back());
    QAbstractButton* button = box.defaultButton();
    // Captions are used up in order, one per box. With {"No"} the first box gets No and a second
    // one its default button.
    if (!answers_.isEmpty()) {
        const QString caption = answers_.takeFirst();
        button = ButtonCalled(box, caption);
        if (!button) ADD_FAILURE() << "no button " << caption.toStdString() << " in " << box.text().toStdString();
    }
    // Also reached when the wanted caption was not found: some button is pressed, so the box does
    // not block the test.
    if (!button && !box.buttons().isEmpty()) button = box.buttons().first();
    if (button) Click(*button);
}

WhenReady::WhenReady(std::function<bool()> ready, std::function<void()> act)
    : ready_(std::move(ready)), act_(std::move(act)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        if (!ready_()) return;
        // Stopped before the action, which may run the event loop itself; a timer still going
        // would start the action again. The done flag is also set first, so it tells that the
        // action began, not that it finished.
        poll_.stop();
        done_ = true;
        act_();
    });
    poll_.start(kPollInterval);
}

// Qt events are handled during the wait, so timers and repaints go on. False means the time ran
// out with the condition still unmet.
bool WaitUntil(const std::function<bool()>& condition, int timeout) { return QTest::qWaitFor(condition, timeout); }

}  // namespace velmora::e2e
