#include "backends/win32/late_bound.h"

#include <objbase.h>

namespace velmora::win32::late {

namespace {

using CoInitializeExFunction = decltype(::CoInitializeEx);
using CoUninitializeFunction = decltype(::CoUninitialize);
const Bound<CoInitializeExFunction> CoInitializeEx{L"ole32.dll", "CoInitializeEx"};
const Bound<CoUninitializeFunction> CoUninitialize{L"ole32.dll", "CoUninitialize"};

bool comStarted = false;

}  // namespace

FARPROC Find(const wchar_t* library, const char* name) {
    // Only the system folder is searched: a library of the same name beside
    // the program or in the current folder is never loaded.
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 1 + lstrlenW(library) >= MAX_PATH) return nullptr;
    path[length] = L'\\';
    lstrcpyW(path + length + 1, library);
    HMODULE module = LoadLibraryW(path);
    return module ? GetProcAddress(module, name) : nullptr;
}

void StartCom() {
    if (comStarted) return;
    comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void EndCom() {
    if (!comStarted) return;
    CoUninitialize();
    comStarted = false;
}

}  // namespace velmora::win32::late
