#include "backends/win32/registry_file_types.h"

#include <shlobj.h>

#include <stdexcept>

#include "backends/win32/late_bound.h"
#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

std::string RootName(HKEY root) {
    if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    return "HKEY_USERS";
}

// The buffer has room for two characters more than the data: the terminator and one to spare. For
// "Open" it holds 12 bytes and a match must report 10, so a longer value shows by its size or by a
// failed query. A new key has no default value, which counts as different.
bool HoldsDefaultValue(HKEY key, const std::wstring& data) {
    std::wstring held(data.size() + 2, L'\0');
    DWORD size = static_cast<DWORD>(held.size() * sizeof(wchar_t)), type = 0;
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(held.data()), &size) != ERROR_SUCCESS)
        return false;
    return type == REG_SZ && size == (data.size() + 1) * sizeof(wchar_t) && held.compare(0, data.size(), data) == 0;
}

// Without an open key the write fails as well; either way the key's path
// and the system's reason go into the error. True when the value changed.
bool WriteDefaultValue(HKEY root, const std::string& path, const std::string& value) {
    // A null value name below means the key's default value.
    const std::wstring name = Widen(path), data = Widen(value);
    HKEY handle = nullptr;
    LONG status = RegCreateKeyExW(root, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &handle, nullptr);
    bool changed = false;
    if (status == ERROR_SUCCESS) {
        changed = !HoldsDefaultValue(handle, data);
        // The byte count has to include the terminating zero, which is also what HoldsDefaultValue
        // expects to find.
        status = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("Cannot write the registry key " + RootName(root) + "\\" + path + ": " +
                                 SystemErrorText(static_cast<unsigned long>(status)));
    return changed;
}

}  // namespace

// With the program C:\G\g.exe and icon index 1, the icon value is C:\G\g.exe,1 and the command is
// "C:\G\g.exe" "%1", where the shell puts the file's path for %1.
std::vector<RegistryValue> RegistryValues(const services::FileType& type, const std::string& programPath) {
    const std::string& name = type.typeName;
    return {
        {type.extension, name},
        {name, type.description},
        {name + "\\DefaultIcon", programPath + "," + std::to_string(type.iconIndex)},
        {name + "\\Shell", ""},
        {name + "\\Shell\\Open", type.openVerb},
        {name + "\\Shell\\Open\\Command", "\"" + programPath + "\" \"%1\""},
    };
}

// The icon and verb keys lie beneath the type's name, so they need no entries of their own.
std::vector<std::string> RegistryKeysToRemove(const services::FileType& type) {
    return {type.extension, type.typeName};
}

void RegistryFileTypes::registerFileType(const services::FileType& type, const std::string& programPath) {
    // The shell caches icons and verbs; an association that is the same at
    // every start needs no refresh of those caches.
    bool changed = false;
    // Captures by reference, so it sees the value of changed at the time of the call, on the
    // normal path and on the failing one.
    auto tellTheShell = [&changed] {
        if (changed) late::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    };
    try {
        // The |= runs the write for every entry; a short-circuiting || would skip the remaining
        // keys after the first change.
        for (const auto& entry : RegistryValues(type, programPath))
            changed |= WriteDefaultValue(root_, path_ + "\\" + entry.key, entry.value);
    } catch (...) {
        tellTheShell();  // the keys written before the failure stay
        throw;
    }
    tellTheShell();
}

void RegistryFileTypes::unregisterFileType(const services::FileType& type) noexcept {
    for (const std::string& key : RegistryKeysToRemove(type)) RegDeleteTreeW(root_, Widen(path_ + "\\" + key).c_str());
}

}  // namespace velmora::win32
