// The saved-game file type in the Windows registry, under HKEY_CLASSES_ROOT.
#pragma once

#include <windows.h>

#include "services/services.h"

namespace velmora::win32 {

class RegistryFileTypes : public services::FileTypeRegistry {
public:
    // The keys live below `root`; tests give another root than the classes.
    explicit RegistryFileTypes(HKEY root = HKEY_CLASSES_ROOT) : root_(root) {}
    // Opens (creating where missing) each key with full access, writes its
    // default value and closes it, in order; the first key that cannot be
    // written throws std::runtime_error and the ones before it stay.
    void registerFileType(const std::string& programPath) override;
    // Deletes each key with everything beneath it; failures pass silently.
    void unregisterFileType() noexcept override;

private:
    HKEY root_;
};

}  // namespace velmora::win32
