// The smaller Windows services: MCI sound, the shell launcher, the command
// line of the process and the system beep.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "services/services.h"

namespace velmora::win32 {

// One MCI device at a time, opened from the file's name (the device type is
// chosen by the system from the extension).
class MciSoundDevice : public services::SoundDevice {
public:
    MciSoundDevice();
    ~MciSoundDevice() override;
    // Closes the device of the last sound first (stopping it), then opens the
    // file and waits for the open to finish. Throws std::runtime_error with
    // MCI's error text, or without asking MCI when the file is larger than
    // kMaxSoundBytes.
    void open(const std::string& path) override;
    // Starts from the beginning with completion notice to a hidden window and
    // returns at once; throws std::runtime_error with MCI's error text.
    void play() override;

private:
    class NotifyWindow;
    void close();
    // The window that hears of MCI's notices, made for the first sound.
    HWND notifyWindow();
    std::unique_ptr<NotifyWindow> notify_;
    unsigned deviceId_ = 0;
};

// "mailto:" and web addresses go to the shell's handler; failures show
// nothing.
class ShellLauncher : public services::Launcher {
public:
    void open(const std::string& address) noexcept override;
};

// Splits a raw command line the way the Windows program start does: runs of
// characters up to and including the blank separate arguments, and a stretch
// in double quotes belongs to one argument, the quotes removed (an unclosed
// quote runs to the end). The program's own name, when the line starts with
// it, is the first element.
std::vector<std::string> SplitCommandLine(const std::string& line);

class Win32CommandLine : public services::CommandLine {
public:
    // The command line the process was started with.
    Win32CommandLine();
    // A command line as the system hands it over, program name first.
    explicit Win32CommandLine(std::wstring line) : line_(std::move(line)) {}
    // The program's own name, the first piece of the command line, is left out.
    std::vector<std::string> arguments() const override;
    // The full path of the running program's file.
    std::string programPath() const override;

private:
    std::wstring line_;
};

class Win32Beeper : public services::Beeper {
public:
    void beep() noexcept override;
};

}  // namespace velmora::win32
