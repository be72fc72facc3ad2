// The browser program: the page's own back end and services, the site's Data
// folder on Emscripten's file system. When the program ends, the page says
// so and offers to start it again (a page cannot close its own tab).
#include <sys/stat.h>

#include "backends/web/dom.h"
#include "backends/web/web_file_system.h"
#include "backends/web/web_platform.h"
#include "backends/web/web_services.h"
#include "backends/web/web_sound_device.h"
#include "mainwindow/start_up.h"

int main() {
    // Emscripten's C library starts with umask 0777, under which a file the
    // program makes would get mode 0 and read back as access denied.
    ::umask(022);
    velmora::web::WebPlatform platform;

    velmora::web::WebFileSystem files;
    velmora::web::WebFileTypes fileTypes;
    velmora::web::WebSoundDevice sound;
    velmora::web::WebLauncher launcher;
    velmora::web::PageCommandLine commandLine{velmora::web::LaunchArguments()};
    velmora::web::WebBeeper beeper;
    velmora::services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};

    const int exitCode = velmora::RunProgram(platform, services);
    velmora::web::dom::GameEnded();
    return exitCode;
}
