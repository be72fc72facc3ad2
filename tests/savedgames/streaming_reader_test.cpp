#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "savedgames/line_window.h"
#include "tests/savedgames/reader_comparison.h"

namespace velmora::testing {
namespace {

using savedgames::LineWindow;

void ExpectSameAsWholeLine(const std::string& bytes, std::size_t piece, std::int32_t countBefore = 0) {
    const LoadOutcome streamed = LoadStreamed(bytes, piece, countBefore);
    const LoadOutcome oracle = LoadWholeLine(bytes, countBefore);
    EXPECT_TRUE(streamed == oracle) << "bytes " << ::testing::PrintToString(bytes.substr(0, 60)) << " (" << bytes.size()
                                    << "), pieces of " << piece << "\n  streamed:   " << Describe(streamed)
                                    << "\n  whole line: " << Describe(oracle);
}

std::string Letters(std::size_t count) { return std::string(count, 'q'); }

// Inputs of every shape the reader meets: each code, the line's ends, fields
// cut by the end, entries and faults that straddle the window's reach.
TEST(StreamingSavedGameReader, GivesWhatTheWholeLineReaderGave) {
    const std::size_t reach = LineWindow::kReach;
    const std::vector<std::string> inputs = {
        "",
        "x",
        "#",
        "#;3,4,1;4,3,3;5,5,2:3#",
        "#;3,4,1;4,3,3;5,5,2:3#\r\n#;1,1,1:1#",
        "#;3,4,1\r;4,3,3:3#",
        std::string("#;1,1,1:1\x1a#", 11),
        std::string("#;1,1,1:1#\x1a", 11),
        "#;1,1,1\n;2,3,2:2#",
        std::string("#;1,1,1\0;2,3,2:2#", 17),
        "\r#;1,1,1:1#",
        "#;1234,1,1:1#",
        "#;123,1234,1:1#",
        "#;2,3,1;4,5,2;1,1,aaaaaaaaaaaaaa:5#",
        "#;001,001,000000002:2#",
        "#;001,001,0000000002:2#",
        "#;1,1,100:1#",
        "#;q,q,100:1#",
        "#;1,1,1:1234#",
        "#;1,1,1:100#",
        "#;1,1,1: #",
        "#;1,1,5;2,3,9:5#",
        "#;1,1,2;2,2,2:2#",
        "#;1,1,-30;2,3,1:1#",
        "#;1,1,1;1,1,2:2#",
        "#;1,1,2:2#xyz",
        "#;1,1,1:",
        "#;1,1,",
        "#;1,#,1:1#",
        "#;;1,1,1:1#",
        "#::1#",
        "#;1,1,1:1;2,2,2#",
        "#:1#;1,1,1",
        // Long lines: the window moves on many times before the answer.
        "#" + Letters(3 * reach) + ";3,4,1:1#",
        "#" + Letters(reach - 5) + ";3,4,1;2,2,2:2#",
        "#" + Letters(reach - 3) + ";1,1,aaaaaaaaaaaaaa:5#",
        "#" + Letters(2 * reach + 7) + ";1,1,aaaaaaaaaaaaaa:5#",
        "#" + Letters(reach - 2) + ";1,1,000000000000002:2#",
        "#" + Letters(reach - 1) + ":0002#",
        "#" + Letters(5 * reach) + "\r;1,1,1:1#",
        "#" + Letters(5 * reach),
        Letters(5 * reach) + "#;1,1,1:1#",
        "#;1,1,1:1#" + Letters(3 * reach) + "\r",
    };
    for (const std::string& bytes : inputs)
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, std::size_t{1} << 20})
            ExpectSameAsWholeLine(bytes, piece);
    // A line without a count is checked against the count the last game left.
    for (const char* bytes : {"#", "#;1,1,5#", "#;2,2,9;1,1,4"}) ExpectSameAsWholeLine(bytes, 7, 5);
}

// Every line of up to six characters after "#" made of the marks, a digit and
// the line's end.
TEST(StreamingSavedGameReader, GivesWhatTheWholeLineReaderGaveOnEveryShortLine) {
    const std::string alphabet = "#;:,1\r";
    std::vector<std::string> lines = {"#"};
    for (std::size_t first = 0; first < lines.size(); ++first) {
        if (lines[first].size() > 6) break;
        for (char c : alphabet) lines.push_back(lines[first] + c);
    }
    for (const std::string& line : lines) {
        ExpectSameAsWholeLine(line, 2);
        if (::testing::Test::HasFailure()) return;
    }
}

// Reading stops within one piece of the character that decides the answer.
TEST(StreamingSavedGameReader, ReadsNoFurtherThanTheAnswerNeeds) {
    const std::size_t reach = LineWindow::kReach;
    const std::string tail = Letters(std::size_t{1} << 20);
    struct Case {
        std::string bytes;
        std::size_t deciding;  // the position of the character that decides
    } cases[] = {
        {"x" + tail, 0},
        {std::string(1, '\0') + tail, 0},
        {"#;1,1,1:1#" + tail, 9},
        {"#;1,1,1\r" + tail, 7},
        {"#" + Letters(3 * reach) + ";q,1,1:1#" + tail, 3 * reach + 3},
        {"#" + Letters(2 * reach) + ";1,1,aaaaaaaaaaaaaaaaaaaaaa" + tail, 2 * reach + 1 + 18},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {std::size_t{512}, reach}) {
            MemoryInput file(c.bytes, piece);
            savedgames::ReadSavedGame(file);
            EXPECT_LE(file.handedOut, c.deciding + reach) << c.deciding << ", pieces of " << piece;
            EXPECT_GT(file.handedOut, c.deciding) << c.deciding << ", pieces of " << piece;
        }
    }
}

TEST(StreamingSavedGameReader, AFailedReadReachesTheCaller) {
    class FailingInput : public services::InputFile {
    public:
        std::size_t read(char*, std::size_t) override { throw std::runtime_error("Input/output error"); }
    } file;
    EXPECT_THROW(savedgames::ReadSavedGame(file), std::runtime_error);
}

}  // namespace
}  // namespace velmora::testing
