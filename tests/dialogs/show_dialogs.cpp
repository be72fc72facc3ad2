// Shows one information dialog on the Qt back end and keeps it up, so a person
// can look at it (or a script can take a screenshot of the screen).
//   show_dialogs rules|version|about|about-red|about-gallery
// Run it from a folder holding Data/ to see the clip. The about dialog's blink
// is held in the look asked for, so every screenshot shows the same thing.
#include <QApplication>

#include <cstdio>
#include <string>

#include "backends/qt/linux_services.h"
#include "backends/qt/qt_platform.h"
#include "dialogs/dialogs.h"
#include "mainwindow/form1.h"
#include "backends/posix/std_file_system.h"
#include "mainwindow/start_up.h"

namespace {

using namespace velmora;

// This program registers nothing and plays nothing.
class NoFileTypes : public services::FileTypeRegistry {
public:
    void registerFileType(const services::FileType&, const std::string&) override {}
    void unregisterFileType(const services::FileType&) noexcept override {}
};

class NoSound : public services::SoundDevice {
public:
    void open(const std::string&) override {}
    void play() override {}
};

forms::Form* Arrange(const std::string& scene) {
    if (scene == "rules") return AboutRul;
    if (scene == "version") return AboutVer;
    if (scene.rfind("about", 0) != 0) return nullptr;
    Aboutme->Timer1.setActive(false);
    if (scene == "about-red") Aboutme->Timer1Timer();
    if (scene == "about-gallery") SetSecretGallery(true);
    return Aboutme;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: show_dialogs rules|version|about|about-red|about-gallery\n");
        return 2;
    }
    qt::QtPlatform platform;
    posix::StdFileSystem files;
    NoFileTypes fileTypes;
    NoSound sound;
    qt::XdgLauncher launcher;
    qt::ProcessCommandLine commandLine(0, argv);
    qt::QtBeeper beeper;
    services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};

    forms::Application app(platform);
    CreateProgram(app, services);
    forms::Form* dialog = Arrange(argv[1]);
    if (!dialog) {
        std::fprintf(stderr, "unknown dialog: %s\n", argv[1]);
        return 2;
    }
    dialog->show();
    return QApplication::exec();
}
