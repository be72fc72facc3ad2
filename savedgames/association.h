// What the association of saved-game files with the program consists of, for
// every platform's shell.
#pragma once

#include <string>
#include <vector>

namespace velmora::savedgames::association {

inline constexpr char Extension[] = ".vlm";
inline constexpr char TypeName[] = "VelmoraSaveFile";
inline constexpr char Description[] = "Файлы Velmora";
inline constexpr char OpenVerb[] = "&Open";
// Picks the saved-game icon, the program file's second one.
inline constexpr char IconIndexSuffix[] = ",1";

// The Exec value of a desktop entry that opens a file with the program, as it
// stands in the entry: the path quoted by the entry format's rules, then %f.
std::string DesktopExec(const std::string& programPath);

// The open command for the Windows shell: the program path and the file, each
// in quotes, so that paths with blanks arrive as one argument.
std::string WindowsOpenCommand(const std::string& programPath);

struct RegistryValue {
    std::string key;  // below HKEY_CLASSES_ROOT
    std::string value;  // the key's default value
};

// The keys written under HKEY_CLASSES_ROOT, in the order they are written.
std::vector<RegistryValue> WindowsRegistryValues(const std::string& programPath);

// The keys removed, in order; each goes with everything beneath it.
std::vector<std::string> WindowsRegistryKeysToRemove();

}  // namespace velmora::savedgames::association
