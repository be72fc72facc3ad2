// The Linux program: Qt 6 widgets, SDL2 sound, the XDG file association.
#include <QApplication>

#include "backends/linux/sdl_sound_device.h"
#include "backends/linux/xdg_file_types.h"
#include "backends/qt/linux_services.h"
#include "backends/qt/qt_platform.h"
#include "dialogs/dialogs.h"
#include "forms/application.h"
#include "mainwindow/form1.h"
#include "services/std_file_system.h"

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    velmora::qt::QtPlatform platform;

    velmora::services::StdFileSystem files;
    velmora::xdg::XdgFileTypes fileTypes;
    velmora::sdl::SdlSoundDevice sound;
    velmora::qt::XdgLauncher launcher;
    velmora::qt::ProcessCommandLine commandLine(argc, argv);
    velmora::qt::QtBeeper beeper;
    velmora::services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};

    velmora::forms::Application app(platform);
    app.setTitle("Velmora");
    app.createForm(velmora::Form1, services);
    velmora::CreateInformationDialogs(app, services);
    app.run();
    return 0;
}
