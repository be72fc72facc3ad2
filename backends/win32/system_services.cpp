#include "backends/win32/system_services.h"

#include <cstdint>
#include <stdexcept>

#include "backends/win32/late_bound.h"
#include "backends/win32/wide.h"
#include "backends/win32/window.h"

namespace velmora::win32 {

namespace {

// Without the cast, bytes above 127 would be negative where char is signed and would split words
// with accented letters.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string MciErrorText(MCIERROR error) {
    wchar_t text[256] = {};
    if (!late::mciGetErrorStringW(error, text, 256)) return "MCI error " + std::to_string(error);
    return Narrow(text);
}

// MCI is handed the file by name; a file too large for a sound is refused
// before. A file that cannot be looked at is left to MCI, which names the
// fault in its own words.
void RefuseHugeSoundFile(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) return;
    const std::uint64_t size = std::uint64_t{attributes.nFileSizeHigh} << 32 | attributes.nFileSizeLow;
    if (size > services::SoundDevice::kMaxSoundBytes)
        throw std::runtime_error("The sound file is larger than " +
                                 std::to_string(services::SoundDevice::kMaxSoundBytes >> 20) + " MiB");
}

}  // namespace

// Receives MCI's completion notices, which nothing waits for.
class MciSoundDevice::NotifyWindow : public Window {
public:
    // A child of HWND_MESSAGE is a message-only window: it is never shown and gets no broadcasts.
    NotifyWindow() { create(0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE); }
};

MciSoundDevice::MciSoundDevice() = default;

// The device is closed while notify_ still exists, since members are destroyed after this body.
MciSoundDevice::~MciSoundDevice() { close(); }

void MciSoundDevice::close() {
    if (!deviceId_) return;
    late::mciSendCommandW(deviceId_, MCI_CLOSE, MCI_WAIT, 0);
    deviceId_ = 0;
}

HWND MciSoundDevice::notifyWindow() {
    if (!notify_) notify_ = std::make_unique<NotifyWindow>();
    return notify_->hwnd();
}

void MciSoundDevice::open(const std::string& path) {
    close();
    // MCI looks for a relative name along the search path too (the program's
    // folder among others).
    const std::wstring element = FullPath(path);
    RefuseHugeSoundFile(element);
    MCI_OPEN_PARMSW request{};
    request.dwCallback = reinterpret_cast<DWORD_PTR>(notifyWindow());
    request.lpstrElementName = element.c_str();
    MCIERROR error =
        late::mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&request));
    if (error) throw std::runtime_error(MciErrorText(error));
    deviceId_ = request.wDeviceID;
}

void MciSoundDevice::play() {
    if (!deviceId_) throw std::runtime_error("No sound is open");
    MCI_PLAY_PARMS request{};
    request.dwCallback = reinterpret_cast<DWORD_PTR>(notifyWindow());
    request.dwFrom = 0;
    MCIERROR error =
        late::mciSendCommandW(deviceId_, MCI_PLAY, MCI_NOTIFY | MCI_FROM, reinterpret_cast<DWORD_PTR>(&request));
    if (error) throw std::runtime_error(MciErrorText(error));
}

void ShellLauncher::open(const std::string& address) noexcept {
    try {
        late::ShellExecuteW(nullptr, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    } catch (...) {
        // A link that cannot be opened does nothing.
    }
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        if (i == line.size()) return arguments;
        std::string argument;
        bool quoted = false;
        for (; i < line.size() && (quoted || !IsSeparator(line[i])); ++i) {
            if (line[i] == '"') quoted = !quoted;
            else argument += line[i];
        }
        arguments.push_back(std::move(argument));
    }
}

Win32CommandLine::Win32CommandLine() : line_(GetCommandLineW()) {}

std::vector<std::string> Win32CommandLine::arguments() const {
    std::vector<std::string> pieces = SplitCommandLine(Narrow(line_));
    if (!pieces.empty()) pieces.erase(pieces.begin());
    return pieces;
}

// A path that does not fit is cut and the returned length equals the buffer's size, so only a
// smaller length proves it complete. The buffer grows from 260 to 520, 1040 and so on.
std::string Win32CommandLine::programPath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

void Win32Beeper::beep() noexcept { MessageBeep(0); }

}  // namespace velmora::win32
