/*
 * Finds, reads and replaces files through POSIX calls. Lookups go part by part and fall back to a
 * match that ignores ASCII case. A reader or writer object owns the descriptor it is given and
 * closes it when destroyed. Replacing runs in a fixed order: the pieces go to a temporary file,
 * commit() renames that over the target, and a writer destroyed before the rename removes it.
 */
#include "services/std_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace velmora::services {

namespace fs = std::filesystem;

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFile = 26;  // Ctrl+Z

// Reads errno, so it must be called straight after the failing call, before another call can
// change it.
std::runtime_error FileError(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Changes A to Z and leaves other bytes as they are, so the bytes of UTF-8 letters survive and the
// result does not depend on the locale.
std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    // The overload with an error code returns false for a missing or unreachable path instead of
    // throwing.
    return fs::is_regular_file(path, error);
}

// The entry of `folder` named `name`: the exact one when it exists,
// otherwise the first in name order that differs only in case.
std::optional<fs::path> FindEntry(const fs::path& folder, const fs::path& name) {
    std::error_code error;
    // An empty folder means a relative path at its first part; "." is used for the listing but not
    // returned, so the caller's path stays relative.
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    if (fs::exists(listed / name, error)) return name;
    std::optional<fs::path> best;
    const std::string wanted = AsciiLower(name.string());
    for (fs::directory_iterator it(listed, error), end; !error && it != end; it.increment(error)) {
        fs::path candidate = it->path().filename();
        // Directory order is unspecified, so the smallest matching name is kept: of "CLICK.wav"
        // and "Click.wav" the first wins, as "L" sorts before "l".
        if (AsciiLower(candidate.string()) == wanted && (!best || candidate < *best)) best = candidate;
    }
    return best;
}

class StdInputFile : public InputFile {
public:
    StdInputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~StdInputFile() override { ::close(fd_); }

    std::string readFirstLine() override {
        std::string line;
        char buffer[4096];
        while (true) {
            ssize_t count = ::read(fd_, buffer, sizeof buffer);
            // A signal that interrupts the call is no failure; the read is simply tried again.
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) throw FileError("Cannot read", path_);
            if (count == 0) return line;
            for (ssize_t i = 0; i < count; ++i) {
                if (buffer[i] == kCarriageReturn || buffer[i] == kEndOfFile) return line;
                line += buffer[i];
            }
        }
    }

private:
    int fd_;
    std::string path_;
};

struct Owner {
    uid_t uid;
    gid_t gid;
};

class StdOutputFile : public OutputFile {
public:
    StdOutputFile(int fd, std::string temporary, std::string target, mode_t mode, std::optional<Owner> owner)
        : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)), mode_(mode), owner_(owner) {}
    ~StdOutputFile() override {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(temporary_.c_str());
    }

    void write(const std::string& piece) override {
        const char* rest = piece.data();
        std::size_t left = piece.size();
        while (left > 0) {
            // The system may take fewer bytes than offered, so the loop goes on from the first
            // byte not yet taken.
            ssize_t count = ::write(fd_, rest, left);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) throw FileError("Cannot write", target_);
            rest += count;
            left -= static_cast<std::size_t>(count);
        }
    }

    void commit() override {
        if (owner_) KeepOwner();
        // The mode is set after the owner, because a change of owner may clear the set-user-ID and
        // set-group-ID bits. The sync comes before the rename, so the target's name does not come
        // to stand for data still unwritten.
        if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0) throw FileError("Cannot save", target_);
        int closed = ::close(fd_);
        // Cleared before the result is looked at, so the destructor does not close the descriptor
        // a second time when this throws.
        fd_ = -1;
        if (closed != 0) throw FileError("Cannot save", target_);
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw FileError("Cannot save", target_);
        committed_ = true;
        SyncFolder();
    }

private:
    // Where our rights allow it the new file keeps the old one's owner;
    // otherwise it is ours.
    void KeepOwner() const { [[maybe_unused]] int result = ::fchown(fd_, owner_->uid, owner_->gid); }

    // Makes the rename itself durable; a folder that cannot be synced
    // still holds the new file.
    void SyncFolder() const {
        fs::path folder = fs::path(target_).parent_path();
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    int fd_;
    std::string temporary_;
    std::string target_;
    mode_t mode_;
    std::optional<Owner> owner_;
    bool committed_ = false;
};

mode_t CurrentUmask() {
    // The mask can be read only by setting it, so it becomes 0 for a moment and is put back at
    // once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

fs::path FollowLink(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    fs::path resolved = fs::canonical(path, error);
    // A link whose target does not exist cannot be resolved; the path of the link itself is then
    // used.
    return error ? path : resolved;
}

}  // namespace

std::optional<std::string> StdFileSystem::findFile(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    if (IsRegularFile(path)) return path;
    const fs::path wanted(path);
    // Starts at the root, or empty for a relative path, and grows by one part a turn. For
    // "data/click.wav" beside "Data/Click.wav" it becomes "Data", then "Data/Click.wav".
    fs::path found = wanted.root_path();
    for (const fs::path& part : wanted.relative_path()) {
        if (part.empty() || part == "." || part == "..") {
            found /= part;
            continue;
        }
        auto entry = FindEntry(found, part);
        if (!entry) return std::nullopt;
        found /= *entry;
    }
    if (!IsRegularFile(found)) return std::nullopt;
    return found.string();
}

std::unique_ptr<InputFile> StdFileSystem::openForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Opening a directory for reading succeeds, so the type is checked, and on the open
    // descriptor, so that it concerns the very file that will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<StdInputFile>(fd, path);
}

std::unique_ptr<OutputFile> StdFileSystem::openForReplacing(const std::string& path) {
    const fs::path target = FollowLink(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A rename needs rights on the folder, not on the file, so without this check a
    // write-protected file would be replaced.
    if (existed && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return nullptr;

    fs::path folder = target.parent_path();
    // The same folder keeps the rename within one file system. mkstemp needs the six X's at the
    // end and overwrites them in the string with the name it chose.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return nullptr;

    // mkstemp makes the file with mode 0600, so commit() needs the mode a new file would normally
    // get: with a mask of 022 that is 0644.
    if (!existed)
        return std::make_unique<StdOutputFile>(fd, temporary, target.string(), 0666 & ~CurrentUmask(), std::nullopt);
    return std::make_unique<StdOutputFile>(fd, temporary, target.string(), old.st_mode & 07777,
                                           Owner{old.st_uid, old.st_gid});
}

}  // namespace velmora::services
