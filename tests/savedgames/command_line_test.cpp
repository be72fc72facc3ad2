/*
 * Checks how the program's arguments are put back together into one path that was split at its
 * blanks. An empty argument still keeps a blank on each side: "a", "", "b" gives two blanks.
 */
#include <gtest/gtest.h>

#include "savedgames/command_line.h"

namespace velmora::savedgames {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, ArgumentsAreJoinedWithSingleBlanks) {
    struct Case {
        Arguments arguments;
        const char* joined;
    } cases[] = {
        {{}, ""},
        {{"/home/ann/x.vlm"}, "/home/ann/x.vlm"},
        {{"/home/ann/My", "Games/x.vlm"}, "/home/ann/My Games/x.vlm"},
        {{"C:\\My", "Games\\x.vlm"}, "C:\\My Games\\x.vlm"},
        {{"a", "", "b"}, "a  b"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinArguments(c.arguments), c.joined);
}

}  // namespace
}  // namespace velmora::savedgames
