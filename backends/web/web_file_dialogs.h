// The open and save dialogs of the page: the browser's file pickers where it
// has them, otherwise a file input to open and a name box of the page's own
// and a download to save. Each answers a picked path (picked_paths.h) that
// WebFileSystem reads and writes, or nothing when the player cancelled.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "forms/application.h"

namespace velmora::web {

// The browser's open picker with the dialog's filter, starting beside the
// file picked last where the browser allows; a file input where there is no
// such picker or the browser refuses to show it.
std::optional<std::string> OpenFileWithPicker(const forms::FileDialog& dialog);
// The browser's save picker with the dialog's filter as its only type and
// SuggestedSaveName of the dialog's folder as the name; where there is no
// such picker or it is refused, a modal name box (OK or Enter, Cancel or
// Esc) whose name is saved as a download.
std::optional<std::string> SaveFileWithPicker(const forms::FileDialog& dialog);

// How a dialog waits for the player. Without a waiter the program sleeps
// until the answer is in. The page's event loop sets one that runs a nested
// loop until `answered` holds, so that timers tick and the page repaints
// while a picker or the name box is up; its page script then queues an
// event at the window's "velmora-work-settled", which wakes that loop.
// Reading and writing picked files never runs a loop: no event may be
// handled while a game is read half-way.
using DialogWaiter = std::function<void(const std::function<bool()>& answered)>;
void SetDialogWaiter(DialogWaiter waiter);

// What a save suggests after the game `lastName` (empty for none): the name
// cut at its first dot, with the first extension of the filter appended, as
// the game names the files it saves. Empty when there is no such name.
std::string SuggestedSaveName(const std::string& lastName, const std::string& filter);

}  // namespace velmora::web
