/*
 * Prepares and shows the common file dialogs. AskFileName turns the filter into the dialog's
 * format, lets InitialFolder pick a start folder, and gives back the chosen path as narrow text.
 * The folder choice rests on an access check of the process's own token against the folder's
 * security descriptor, and a check that cannot be made counts as permission.
 */
#include "backends/win32/file_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "backends/win32/late_bound.h"
#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::vector<BYTE>> SecurityOf(const std::wstring& folder) {
    const SECURITY_INFORMATION parts =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    // The first call has no buffer and only reports the size needed; the second fills it. A size
    // still zero means the descriptor cannot be read.
    GetFileSecurityW(folder.c_str(), parts, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    std::vector<BYTE> descriptor(size);
    if (!GetFileSecurityW(folder.c_str(), parts, descriptor.data(), size, &size)) return std::nullopt;
    return descriptor;
}

// The process's own token in the form AccessCheck takes.
HANDLE ImpersonationToken() {
    HANDLE token = nullptr, copy = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token)) return nullptr;
    if (!DuplicateToken(token, SecurityImpersonation, &copy)) copy = nullptr;
    CloseHandle(token);
    return copy;
}

// The known folder "Documents", written out here: the import library that
// names it brings the table of every known GUID into the program.
constexpr GUID kDocumentsFolder{0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};

std::wstring DocumentsFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(late::SHGetKnownFolderPath(kDocumentsFolder, 0, nullptr, &path))) folder = path;
    // The buffer is freed whether or not the call succeeded; a null path is harmless to
    // CoTaskMemFree.
    late::CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::wstring FilterList(const std::string& filter) {
    std::wstring list = Widen(filter);
    // "Text|*.txt" becomes "Text", NUL, "*.txt", and the two NULs added below end the last string
    // and the list.
    std::replace(list.begin(), list.end(), L'|', L'\0');
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

bool CanAddFiles(const std::wstring& folder) {
    if (!IsFolder(folder)) return false;
    const auto descriptor = SecurityOf(folder);
    HANDLE token = descriptor ? ImpersonationToken() : nullptr;
    // No descriptor or no token means the question cannot be answered, so the folder passes.
    if (!token) return true;
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    DWORD wanted = FILE_ADD_FILE;
    MapGenericMask(&wanted, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    const BOOL checked = AccessCheck(const_cast<BYTE*>(descriptor->data()), token, wanted, &mapping, &privileges,
                                     &privilegesSize, &granted, &allowed);
    CloseHandle(token);
    // A denial counts only when AccessCheck itself worked.
    return !checked || allowed;
}

std::wstring InitialFolder(const std::string& proposed) {
    if (!proposed.empty()) {
        std::wstring folder = FullPath(proposed);
        if (CanAddFiles(folder)) return folder;
    }
    std::wstring documents = DocumentsFolder();
    return !documents.empty() && CanAddFiles(documents) ? documents : std::wstring();
}

std::optional<std::string> AskFileName(HWND owner, const forms::FileDialog& dialog, bool save) {
    const std::wstring filter = FilterList(dialog.filter);
    const std::wstring folder = InitialFolder(dialog.initialDir);
    // The dialog writes the path into this buffer. Its zero fill matters too, since a non-empty
    // start would be shown as the proposed name.
    std::wstring name(32768, L'\0');
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = name.data();
    request.nMaxFile = static_cast<DWORD>(name.size());
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // The sounds and the clip may be found relative to the current
    // directory, so choosing a file must not move it.
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    const BOOL chosen = save ? late::GetSaveFileNameW(&request) : late::GetOpenFileNameW(&request);
    // A cancelled dialog and a failed one both end here, with no name.
    if (!chosen) return std::nullopt;
    return Narrow(name.c_str());
}

}  // namespace velmora::win32
