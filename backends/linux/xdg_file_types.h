// The saved-game association on a Linux desktop: a shared-mime-info package
// for *.vlm whose glob outweighs other claims of the pattern, a desktop entry
// that opens the program with the file, the icons, all under $XDG_DATA_HOME,
// and that entry as the user's default for the type in
// $XDG_CONFIG_HOME/mimeapps.list.
//
// An installed package carries the same mime package, entry and icons under
// the system data folders, with the same desktop-file id. When the running
// program is the one that entry starts, per-user copies would only shadow the
// package's files, so they are removed and only the default is set.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/services.h"

namespace velmora::xdg {

inline constexpr char DesktopFileId[] = "velmora.desktop";

// The Exec value of a desktop entry that opens a file with the program, as it
// stands in the entry: the path quoted by the entry format's rules, then %f.
std::string DesktopExec(const std::string& programPath);

// One file of the association, relative to the data folder.
struct AssociationFile {
    std::filesystem::path relativePath;
    std::string contents;
};

// The files in the order they are written: the mime package of `type`, the
// desktop entry, then the type's and the program's icons, each as a 32-pixel
// PNG and as a scalable drawing. The type's icon is named after its MIME type.
std::vector<AssociationFile> AssociationFiles(const services::FileType& type, const std::string& programPath);
// Their paths alone, in the same order.
std::vector<std::filesystem::path> AssociationFilePaths(const services::FileType& type);

// Where the association lives.
struct Folders {
    std::filesystem::path dataHome;               // $XDG_DATA_HOME, else ~/.local/share
    std::filesystem::path configHome;             // $XDG_CONFIG_HOME, else ~/.config
    std::vector<std::filesystem::path> dataDirs;  // $XDG_DATA_DIRS, else /usr/local/share and /usr/share

    // From the environment as it stands; relative paths there do not count.
    static Folders FromEnvironment();
};

// $XDG_DATA_HOME when it is set to an absolute path, else ~/.local/share.
std::filesystem::path DataHome();

// True when a desktop entry with our id in one of the system data folders
// names this program as its TryExec: the program was installed by a package.
bool InstalledEntryStarts(const std::string& programPath, const std::vector<std::filesystem::path>& dataDirs);

class XdgFileTypes : public services::FileTypeRegistry {
public:
    // In the folders of the environment as it stands at each call.
    XdgFileTypes() = default;
    explicit XdgFileTypes(Folders folders) : folders_(std::move(folders)) {}

    // Writes each file whose contents differ from what it should be (over
    // whatever stands there); when the mime package or the desktop entry
    // changed, refreshes that database with its tool found on PATH, in the
    // background (its absence or failure is no error); then sets the default
    // in mimeapps.list. Unchanged files are not touched. Throws
    // std::runtime_error naming the file at the first write that fails; the
    // writes after it are not done, the refresh of what was written is.
    void registerFileType(const services::FileType& type, const std::string& programPath) override;
    // Removes the per-user files and our default (other lines of
    // mimeapps.list stay), and refreshes the databases that changed.
    void unregisterFileType(const services::FileType& type) noexcept override;

private:
    Folders folders() const;

    std::optional<Folders> folders_;
};

}  // namespace velmora::xdg
