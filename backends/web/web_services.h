// The page's small services: the links, the beep, the file type and the
// command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/services.h"

namespace velmora::web {

// Opens an address as the page's links open: a "mailto:" address through a
// link to it (the mail program or the browser's handler), any other address
// in a new tab without a way back to this page. Failures pass silently.
class WebLauncher : public services::Launcher {
public:
    void open(const std::string& address) noexcept override;
};

// A short tone through the page's audio context; silent where the browser
// has no audio or holds it back.
class WebBeeper : public services::Beeper {
public:
    void beep() noexcept override;
};

// A page has no shell to tell which program opens a file type: the
// association of an installed web app is its manifest's, kept and removed
// by the browser together with the app. So registering and removing the
// type here change nothing, and neither fails.
class WebFileTypes : public services::FileTypeRegistry {
public:
    void registerFileType(const services::FileType&, const std::string&) override {}
    void unregisterFileType(const services::FileType&) noexcept override {}
};

// The page's arguments: a saved game opened with the installed app from the
// system's files is its launch file, handed to the page before the program
// starts; it is the one argument, as its picked path. None for any other start.
std::vector<std::string> LaunchArguments();

// The arguments the page was started with. Its program file is the module the
// site serves, at the root of the page's file system, beside the Data folder.
class PageCommandLine : public services::CommandLine {
public:
    explicit PageCommandLine(std::vector<std::string> arguments = {}, std::string programPath = "/velmora")
        : arguments_(std::move(arguments)), programPath_(std::move(programPath)) {}
    std::vector<std::string> arguments() const override { return arguments_; }
    std::string programPath() const override { return programPath_; }

private:
    std::vector<std::string> arguments_;
    std::string programPath_;
};

}  // namespace velmora::web
