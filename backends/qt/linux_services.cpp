/*
 * Provides the launcher, the bell and the command line through Qt and the proc file system, with
 * failures swallowed or turned into an empty result.
 */
#include "backends/qt/linux_services.h"

#include <QApplication>

#include <QProcess>

#include <filesystem>
#include <system_error>

namespace velmora::qt {

void XdgLauncher::open(const std::string& address) noexcept {
    try {
        // Detached: the child is re-parented, so nothing has to wait for it.
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(address)});
    } catch (...) {}
}

void QtBeeper::beep() noexcept { QApplication::beep(); }

// Starts at 1, so the program's name is left out of the arguments.
ProcessCommandLine::ProcessCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
}

std::string ProcessCommandLine::programPath() const {
    // With an error code the call reports an unreadable link without throwing.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace velmora::qt
