/*
 * Hands links and beeps to the page's own functions, and turns a picked launch file, if there is
 * one, into the program's single argument.
 */
#include "backends/web/web_services.h"

#include "backends/web/picked_paths.h"
#include "backends/web/services_js.h"

namespace velmora::web {

void WebLauncher::open(const std::string& address) noexcept { velmora_open_link(address.c_str()); }

void WebBeeper::beep() noexcept { velmora_beep(); }

std::vector<std::string> LaunchArguments() {
    const int pick = velmora_launched_pick();
    if (pick < 0) return {};
    return {PickedPath(pick, NameOfPick(pick))};
}

}  // namespace velmora::web
