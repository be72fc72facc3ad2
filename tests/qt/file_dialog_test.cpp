// Where the file dialogs open, and that they leave the toolkit's settings
// file of the user alone. Run as an ordinary user: permission bits do not
// stop the superuser.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/qt/qt_platform.h"

namespace velmora::qt::testing {
namespace {

// Opens the save dialog proposing `folder` and gives the folder it showed.
std::string FolderShownFor(QtPlatform& platform, const std::string& folder) {
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                poll.stop();
                shown = dialog->directory().absolutePath();
                dialog->reject();
            }
    });
    poll.start(5);
    platform.saveFileName(forms::FileDialog{"Velmora Files|*.vlm", folder});
    return shown.toStdString();
}

// A home of its own whose documents folder is "Papers", as a desktop names it.
class UserHome {
public:
    UserHome() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", config().toUtf8());
        QDir(home_.path()).mkpath(".config");
        QFile dirs(config() + "/user-dirs.dirs");
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    }
    QString path(const QString& name) const { return home_.path() + "/" + name; }
    QString config() const { return home_.path() + "/.config"; }

private:
    QTemporaryDir home_;
};

TEST(FileDialogPermissionTest, OpensInTheProposedFolderOrTheUserDocumentsAndWritesNoSettings) {
    UserHome home;
    // The settings path follows the environment only if nothing read it yet.
    ASSERT_TRUE(QSettings(QSettings::UserScope, "Probe").fileName().startsWith(home.config()));
    for (const char* folder : {"Papers", "games", "shared"}) QDir().mkpath(home.path(folder));
    QFile::setPermissions(home.path("shared"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    QtPlatform platform;
    const struct {
        std::string proposed;
        QString shown;
    } cases[] = {
        {home.path("games").toStdString(), home.path("games")},
        {home.path("shared").toStdString(), home.path("Papers")},  // the user cannot write there
        {home.path("missing").toStdString(), home.path("Papers")},
        {"", home.path("Papers")},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderShownFor(platform, c.proposed), c.shown.toStdString()) << c.proposed;

    QDir(home.path("Papers")).removeRecursively();
    EXPECT_EQ(FolderShownFor(platform, ""),
              QDir(home.path("")).absolutePath().toStdString());  // no documents folder: home

    EXPECT_FALSE(QFile::exists(home.config() + "/QtProject.conf"));
    QFile::setPermissions(home.path("shared"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace velmora::qt::testing
