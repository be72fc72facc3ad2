// Conversions between the UTF-8 texts of the portable code and the UTF-16
// strings of the Windows interfaces.
#pragma once

#include <string>

namespace velmora::win32 {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16);

// A path of the portable code ("Data/Click.wav") with the separators that
// every Windows interface accepts.
std::wstring NativePath(const std::string& utf8Path);
// The same path made full from the current directory. A system interface
// that gets a relative name may look for it elsewhere first (the program's
// folder, the search path); the program's files belong to the current
// directory only.
std::wstring FullPath(const std::string& utf8Path);

// The system's text for an error code, without the trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace velmora::win32
