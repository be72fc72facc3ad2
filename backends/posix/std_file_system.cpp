#include "backends/posix/std_file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "services/temporary_name.h"

namespace velmora::posix {

using services::InputFile;
using services::OutputFile;

namespace fs = std::filesystem;

namespace {

std::runtime_error FileError(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Takes the lock `operation` (LOCK_SH or LOCK_EX) on `fd`. Saves and loads
// hold their locks for moments, so the wait is short; a file that another
// program keeps locked is given up on (false, errno EWOULDBLOCK) rather than
// hanging the game. Where the file system keeps no locks, true.
bool LockSoon(int fd, int operation) {
    constexpr auto kPatience = std::chrono::seconds(2);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (::flock(fd, operation | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The entry of `folder` named `name`: the exact one when it exists,
// otherwise the first in name order that differs only in case.
std::optional<fs::path> FindEntry(const fs::path& folder, const fs::path& name) {
    std::error_code error;
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    if (fs::exists(listed / name, error)) return name;
    std::optional<fs::path> best;
    const std::string wanted = AsciiLower(name.string());
    for (fs::directory_iterator it(listed, error), end; !error && it != end; it.increment(error)) {
        fs::path candidate = it->path().filename();
        if (AsciiLower(candidate.string()) == wanted && (!best || candidate < *best)) best = candidate;
    }
    return best;
}

class StdInputFile : public InputFile {
public:
    StdInputFile(int fd, std::string path, off_t size)
        : fd_(fd), path_(std::move(path)), left_(static_cast<std::uint64_t>(size)) {}
    ~StdInputFile() override { ::close(fd_); }

    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, left_));
        if (wanted == 0) return 0;
        ssize_t count;
        do {
            count = ::read(fd_, buffer, wanted);
        } while (count < 0 && errno == EINTR);
        if (count < 0) throw FileError("Cannot read", path_);
        left_ -= static_cast<std::uint64_t>(count);
        return static_cast<std::size_t>(count);
    }

private:
    int fd_;
    std::string path_;
    std::uint64_t left_;  // bytes before the end the file had when it was opened
};

struct Owner {
    uid_t uid;
    gid_t gid;
};

// What the replaced file gets: the old one's permission bits and owner, or
// the ordinary ones of a new file.
struct Attributes {
    mode_t mode;
    std::optional<Owner> owner;
};

void WriteAll(int fd, const std::string& bytes, const std::string& target) {
    const char* rest = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t count = ::write(fd, rest, left);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw FileError("Cannot write", target);
        rest += count;
        left -= static_cast<std::size_t>(count);
    }
}

std::string TemporaryPrefix(const fs::path& target) { return services::TemporaryPrefix(target.filename().string()); }

fs::path FolderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A save that was killed left its temporary file. A save still under way
// holds a lock on its own until its rename, so only the abandoned ones go;
// a name that a finished save has meanwhile renamed away is no longer the
// file that was locked.
void RemoveStaleTemporaries(const fs::path& target) {
    const fs::path folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!services::IsTemporaryName(name, prefix)) continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        struct stat named {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(it->path().c_str(), &named) == 0 && SameFile(info, named))
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

// Writes `contents` into the target itself, open as `fd`. Room for the new
// bytes is made first, so a full disk or a size limit stops the rewrite
// before the old bytes are touched. The lock keeps another save's rewrite
// and the game's own reads out until the new game stands whole; the caller
// closes `fd`, which drops it also on failure.
void RewriteInPlace(int fd, const std::string& contents, const std::string& target) {
    struct stat old {};
    if (!LockSoon(fd, LOCK_EX) || ::fstat(fd, &old) != 0) throw FileError("Cannot save", target);
    const off_t oldSize = old.st_size;
    const off_t newSize = static_cast<off_t>(contents.size());
    if (newSize > oldSize) {
        if (const int error = ::posix_fallocate(fd, 0, newSize); error != 0) {
            // What a partial reservation added goes again where it can.
            [[maybe_unused]] int result = ::ftruncate(fd, oldSize);
            errno = error;
            throw FileError("Cannot save", target);
        }
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) throw FileError("Cannot save", target);
    WriteAll(fd, contents, target);
    if (::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0) throw FileError("Cannot save", target);
    ::flock(fd, LOCK_UN);
}

// Opens the existing target and rewrites it in place.
void RewriteTarget(const std::string& contents, const std::string& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) throw FileError("Cannot save", target);
    try {
        RewriteInPlace(fd, contents, target);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw FileError("Cannot save", target);
}

// Writes into a temporary file and renames it over the target at commit.
// `named` is empty while the temporary file has no name in the folder. `fd`
// holds the lock that keeps other saves' sweeps away from the file until it
// has taken the target's place.
// Where the folder refuses the rename but the existing target may be written
// (another user's game in a shared sticky folder such as /tmp), the target
// is rewritten in place; for that the pieces are kept as well.
class ReplacingFile : public OutputFile {
public:
    ReplacingFile(int fd, std::string named, std::string target, Attributes attributes, bool targetExisted)
        : fd_(fd),
          named_(std::move(named)),
          target_(std::move(target)),
          attributes_(attributes),
          targetExisted_(targetExisted) {}
    ~ReplacingFile() override {
        if (!committed_ && !named_.empty()) ::unlink(named_.c_str());
        if (fd_ >= 0) ::close(fd_);
    }

    void write(const std::string& piece) override {
        WriteAll(fd_, piece, target_);
        contents_ += piece;
    }

    void commit() override {
        if (attributes_.owner) KeepOwner();
        if (::fchmod(fd_, attributes_.mode) != 0 || ::fsync(fd_) != 0) throw FileError("Cannot save", target_);
        if (named_.empty()) GiveName();
        if (::rename(named_.c_str(), target_.c_str()) != 0) {
            if ((errno != EPERM && errno != EACCES) || !targetExisted_) throw FileError("Cannot save", target_);
            RewriteTarget(contents_, target_);
            return;  // the destructor removes the temporary file
        }
        committed_ = true;
        // The bytes were synced above, so closing can lose nothing of them.
        ::close(fd_);
        fd_ = -1;
        SyncFolder();
    }

private:
    // Where our rights allow it the new file keeps the old one's owner;
    // otherwise it is ours.
    void KeepOwner() const {
        [[maybe_unused]] int result = ::fchown(fd_, attributes_.owner->uid, attributes_.owner->gid);
    }

    // Links the unnamed file into the folder under a temporary name, since
    // a link cannot take the place of an existing file; the rename follows.
    void GiveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        const std::string prefix = (FolderOf(target_) / TemporaryPrefix(target_)).string();
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = prefix + services::RandomSuffix<char>();
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                named_ = std::move(name);
                return;
            }
            if (errno != EEXIST) break;
        }
        throw FileError("Cannot save", target_);
    }

    // Makes the rename itself durable; a folder that cannot be synced
    // still holds the new file.
    void SyncFolder() const {
        int fd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    int fd_;
    std::string named_;
    std::string target_;
    Attributes attributes_;
    bool targetExisted_;  // only an existing target may be rewritten in place
    std::string contents_;
    bool committed_ = false;
};

// Writes into the target itself, for a folder where no new file may be made.
// The pieces wait until commit, so that until then the old file stays whole.
class InPlaceFile : public OutputFile {
public:
    InPlaceFile(int fd, std::string target) : fd_(fd), target_(std::move(target)) {}
    ~InPlaceFile() override { ::close(fd_); }

    void write(const std::string& piece) override { contents_ += piece; }

    void commit() override { RewriteInPlace(fd_, contents_, target_); }

private:
    int fd_;
    std::string target_;
    std::string contents_;
};

// An unnamed file in the folder, -1 where the file system has none or its
// link could not be made later (no /proc).
int OpenUnnamed(const fs::path& folder) {
    if (::access("/proc/self/fd", X_OK) != 0) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// A new hidden temporary file beside the target, locked; -1 where none can
// be made. Another save's sweep may find it between its making and the lock
// and take it for an abandoned one; then another is made.
int OpenLockedTemporary(const fs::path& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (FolderOf(target) / (TemporaryPrefix(target) + "XXXXXX")).string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        ::flock(fd, LOCK_EX);
        struct stat info {};
        if (::fstat(fd, &info) != 0 || info.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The file that `path` names once its links are followed, whether or not
// that file exists: a save through a link that names no file yet creates the
// file and keeps the link. A link's relative target counts from its folder.
fs::path FollowLinks(fs::path path) {
    constexpr int kMostLinks = 40;  // as many as the system itself follows
    std::error_code error;
    for (int followed = 0; followed < kMostLinks && fs::is_symlink(path, error); ++followed) {
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

}  // namespace

std::optional<std::string> StdFileSystem::findFile(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    if (IsRegularFile(path)) return path;
    const fs::path wanted(path);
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
    // A save that rewrites the file in place holds it locked; the size and
    // every byte read are those of one whole game, old or new.
    struct stat info {};
    if (!LockSoon(fd, LOCK_SH) || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<StdInputFile>(fd, path, info.st_size);
}

std::unique_ptr<OutputFile> StdFileSystem::openForReplacing(const std::string& path) {
    const fs::path target = FollowLinks(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return nullptr;
    const Attributes attributes = existed ? Attributes{old.st_mode & 07777, Owner{old.st_uid, old.st_gid}}
                                          : Attributes{0666 & ~CurrentUmask(), std::nullopt};
    RemoveStaleTemporaries(target);

    // The lock tells a save that sweeps the folder that this file is in use;
    // an unnamed file is locked before it gets a name.
    if (int fd = OpenUnnamed(FolderOf(target)); fd >= 0) {
        ::flock(fd, LOCK_EX);
        return std::make_unique<ReplacingFile>(fd, std::string(), target.string(), attributes, existed);
    }
    std::string temporary;
    if (int fd = OpenLockedTemporary(target, temporary); fd >= 0)
        return std::make_unique<ReplacingFile>(fd, temporary, target.string(), attributes, existed);
    if (!existed) return nullptr;
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<InPlaceFile>(fd, target.string());
}

}  // namespace velmora::posix
