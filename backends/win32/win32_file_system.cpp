#include "backends/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "backends/win32/wide.h"
#include "services/temporary_name.h"

namespace velmora::win32 {

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset() {
        if (valid()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

std::runtime_error Failure(const std::string& what) {
    return std::runtime_error(what + ": " + SystemErrorText(GetLastError()));
}

// A game is opened sharing everything, so that no save or load is refused
// a handle because another one holds the game; they take turns through
// FileTurn and the rename's waiting instead.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Saves and loads hold a game for moments, so a wait for one is short; a
// file that another program keeps busy is given up on after this long
// rather than hanging the game.
constexpr ULONGLONG kPatienceMs = 2000;

// Tries `attempt` until it succeeds, fails with an error other than `busy`
// and `alsoBusy`, or the patience runs out; the last error stays.
template <class Attempt>
bool WhileBusy(DWORD busy, DWORD alsoBusy, Attempt attempt) {
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    while (!attempt()) {
        const DWORD error = GetLastError();
        if ((error != busy && error != alsoBusy) || GetTickCount64() >= deadline) return false;
        Sleep(1);
        SetLastError(error);
    }
    return true;
}

// A save that rewrites a game in place takes its turn alone, loads take
// theirs together, so a load sees one whole game. The turn is a lock on one
// byte far beyond the end of any game: Windows refuses reads and writes of
// locked bytes, and those of the game itself stay free for other programs.
class FileTurn {
public:
    // Waits a short while for the turn; taken() tells whether it came. Where
    // the file system keeps no locks, the turn is taken without one.
    FileTurn(HANDLE file, DWORD kind) : file_(file) {
        held_ = WhileBusy(ERROR_LOCK_VIOLATION, ERROR_LOCK_VIOLATION, [&] {
            OVERLAPPED at = Place();
            return LockFileEx(file_, kind | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
        });
        free_ = !held_ && GetLastError() != ERROR_LOCK_VIOLATION;
    }
    ~FileTurn() {
        OVERLAPPED at = Place();
        if (held_) UnlockFileEx(file_, 0, 1, 0, &at);
    }
    FileTurn(const FileTurn&) = delete;
    FileTurn& operator=(const FileTurn&) = delete;
    bool taken() const { return held_ || free_; }

private:
    static OVERLAPPED Place() {
        OVERLAPPED at{};
        at.OffsetHigh = 0x40000000;  // 2^62
        return at;
    }

    HANDLE file_;
    bool held_ = false;
    bool free_ = false;  // no locks here to wait for
};

class Win32InputFile : public services::InputFile {
public:
    // `turn` was taken on `handle` before its size was read.
    Win32InputFile(HANDLE handle, std::unique_ptr<FileTurn> turn, std::uint64_t size)
        : file_(handle), turn_(std::move(turn)), left_(size) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const DWORD wanted = static_cast<DWORD>(std::min<std::uint64_t>({capacity, left_, MAXDWORD}));
        if (wanted == 0) return 0;
        DWORD got = 0;
        if (!ReadFile(file_.get(), buffer, wanted, &got, nullptr)) throw Failure("Cannot read the file");
        left_ -= got;
        return got;
    }

private:
    Handle file_;
    std::unique_ptr<FileTurn> turn_;  // given back before the handle is closed
    std::uint64_t left_;              // bytes before the end the file had when it was opened
};

void WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written != bytes.size())
        throw Failure("Cannot write the file");
}

// Gives the open file the name `target`, in place of the file there. A file
// that is open cannot be replaced, so while a load reads the target or
// another save looks at it, the rename waits.
bool RenameOver(HANDLE file, const std::wstring& target) {
    const DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = nameBytes;
    std::memcpy(buffer.data() + offsetof(FILE_RENAME_INFO, FileName), target.data(), nameBytes);
    return WhileBusy(ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, [&] {
        return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
    });
}

// Writes into a new file beside the target and renames it over the target
// at commit. The file stays open, unshared for deleting, until it has taken
// the target's place, so another save's sweep cannot take it for an
// abandoned one; the target is named by its full path.
class Win32OutputFile : public services::OutputFile {
public:
    Win32OutputFile(HANDLE handle, std::wstring temporary, std::wstring target)
        : file_(handle), temporary_(std::move(temporary)), target_(std::move(target)) {}
    ~Win32OutputFile() override {
        if (committed_) return;
        FILE_DISPOSITION_INFO disposition{TRUE};
        const bool deleted =
            SetFileInformationByHandle(file_.get(), FileDispositionInfo, &disposition, sizeof disposition) != 0;
        file_.reset();
        if (!deleted) DeleteFileW(temporary_.c_str());
    }
    void write(const std::string& piece) override {
        WriteAll(file_.get(), piece);
        if (!FlushFileBuffers(file_.get())) throw Failure("Cannot write the file");
    }
    void commit() override {
        if (!RenameOver(file_.get(), target_)) throw Failure("Cannot replace the file");
        committed_ = true;
        // The bytes were flushed with each piece; this makes the new name
        // last where the file system can.
        FlushFileBuffers(file_.get());
        file_.reset();
    }

private:
    Handle file_;
    std::wstring temporary_;
    std::wstring target_;
    bool committed_ = false;
};

// Writes into the target itself, for a folder where no new file may be made.
// The pieces wait until commit, so that until then the old file stays whole;
// the commit first makes room for the new bytes, so a full disk stops it
// before the old bytes are touched. The commit takes its turn alone, so
// neither another save's rewrite nor a load meets a half-written game.
class Win32InPlaceFile : public services::OutputFile {
public:
    explicit Win32InPlaceFile(HANDLE handle) : file_(handle) {}
    void write(const std::string& piece) override { contents_ += piece; }
    void commit() override {
        {
            const FileTurn turn(file_.get(), LOCKFILE_EXCLUSIVE_LOCK);
            if (!turn.taken()) throw Failure("Cannot replace the file");
            rewrite();
        }
        file_.reset();
    }

private:
    void rewrite() {
        LARGE_INTEGER oldSize{};
        if (!GetFileSizeEx(file_.get(), &oldSize)) throw Failure("Cannot replace the file");
        const auto newSize = static_cast<LONGLONG>(contents_.size());
        if (newSize > oldSize.QuadPart && !setEnd(newSize)) {
            setEnd(oldSize.QuadPart);  // what a partial reservation added
            throw Failure("Cannot replace the file");
        }
        if (SetFilePointer(file_.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
            throw Failure("Cannot replace the file");
        WriteAll(file_.get(), contents_);
        if (!setEnd(newSize)) throw Failure("Cannot replace the file");
        if (!FlushFileBuffers(file_.get())) throw Failure("Cannot write the file");
    }

    bool setEnd(LONGLONG size) {
        LARGE_INTEGER at{};
        at.QuadPart = size;
        return SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN) && SetEndOfFile(file_.get());
    }

    Handle file_;
    std::string contents_;
};

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    return path.substr(0, slash);
}

// The existing target must take writes; opening it tells, and changes nothing.
bool TargetWritable(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // it will be made
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
    Handle probe(
        CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return probe.valid();
}

std::wstring TemporaryPrefix(const std::wstring& target) {
    const std::size_t slash = target.find_last_of(L"\\/");
    return services::TemporaryPrefix(slash == std::wstring::npos ? target : target.substr(slash + 1));
}

// A save that was killed left its new file behind. A save still under way
// holds its file open without sharing it for deleting, so deleting that one
// fails.
void RemoveStaleTemporaries(const std::wstring& folder, const std::wstring& prefix) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\" + prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const bool isFile = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        if (isFile && services::IsTemporaryName(std::wstring(found.cFileName), prefix))
            DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new file under a fresh temporary name; INVALID_HANDLE_VALUE when none can be made.
HANDLE CreateTemporary(const std::wstring& folder, const std::wstring& prefix, std::wstring& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + L"\\" + prefix + services::RandomSuffix<wchar_t>();
        // Once renamed, the file is the game, which loads and other saves may open meanwhile.
        HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

std::optional<std::string> Win32FileSystem::findFile(const std::string& path) const {
    const DWORD attributes = GetFileAttributesW(NativePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return path;
}

std::unique_ptr<services::InputFile> Win32FileSystem::openForReading(const std::string& path) {
    const std::wstring name = NativePath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
    HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    auto turn = std::make_unique<FileTurn>(handle, 0);
    LARGE_INTEGER size{};
    if (!turn->taken() || !GetFileSizeEx(handle, &size)) {
        turn.reset();
        CloseHandle(handle);
        return nullptr;
    }
    return std::make_unique<Win32InputFile>(handle, std::move(turn), static_cast<std::uint64_t>(size.QuadPart));
}

std::unique_ptr<services::OutputFile> Win32FileSystem::openForReplacing(const std::string& path) {
    const std::wstring target = NativePath(path);
    if (!TargetWritable(target)) return nullptr;
    const std::wstring folder = FolderOf(target);
    const std::wstring prefix = TemporaryPrefix(target);
    RemoveStaleTemporaries(folder, prefix);
    std::wstring temporary;
    HANDLE handle = CreateTemporary(folder, prefix, temporary);
    if (handle != INVALID_HANDLE_VALUE) return std::make_unique<Win32OutputFile>(handle, temporary, FullPath(path));
    // No new file may be made here; an existing target may still be written.
    handle =
        CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32InPlaceFile>(handle);
}

}  // namespace velmora::win32
