// Widgets with content of their own: labels, pictures, the OK glyph and the
// animation control.
#include <QBuffer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "assets/embedded.h"
#include "avi_writer.h"
#include "backends/qt/animate_view.h"
#include "backends/qt/conversions.h"
#include "backends/qt/decoded_picture.h"
#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

namespace kit = velmora::media::testkit;

// A form holding one widget of the kind under test.
class ContentForm : public Form {
public:
    explicit ContentForm(Application& app) : Form(app, "ContentForm") {
        setClientSize(200, 120);
        setColor(clSilver);
        title = &add<Label>("Title");
        title->setBounds(20, 10, 40, 20);
        title->setAlignment(Align::Center);
        // Large bold type in a box of 40 by 20, so a long caption is sure to overflow.
        title->setFont(Font{"Arial", 16, true, false, false, clBlue});
        picture = &add<Image>("Picture");
        picture->setBounds(100, 10, 10, 10);
        // The 10 by 10 bounds above last only until a picture is set, which then decides the size.
        picture->setAutoSize(true);
        clip = &add<Animate>("Clip");
        clip->setBounds(20, 50, 40, 30);
        clip->setColor(0x00FF00);
    }
    Label* title;
    Image* picture;
    Animate* clip;
};

class Content : public QtFixture {
protected:
    // The QtFixture constructor has already run, so this form is the application's second, next to
    // SampleForm.
    Content() { app.createForm(content); }
    template <class V = QWidget>
    V* native(const Widget& widget) {
        return dynamic_cast<V*>(qt::NativeOf(widget));
    }
    ContentForm* content = nullptr;
};

QByteArray PngBytes(int w, int h, QColor fill) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first so that it outlives the
    // buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(Content, CentredLabelWiderThanItsBoxIsCutAtBothEnds) {
    content->title->setCaption("WWWWWWWWWWWWWWWWWWWW");
    // grab() renders the widget into a pixmap, so the form need not be shown.
    const QImage image = native(*content->title)->grab().toImage();
    const QColor blue(0, 0, 255);
    int leftInk = 0, rightInk = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Adds one for each pixel in the first column that is not the silver background. Blended
        // edges of the letters count too, so the exact text colour does not matter.
        leftInk += QColor(image.pixel(0, y)) != QColor(0xC0, 0xC0, 0xC0);
        rightInk += QColor(image.pixel(image.width() - 1, y)) != QColor(0xC0, 0xC0, 0xC0);
    }
    EXPECT_GT(leftInk, 0);
    EXPECT_GT(rightInk, 0);
}

TEST_F(Content, LabelPaintsItsColourUnlessTransparent) {
    // With no caption, no letter can cover the pixel that is read.
    content->title->setCaption("");
    EXPECT_EQ(QColor(native(*content->title)->grab().toImage().pixel(5, 5)), QColor(0xC0, 0xC0, 0xC0));
    // Form colours keep red in the lowest byte: 0x00FFFF is red 255, green 255, blue 0.
    content->title->setColor(0x00FFFF);  // yellow
    EXPECT_EQ(QColor(native(*content->title)->grab().toImage().pixel(5, 5)), QColor(255, 255, 0));
}

TEST_F(Content, PictureWithAutoSizeTakesThePicturesSize) {
    // Static because the picture is given as a pointer and a size. The fixture and its form are
    // destroyed after the test's locals, and the bytes are still there then.
    static const QByteArray png = PngBytes(33, 21, Qt::red);
    content->picture->setPicture(Picture{Picture::Format::Png, reinterpret_cast<const unsigned char*>(png.constData()),
                                         std::size_t(png.size())});
    // Only the size changes, from 10 x 10 to 33 x 21; the corner stays at 100, 10. The native
    // widget has to follow the model.
    EXPECT_EQ(content->picture->bounds(), (Rect{100, 10, 33, 21}));
    EXPECT_EQ(native(*content->picture)->geometry(), QRect(100, 10, 33, 21));
    // This is the last pixel of a 33 x 21 picture, so it is red only if the picture reaches the
    // far corner.
    EXPECT_EQ(QColor(native(*content->picture)->grab().toImage().pixel(32, 20)), QColor(255, 0, 0));
}

TEST(DecodePicture, DamagedPicturesGiveNothingAndDoNotThrow) {
    static const unsigned char garbage[] = {0xFF, 0xD8, 0xFF, 0x00, 0x12, 0x34};
    for (Picture::Format format :
         {Picture::Format::Jpeg, Picture::Format::Png, Picture::Format::Bmp, Picture::Format::Ico}) {
        // Failure is reported by a null image. An exception from any of the four formats would
        // fail the test.
        EXPECT_TRUE(DecodePicture(Picture{format, garbage, sizeof garbage}).isNull());
    }
}

// The program's pictures at the scales of today's screens: the drawing nearest
// the device pixel ratio, painted at the picture's layout size.
TEST(DecodePicture, TakesTheDrawingNearestTheDevicePixelRatio) {
    const Picture board{Picture::Format::Bmp, assets::boardPicture().data, assets::boardPicture().size};
    const Picture knight{Picture::Format::Ico, assets::dialogIcon().data, assets::dialogIcon().size};
    const Picture star{Picture::Format::Ico, assets::cornerIcon().data, assets::cornerIcon().size};
    const struct {
        const Picture& picture;
        qreal ratio;
        // A tie goes to the larger drawing: the 32 pixel icon at ratio 1.25 wants 40 pixels, which
        // is 8 from both 32 and 48, and 48 is expected. Above the largest drawing that one stays:
        // the board at ratio 3 wants 540 pixels and gets 360.
        int pixels;  // the side of the image decoded
        QSize layout;
    } cases[] = {
        {board, 1, 180, {180, 180}}, {board, 1.5, 270, {180, 180}}, {board, 2, 360, {180, 180}},
        {board, 3, 360, {180, 180}}, {knight, 1, 32, {32, 32}},     {knight, 1.25, 48, {32, 32}},
        {knight, 2, 64, {32, 32}},   {star, 1, 32, {32, 32}},       {star, 1.5, 48, {32, 32}},
        {star, 2, 64, {32, 32}},
    };
    for (const auto& c : cases) {
        const QImage image = DecodePicture(c.picture, c.ratio);
        EXPECT_EQ(image.width(), c.pixels) << "ratio " << c.ratio;
        // The image carries the ratio of its own drawing, not the one asked for. The board at
        // ratio 3 has 360 pixels for a layout of 180, hence a ratio of 2, and the icon at 1.25 has
        // 48 for 32, hence 1.5.
        EXPECT_EQ(image.deviceIndependentSize().toSize(), c.layout) << "ratio " << c.ratio;
    }
}

TEST(DecodePicture, TheStandardDrawingIsTheFileItself) {
    const assets::Blob bytes = assets::boardPicture();
    const QImage file = QImage::fromData(bytes.data, int(bytes.size), "BMP");
    // The ratio is left out here, and the result must match a plain load of the same bytes pixel
    // for pixel.
    const QImage decoded = DecodePicture(Picture{Picture::Format::Bmp, bytes.data, bytes.size});
    EXPECT_EQ(decoded.devicePixelRatio(), 1.0);
    EXPECT_EQ(decoded, file);
}

// Pixels of the glyph's flat green ink, or of its grey when disabled.
int InkOf(const QImage& glyph, const QColor& ink) {
    // Only exact matches count, so pixels blended at the edge of the tick are left out.
    int count = 0;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x) count += glyph.pixelColor(x, y) == ink;
    return count;
}

TEST(OkGlyph, IsDrawnAtTheDevicePixels) {
    const QColor green(0, 128, 0);
    const QPixmap single = OkGlyph(1), twice = OkGlyph(2);
    EXPECT_EQ(twice.size(), QSize(36, 36));
    EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(18, 18));
    // Four device pixels for each pixel of the tick, not a blown-up copy.
    EXPECT_GE(InkOf(twice.toImage(), green), 3 * InkOf(single.toImage(), green));
}

TEST(OkGlyph, IsAFlatGreenTickGreyWhenDisabled) {
    const QImage enabled = OkGlyph(1, true).toImage(), disabled = OkGlyph(1, false).toImage();
    EXPECT_GT(InkOf(enabled, QColor(0, 128, 0)), 30);
    EXPECT_EQ(InkOf(disabled, QColor(0, 128, 0)), 0);
    // Equal counts mean that the disabled tick has the same shape and differs only in its colour.
    EXPECT_EQ(InkOf(disabled, ToQColor(forms::clGrayText)), InkOf(enabled, QColor(0, 128, 0)));
    // The glyph is 18 x 18, so this pixel lies near the lower right corner, away from the tick,
    // where the background must stay transparent.
    EXPECT_EQ(enabled.pixelColor(16, 16).alpha(), 0);
}

TEST_F(Content, AnimationThatCannotBeOpenedThrowsAndStaysEmpty) {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/Broken.avi").toStdString();
    // The temporary stream closes the file at the end of this statement, so the text is on disk
    // before the clip opens it.
    std::ofstream(path) << "RIFF....not a clip";
    try {
        content->clip->setFileName(path);
        // Reached only if setFileName() did not throw; FAIL() then leaves the test at once.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot open AVI");
    }
    // The failed load must leave no frames behind, even though the file name was being set when it
    // threw.
    EXPECT_EQ(native<AnimateView>(*content->clip)->frameCount(), 0);
}

TEST_F(Content, AnimationLoopsCentredWithItsBackgroundTransparent) {
    // Two 4 x 2 frames: palette 0 is the background, 1 red, 2 blue.
    kit::ClipRecipe clip;
    clip.width = 4;
    clip.height = 2;
    // This is 10 ms a frame, so both frames pass in 20 ms, well within the time that QTRY_VERIFY
    // waits below.
    clip.microsecondsPerFrame = 10000;
    // Red is the high byte here, the reverse of the form's colours.
    clip.palette = {0x000000, 0xFF0000, 0x0000FF};
    clip.frames = {kit::PackRows({{0, 1, 1, 0}, {0, 1, 1, 0}}, false),
                   kit::PackRows({{0, 2, 2, 0}, {0, 2, 2, 0}}, false)};
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/Cool.avi").toStdString();
    const kit::Bytes bytes = kit::WriteAvi(clip);
    // Opened as binary and closed at the end of the statement, so the clip is complete before
    // setFileName() reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    content->clip->setFileName(path);
    content->clip->setActive(true);
    AnimateView& view = *native<AnimateView>(*content->clip);
    EXPECT_EQ(view.frameCount(), 2);
    EXPECT_TRUE(view.playing());
    // Either frame may be current by now, so the expected ink is chosen by currentFrame(): red for
    // frame 0, blue for frame 1.
    const QImage first = view.grab().toImage();
    // The clip (4 x 2) stands in the middle of the 40 x 30 control.
    EXPECT_EQ(QColor(first.pixel(19, 14)), view.currentFrame() == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    // Centring puts the clip's left edge at (40 - 4) / 2 = 18 and its top at (30 - 2) / 2 = 14.
    // Column 18 is therefore the background entry of the first row, and column 19 is its first
    // ink.
    EXPECT_EQ(QColor(first.pixel(18, 14)), QColor(0, 255, 0));  // transparent: the control's colour
    EXPECT_EQ(QColor(first.pixel(0, 0)), QColor(0, 255, 0));
    content->show();  // frames advance only while the control is shown
    const int before = view.currentFrame();
    // Keeps processing events until the frame changes, which is what lets the animation's timer
    // run.
    QTRY_VERIFY(view.currentFrame() != before);
    content->clip->setActive(false);
    EXPECT_FALSE(view.playing());
}

}  // namespace
}  // namespace velmora::qt::testing
