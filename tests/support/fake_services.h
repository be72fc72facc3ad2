// Fakes for the outside world, for tests of the portable code. Each records
// what the program asked of it and can be told to fail.
#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/services.h"

namespace velmora::testing {

// Files that "exist", by exact path; nothing can be read or written.
class FakeFileSystem : public services::FileSystem {
public:
    std::set<std::string> files;
    // A hit returns the path exactly as asked, so a name differing only in case is a miss: with
    // "Data/Click.wav" listed, "Data/Click.Wav" gives nullopt.
    std::optional<std::string> findFile(const std::string& path) const override {
        if (files.count(path)) return path;
        return std::nullopt;
    }
    // Null even for a path listed in files, so findFile can succeed where opening then fails.
    std::unique_ptr<services::InputFile> openForReading(const std::string&) override { return nullptr; }
    std::unique_ptr<services::OutputFile> openForReplacing(const std::string&) override { return nullptr; }
};

class FakeFileTypes : public services::FileTypeRegistry {
public:
    // Runs parallel to registeredTypes: entry i of both comes from the same successful call.
    std::vector<std::string> registeredWith;  // the program paths
    std::vector<services::FileType> registeredTypes;
    std::vector<services::FileType> unregisteredTypes;
    bool failRegistration = false;
    void registerFileType(const services::FileType& type, const std::string& programPath) override {
        // Thrown before either list grows, so a failed registration leaves no trace in them.
        if (failRegistration) throw std::runtime_error("Failed to set data for ''");
        registeredTypes.push_back(type);
        registeredWith.push_back(programPath);
    }
    // Ignores failRegistration, since a noexcept override that threw would end the test program.
    void unregisterFileType(const services::FileType& type) noexcept override { unregisteredTypes.push_back(type); }
};

class FakeSound : public services::SoundDevice {
public:
    std::vector<std::string> opened;
    // Counts successful plays only: two calls with failPlay set before the second leave it at 1.
    int plays = 0;
    bool failOpen = false;
    bool failPlay = false;
    void open(const std::string& path) override {
        // A refused open is not recorded, and opened keeps the earlier paths.
        if (failOpen) throw std::runtime_error("The specified file was not found.");
        opened.push_back(path);
    }
    // Needs no earlier open, so a play without one is counted too; the order of calls is not
    // checked here.
    void play() override {
        if (failPlay) throw std::runtime_error("No device");
        ++plays;
    }
};

class FakeLauncher : public services::Launcher {
public:
    std::vector<std::string> opened;
    void open(const std::string& address) noexcept override { opened.push_back(address); }
};

class FakeCommandLine : public services::CommandLine {
public:
    std::vector<std::string> args;
    std::string path = "/opt/velmora/velmora";
    std::vector<std::string> arguments() const override { return args; }
    std::string programPath() const override { return path; }
};

class FakeBeeper : public services::Beeper {
public:
    int beeps = 0;
    void beep() noexcept override { ++beeps; }
};

struct FakeServices {
    FakeFileSystem files;
    FakeFileTypes fileTypes;
    FakeSound sound;
    FakeLauncher launcher;
    FakeCommandLine commandLine;
    FakeBeeper beeper;
    // Declared last, so the fakes it is wired to are constructed before it and destroyed after it.
    // Tests set flags and read records on those members while the program works through this one.
    services::Services services{files, fileTypes, sound, launcher, commandLine, beeper};
};

}  // namespace velmora::testing
