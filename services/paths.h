// Folder and file names taken apart and put together as strings, for paths
// from either system: a Windows path may use both separators.
#pragma once

#include <string>

namespace velmora::services {

// The folder that holds `path`: "." for a bare name, which lies in the
// current folder; the root itself for a name at the root.
inline std::string FolderOf(const std::string& path) {
    const std::size_t end = path.find_last_of("/\\");
    if (end == std::string::npos) return ".";
    return path.substr(0, end == 0 ? 1 : end);
}

// `name` inside `folder`, joined with the separator the folder already uses.
inline std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
    const bool backslashes = folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos;
    return folder + (backslashes ? '\\' : '/') + name;
}

}  // namespace velmora::services
