// The paint box canvas: lines and numbers at exact pixels.
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include "backends/qt/conversions.h"
#include "backends/qt/qt_canvas.h"
#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

// The alpha byte is part of the value: pixel() on an RGB32 image returns 0xFF there.
constexpr QRgb kWhite = 0xFFFFFFFF;

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill is needed before anything is compared.
    image.fill(kWhite);
    return image;
}

// The smallest rectangle holding every pixel that satisfies `is`.
template <class Pred>
QRect Extent(const QImage& image, Pred is) {
    // Starts as a null rectangle, which a union ignores: the first match sets the box, and no
    // match leaves it empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (is(QColor(image.pixel(x, y)))) box |= QRect(x, y, 1, 1);
    return box;
}

// The margins let in the softened edges of blue glyphs; silver fails because its red and green are
// 192.
bool IsBluish(const QColor& c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; }

TEST(QtCanvas, LinesAreOnePixelBlackWithoutTheirLastPixel) {
    QImage image = Blank(20, 20);
    QPainter painter(&image);
    QtCanvas canvas;
    canvas.begin(painter);
    canvas.moveTo(2, 3);
    canvas.lineTo(12, 3);
    canvas.moveTo(5, 6);
    canvas.lineTo(5, 16);
    canvas.moveTo(17, 18);  // right to left: the left end is the one left out
    canvas.lineTo(8, 18);
    canvas.end();
    painter.end();
    // The first line covers x 2 to 11, the second y 6 to 15 and the third x 9 to 17, so together
    // they span x 2 to 17 and y 3 to 18: 16 pixels each way.
    EXPECT_EQ(Extent(image, [](const QColor& c) { return c == Qt::black; }), QRect(2, 3, 16, 16));
    for (int x = 2; x < 12; ++x) EXPECT_EQ(image.pixel(x, 3), 0xFF000000) << x;
    EXPECT_EQ(image.pixel(12, 3), kWhite);
    EXPECT_EQ(image.pixel(5, 15), 0xFF000000);
    EXPECT_EQ(image.pixel(5, 16), kWhite);
    EXPECT_EQ(image.pixel(4, 3), 0xFF000000);
    EXPECT_EQ(image.pixel(6, 10), kWhite);
    EXPECT_EQ(image.pixel(9, 18), 0xFF000000);
    EXPECT_EQ(image.pixel(17, 18), 0xFF000000);
    EXPECT_EQ(image.pixel(8, 18), kWhite);
}

TEST(QtCanvas, TextStandsAtItsTopLeftCornerOnTheBrushColour) {
    struct Case {
        int x, y;
        std::string text;
        Color color;
    };
    for (const Case& c : {Case{10, 12, "57", clBlue}, Case{3, 30, "100", clRed}, Case{40, 2, "8", clBlue}}) {
        QImage image = Blank(80, 60);
        QPainter painter(&image);
        QtCanvas canvas;
        canvas.begin(painter);
        canvas.font = Font{"MS Sans Serif", 11, false, false, false, c.color};
        canvas.brushColor = clSilver;
        canvas.textOut(c.x, c.y, c.text);
        canvas.end();
        painter.end();
        const QFontMetrics metrics(ToQFont(canvas.font));
        const QRect cell(c.x, c.y, metrics.horizontalAdvance(QString::fromStdString(c.text)), metrics.height());
        // The brush fills the whole text cell, advance width by font height, so everything that is
        // not white must be exactly that cell.
        EXPECT_EQ(Extent(image, [](const QColor& p) { return p != Qt::white; }), cell) << c.text;
        const QColor ink = ToQColor(c.color);
        const QRect inked = Extent(image, [&](const QColor& p) {
            // For blue ink this accepts red below 60, blue above 195 and green below 90. The
            // silver background has green 192 and stays out.
            return std::abs(p.red() - ink.red()) < 60 && std::abs(p.blue() - ink.blue()) < 60 && p.green() < 90;
        });
        EXPECT_TRUE(cell.contains(inked)) << c.text;
        // Guards against a cell that was filled but got no glyphs.
        EXPECT_GT(inked.width(), 3) << c.text;
        EXPECT_EQ(QColor(image.pixel(cell.topLeft())), QColor(0xC0, 0xC0, 0xC0)) << c.text;
    }
}

TEST(QtCanvas, WithoutAPainterNothingIsDrawnAndNothingBreaks) {
    QtCanvas canvas;
    // These calls come before begin() and must be dropped, not kept for the first painter: the
    // pixel (1, 1) stays white.
    canvas.moveTo(1, 1);
    canvas.lineTo(5, 5);
    canvas.textOut(0, 0, "12");
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    canvas.begin(painter);
    canvas.moveTo(2, 5);
    // Ends at x 7, so the pixel (5, 5) checked below is on the line.
    canvas.lineTo(8, 5);
    canvas.end();
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), 0xFF000000);
    EXPECT_EQ(image.pixel(1, 1), kWhite);
}

TEST_F(QtFixture, PaintBoxDrawsThroughItsCanvasOnEveryPaint) {
    int paints = 0;
    form->board->onPaint = [&](Canvas& canvas) {
        ++paints;
        canvas.font.color = clBlue;
        canvas.textOut(60, 70, "42");
    };
    showWindow();
    // Showing the window may already have painted; only the repaint is to be counted.
    paints = 0;
    form->repaint();
    EXPECT_EQ(paints, 1);
    // grab() renders the box once more, so it has to come after the count was checked.
    const QImage image = view(*form->board)->grab().toImage();
    const QRect inked = Extent(image, IsBluish);
    EXPECT_TRUE(QRect(60, 70, 20, 14).contains(inked)) << inked.x() << "," << inked.y();
    EXPECT_FALSE(inked.isEmpty());
}

}  // namespace
}  // namespace velmora::qt::testing
