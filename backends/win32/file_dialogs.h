// The common Open and Save As dialogs, opened in a folder the user can
// write: the one the game proposes, else the user's Documents folder.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "forms/application.h"

namespace velmora::win32 {

// The filter "Description|*.ext|..." as the common dialogs want it: pairs
// of NUL-terminated strings, ended by an empty one.
std::wstring FilterList(const std::string& filter);

// Whether the user may add files to `folder`, as its access rights say (a
// read-only attribute on a folder does not stop that on Windows). A folder
// whose rights cannot be read counts as writable: the dialog then says so
// itself if the user tries.
bool CanAddFiles(const std::wstring& folder);

// The folder a dialog opens in: `proposed` made absolute when it is a folder
// the user can write, else the Documents folder; empty when neither is
// available, which leaves the choice to the dialog.
std::wstring InitialFolder(const std::string& proposed);

// Shows the dialog owned by `owner`; the chosen full path, or nothing when
// it was cancelled.
std::optional<std::string> AskFileName(HWND owner, const forms::FileDialog& dialog, bool save);

}  // namespace velmora::win32
