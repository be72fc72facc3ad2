/*
 * Checks the grid's geometry, its drawing, the drawing of the numbers and the hit test, on a
 * canvas that records operations instead of painting. Drawing the grid also turns a GeometryChoice
 * into the globals CellSize and BoardOrigin. The hit tests and the drawing of the numbers take no
 * geometry of their own, so each test calls Draw before them.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "game/board.h"
#include "game/board_drawing.h"
#include "game/game_state.h"
#include "tests/support/board_text.h"

namespace velmora {
namespace {

using headless::DrawOp;
using testing::SetBoard;

class DrawingTest : public ::testing::Test {
protected:
    // Board and game state are globals that outlive a fixture, so both are reset here or one
    // test's squares would show up in the next.
    void SetUp() override {
        ResetGameState();
        ClearBoard();
    }
    void Draw(GeometryChoice choice) { DrawGrid(canvas, choice, app); }

    headless::HeadlessPlatform platform;
    // Built from platform, so it must stay declared after it: members are initialised in the order
    // of declaration.
    forms::Application app{platform};
    headless::RecordingCanvas canvas;
};

// The first three flags choose the square size, 15, 20 or 25, and the last two the origin, 0 or
// 50. This choice gives 20 and 50.
constexpr GeometryChoice kMediumCenter{false, true, false, false, true};
constexpr GeometryChoice kSmallLeft{true, false, false, true, false};

TEST_F(DrawingTest, GridIsElevenVerticalAndElevenHorizontalLinesAndItsOuterCorner) {
    Draw(kMediumCenter);
    EXPECT_EQ(CellSize, 20);
    EXPECT_EQ(BoardOrigin, 50);
    // Eleven steps of four operations make 44, and the corner stroke adds two. Stopping here on a
    // wrong count keeps the indexing below in range.
    ASSERT_EQ(canvas.ops.size(), 46u);
    EXPECT_EQ(canvas.lineCount(), 23);
    // Line i: vertical from (p, 50) to (p, 250), then horizontal from (50, p) to (250, p).
    for (int i = 0; i <= 10; ++i) {
        int p = i * 20 + 50;
        const DrawOp* op = &canvas.ops[i * 4];
        EXPECT_EQ(op[0].kind, DrawOp::Kind::MoveTo);
        EXPECT_EQ(std::tie(op[0].x, op[0].y), std::make_tuple(p, 50));
        EXPECT_EQ(std::tie(op[1].x, op[1].y), std::make_tuple(p, 250));
        EXPECT_EQ(std::tie(op[2].x, op[2].y), std::make_tuple(50, p));
        EXPECT_EQ(std::tie(op[3].x, op[3].y), std::make_tuple(250, p));
    }
    // The lines end short of (250, 250): the corner pixel is drawn last.
    EXPECT_EQ(std::tie(canvas.ops[44].x, canvas.ops[44].y), std::make_tuple(250, 250));
    // A line leaves out its end point, so a stroke from 250 to 251 paints just the pixel at 250.
    EXPECT_EQ(std::tie(canvas.ops[45].x, canvas.ops[45].y), std::make_tuple(251, 250));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DrawingTest, GeometryFollowsTheCheckedItems) {
    // The last two cases keep size 25 and change only the origin, which shows that the two groups
    // are read independently.
    struct Case {
        GeometryChoice choice;
        int size, origin;
    } cases[] = {
        {{true, false, false, true, false}, 15, 0},
        {{false, true, false, false, true}, 20, 50},
        {{false, false, true, false, true}, 25, 50},
        {{false, false, true, true, false}, 25, 0},
    };
    for (auto c : cases) {
        Draw(c.choice);
        EXPECT_EQ(CellSize, c.size);
        EXPECT_EQ(BoardOrigin, c.origin);
    }
}

TEST_F(DrawingTest, GroupWithNothingCheckedKeepsItsValueAndReportsItsCode) {
    Draw(kMediumCenter);
    // The draw before this one supplies the known values, 20 and 50, that must survive when
    // neither group has a checked item.
    Draw({false, false, false, false, false});
    EXPECT_EQ(CellSize, 20);
    EXPECT_EQ(BoardOrigin, 50);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Ошибка Программы!!! --[CODE:01]--");
    EXPECT_EQ(platform.messages[1].text, "Ошибка Программы!!! --[CODE:02]--");
    for (auto& m : platform.messages) {
        EXPECT_EQ(m.caption, "--[!]--Error");
        EXPECT_EQ(m.flags, 0x2010u);
    }
}

TEST_F(DrawingTest, NumbersAreWrittenTwoPixelsIntoTheirSquareInTheirColour) {
    Draw(kMediumCenter);
    SetBoard(
        " .  .  .  .  .  .  .  .  .  .\n"
        " 3  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  . 57  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  . 58*\n");
    // A fresh canvas keeps the grid's operations out of the recording. Its brush is set beforehand
    // to show that the texts are written with the caller's brush.
    headless::RecordingCanvas numbers;
    numbers.brushColor = forms::clSilver;
    DrawNumbers(numbers);
    auto texts = numbers.texts();
    ASSERT_EQ(texts.size(), 3u);
    // Columns in the outer loop: (1,2), then (3,4), then (10,10).
    EXPECT_EQ(texts[0].text, "3");
    EXPECT_EQ(texts[1].text, "57");
    // 57 stands at column 3, row 4: x = 50 + 2 * 20 + 2 = 92 and y = 50 + 3 * 20 + 2 = 112.
    EXPECT_EQ(std::tie(texts[1].x, texts[1].y), std::make_tuple(92, 112));
    EXPECT_EQ(texts[1].font.color, forms::clBlue);
    EXPECT_EQ(texts[1].brush, forms::clSilver);
    EXPECT_EQ(texts[2].text, "58");
    EXPECT_EQ(std::tie(texts[2].x, texts[2].y), std::make_tuple(232, 232));
    EXPECT_EQ(texts[2].font.color, forms::clRed);
}

// The cell and the outside flag are separate answers, because a point on a grid line has no cell
// and yet is not outside.
struct HitCase {
    int x, y;
    std::optional<Cell> cell;
    bool outside;
};

TEST_F(DrawingTest, HitTestMediumCenter) {
    Draw(kMediumCenter);
    // Lines lie at 50, 70 and so on up to 250. For (71, 91), 21 / 20 = 1 gives column 2 and 41 /
    // 20 = 2 gives row 3.
    HitCase cases[] = {
        {60, 60, Cell{1, 1}, false},    {240, 240, Cell{10, 10}, false}, {70, 60, std::nullopt, false},
        {50, 50, std::nullopt, false},  {250, 250, std::nullopt, false}, {49, 100, std::nullopt, true},
        {251, 100, std::nullopt, true}, {100, 49, std::nullopt, true},   {100, 251, std::nullopt, true},
        {51, 51, Cell{1, 1}, false},    {69, 69, Cell{1, 1}, false},     {71, 91, Cell{2, 3}, false},
    };
    for (auto c : cases) {
        EXPECT_EQ(CellAtPoint(c.x, c.y), c.cell) << c.x << "," << c.y;
        EXPECT_EQ(IsOutsideField(c.x, c.y), c.outside) << c.x << "," << c.y;
    }
}

TEST_F(DrawingTest, HitTestSmallLeft) {
    Draw(kSmallLeft);
    // The field runs from 0 to 150 with both edge lines inside. Negative points need their own
    // cases because integer division truncates towards zero: -5 / 15 is 0, the same quotient as
    // for the first column.
    HitCase cases[] = {
        {1, 1, Cell{1, 1}, false},       {14, 14, Cell{1, 1}, false},   {15, 7, std::nullopt, false},
        {0, 7, std::nullopt, false},     {-5, 7, std::nullopt, true},   {7, -1, std::nullopt, true},
        {149, 149, Cell{10, 10}, false}, {150, 7, std::nullopt, false}, {151, 7, std::nullopt, true},
        {400, 300, std::nullopt, true},
    };
    for (auto c : cases) {
        EXPECT_EQ(CellAtPoint(c.x, c.y), c.cell) << c.x << "," << c.y;
        EXPECT_EQ(IsOutsideField(c.x, c.y), c.outside) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace velmora
