// Turning the program's arguments into the name of the saved game to open.
#pragma once

#include <string>
#include <vector>

namespace velmora::savedgames {

// The arguments joined with one blank between each two. The shell passes an
// unquoted path with blanks as several arguments; this puts it together
// again (two blanks in a row or a tab are not rebuilt).
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace velmora::savedgames
