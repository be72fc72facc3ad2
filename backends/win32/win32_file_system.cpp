#include "backends/win32/win32_file_system.h"

#include <windows.h>

#include <stdexcept>

#include "backends/win32/wide.h"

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
    explicit Win32InputFile(HANDLE handle) : file_(handle) {}
    std::string readFirstLine() override {
        std::string line;
        char buffer[4096];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file_.get(), buffer, sizeof buffer, &got, nullptr)) throw Failure("Cannot read the file");
            if (got == 0) return line;
            for (DWORD i = 0; i < got; ++i) {
                if (buffer[i] == '\r' || buffer[i] == 26) return line;
                line += buffer[i];
            }
        }
    }

private:
    Handle file_;
};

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
        DWORD written = 0;
        if (!WriteFile(file_.get(), piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr) ||
            written != piece.size())
            throw Failure("Cannot write the file");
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
    return std::make_unique<Win32InputFile>(handle);
}

std::unique_ptr<services::OutputFile> Win32FileSystem::openForReplacing(const std::string& path) {
    const std::wstring target = NativePath(path);
    if (!TargetWritable(target)) return nullptr;
    wchar_t temporary[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(FolderOf(target).c_str(), L"vlm", 0, temporary)) return nullptr;
    HANDLE handle = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DeleteFileW(temporary);
        return nullptr;
    }
    return std::make_unique<Win32OutputFile>(handle, temporary, target);
}

}  // namespace velmora::win32
