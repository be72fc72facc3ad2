// The Qt back end of the form model. Construct it after the QApplication.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "forms/application.h"

class QEventLoop;
class QMessageBox;
class QTemporaryDir;
class QWidget;

namespace velmora::qt {

class FormWindow;
class HintController;
class InputRouter;

class QtPlatform : public forms::Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    std::unique_ptr<forms::FormPeer> createPeer(forms::Form& form) override;
    // Task-modal boxes are application-modal; the others leave every window
    // usable while they wait for their answer.
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int confirm(const std::string& text, const std::string& caption) override;
    std::optional<std::string> openFileName(const forms::FileDialog& dialog) override;
    std::optional<std::string> saveFileName(const forms::FileDialog& dialog) override;
    void runModal(forms::Form& form) override;
    void run(forms::Form& mainForm) override;
    // Ends every loop of this back end and closes every window.
    void quit() override;
    void applyHintSettings(const forms::HintSettings& settings) override;
    void cancelHint() override;
    void titleChanged(const std::string& title) override;
    std::string userLanguage() const override;

    const QString& title() const { return title_; }
    bool quitting() const { return quitting_; }
    HintController& hints() const { return *hints_; }

    // The window a box, a file dialog or a dialog form is placed over: the
    // active form's, else the main form's while it is shown; null when none is.
    QWidget* ownerWindow() const;

    void registerWindow(FormWindow& window);
    void unregisterWindow(FormWindow& window);

private:
    // Shows the box and waits in a nested loop (timers keep ticking).
    void waitFor(QMessageBox& box);
    void runLoop(QEventLoop& loop);
    // The file dialog remembers its folders and layout in the toolkit's
    // settings file of the user; they go to a folder of this run instead,
    // removed at the end, so the dialog starts where the game says.
    void keepDialogSettingsToThisRun();

    QString title_;
    std::unique_ptr<HintController> hints_;
    std::unique_ptr<InputRouter> router_;
    std::vector<FormWindow*> windows_;
    std::vector<QEventLoop*> loops_;
    std::unique_ptr<QTemporaryDir> dialogSettings_;
    bool running_ = false;
    bool quitting_ = false;
};

// The folder a file dialog opens in: `proposed` made absolute when it is a
// folder the user can write, else the user's documents folder when it is,
// else the home folder.
QString InitialFolder(const std::string& proposed);

// "Description|*.ext|..." as a Qt name filter, "Description (*.ext);;...".
QString ToQtNameFilter(const std::string& filter);

}  // namespace velmora::qt
