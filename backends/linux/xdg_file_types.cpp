#include "backends/linux/xdg_file_types.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "assets/embedded.h"
#include "backends/linux/mime_apps_list.h"

extern char** environ;

namespace velmora::xdg {

namespace fs = std::filesystem;

namespace {

constexpr char kMimeAppsList[] = "mimeapps.list";

// The icon theme's name for a MIME type's icon: the slash becomes a dash.
std::string TypeIconName(const services::FileType& type) {
    std::string name = type.mimeType;
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// The weight of the highest claim a glob can make, so that the pattern is
// ours whatever other package claims it with the usual weight.
std::string MimePackage(const services::FileType& type) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           type.mimeType + "\">\n    <comment>" + type.mimeComment + "</comment>\n    <comment xml:lang=\"ru\">" +
           type.description + "</comment>\n    <icon name=\"" + TypeIconName(type) +
           "\"/>\n    <generic-icon name=\"application-x-generic\"/>\n    <glob pattern=\"*" + type.extension +
           "\" weight=\"100\"/>\n  </mime-type>\n</mime-info>\n";
}

// A string value of a desktop entry, escaped by the entry format's rules.
std::string EntryString(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    if (escaped.starts_with(' ')) escaped.replace(0, 1, "\\s");
    return escaped;
}

// Inside a quoted Exec argument these four are escaped with a backslash, and
// "%" is doubled because it starts a field code.
std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        else if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

std::string BlobBytes(assets::Blob blob) { return {reinterpret_cast<const char*>(blob.data), blob.size}; }

// The value of a key of the package's desktop entry.
std::string TemplateValue(const std::string& key) {
    std::istringstream lines(BlobBytes(assets::desktopEntryTemplate()));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    throw std::logic_error("the desktop entry has no " + key);
}

// The package's desktop entry, made to start this program (which finds the
// Data beside it from any folder); TryExec hides the entry once the program
// is gone.
std::string DesktopEntry(const services::FileType& type, const std::string& programPath) {
    const fs::path program = fs::absolute(programPath);
    const std::map<std::string, std::string> values = {
        {"Exec", DesktopExec(program.string())},
        {"TryExec", EntryString(program.string())},
        {"MimeType", type.mimeType + ";"},
    };
    std::istringstream lines(BlobBytes(assets::desktopEntryTemplate()));
    std::string entry;
    for (std::string line; std::getline(lines, line);) {
        const std::string key = line.substr(0, line.find('='));
        if (auto value = values.find(key); value != values.end() && key != line) line = key + "=" + value->second;
        entry += line + "\n";
    }
    return entry;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Writes beside the target and renames over it, so that whatever stood
// there is replaced, a read-only file included, and a reader never sees half
// a file.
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

// Writes the file unless it already holds the contents; tells whether it wrote.
bool UpdateFile(const fs::path& file, const std::string& contents) {
    if (ReadFile(file) == contents) return false;
    WriteFile(file, contents);
    return true;
}

// mimeapps.list is often a link into a folder of dotfiles: the edit goes to
// the file it points at.
fs::path MimeAppsList(const Folders& folders) {
    const fs::path list = folders.configHome / kMimeAppsList;
    std::error_code error;
    const fs::path target = fs::is_symlink(list, error) ? fs::weakly_canonical(list, error) : list;
    return error ? list : target;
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
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
}

// Which of the files changed: the first is the mime package, the second the
// desktop entry; each has a database of its own.
void RefreshDatabases(const fs::path& dataHome, const std::vector<bool>& changed) {
    if (changed[0]) StartTool("update-mime-database", dataHome / "mime");
    if (changed[1]) StartTool("update-desktop-database", dataHome / "applications");
}

// Removes the per-user files; tells which of them were there.
std::vector<bool> RemoveFiles(const services::FileType& type, const fs::path& dataHome) {
    std::vector<bool> removed;
    for (const fs::path& file : AssociationFilePaths(type)) {
        std::error_code ignored;
        removed.push_back(fs::remove(dataHome / file, ignored));
    }
    return removed;
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "";
    }
    return home;
}

// The variable when it holds an absolute path, else the fallback.
fs::path FolderFromEnvironment(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    if (value && fs::path(value).is_absolute()) return value;
    return fallback;
}

}  // namespace

// The escapes of every string value apply over the Exec quoting, so a
// backslash of the path ends up as four.
std::string DesktopExec(const std::string& programPath) { return EntryString(QuoteExecArgument(programPath) + " %f"); }

std::vector<fs::path> AssociationFilePaths(const services::FileType& type) {
    const fs::path icons = fs::path("icons") / "hicolor";
    const std::string savedGameIcon = TypeIconName(type), programIcon = TemplateValue("Icon");
    return {
        fs::path("mime") / "packages" / "velmora.xml",
        fs::path("applications") / DesktopFileId,
        icons / "32x32" / "mimetypes" / (savedGameIcon + ".png"),
        icons / "32x32" / "apps" / (programIcon + ".png"),
        icons / "scalable" / "mimetypes" / (savedGameIcon + ".svg"),
        icons / "scalable" / "apps" / (programIcon + ".svg"),
    };
}

std::vector<AssociationFile> AssociationFiles(const services::FileType& type, const std::string& programPath) {
    const std::vector<fs::path> paths = AssociationFilePaths(type);
    return {
        {paths[0], MimePackage(type)},
        {paths[1], DesktopEntry(type, programPath)},
        {paths[2], BlobBytes(assets::savedGameIconPng())},
        {paths[3], BlobBytes(assets::programIconPng())},
        {paths[4], BlobBytes(assets::savedGameIconSvg())},
        {paths[5], BlobBytes(assets::programIconSvg())},
    };
}

fs::path DataHome() { return FolderFromEnvironment("XDG_DATA_HOME", HomeFolder() / ".local" / "share"); }

Folders Folders::FromEnvironment() {
    Folders folders{DataHome(), FolderFromEnvironment("XDG_CONFIG_HOME", HomeFolder() / ".config"), {}};
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view rest = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    while (!rest.empty()) {
        const auto end = rest.find(':');
        const fs::path dir(rest.substr(0, end));
        if (dir.is_absolute()) folders.dataDirs.push_back(dir);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return folders;
}

bool InstalledEntryStarts(const std::string& programPath, const std::vector<fs::path>& dataDirs) {
    for (const fs::path& dir : dataDirs) {
        std::ifstream entry(dir / "applications" / DesktopFileId);
        for (std::string line; std::getline(entry, line);) {
            if (!line.starts_with("TryExec=")) continue;
            std::error_code error;
            if (fs::equivalent(line.substr(8), programPath, error)) return true;
        }
    }
    return false;
}

Folders XdgFileTypes::folders() const { return folders_ ? *folders_ : Folders::FromEnvironment(); }

void XdgFileTypes::registerFileType(const services::FileType& type, const std::string& programPath) {
    const Folders where = folders();
    std::vector<bool> changed(AssociationFilePaths(type).size(), false);
    try {
        if (InstalledEntryStarts(programPath, where.dataDirs)) {
            changed = RemoveFiles(type, where.dataHome);
        } else {
            const std::vector<AssociationFile> files = AssociationFiles(type, programPath);
            for (std::size_t i = 0; i < files.size(); ++i)
                changed[i] = UpdateFile(where.dataHome / files[i].relativePath, files[i].contents);
        }
    } catch (...) {
        // What was written reaches its database all the same: the next start
        // finds it unchanged and would not refresh it.
        RefreshDatabases(where.dataHome, changed);
        throw;
    }
    RefreshDatabases(where.dataHome, changed);
    const fs::path list = MimeAppsList(where);
    UpdateFile(list, WithDefaultApplication(ReadFile(list).value_or(""), type.mimeType, DesktopFileId));
}

void XdgFileTypes::unregisterFileType(const services::FileType& type) noexcept {
    try {
        const Folders where = folders();
        const std::vector<bool> removed = RemoveFiles(type, where.dataHome);
        const fs::path list = MimeAppsList(where);
        if (const auto text = ReadFile(list))
            UpdateFile(list, WithoutDefaultApplication(*text, type.mimeType, DesktopFileId));
        RefreshDatabases(where.dataHome, removed);
    } catch (...) {
        // Removing the association never fails the caller.
    }
}

}  // namespace velmora::xdg
