#include "backends/web/services_js.h"

#include <emscripten.h>

#include <vector>

namespace velmora::web {

namespace {

// The one async import: the program sleeps until the promise settles, and
// the browser's own events are only queued meanwhile.
EM_ASYNC_JS(int, AwaitPendingWork, (), { return await VelmoraServices.pending; });

template <class Copy>
std::string CopiedText(int length, Copy copy) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    copy(buffer.data(), static_cast<int>(buffer.size()));
    return {buffer.data(), static_cast<std::size_t>(length)};
}

}  // namespace

int AwaitBrowserWork() { return AwaitPendingWork(); }

std::string BrowserError() { return CopiedText(velmora_error_length(), velmora_error_copy); }

PickKind KindOfPick(int pick) { return static_cast<PickKind>(velmora_pick_kind(pick)); }

std::string NameOfPick(int pick) {
    return CopiedText(velmora_pick_name_length(pick),
                      [pick](char* buffer, int capacity) { velmora_pick_name_copy(pick, buffer, capacity); });
}

}  // namespace velmora::web
