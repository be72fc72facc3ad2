#include "backends/linux/xdg_file_types.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "assets/embedded.h"
#include "savedgames/association.h"

extern char** environ;

namespace velmora::xdg {

namespace fs = std::filesystem;

namespace {

constexpr char kSavedGameIconName[] = "application-x-velmora-save";
constexpr char kProgramIconName[] = "velmora";

std::string MimePackage() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           SavedGameMimeType + "\">\n    <comment>" + savedgames::association::Description +
           "</comment>\n    <icon name=\"" + kSavedGameIconName +
           "\"/>\n    <generic-icon name=\"application-x-generic\"/>\n    <glob pattern=\"*" +
           savedgames::association::Extension + "\"/>\n  </mime-type>\n</mime-info>\n";
}

std::string DesktopEntry(const std::string& programPath) {
    return std::string(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Velmora\n"
               "Exec=") +
           savedgames::association::DesktopExec(fs::absolute(programPath).string()) + "\nIcon=" + kProgramIconName +
           "\nMimeType=" + SavedGameMimeType + ";\nTerminal=false\nNoDisplay=false\nCategories=Game;LogicGame;\n";
}

std::string BlobBytes(assets::Blob blob) { return {reinterpret_cast<const char*>(blob.data), blob.size}; }

// Writes beside the target and renames over it, so that whatever stood
// there is replaced, a read-only file included.
void WriteFile(const fs::path& file, const std::string& contents) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    fs::path temporary = file;
    temporary += ".new-" + std::to_string(::getpid());  // two starts at once do not share it
    if (!error) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (out) fs::rename(temporary, file, error);
        else error = std::make_error_code(std::errc::io_error);
    }
    if (!error) return;
    fs::remove(temporary, error);
    throw std::runtime_error("Cannot write " + file.string());
}

// Starts a tool found on PATH, without a shell and with its output going
// nowhere; a tool that is missing or fails changes nothing. Start-up does not
// wait for it: a short-lived child starts the tool and ends at once, so the
// tool belongs to init, which reaps it.
void StartTool(const char* tool, const fs::path& folder) {
    std::string argument = folder.string();
    char* argv[] = {const_cast<char*>(tool), argument.data(), nullptr};
    pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t tool_pid = 0;
        ::posix_spawnp(&tool_pid, tool, &actions, nullptr, argv, environ);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void RefreshDatabases(const fs::path& home) {
    StartTool("update-mime-database", home / "mime");
    StartTool("update-desktop-database", home / "applications");
}

}  // namespace

std::vector<fs::path> AssociationFilePaths() {
    const fs::path icons = fs::path("icons") / "hicolor" / "32x32";
    return {
        fs::path("mime") / "packages" / "velmora.xml",
        fs::path("applications") / "velmora.desktop",
        icons / "mimetypes" / (std::string(kSavedGameIconName) + ".png"),
        icons / "apps" / (std::string(kProgramIconName) + ".png"),
    };
}

std::vector<AssociationFile> AssociationFiles(const std::string& programPath) {
    const std::vector<fs::path> paths = AssociationFilePaths();
    return {
        {paths[0], MimePackage()},
        {paths[1], DesktopEntry(programPath)},
        {paths[2], BlobBytes(assets::savedGameIconPng())},
        {paths[3], BlobBytes(assets::programIconPng())},
    };
}

fs::path DataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return dataHome;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "";
    }
    return fs::path(home) / ".local" / "share";
}

fs::path XdgFileTypes::home() const { return dataHome_ ? *dataHome_ : DataHome(); }

void XdgFileTypes::registerFileType(const std::string& programPath) {
    const fs::path dataHome = home();
    for (const AssociationFile& file : AssociationFiles(programPath))
        WriteFile(dataHome / file.relativePath, file.contents);
    RefreshDatabases(dataHome);
}

void XdgFileTypes::unregisterFileType() noexcept {
    try {
        const fs::path dataHome = home();
        std::error_code ignored;
        for (const fs::path& file : AssociationFilePaths()) fs::remove(dataHome / file, ignored);
        RefreshDatabases(dataHome);
    } catch (...) {
        // Removing the association never fails the caller.
    }
}

}  // namespace velmora::xdg
