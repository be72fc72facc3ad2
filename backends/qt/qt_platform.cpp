#include "backends/qt/qt_platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include "backends/qt/accessibility.h"
#include "backends/qt/classic_style.h"
#include "backends/qt/conversions.h"
#include "backends/qt/form_window.h"
#include "backends/qt/hint_window.h"
#include "backends/qt/input_router.h"
#include "backends/qt/window_hints.h"

namespace velmora::qt {

namespace {

QMessageBox::Icon BoxIcon(unsigned flags) {
    switch (flags & forms::mb::IconMask) {
        case forms::mb::IconError: return QMessageBox::Critical;
        case forms::mb::IconQuestion: return QMessageBox::Question;
        case forms::mb::IconWarning: return QMessageBox::Warning;
        case forms::mb::IconInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

int Answer(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes: return forms::answer::Yes;
        case QMessageBox::No: return forms::answer::No;
        case QMessageBox::Ok: return forms::answer::Ok;
        default: return 0;
    }
}

// A Yes/No box has no way out but its two buttons: Esc does nothing.
class EscapeSwallower : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the delivery, so the box does not get the key and cannot close on it.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

bool IsWritableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

}  // namespace

QString InitialFolder(const std::string& proposed) {
    if (!proposed.empty()) {
        const QString folder = QFileInfo(ToQString(proposed)).absoluteFilePath();
        if (IsWritableFolder(folder)) return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is the last resort and is returned without the check.
    return IsWritableFolder(documents) ? documents : QDir::homePath();
}

namespace {

std::optional<std::string> AskFileName(const forms::FileDialog& settings, QFileDialog::AcceptMode mode,
                                       QWidget* owner) {
    QFileDialog dialog;
    if (owner) SetTransientOwner(dialog, *owner);
    dialog.setDirectory(InitialFolder(settings.initialDir));
    // Qt's own dialog keeps its folders and layout in QSettings, which both callers have
    // redirected through keepDialogSettingsToThisRun by now.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // AnyFile also accepts a name that does not exist, in open mode too, so a returned path is no
    // promise that there is a file.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog does not ask before an existing file is chosen for saving, so the path may name
    // one.
    if (mode == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!settings.filter.empty()) dialog.setNameFilter(ToQtNameFilter(settings.filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToStdString(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

// A box is at least as wide as its caption needs, so the caption is never cut.
void WidenForCaption(QMessageBox& box) {
    // Relies on the message box laying itself out in a grid; with another layout the box keeps its
    // width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // Title bars use a larger bold face than the box and hold an icon and buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPixelSize(14);
    constexpr int kTitleBarButtons = 130;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    // An empty item in a new last row across the columns makes the box's own layout ask for the
    // width: a caption 200 wide asks for 330.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

// "Saves|*.sav;*.bak|All|*" becomes "Saves (*.sav *.bak);;All (*)". A last description without a
// pattern is dropped, and an empty filter gives an empty string.
QString ToQtNameFilter(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Both values go in with one arg() call, so a "%1" inside a description is not taken for a
        // placeholder.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

QtPlatform::QtPlatform() {
    InstallClassicLook();
    // The program ends when the model says so, not when Qt sees no window left.
    QApplication::setQuitOnLastWindowClosed(false);
    hints_ = std::make_unique<HintController>();
    // The router is given the hint controller by reference, so the controller is created first;
    // the member order also destroys it last.
    router_ = std::make_unique<InputRouter>(*hints_);
    qApp->installEventFilter(router_.get());
    InstallAccessibility();
}

QtPlatform::~QtPlatform() { qApp->removeEventFilter(router_.get()); }

std::unique_ptr<forms::FormPeer> QtPlatform::createPeer(forms::Form& form) {
    return std::make_unique<QtFormPeer>(form, *this);
}

QWidget* QtPlatform::ownerWindow() const {
    for (FormWindow* window : windows_)
        if (window->isActiveWindow() && window->isVisible()) return window;
    // The first window registered counts as the main form's, so the main form has to register
    // before the others.
    if (!windows_.empty() && windows_.front()->isVisible()) return windows_.front();
    return nullptr;
}

void QtPlatform::registerWindow(FormWindow& window) { windows_.push_back(&window); }

void QtPlatform::unregisterWindow(FormWindow& window) {
    std::erase(windows_, &window);
    if (hints_) hints_->formGone(window.form());
}

void QtPlatform::runLoop(QEventLoop& loop) {
    // A loop started after quit() has gone through loops_ would have nothing left to end it.
    if (quitting_) return;
    loops_.push_back(&loop);
    loop.exec();
    // The loop is a local of the caller, so its pointer must leave the list before the caller
    // returns.
    std::erase(loops_, &loop);
}

void QtPlatform::waitFor(QMessageBox& box) {
    WidenForCaption(box);
    if (QWidget* owner = ownerWindow()) SetTransientOwner(box, *owner);
    QEventLoop loop;
    // The box is opened with show(), which does not wait, so its finished signal has to end the
    // loop. When quit() ends the loop instead, no button has been clicked.
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    AdvertiseFixedSize(box);  // a box takes the size its text needs and keeps it
    box.show();
    box.raise();
    box.activateWindow();
    runLoop(loop);
}

int QtPlatform::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    QMessageBox box;
    box.setWindowTitle(ToQString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageText(text));
    box.setIcon(BoxIcon(flags));
    // Any button choice other than YesNo gives a box with a single OK button.
    const bool yesNo = (flags & forms::mb::ButtonMask) == forms::mb::YesNo;
    box.setStandardButtons(yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    EscapeSwallower swallower;
    if (yesNo) {
        // This set of flags has no close button, which leaves a Yes/No box with its two buttons.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box.installEventFilter(&swallower);
        box.setDefaultButton(QMessageBox::Yes);
    }
    // Setting the modality resets the window flags, so it goes first.
    box.setWindowModality((flags & forms::mb::TaskModal) ? Qt::ApplicationModal : Qt::NonModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, (flags & forms::mb::SystemModal) != 0);
    waitFor(box);
    // When the wait ends without a click, as after quit(), the result is 0.
    return box.clickedButton() ? Answer(box.standardButton(box.clickedButton())) : 0;
}

int QtPlatform::confirm(const std::string& text, const std::string& caption) {
    QMessageBox box;
    box.setWindowTitle(ToQString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageText(text));
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Esc and closing the box count as No.
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    waitFor(box);
    // Only a click on Yes gives Yes; a wait ended by quit() gives No as well.
    return box.clickedButton() == yes ? forms::answer::Yes : forms::answer::No;
}

void QtPlatform::keepDialogSettingsToThisRun() {
    // Done once per run. If the temporary folder cannot be created the settings stay where they
    // were, and later calls do not try again.
    if (dialogSettings_) return;
    dialogSettings_ = std::make_unique<QTemporaryDir>();
    if (!dialogSettings_->isValid()) return;
    // The new path holds for the whole process: user-scope QSettings created from here on use it,
    // while existing objects keep theirs.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, dialogSettings_->path());
}

std::optional<std::string> QtPlatform::openFileName(const forms::FileDialog& dialog) {
    keepDialogSettingsToThisRun();
    return AskFileName(dialog, QFileDialog::AcceptOpen, ownerWindow());
}

std::optional<std::string> QtPlatform::saveFileName(const forms::FileDialog& dialog) {
    keepDialogSettingsToThisRun();
    return AskFileName(dialog, QFileDialog::AcceptSave, ownerWindow());
}

void QtPlatform::runModal(forms::Form& form) {
    FormWindow* window = WindowOf(form);
    if (!window || quitting_) return;
    QEventLoop loop;
    // The window runs this loop itself, so it is listed here and not through runLoop; otherwise
    // quit() could not end a modal form.
    loops_.push_back(&loop);
    window->runModalLoop(loop);
    std::erase(loops_, &loop);
}

void QtPlatform::run(forms::Form& mainForm) {
    if (quitting_) return;
    mainForm.show();
    // Tells quit() that there is an application loop to leave.
    running_ = true;
    QApplication::exec();
    running_ = false;
}

void QtPlatform::quit() {
    // Set first, so that nothing set off by the steps below can start another loop.
    quitting_ = true;
    // exit() only asks a loop to end; the nested calls then return one by one, the innermost
    // first.
    for (QEventLoop* loop : loops_) loop->exit();
    for (FormWindow* window : windows_) window->hide();
    // A file dialog runs its own loop; leaving the application's loop ends it too.
    if (running_) QApplication::exit(0);
}

void QtPlatform::applyHintSettings(const forms::HintSettings& settings) { hints_->apply(settings); }

void QtPlatform::cancelHint() { hints_->cancel(); }

std::string QtPlatform::userLanguage() const {
    // The languages of the messages (LANGUAGE, LC_MESSAGES, LANG), as the
    // screen reader reads them too.
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? std::string() : ToStdString(languages.front());
}

void QtPlatform::titleChanged(const std::string& title) {
    title_ = ToQString(title);
    // The application name, not the display name: Qt would append a display
    // name to every window caption.
    QApplication::setApplicationName(title_);
}

}  // namespace velmora::qt
