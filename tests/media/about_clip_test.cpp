// The about dialog's clip on the Qt back end, with a clip that once froze
// the window: 100,000 frames of 1024 x 1024 pixels at 1 ms. The dialog is
// created hidden at start-up and starts its clip there; the clip must stand
// still until the dialog is shown, and a paint must decode a few frames at
// most, however far behind the clip's pace it is.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "backends/qt/animate_view.h"
#include "backends/qt/form_window.h"
#include "backends/qt/qt_platform.h"
#include "dialogs/about_me.h"
#include "forms/application.h"
#include "tests/media/avi_writer.h"
#include "tests/support/fake_services.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Every file the dialog looks for is the one clip.
class OneClipFileSystem : public testing::FakeFileSystem {
public:
    explicit OneClipFileSystem(std::string clip) : clip_(std::move(clip)) {}
    std::optional<std::string> findFile(const std::string&) const override { return clip_; }

private:
    std::string clip_;
};

class AboutClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        media::testkit::SaveBytes(clipPath_, media::testkit::WriteAvi(media::testkit::ManyLargeFramesClip()));
        app_.createForm(about_, services_);
        view_ = dynamic_cast<qt::AnimateView*>(qt::NativeOf(about_->Animate1));
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override { fs::remove(clipPath_); }

    // Lets the event loop run the clip's 1 ms timer many times over.
    static void RunEventsFor(int milliseconds) { QTest::qWait(milliseconds); }

    const std::string clipPath_ = (fs::temp_directory_path() / "velmora-about-clip-test.avi").string();
    OneClipFileSystem files_{clipPath_};
    testing::FakeServices fakes_;
    services::Services services_{files_,          fakes_.fileTypes,   fakes_.sound,
                                 fakes_.launcher, fakes_.commandLine, fakes_.beeper};
    qt::QtPlatform platform_;
    forms::Application app_{platform_};
    TAboutme* about_ = nullptr;
    qt::AnimateView* view_ = nullptr;
};

TEST_F(AboutClipTest, TheHiddenDialogsClipStandsStillAndAPaintDecodesAFewFrames) {
    ASSERT_EQ(view_->frameCount(), 100000);
    EXPECT_TRUE(view_->playing());
    EXPECT_FALSE(view_->advancing());
    const std::uint64_t opened = view_->framesDecoded();
    RunEventsFor(300);
    EXPECT_EQ(view_->currentFrame(), 0);
    EXPECT_EQ(view_->framesDecoded(), opened);

    about_->show();
    EXPECT_TRUE(view_->advancing());
    view_->grab();  // the first paint
    EXPECT_LE(view_->framesDecoded() - opened, qt::AnimateView::kMaxDecodesPerPaint);
    RunEventsFor(300);
    EXPECT_GT(view_->currentFrame(), 0);
    const std::uint64_t beforePaint = view_->framesDecoded();
    view_->grab();
    EXPECT_LE(view_->framesDecoded() - beforePaint, qt::AnimateView::kMaxDecodesPerPaint);

    // Hidden again, the clip keeps its frame and the first paint once shown
    // starts from it.
    about_->hide();
    EXPECT_FALSE(view_->advancing());
    const int shown = view_->currentFrame();
    const std::uint64_t decoded = view_->framesDecoded();
    RunEventsFor(300);
    EXPECT_EQ(view_->currentFrame(), shown);
    about_->show();
    view_->grab();
    EXPECT_LE(view_->framesDecoded() - decoded, qt::AnimateView::kMaxDecodesPerPaint);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
