// Interfaces to the outside world. Each back end supplies real
// implementations; tests use the real file system in a temporary folder and
// fakes only where the real thing cannot run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/paths.h"

namespace velmora::services {

// A file being read from its start, a piece at a time.
class InputFile {
public:
    virtual ~InputFile() = default;
    // Copies the next bytes, at most `capacity`, into `buffer` and returns
    // how many; 0 at the end. The end is where the file ended when it was
    // opened: bytes appended since are not read, so a growing file cannot
    // keep a reader busy. Throws std::runtime_error when reading fails.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// A file being written in place of another. The target is replaced only by
// commit(), so a failure on the way leaves the old file whole. Destroying an
// uncommitted file leaves the target as it was and no temporary file behind.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Writes one piece and hands it to the file system (where the target is
    // rewritten in place, commit does); throws std::runtime_error on failure.
    virtual void write(const std::string& piece) = 0;
    // Replaces the target with what was written; throws on failure.
    virtual void commit() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The path of an existing regular file that matches `path`, each part of
    // it compared without regard to case when no exact match exists.
    virtual std::optional<std::string> findFile(const std::string& path) const = 0;
    bool fileExists(const std::string& path) const { return findFile(path).has_value(); }
    // nullptr when the file cannot be opened for reading.
    virtual std::unique_ptr<InputFile> openForReading(const std::string& path) = 0;
    // nullptr when the target exists but may not be written, or is missing
    // and cannot be made.
    virtual std::unique_ptr<OutputFile> openForReplacing(const std::string& path) = 0;
};

// The names and texts of a file type as the shell shows them. The portable
// side fills them in; each back end turns them into its shell's records.
struct FileType {
    std::string extension;    // with its dot: ".vlm"
    std::string typeName;     // the name the type is registered under
    std::string description;  // what the shell calls files of the type
    std::string openVerb;     // the caption of the shell's open command
    int iconIndex = 0;        // which icon of the program file stands for the type
    std::string mimeType;     // the type's name for desktops that go by MIME types
    std::string mimeComment;  // what those desktops call it in English

    bool operator==(const FileType&) const = default;
};

// A file type in the shell, opened by the program.
class FileTypeRegistry {
public:
    virtual ~FileTypeRegistry() = default;
    // Writes the association of `type` with the program at `programPath`
    // anew; throws std::runtime_error at the first write that fails (what was
    // written before stays).
    virtual void registerFileType(const FileType& type, const std::string& programPath) = 0;
    // Removes the association of `type`; failures pass silently.
    virtual void unregisterFileType(const FileType& type) noexcept = 0;
};

// One sound at a time: a new open stops the sound still playing.
class SoundDevice {
public:
    // The largest sound file opened, and the most bytes a sound may take once
    // made ready to play. A sound effect is a few hundred KiB; this is
    // minutes of sound.
    static constexpr std::uint64_t kMaxSoundBytes = std::uint64_t{16} << 20;

    virtual ~SoundDevice() = default;
    // Throws std::runtime_error with the device's error text on failure; a
    // file larger than kMaxSoundBytes fails so too, before it is read.
    virtual void open(const std::string& path) = 0;
    // Starts playback from the beginning without waiting; throws on failure.
    virtual void play() = 0;
};

// Opens a "mailto:" or web address with the system's handler.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual void open(const std::string& address) noexcept = 0;
};

class CommandLine {
public:
    virtual ~CommandLine() = default;
    // The arguments as the platform splits them, without the program.
    virtual std::vector<std::string> arguments() const = 0;
    // The full path of the running program's own file.
    virtual std::string programPath() const = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    // The system's default sound.
    virtual void beep() noexcept = 0;
};

// Everything the game needs from outside, wired once in main().
struct Services {
    FileSystem& files;
    FileTypeRegistry& fileTypes;
    SoundDevice& sound;
    Launcher& launcher;
    CommandLine& commandLine;
    Beeper& beeper;
    // The folder the sounds and the clip are read from, decided at start
    // (services/data_folder.h); relative names are read from the current
    // folder.
    std::string dataFolder = "Data";

    // The path of a file of the data folder.
    std::string dataFile(const std::string& name) const;
};

inline std::string Services::dataFile(const std::string& name) const { return JoinPath(dataFolder, name); }

}  // namespace velmora::services
