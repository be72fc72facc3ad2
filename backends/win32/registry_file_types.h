// The saved-game file type in the Windows registry, per user: under
// HKEY_CURRENT_USER\Software\Classes, which the system shows to this user
// (and to the shell) as part of HKEY_CLASSES_ROOT. A normal user may write
// there; HKEY_CLASSES_ROOT itself writes to the machine's classes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "services/services.h"

namespace velmora::win32 {

struct RegistryValue {
    std::string key;    // below the classes key
    std::string value;  // the key's default value
};

// The keys of the association of `type` with the program at `programPath`,
// in the order they are written: the extension names the type, whose keys
// hold the description, the icon, the open verb and its command. The command
// quotes the program and the file, so that paths with blanks arrive as one
// argument each.
std::vector<RegistryValue> RegistryValues(const services::FileType& type, const std::string& programPath);

// The keys removed, in order; each goes with everything beneath it.
std::vector<std::string> RegistryKeysToRemove(const services::FileType& type);

class RegistryFileTypes : public services::FileTypeRegistry {
public:
    // The keys live below the key `path` of `root` (one of the predefined
    // keys); tests give another place than the user's classes.
    explicit RegistryFileTypes(HKEY root = HKEY_CURRENT_USER, std::string path = "Software\\Classes")
        : root_(root), path_(std::move(path)) {}
    // Opens (creating where missing) each key with full access, writes its
    // default value and closes it, in order; the first key that cannot be
    // written throws std::runtime_error naming the key's full path, and the
    // ones before it stay. When a value changed, the shell is told that
    // file associations did.
    void registerFileType(const services::FileType& type, const std::string& programPath) override;
    // Deletes each key with everything beneath it; failures pass silently.
    void unregisterFileType(const services::FileType& type) noexcept override;

private:
    HKEY root_;
    std::string path_;
};

}  // namespace velmora::win32
