// The system libraries that only later commands need are loaded the first
// time one of their functions is called, not when the program starts: the
// file dialogs (comdlg32), the shell's links, change notice and known folders
// (shell32), sound (winmm's MCI), the common controls (comctl32), of which
// only the about dialog's clip player is one, and COM with accessibility
// (ole32, oleaut32, oleacc), which only a screen reader's request brings in.
// A start then loads what the first window uses and nothing more.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>

#include <stdexcept>
#include <string>

namespace velmora::win32::late {

// The address of `name` in the system library `library`, which is loaded
// from the system folder the first time; null when either is missing.
FARPROC Find(const wchar_t* library, const char* name);

// A function of a system library, found on its first call. A function that
// cannot be found throws std::runtime_error naming it.
template <class Function>
class Bound {
public:
    constexpr Bound(const wchar_t* library, const char* name) : library_(library), name_(name) {}

    template <class... Args>
    auto operator()(Args... args) const {
        return address()(args...);
    }

private:
    Function* address() const {
        if (!address_) {
            // void (*)() stands for any function, so the cast between the two
            // function types is one the compiler accepts.
            address_ = reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(Find(library_, name_)));
            if (!address_) throw std::runtime_error(std::string("Cannot find ") + name_);
        }
        return address_;
    }

    const wchar_t* library_;
    const char* name_;
    mutable Function* address_ = nullptr;
};

inline const Bound<decltype(::GetOpenFileNameW)> GetOpenFileNameW{L"comdlg32.dll", "GetOpenFileNameW"};
inline const Bound<decltype(::GetSaveFileNameW)> GetSaveFileNameW{L"comdlg32.dll", "GetSaveFileNameW"};
inline const Bound<decltype(::ShellExecuteW)> ShellExecuteW{L"shell32.dll", "ShellExecuteW"};
inline const Bound<decltype(::SHChangeNotify)> SHChangeNotify{L"shell32.dll", "SHChangeNotify"};
inline const Bound<decltype(::SHGetKnownFolderPath)> SHGetKnownFolderPath{L"shell32.dll", "SHGetKnownFolderPath"};
inline const Bound<decltype(::InitCommonControlsEx)> InitCommonControlsEx{L"comctl32.dll", "InitCommonControlsEx"};
inline const Bound<decltype(::mciSendCommandW)> mciSendCommandW{L"winmm.dll", "mciSendCommandW"};
inline const Bound<decltype(::mciGetErrorStringW)> mciGetErrorStringW{L"winmm.dll", "mciGetErrorStringW"};
inline const Bound<decltype(::CoTaskMemFree)> CoTaskMemFree{L"ole32.dll", "CoTaskMemFree"};
inline const Bound<decltype(::SysAllocString)> SysAllocString{L"oleaut32.dll", "SysAllocString"};
inline const Bound<decltype(::VariantInit)> VariantInit{L"oleaut32.dll", "VariantInit"};
inline const Bound<decltype(::AccessibleObjectFromWindow)> AccessibleObjectFromWindow{L"oleacc.dll",
                                                                                      "AccessibleObjectFromWindow"};
inline const Bound<decltype(::LresultFromObject)> LresultFromObject{L"oleacc.dll", "LresultFromObject"};
inline const Bound<decltype(::CreateStdAccessibleObject)> CreateStdAccessibleObject{L"oleacc.dll",
                                                                                    "CreateStdAccessibleObject"};

// COM on the UI thread, as a single-threaded apartment through which
// assistive technology in another process reaches the forms' objects:
// started before its first use, ended when the platform ends.
void StartCom();
void EndCom();

}  // namespace velmora::win32::late
