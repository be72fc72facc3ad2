// The user's choice of default applications, $XDG_CONFIG_HOME/mimeapps.list:
// edits of its [Default Applications] section that leave every other line of
// the file as it stands.
#pragma once

#include <string>
#include <string_view>

namespace velmora::xdg {

// The text with `desktopId` as the one default for `mimeType`: an existing
// line for the type is replaced, else one is added to the section, else the
// section is added at the end.
std::string WithDefaultApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId);

// The text with `desktopId` taken out of the defaults for `mimeType`; other
// applications named there stay, and a line left with none is dropped.
std::string WithoutDefaultApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId);

}  // namespace velmora::xdg
