// The looks of the painted widgets and the hint box, read from the display
// list of a recording canvas.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "backends/headless/headless.h"
#include "forms/widget_painting.h"
#include "tests/forms/picture_bytes.h"

namespace velmora::forms {
namespace {

using headless::DrawOp;
using headless::RecordingCanvas;

// Paints widgets and hint boxes onto a canvas that records each drawing call, then checks the
// recorded operations instead of pixels. A test sets up a widget, clears the canvas, calls one
// paint function and compares kinds, rectangles, colours and order. The fixture's canvas is shared
// by the cases of a test, so the clearing is what keeps them apart. Expected text positions rest
// on the recording canvas's fixed metrics, 6 units a character and 14 a line. The last test needs
// no canvas, since placing a hint is plain arithmetic.
class PaintedForm : public Form {
public:
    explicit PaintedForm(Application& app) : Form(app, "PaintedForm") {}
    Label& label = add<Label>("Label1");
    GroupBox& group = add<GroupBox>("GroupBox1");
    Button& ok = add<Button>("OkButton");
    Image& image = add<Image>("Image1");
};

class WidgetPainting : public ::testing::Test {
protected:
    void SetUp() override { app.createForm(form); }

    // Copies the matching operations in the order they were painted, so an index tells what lies
    // beneath what, and the result stays valid after the canvas is cleared.
    std::vector<DrawOp> opsOf(DrawOp::Kind kind) const {
        std::vector<DrawOp> found;
        for (const DrawOp& op : canvas.ops)
            if (op.kind == kind) found.push_back(op);
        return found;
    }

    // The application is built from the platform, so the platform is declared first; members are
    // destroyed in reverse, which lets it outlive the application.
    headless::HeadlessPlatform platform;
    Application app{platform};
    PaintedForm* form = nullptr;
    RecordingCanvas canvas;
};

TEST_F(WidgetPainting, ALabelsTextIsInItsColourOrEmbossedWhenDisabled) {
    struct Step {
        Color color;
        int dx, dy;
    };
    struct Case {
        const char* what;
        bool enabled;
        bool wordWrap;
        Align align;
        std::vector<Step> texts;
        text::Format format;
    };
    const Case cases[] = {
        {"enabled", true, false, Align::Left, {{clBlue, 0, 0}}, text::Left},
        {"enabled, centred and wrapped", true, true, Align::Center, {{clBlue, 0, 0}}, text::Center | text::WordWrap},
        {"disabled: the light copy lower right, the shadow on top",
         false,
         false,
         Align::Right,
         {{clBtnHighlight, 1, 1}, {clBtnShadow, 0, 0}},
         text::Right},
    };
    for (const Case& c : cases) {
        PaintedForm unshown(app);  // word wrap is fixed once a window exists
        Label& label = unshown.label;
        label.setBounds(40, 30, 120, 26);
        label.setCaption("&Name:");
        label.setColor(clSilver);
        label.setFont(Font{"Arial", 12, false, false, false, clBlue, Charset::Default});
        label.setAlignment(c.align);
        label.setWordWrap(c.wordWrap);
        label.setEnabled(c.enabled);
        canvas.ops.clear();
        PaintLabel(canvas, label);

        const auto fills = opsOf(DrawOp::Kind::FillRect);
        ASSERT_EQ(fills.size(), 1u) << c.what;
        EXPECT_EQ(canvas.ops.front().kind, DrawOp::Kind::FillRect) << "the background first";
        EXPECT_EQ(fills[0].rect, (Rect{0, 0, 120, 26})) << c.what;
        EXPECT_EQ(fills[0].brush, clSilver) << c.what;
        const auto texts = opsOf(DrawOp::Kind::TextInRect);
        ASSERT_EQ(texts.size(), c.texts.size()) << c.what;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, "&Name:") << c.what;
            EXPECT_EQ(texts[i].font.color, c.texts[i].color) << c.what << " text " << i;
            EXPECT_EQ(texts[i].rect, (Rect{c.texts[i].dx, c.texts[i].dy, 120, 26})) << c.what << " text " << i;
            EXPECT_EQ(texts[i].format, c.format) << c.what;
        }
    }
}

TEST_F(WidgetPainting, AFocusedLinksTextIsInTheColoursOfASelectionOnABoxInsideTheLabel) {
    Label& link = form->label;
    link.setColor(clSilver);
    link.setFont(Font{"Arial", 12, false, false, true, clBlue, Charset::Default});
    link.setCaption("A &link");  // 6 characters of 6 units, on a line 14 units high
    link.onClick = [] {};
    struct Case {
        const char* what;
        Align align;
        int height;
        Rect box;
    };
    const Case cases[] = {
        {"left: kept inside at the left edge", Align::Left, 20, {0, 0, 37, 14}},
        {"centred: one unit clear on either side", Align::Center, 20, {41, 0, 38, 14}},
        {"right: kept inside at the right edge", Align::Right, 20, {83, 0, 37, 14}},
        {"a label lower than its line", Align::Center, 10, {41, 0, 38, 10}},
    };
    for (const Case& c : cases) {
        link.setBounds(10, 10, 120, c.height);
        link.setAlignment(c.align);
        canvas.ops.clear();
        PaintLabel(canvas, link, true);
        const auto fills = opsOf(DrawOp::Kind::FillRect);
        ASSERT_EQ(fills.size(), 2u) << c.what;
        EXPECT_EQ(fills[0].brush, clSilver) << c.what << ": the label's background first";
        EXPECT_EQ(std::tuple(fills[1].rect, fills[1].brush), std::tuple(c.box, clHighlight)) << c.what;
        const auto texts = opsOf(DrawOp::Kind::TextInRect);
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(canvas.ops.back().kind, DrawOp::Kind::TextInRect) << c.what << ": the text over the box";
        EXPECT_EQ(texts[0].font.color, clHighlightText) << c.what;
        EXPECT_TRUE(texts[0].font.underline) << c.what << ": still underlined";
        EXPECT_EQ(texts[0].rect, (Rect{0, 0, 120, c.height})) << c.what << ": where it stands unfocused";
    }
    canvas.ops.clear();
    PaintLabel(canvas, link, false);
    EXPECT_EQ(opsOf(DrawOp::Kind::FillRect).size(), 1u) << "no box without the focus";
    EXPECT_EQ(opsOf(DrawOp::Kind::TextInRect).at(0).font.color, clBlue);
}

TEST_F(WidgetPainting, AGroupBoxCaptionStandsInAGapOfTheEtchedFrame) {
    GroupBox& group = form->group;
    group.setBounds(8, 8, 200, 100);
    group.setColor(clSilver);
    group.setFont(Font{"Arial", 12, false, false, false, clBlack, Charset::Default});
    group.setCaption("&Size");
    PaintGroupBox(canvas, group);

    // The recording canvas's lines are 14 units high, its characters 6 wide.
    const auto rings = opsOf(DrawOp::Kind::EdgeRing);
    ASSERT_EQ(rings.size(), 2u);
    // The frame starts half a line down, 14 / 2 = 7, so that it runs through the middle of the
    // caption, and takes the remaining 100 - 7 = 93 units of height.
    EXPECT_EQ(rings[0].rect, (Rect{0, 7, 200, 93}));
    EXPECT_EQ(std::make_tuple(rings[0].ring, rings[0].topLeft, rings[0].bottomRight),
              std::make_tuple(0, clBtnShadow, clBtnHighlight));
    // The inner ring swaps the two colours of the outer one; the pair side by side gives the
    // etched look.
    EXPECT_EQ(std::make_tuple(rings[1].ring, rings[1].topLeft, rings[1].bottomRight),
              std::make_tuple(1, clBtnHighlight, clBtnShadow));

    const auto texts = opsOf(DrawOp::Kind::TextInRect);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect, (Rect{8, 0, 24, 14}));  // "Size" without the access key's mark
    // After the frame, the gap: one unit wider than the caption on each side,
    // across both lines of the frame, in the group's colour; then the caption.
    ASSERT_EQ(canvas.ops.size(), 5u);
    // The first three operations are the background and the two rings. The gap has to follow the
    // rings to erase part of them, and has to precede the caption so as not to cover it.
    const DrawOp& gap = canvas.ops[3];
    EXPECT_EQ(gap.kind, DrawOp::Kind::FillRect);
    EXPECT_EQ(gap.rect, (Rect{7, 0, 26, 14}));
    EXPECT_EQ(gap.brush, clSilver);
    // These two checks hold the gap across both frame lines, at 7 and 8, whatever its exact
    // rectangle: it reaches from 0 to 14.
    EXPECT_LT(gap.rect.top, rings[0].rect.top);
    EXPECT_GT(gap.rect.top + gap.rect.height, rings[0].rect.top + 1);
    EXPECT_EQ(canvas.ops[4].kind, DrawOp::Kind::TextInRect);

    canvas.ops.clear();
    group.setCaption("");
    PaintGroupBox(canvas, group);
    // The one fill left is the background.
    EXPECT_EQ(opsOf(DrawOp::Kind::FillRect).size(), 1u) << "no gap without a caption";
    EXPECT_TRUE(opsOf(DrawOp::Kind::TextInRect).empty());
}

TEST_F(WidgetPainting, AStretchedPictureFillsItsBoxAnUnstretchedOneKeepsItsOwnSize) {
    // The picture keeps a bare pointer to these bytes, so they are static and outlast the forms
    // that show them.
    static const testing::Bytes png = testing::PngHeader(40, 30);
    const Picture picture{Picture::Format::Png, png.data(), png.size()};
    struct Case {
        const char* what;
        bool stretch;
        Size box;
        Rect drawn;
    } cases[] = {
        {"stretched over a larger box", true, {100, 80}, {0, 0, 100, 80}},
        {"stretched into a smaller box", true, {20, 10}, {0, 0, 20, 10}},
        {"unstretched in a larger box: its own size at the top-left", false, {100, 80}, {0, 0, 40, 30}},
        // The canvas clips to the box: the picture is cut off, not squeezed.
        {"unstretched in a smaller box: cut off, not squeezed", false, {20, 10}, {0, 0, 40, 30}},
    };
    for (const Case& c : cases) {
        PaintedForm unshown(app);  // stretching is fixed once a window exists
        Image& image = unshown.image;
        image.setBounds(50, 60, c.box.width, c.box.height);
        image.setStretch(c.stretch);
        image.setPicture(picture);
        canvas.ops.clear();
        PaintImage(canvas, image);

        ASSERT_EQ(canvas.ops.size(), 1u) << c.what;
        const DrawOp& drawn = canvas.ops.front();
        EXPECT_EQ(drawn.kind, DrawOp::Kind::Picture) << c.what;
        // The rectangle is relative to the box, so its place on the form, 50, 60, must not appear
        // here.
        EXPECT_EQ(drawn.rect, c.drawn) << c.what;
        // Comparing addresses shows that the picture reached the canvas with the very bytes that
        // were set, not with a copy.
        EXPECT_EQ(drawn.picture.data, png.data()) << c.what;
    }
}

TEST_F(WidgetPainting, APictureWithoutAReadableSizeIsNotDrawnUnstretched) {
    static const testing::Bytes png = testing::PngHeader(40, 30);
    // Twelve bytes end after the signature and the chunk's length, before the chunk's type and the
    // sides, so no size can be read. Without one there is no rectangle to draw into, and nothing
    // at all may be painted.
    const std::vector<unsigned char> cutShort(png.begin(), png.begin() + 12);
    struct Case {
        const char* what;
        Picture picture;
    } cases[] = {
        {"no picture", Picture{}},
        {"a header cut short", Picture{Picture::Format::Png, cutShort.data(), cutShort.size()}},
    };
    for (const Case& c : cases) {
        form->image.setBounds(0, 0, 64, 64);
        form->image.setPicture(c.picture);
        canvas.ops.clear();
        PaintImage(canvas, form->image);
        EXPECT_TRUE(canvas.ops.empty()) << c.what;
    }
}

TEST_F(WidgetPainting, TheOkGlyphIsAThickSquareEndedTickGreyWhenDisabled) {
    for (bool enabled : {true, false}) {
        canvas.ops.clear();
        PaintOkGlyph(canvas, {10, 20}, enabled);
        const auto lines = opsOf(DrawOp::Kind::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        // Relative to the glyph's corner at 10, 20 the tick runs through 3, 9, then 7, 13, then
        // 15, 4. The first of these offsets serves again below to find the glyph on a button.
        EXPECT_EQ(lines[0].points, (std::vector<Point>{{13, 29}, {17, 33}, {25, 24}}));
        EXPECT_EQ(lines[0].pen.width, 3);
        EXPECT_TRUE(lines[0].pen.squareEnds);
        EXPECT_EQ(lines[0].pen.color, enabled ? Color{0x008000} : clGrayText);
    }
}

// Glyph and caption are centred as one block. The caption starts at 33 + 18 + 4 = 55, and each
// part is centred on the middle by its own height: 15 - 9 = 6 for the glyph, 15 - 7 = 8 for the
// text. Pushing moves both by one unit right and down; disabling moves neither.
TEST_F(WidgetPainting, AGlyphButtonCentresItsGlyphAndCaptionTogether) {
    Button& ok = form->ok;
    ok.setBounds(0, 0, 100, 30);
    ok.setFont(Font{"Arial", 12, false, false, false, clBlack, Charset::Default});
    ok.setCaption("&OK");  // 12 units wide on the recording canvas
    struct Case {
        bool pushed, enabled;
        Point glyph;
        Rect caption;
        Color captionColor;
    } cases[] = {
        // (100 - 18 - 4 - 12) / 2 = 33; the middle at 15.
        {false, true, {33, 6}, {55, 8, 12, 14}, clBlack},
        {true, true, {34, 7}, {56, 9, 12, 14}, clBlack},
        {false, false, {33, 6}, {55, 8, 12, 14}, clGrayText},
    };
    for (const Case& c : cases) {
        ok.setEnabled(c.enabled);
        canvas.ops.clear();
        PaintGlyphButtonFace(canvas, ok, {100, 30}, c.pushed);
        const auto lines = opsOf(DrawOp::Kind::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        // The tick's first point lies 3, 9 from the glyph's corner, so this checks where the whole
        // glyph was placed.
        EXPECT_EQ(lines[0].points[0], (Point{c.glyph.x + 3, c.glyph.y + 9})) << "pushed " << c.pushed;
        const auto texts = opsOf(DrawOp::Kind::TextInRect);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rect, c.caption) << "pushed " << c.pushed;
        EXPECT_EQ(texts[0].font.color, c.captionColor);
    }
}

TEST(HintBox, HasCutCornersAFrameAlongThemAndPaddedText) {
    HintSettings settings;
    settings.font.height = 12;
    settings.frameWidth = 2;
    settings.frameHeight = 1;
    RecordingCanvas canvas;
    // 4 characters of 6 units, one line of 14, padded by 4 + 2 and 2 + 1.
    const Size size = HintBoxSize(canvas, settings, "Hint");
    EXPECT_EQ(size, (Size{24 + 12, 14 + 6}));

    // The box comes as one rectangle for each pixel row, 20 here, which is how its corners can be
    // cut without a region or a mask.
    const std::vector<Rect> rows = HintBoxRows(size);
    ASSERT_EQ(rows.size(), 20u);
    // How far the top rows are drawn in at each side; the bottom rows mirror them. Row 0 starts at
    // 3 and is 36 - 6 = 30 wide, and from row 3 on the full 36 are used.
    const int insets[] = {3, 2, 1, 0, 0};
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(rows[y], (Rect{insets[y], y, 36 - 2 * insets[y], 1})) << "row " << y;
        EXPECT_EQ(rows[19 - y], (Rect{insets[y], 19 - y, 36 - 2 * insets[y], 1})) << "row " << 19 - y;
    }

    PaintHintBox(canvas, settings, "Hint", size);
    std::vector<Rect> frame;
    for (const DrawOp& op : canvas.ops)
        if (op.kind == DrawOp::Kind::FillRect && op.brush == settings.frameColor) frame.push_back(op.rect);
    // The top row whole, then on each row the two ends, frameWidth wide.
    EXPECT_EQ(frame.front(), rows[0]);
    EXPECT_EQ(frame[1], (Rect{2, 1, 2, 1}));
    // Row 1 is drawn in by 2, so its right end starts at 36 - 2 - 2 = 32.
    EXPECT_EQ(frame[2], (Rect{32, 1, 2, 1}));
    EXPECT_EQ(frame.back(), rows[19]);
    const auto text = canvas.ops.back();
    ASSERT_EQ(text.kind, DrawOp::Kind::TextInRect);
    // The text starts past padding and frame, at 4 + 2 and 2 + 1. NoPrefix makes an ampersand in a
    // hint show as itself instead of marking an access key.
    EXPECT_EQ(text.rect, (Rect{6, 3, 24, 14}));
    EXPECT_EQ(text.format, text::Left | text::NoPrefix);
}

// The hint goes 20 below the pointer and is then pushed back inside the pointer's screen. At 1000
// a box 100 wide would end at 1100, so it moves to 1024 - 100 = 924. The edges are the screen's
// own, not the desktop's: on the left screen, which ends at 0, a pointer at -10 gives -100,
// although another screen continues there. When pushed up from the bottom edge, the box may cover
// the pointer, as with 760 giving 748.
TEST(HintBox, GoesBelowTheMouseAndStaysOnTheMousesScreen) {
    const Rect primary{0, 0, 1024, 768}, right{1024, 0, 1280, 1024}, left{-1280, -200, 1280, 1024};
    const Size box{100, 20};
    struct Case {
        const char* what;
        Point mouse;
        Rect screen;
        Point place;
    } cases[] = {
        {"in the open: 20 below the pointer", {300, 200}, primary, {300, 220}},
        {"at the right edge", {1000, 200}, primary, {924, 220}},
        {"at the bottom edge", {300, 760}, primary, {300, 748}},
        {"in the bottom right corner", {1020, 766}, primary, {924, 748}},
        {"on a second screen to the right", {2250, 500}, right, {2204, 520}},
        {"on a second screen's bottom edge", {1500, 1010}, right, {1500, 1004}},
        {"on a screen to the left, above the first", {-1250, -190}, left, {-1250, -170}},
        {"at the right edge of the left screen: not onto the next", {-10, 100}, left, {-100, 120}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceHint(c.mouse, box, c.screen), c.place) << c.what;
}

}  // namespace
}  // namespace velmora::forms
