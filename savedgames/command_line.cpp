/*
 * Joins a list of arguments into one string, empty for an empty list.
 */
#include "savedgames/command_line.h"

namespace velmora::savedgames {

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        // Compares addresses, not texts, so a later argument equal to the first still gets its
        // blank.
        if (&argument != &arguments.front()) joined += ' ';
        joined += argument;
    }
    return joined;
}

}  // namespace velmora::savedgames
