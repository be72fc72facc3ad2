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

TEST(CommandLine, WindowsStyleLinesAreSplitAtBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        Arguments arguments;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"game.exe", {"game.exe"}},
        {"game.exe C:\\My Games\\x.vlm", {"game.exe", "C:\\My", "Games\\x.vlm"}},
        {"game.exe \"C:\\My Games\\x.vlm\"", {"game.exe", "C:\\My Games\\x.vlm"}},
        {"\"C:\\Program Files\\game.exe\" x.vlm", {"C:\\Program Files\\game.exe", "x.vlm"}},
        {"  a \t\r\n b\x01\x1f" "c  ", {"a", "b", "c"}},
        {"a\"b c\"d", {"ab cd"}},
        {"a \"unclosed b", {"a", "unclosed b"}},
        {"a \"\" b", {"a", "", "b"}},
        {"C:\\My  Games\\x.vlm", {"C:\\My", "Games\\x.vlm"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(CommandLine, SplittingAndJoiningRebuildsAPathWithSingleBlanks) {
    Arguments split = SplitCommandLine("C:\\My Games\\x.vlm");
    EXPECT_EQ(JoinArguments(split), "C:\\My Games\\x.vlm");
    split = SplitCommandLine("C:\\My  Games\\x.vlm");
    EXPECT_EQ(JoinArguments(split), "C:\\My Games\\x.vlm");  // two blanks are not rebuilt
}

}  // namespace
}  // namespace velmora::savedgames
