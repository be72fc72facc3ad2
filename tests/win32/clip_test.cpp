// The About Me dialog's clip comes from Data\Cool.avi of the current folder
// only, never from the program's folder, whichever of the two is damaged.
#include <windows.h>

#include <filesystem>

#include "backends/win32/clip_control.h"
#include "backends/win32/form_peer.h"
#include "dialogs/about_me.h"
#include "mainwindow/form1.h"
#include "media/drawing_scale.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

// Headers that promise a clip, then nothing but noise.
const std::string kDamagedClip = std::string("RIFF\x40\0\0\0AVI LIST", 16) + std::string(64, '\x5A');

std::filesystem::path ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

void RemoveDataBesideTheProgram() {
    std::error_code ignored;
    std::filesystem::remove_all(ProgramFolder() / L"Data", ignored);
}

class ClipTest : public ProgramTest {
protected:
    void SetUp() override {
        RemoveDataBesideTheProgram();  // left by a test that stopped half way
        ProgramTest::SetUp();
    }
    void TearDown() override {
        RemoveDataBesideTheProgram();
        ProgramTest::TearDown();
    }
    // Puts a good clip into one of the two Data folders and a damaged one
    // into the other.
    void PlaceClips(bool goodInCurrentFolder) {
        const std::filesystem::path good = ProgramFolder() / L"test-data" / L"Cool.avi";
        const std::filesystem::path beside = ProgramFolder() / L"Data";
        std::filesystem::create_directories(beside);
        const std::filesystem::path current = std::filesystem::path(folder()) / L"Data";
        const auto& goodFolder = goodInCurrentFolder ? current : beside;
        const auto& damagedFolder = goodInCurrentFolder ? beside : current;
        ASSERT_TRUE(CopyFileW(good.c_str(), (goodFolder / L"Cool.avi").c_str(), FALSE));
        WriteWholeFile((damagedFolder / L"Cool.avi").wstring(), kDamagedClip);
    }
    static void OpenAboutMe(Script& script) {
        script.then("the main window shows", MainWindowShown()).act("about me", [] {
            ChooseMenuItem(MainWindow(), L"Обо мне...");
        });
    }
    static void CloseAboutMe(Script& script) {
        script.then("the dialog shows", [] { return Aboutme && Aboutme->visible(); })
            .act("Cool Game", [] { PostMessageW(WindowOf(Aboutme->Button1), BM_CLICK, 0, 0); })
            .then("the dialog closes", [] { return !Aboutme->visible(); });
        CloseProgram(script);
    }
    static bool ClipOpened() {
        auto* peer = static_cast<win32::Win32FormPeer*>(Aboutme->peer());
        return peer && !peer->nativeOf(Aboutme->Animate1)->openedClip.empty();
    }
};

TEST_F(ClipTest, AGoodClipHereIsShownWhateverLiesBesideTheProgram) {
    PlaceClips(true);
    Script script;
    OpenAboutMe(script);
    script.then("the dialog shows", [] { return Aboutme && Aboutme->visible(); })
        .pause(300)
        .act("the clip plays and nothing was reported", [] {
            EXPECT_EQ(FindBox(L"Velmora"), nullptr);
            EXPECT_TRUE(ClipOpened());
            EXPECT_TRUE(Aboutme->Animate1.active());
        });
    CloseAboutMe(script);
    RunProgram(script);
}

// The clip is checked at start-up, but the dialog gets its window, and the
// clip its player, only when first shown; the player runs only while the
// dialog is on screen, in the drawing made for the screen's DPI.
TEST_F(ClipTest, TheClipPlaysOnlyWhileItsDialogIsShownInTheDrawingForTheDpi) {
    PlaceClips(true);
    const std::filesystem::path data = std::filesystem::path(folder()) / L"Data";
    for (const wchar_t* drawing : {L"Cool@1.5x.avi", L"Cool@2x.avi"})
        ASSERT_TRUE(CopyFileW((ProgramFolder() / L"test-data" / drawing).c_str(), (data / drawing).c_str(), FALSE));
    const double scale = media::NearestScale(media::kDrawingScales, TestDpi() / 96.0);
    const auto control = [] { return WindowOf(Aboutme->Animate1); };
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("the hidden dialog's clip is checked, with no window yet",
             [&] {
                 EXPECT_EQ(FindBox(L"Velmora"), nullptr);
                 EXPECT_FALSE(Aboutme->Animate1.fileName().empty());
                 EXPECT_TRUE(Aboutme->Animate1.active());
                 EXPECT_EQ(control(), nullptr);
             })
        .act("about me", [] { ChooseMenuItem(MainWindow(), L"Обо мне..."); })
        .then("the clip plays in the drawing for the DPI",
              [&] {
                  return Aboutme->visible() && win32::clip::Playing(control()) &&
                         win32::clip::OpenedScale(control()) == scale;
              })
        .act("Cool Game", [] { PostMessageW(WindowOf(Aboutme->Button1), BM_CLICK, 0, 0); })
        .then("the dialog closes", [] { return !Aboutme->visible(); })
        .act("the clip stands still", [&] { EXPECT_FALSE(win32::clip::Playing(control())); });
    CloseProgram(script);
    RunProgram(script);
}

TEST_F(ClipTest, ADamagedClipHereIsReportedThoughAGoodOneLiesBesideTheProgram) {
    PlaceClips(false);
    Script script;
    // The dialog's creation handler names its clip at start-up, before the
    // dialog has a window.
    script.then("the error at start-up", Answer("Velmora", "Cannot open AVI.", IDOK)).act("no window yet", [] {
        EXPECT_EQ(Aboutme->peer(), nullptr);
    });
    OpenAboutMe(script);
    script.then("the dialog shows without a clip", [] { return Aboutme && Aboutme->visible(); })
        .act("nothing opened", [] { EXPECT_FALSE(ClipOpened()); });
    CloseAboutMe(script);
    RunProgram(script);
}

}  // namespace
}  // namespace velmora::win32test
