/*
 * Turns UTF-8 text into UTF-16 and back, and builds native paths and readable error messages on
 * those conversions. Each conversion asks the system twice: once without a buffer to learn the
 * length, then again to fill a string of exactly that size.
 */
#include "backends/win32/wide.h"

#include <windows.h>

namespace velmora::win32 {

std::wstring Widen(const std::string& utf8) {
    // The system call treats a length of zero as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), length);
    return out;
}

std::string Narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), length, nullptr, nullptr);
    return out;
}

std::string Narrow(const wchar_t* utf16) { return utf16 ? Narrow(std::wstring(utf16)) : std::string(); }

std::wstring NativePath(const std::string& utf8Path) {
    std::wstring path = Widen(utf8Path);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::wstring FullPath(const std::string& utf8Path) {
    const std::wstring relative = NativePath(utf8Path);
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(relative.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // A length that fits leaves out the terminator; one that does not is the size needed with it.
    // A path of 300 characters gives 301 at first, the buffer grows to that, and the second call
    // gives 300. Zero means failure, and the relative path is returned instead.
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(relative.c_str(), length, full.data(), nullptr);
    }
    full.resize(length);
    return length ? full : relative;
}

std::string SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    // A code the system has no text for still shows its number, as in "error 12345".
    if (text.empty()) return "error " + std::to_string(code);
    return Narrow(text);
}

}  // namespace velmora::win32
