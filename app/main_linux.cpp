// The Linux program: Qt 6 widgets, SDL2 sound, the XDG file association.
#include <QApplication>

#include "backends/linux/sdl_sound_device.h"
#include "backends/linux/xdg_file_types.h"
#include "backends/posix/std_file_system.h"
#include "backends/qt/linux_services.h"
#include "backends/qt/qt_platform.h"
#include "mainwindow/start_up.h"

int main(int argc, char** argv) {
    // The program takes no options: every argument belongs to the saved game's
    // name. The toolkit would take out what it reads as its own ("-reverse",
    // "-title x"), so it gets the program's name alone and its settings come
    // from the environment.
    velmora::qt::ProcessCommandLine commandLine(argc, argv);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication qtApplication(toolkitArgc, toolkitArgv);
    velmora::qt::QtPlatform platform;

    velmora::posix::StdFileSystem files;
    velmora::xdg::XdgFileTypes fileTypes;
    velmora::sdl::SdlSoundDevice sound;
    velmora::qt::XdgLauncher launcher;
    velmora::qt::QtBeeper beeper;
    velmora::services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};

    return velmora::RunProgram(platform, services, VELMORA_INSTALLED_DATA_FOLDER);
}
