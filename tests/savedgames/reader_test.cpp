#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "savedgames/reader.h"
#include "tests/savedgames/board_expectations.h"

namespace velmora::savedgames {
namespace {

using testing::ExpectBoardHolds;
using testing::ExpectLastSquare;
using testing::Pos;
using testing::Square;

// A line and what reading it into an emptied board leaves: the fault (0 for
// none), the occupied squares, the count, and the red squares in visiting
// order, the last of them being the last and marked square.
struct Case {
    std::string line;
    int code;
    std::vector<Square> squares = {};
    std::int32_t count = 0;
    std::vector<Pos> reds = {};
    std::string caption = {};  // when it is not the code's plain caption
};

std::string PlainCaption(int code) {
    return std::string("Error --[CODE:") + (code < 10 ? "0" : "") + std::to_string(code) + "]--";
}

std::optional<LoadFault> Read(std::string_view line) {
    ResetGameState();
    ClearBoard();
    return ReadSavedGameLine(line);
}

void ExpectOutcome(const Case& c) {
    SCOPED_TRACE(c.line);
    auto fault = Read(c.line);
    if (c.code == 0) {
        EXPECT_FALSE(fault.has_value()) << fault->caption;
    } else {
        EXPECT_TRUE(fault.has_value());
        EXPECT_EQ(fault.value_or(LoadFault{0, ""}).code, c.code);
        EXPECT_EQ(fault.value_or(LoadFault{0, ""}).caption, c.caption.empty() ? PlainCaption(c.code) : c.caption);
    }
    ExpectBoardHolds(c.squares, c.reds);
    EXPECT_EQ(PlacedCount, c.count);
    ExpectLastSquare(c.reds.empty() ? Pos{0, 0} : c.reds.back());
}

TEST(SavedGameReader, LinesOfTheFormat) {
    const Case cases[] = {
        {"#;3,4,1;4,3,3;5,5,2:3#", 0, {{3, 4, 1}, {4, 3, 3}, {5, 5, 2}}, 3, {{4, 3}}},
        {"", 10},
        {"x#;1,1,1:1#", 10},
        {"#", 13},
        {"#:5#", 13, {}, 5},
        {"#;1,1,1;3,2,2:3#", 13, {{1, 1, 1}, {3, 2, 2}}, 3},
        {"#;1234,1,1:1#", 2},
        {"#;123,1234,1:1#", 3},
        {"#;1,2,aaaaaaaaaaaaaa:5#", 4, {}, 0, {}, "Error --[CODE:04]--2"},
        {"#;1,1,100:1#", 5},
        {"#;1,1,q:1#", 6},
        {"#;1,1,1:1234#", 7, {{1, 1, 1}}},
        {"#;1,1,1:100#", 8, {{1, 1, 1}}},
        {"#;1,1,1:q#", 9, {{1, 1, 1}}},
        {"#;1,1,5;2,3,9:5#", 11, {{1, 1, 5}, {2, 3, 9}}, 5, {{1, 1}}},
        {"#;1,1,2;2,2,2:2#", 12, {{1, 1, 2}, {2, 2, 2}}, 2, {{1, 1}, {2, 2}}},
        {"#;1,1,1;1,1,2:2#", 0, {{1, 1, 2}}, 2, {{1, 1}}},
        {"#;1,1,2:2#xyz", 0, {{1, 1, 2}}, 2, {{1, 1}}},
        {"#;1,1,2;10,10,7:7#", 0, {{1, 1, 2}, {10, 10, 7}}, 7, {{10, 10}}},
        {"#abc;1,1,1:1#", 0, {{1, 1, 1}}, 1, {{1, 1}}},
        // A fault keeps the entries read before it; CODE:04 names its entry's ";".
        {"#;2,3,1;1234,1,1:1#", 2, {{2, 3, 1}}},
        {"#;2,3,1;4,5,2;1,1,aaaaaaaaaaaaaa:5#", 4, {{2, 3, 1}, {4, 5, 2}}, 0, {}, "Error --[CODE:04]--14"},
        // Each field at its longest; the closing character may stand one further.
        {"#;  1,1,1:1#", 0, {{1, 1, 1}}, 1, {{1, 1}}},
        {"#;1,00002,2:2#", 0, {{1, 2, 2}}, 2, {{1, 2}}},
        {"#;1,000002,2:2#", 3},
        {"#;001,001,000000002:2#", 0, {{1, 1, 2}}, 2, {{1, 1}}},
        {"#;001,001,0000000002:2#", 4, {}, 0, {}, "Error --[CODE:04]--2"},
        {"#;1,2,aaaaaaaaaaaaa:5#", 6},
        {"#;1,1,2: +2#", 0, {{1, 1, 2}}, 2, {{1, 1}}},
        {"#;1,1,2:0002#", 7, {{1, 1, 2}}},
        // The number's bound is tested before the row and the column are read.
        {"#;q,q,100:1#", 5},
        // No lower bound; -30 meets the empty slots; empty squares take part in CODE:11.
        {"#;1,1,0;2,3,1:1#", 0, {{1, 1, 0}, {2, 3, 1}}, 1, {{2, 3}}},
        {"#;1,1,-30;2,3,1:1#", 12, {{1, 1, -30}, {2, 3, 1}}, 1},
        {"#;1,1,-5:-5#", 11, {{1, 1, -5}}, -5, {{1, 1}}},
    };
    for (const Case& c : cases) ExpectOutcome(c);
}

TEST(SavedGameReader, EntriesOffTheBoardAreDamage) {
    const Case cases[] = {
        {"#;0,1,1:1#", 6},  {"#;11,1,1:1#", 6}, {"#;1,0,1:1#", 6},  {"#;1,11,1:1#", 6},
        {"#;-1,1,1:1#", 6}, {"#;1,-1,1:1#", 6}, {"#;$B,1,1:1#", 6}, {"#;1,1,1;0,5,2:2#", 6, {{1, 1, 1}}},
    };
    for (const Case& c : cases) ExpectOutcome(c);
}

TEST(SavedGameReader, LineEndingInsideAFieldGivesThatFieldsLengthFault) {
    const Case cases[] = {
        {"#;", 2},
        {"#;1", 2},
        {"#;1,", 3},
        {"#;1,1", 3},
        {"#;1,1,", 4, {}, 0, {}, "Error --[CODE:04]--2"},
        {"#;1,1,1", 4, {}, 0, {}, "Error --[CODE:04]--2"},
        {"#;1,1,1;", 2, {{1, 1, 1}}},
        {"#:", 7},
        {"#;1,1,1:", 7, {{1, 1, 1}}},
        {"#;1,1,1:1", 7, {{1, 1, 1}}},
    };
    for (const Case& c : cases) ExpectOutcome(c);
}

TEST(SavedGameReader, StopsAtTheEndOfTheLineItWasGiven) {
    // The characters after the line would complete it.
    const std::string text = "#;1,1,1:1#";
    auto fault = Read(std::string_view(text.data(), 9));
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->code, 7);
    EXPECT_EQ(PlacedCount, 0);
}

TEST(SavedGameReader, FieldsReadAsSigned32BitNumbers) {
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {"#;+1, 2,$3:0x3#", 0, {{1, 2, 3}}, 3, {{1, 2}}},
        {"#;$A,0XA,$1:$1#", 0, {{10, 10, 1}}, 1, {{10, 10}}},
        {"#;1,1, 7:7#", 0, {{1, 1, 7}}, 7, {{1, 1}}},
        {"#;1,1,+7:7#", 0, {{1, 1, 7}}, 7, {{1, 1}}},
        {"#;1,1,7 :7#", 6},
        {"#;1,1,:1#", 6},
        {"#;,1,1:1#", 6},
        {"#;1,,1:1#", 6},
        {"#;1,1,0x:1#", 6},
        {"#;1,1,$:1#", 6},
        {"#;1,1,4294967297:1#", 6},
        {"#;1,1,2147483647:1#", 5},
        {"#;1,1,-2147483648:1#", 13, {{1, 1, min}}, 1},
        {"#;1,1,1: #", 9, {{1, 1, 1}}},
        {"#;1,1,7:7 #", 9, {{1, 1, 7}}},
    };
    for (const Case& c : cases) ExpectOutcome(c);
}

TEST(SavedGameReader, CountIsKeptFromBeforeWhenTheLineHasNone) {
    // The board is emptied but the count is not reset, so "#" is checked
    // against the count of the game before it.
    ResetGameState();
    ClearBoard();
    PlacedCount = -5;
    auto fault = ReadSavedGameLine("#");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->code, 11);  // the empty squares hold -1
    EXPECT_EQ(PlacedCount, -5);
}

}  // namespace
}  // namespace velmora::savedgames
