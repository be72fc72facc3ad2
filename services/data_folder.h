// Where the game's sounds and clip are read from. "Data" in the current
// folder comes first; a program started from elsewhere (a terminal, a
// double-clicked saved game, which starts in the game's folder) finds the
// Data folder beside its program file, or the one it was installed with.
#pragma once

#include <array>
#include <string>

#include "services/paths.h"
#include "services/services.h"

namespace velmora::services {

inline constexpr char kDataFolderName[] = "Data";
// What the game reads from its Data folder; a folder holding none of them
// is somebody else's folder of that name.
inline constexpr std::array<const char*, 3> kDataFiles = {"Dead.wav", "Click.wav", "Cool.avi"};

inline bool HoldsGameData(const FileSystem& files, const std::string& folder) {
    for (const char* name : kDataFiles)
        if (files.fileExists(JoinPath(folder, name))) return true;
    return false;
}

// The first of: Data in the current folder, Data beside the program file,
// `installedFolder` (empty for none) that holds any of the game's data; the
// current folder's Data when none does, so that what is missing is missing
// there.
inline std::string FindDataFolder(const FileSystem& files, const std::string& programPath,
                                  const std::string& installedFolder) {
    const std::string candidates[] = {kDataFolderName, JoinPath(FolderOf(programPath), kDataFolderName),
                                      installedFolder};
    for (const std::string& folder : candidates)
        if (!folder.empty() && HoldsGameData(files, folder)) return folder;
    return kDataFolderName;
}

}  // namespace velmora::services
