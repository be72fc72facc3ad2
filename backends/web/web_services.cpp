#include "backends/web/web_services.h"

#include "backends/web/services_js.h"

namespace velmora::web {

void WebLauncher::open(const std::string& address) noexcept { velmora_open_link(address.c_str()); }

void WebBeeper::beep() noexcept { velmora_beep(); }

}  // namespace velmora::web
