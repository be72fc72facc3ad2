// The small Linux services: the address launcher, the bell and the command line.
#pragma once

#include <string>
#include <vector>

#include "services/services.h"

namespace velmora::qt {

// Opens an address with xdg-open, started directly (no shell between, so the
// address reaches it as one argument whatever characters it holds). The
// launcher does not wait; every failure passes silently.
class XdgLauncher : public services::Launcher {
public:
    void open(const std::string& address) noexcept override;
};

// The X bell through QApplication::beep().
class QtBeeper : public services::Beeper {
public:
    void beep() noexcept override;
};

class ProcessCommandLine : public services::CommandLine {
public:
    ProcessCommandLine(int argc, const char* const* argv);
    std::vector<std::string> arguments() const override { return arguments_; }
    // The running program's own file, read from /proc/self/exe.
    std::string programPath() const override;

private:
    std::vector<std::string> arguments_;
};

}  // namespace velmora::qt
