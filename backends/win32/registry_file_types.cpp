#include "backends/win32/registry_file_types.h"

#include <stdexcept>

#include "backends/win32/wide.h"
#include "savedgames/association.h"

namespace velmora::win32 {

namespace {

// Without an open key the write fails as well; either way the key's path
// and the system's reason go into the error.
void WriteDefaultValue(HKEY root, const std::string& key, const std::string& value) {
    const std::wstring name = Widen(key), data = Widen(value);
    HKEY handle = nullptr;
    LONG status = RegCreateKeyExW(root, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &handle, nullptr);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("Cannot write the registry key HKEY_CLASSES_ROOT\\" + key + ": " +
                                 SystemErrorText(static_cast<unsigned long>(status)));
}

}  // namespace

void RegistryFileTypes::registerFileType(const std::string& programPath) {
    for (const auto& entry : savedgames::association::WindowsRegistryValues(programPath))
        WriteDefaultValue(root_, entry.key, entry.value);
}

void RegistryFileTypes::unregisterFileType() noexcept {
    for (const std::string& key : savedgames::association::WindowsRegistryKeysToRemove())
        RegDeleteTreeW(root_, Widen(key).c_str());
}

}  // namespace velmora::win32
