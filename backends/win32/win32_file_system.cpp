#include "backends/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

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

class Win32InputFile : public services::InputFile {
public:
    Win32InputFile(HANDLE handle, std::uint64_t size) : file_(handle), left_(size) {}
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
    std::uint64_t left_;  // bytes before the end the file had when it was opened
};

void WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw Failure("Cannot write the file");
}

// Writes into a new file beside the target and moves it over the target at commit.
class Win32OutputFile : public services::OutputFile {
public:
    Win32OutputFile(HANDLE handle, std::wstring temporary, std::wstring target)
        : file_(handle), temporary_(std::move(temporary)), target_(std::move(target)) {}
    ~Win32OutputFile() override {
        if (committed_) return;
        file_.reset();
        DeleteFileW(temporary_.c_str());
    }
    void write(const std::string& piece) override {
        WriteAll(file_.get(), piece);
        if (!FlushFileBuffers(file_.get())) throw Failure("Cannot write the file");
    }
    void commit() override {
        file_.reset();
        if (!MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw Failure("Cannot replace the file");
        committed_ = true;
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
// before the old bytes are touched.
class Win32InPlaceFile : public services::OutputFile {
public:
    explicit Win32InPlaceFile(HANDLE handle) : file_(handle) {}
    void write(const std::string& piece) override { contents_ += piece; }
    void commit() override {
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
        file_.reset();
    }

private:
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
    Handle probe(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return probe.valid();
}

std::wstring TemporaryPrefix(const std::wstring& target) {
    const std::size_t slash = target.find_last_of(L"\\/");
    return services::TemporaryPrefix(slash == std::wstring::npos ? target : target.substr(slash + 1));
}

// A save that was killed left its new file behind. A save still under way
// holds its file open without sharing, so deleting that one fails.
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
        HANDLE handle =
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        CloseHandle(handle);
        return nullptr;
    }
    return std::make_unique<Win32InputFile>(handle, static_cast<std::uint64_t>(size.QuadPart));
}

std::unique_ptr<services::OutputFile> Win32FileSystem::openForReplacing(const std::string& path) {
    const std::wstring target = NativePath(path);
    if (!TargetWritable(target)) return nullptr;
    const std::wstring folder = FolderOf(target);
    const std::wstring prefix = TemporaryPrefix(target);
    RemoveStaleTemporaries(folder, prefix);
    std::wstring temporary;
    HANDLE handle = CreateTemporary(folder, prefix, temporary);
    if (handle != INVALID_HANDLE_VALUE) return std::make_unique<Win32OutputFile>(handle, temporary, target);
    // No new file may be made here; an existing target may still be written.
    handle = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32InPlaceFile>(handle);
}

}  // namespace velmora::win32
