// Turning a command line into the name of the saved game to open.
#pragma once

#include <string>
#include <vector>

namespace velmora::savedgames {

// The arguments joined with one blank between each two. The shell passes an
// unquoted path with blanks as several arguments; this puts it together
// again (two blanks in a row or a tab are not rebuilt).
std::string JoinArguments(const std::vector<std::string>& arguments);

// Splits a raw command line the way the Windows program start does: runs of
// characters up to and including the blank separate arguments, and a stretch
// in double quotes belongs to one argument, the quotes removed (an unclosed
// quote runs to the end). The program's own name, when the line starts with
// it, is the first element.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace velmora::savedgames
