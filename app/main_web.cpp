// The browser program: the page's own back end, the site's Data folder on
// Emscripten's file system. When the program ends, the page says so and
// offers to start it again (a page cannot close its own tab).
#include <sys/stat.h>

#include <string>
#include <vector>

#include "backends/posix/std_file_system.h"
#include "backends/web/dom.h"
#include "backends/web/web_platform.h"
#include "mainwindow/start_up.h"

namespace {

// replaced by the browser's own service
class NoFileTypes : public velmora::services::FileTypeRegistry {
public:
    void registerFileType(const velmora::services::FileType&, const std::string&) override {}
    void unregisterFileType(const velmora::services::FileType&) noexcept override {}
};

// replaced by the browser's own service
class NoSound : public velmora::services::SoundDevice {
public:
    void open(const std::string&) override {}
    void play() override {}
};

// replaced by the browser's own service
class NoLauncher : public velmora::services::Launcher {
public:
    void open(const std::string&) noexcept override {}
};

// replaced by the browser's own service
class NoBeeper : public velmora::services::Beeper {
public:
    void beep() noexcept override {}
};

// replaced by the browser's own service
class PageCommandLine : public velmora::services::CommandLine {
public:
    std::vector<std::string> arguments() const override { return {}; }
    std::string programPath() const override { return "/velmora"; }
};

}  // namespace

int main() {
    // Emscripten's C library starts with umask 0777, under which a saved game
    // would be written with mode 0 and read back as access denied.
    ::umask(022);
    velmora::web::WebPlatform platform;

    velmora::posix::StdFileSystem files;  // replaced by the browser's own service
    NoFileTypes fileTypes;
    NoSound sound;
    NoLauncher launcher;
    PageCommandLine commandLine;
    NoBeeper beeper;
    velmora::services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};

    const int exitCode = velmora::RunProgram(platform, services);
    velmora::web::dom::GameEnded();
    return exitCode;
}
