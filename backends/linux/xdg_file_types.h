// The saved-game association on a Linux desktop: a shared-mime-info package
// for *.vlm, a desktop entry that opens the program with the file, and the
// icons, all under $XDG_DATA_HOME.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/services.h"

namespace velmora::xdg {

inline constexpr char SavedGameMimeType[] = "application/x-velmora-save";

// One file of the association, relative to the data folder.
struct AssociationFile {
    std::filesystem::path relativePath;
    std::string contents;
};

// The files in the order they are written: the mime package, the desktop
// entry, the saved-game icon and the program icon.
std::vector<AssociationFile> AssociationFiles(const std::string& programPath);
// Their paths alone, in the same order.
std::vector<std::filesystem::path> AssociationFilePaths();

// $XDG_DATA_HOME when it is set to an absolute path, else ~/.local/share.
std::filesystem::path DataHome();

class XdgFileTypes : public services::FileTypeRegistry {
public:
    // Under DataHome() as it stands at each call.
    XdgFileTypes() = default;
    explicit XdgFileTypes(std::filesystem::path dataHome) : dataHome_(std::move(dataHome)) {}

    // Writes every file anew over whatever stands there, then refreshes the
    // mime and desktop databases with the tools found on PATH, in the
    // background (their absence or failure is no error). Throws std::runtime_error naming the file at
    // the first write that fails; the steps after it are not done.
    void registerFileType(const std::string& programPath) override;
    // Removes the files registration writes and refreshes the databases.
    void unregisterFileType() noexcept override;

private:
    std::filesystem::path home() const;

    std::optional<std::filesystem::path> dataHome_;
};

}  // namespace velmora::xdg
