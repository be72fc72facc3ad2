/*
 * Checks ReadInteger against two tables, one of spellings it must turn into a number and one of
 * spellings it must refuse with nullopt. Together they pin the grammar: leading spaces, at most
 * one sign, then decimal digits, or hexadecimal ones after $ or 0x, and nothing behind them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "savedgames/integer_field.h"

namespace velmora::savedgames {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(IntegerField, ValidFields) {
    struct Case {
        const char* field;
        std::int32_t value;
    } cases[] = {
        {"7", 7},
        {" 7", 7},
        {"   7", 7},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-$A", -10},
        {"+0xa", 10},
        {" -$a", -10},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"$7FFFFFFF", kMax},
        {"-$80000000", kMin},
        {"0x00000001", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadInteger(c.field), c.value) << '"' << c.field << '"';
}

// Range is judged with the sign: $80000000 is refused here, one above kMax, while -$80000000 is
// kMin in the table above. $FFFFFFFF must not wrap to -1.
TEST(IntegerField, InvalidFields) {
    const char* cases[] = {
        "",
        " ",
        "+",
        "-",
        "7 ",
        "7a",
        "a7",
        "$",
        "0x",
        "$G",
        "0xg",
        "- 7",
        "\t7",
        "1e3",
        "$-1",
        "0x-1",
        "7.0",
        "2147483648",
        "-2147483649",
        "$80000000",
        "$FFFFFFFF",
        "99999999999999999999",
        "+-7",
        "0b1",
        "1,",
        "#1",
    };
    for (const char* field : cases) EXPECT_EQ(ReadInteger(field), std::nullopt) << '"' << field << '"';
}

}  // namespace
}  // namespace velmora::savedgames
