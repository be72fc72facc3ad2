#include "backends/web/web_file_dialogs.h"

#include "backends/web/picked_paths.h"
#include "backends/web/services_js.h"

namespace velmora::web {

namespace {

DialogWaiter& Waiter() {
    static DialogWaiter waiter;
    return waiter;
}

// The player's answer to the dialog just started, through the waiter if any.
int AwaitPlayersAnswer() {
    if (Waiter()) Waiter()([] { return BrowserWorkSettled(); });
    return AwaitBrowserWork();
}

// The picked path of a picker's answer; nothing for a cancelled one.
std::optional<std::string> PathOfAnswer(int pick) {
    if (pick < 0) return std::nullopt;
    return PickedPath(pick, NameOfPick(pick));
}

// The first extension of a filter "Description|*.ext;...|...", with its dot.
std::string FirstExtension(const std::string& filter) {
    const std::size_t bar = filter.find('|');
    if (bar == std::string::npos) return {};
    const std::size_t start = filter.find("*.", bar + 1);
    if (start == std::string::npos) return {};
    const std::size_t end = filter.find_first_of(";|", start);
    std::string extension = filter.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    // "*.*" and its like name no extension of their own.
    if (extension.size() < 2 || extension.find_first_of("*?") != std::string::npos) return {};
    return extension;
}

}  // namespace

void SetDialogWaiter(DialogWaiter waiter) { Waiter() = std::move(waiter); }

std::optional<std::string> OpenFileWithPicker(const forms::FileDialog& dialog) {
    velmora_pick_open(dialog.filter.c_str(), PickOfFolder(dialog.initialDir));
    return PathOfAnswer(AwaitPlayersAnswer());
}

std::optional<std::string> SaveFileWithPicker(const forms::FileDialog& dialog) {
    const int folderPick = PickOfFolder(dialog.initialDir);
    const std::string lastName =
        folderPick >= 0 && KindOfPick(folderPick) != PickKind::None ? NameOfPick(folderPick) : std::string();
    velmora_pick_save(dialog.filter.c_str(), SuggestedSaveName(lastName, dialog.filter).c_str(), folderPick);
    return PathOfAnswer(AwaitPlayersAnswer());
}

std::string SuggestedSaveName(const std::string& lastName, const std::string& filter) {
    const std::string stem = lastName.substr(0, lastName.find('.'));
    if (stem.empty()) return {};
    return stem + FirstExtension(filter);
}

}  // namespace velmora::web
