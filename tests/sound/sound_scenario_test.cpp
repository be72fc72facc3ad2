// The main window's sound option over the real SDL device and real files.
#include <unistd.h>

#include "backends/linux/sdl_sound_device.h"
#include "backends/posix/std_file_system.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/main_window_fixture.h"
#include "mainwindow/start_up.h"

namespace velmora::testing {
namespace {

// The game runs in a temporary current directory holding a copy of Data/.
class SoundScenarioTest : public MainWindowTest {
protected:
    // The base call resets the game's globals first. The old directory is read before the switch,
    // because it is process-wide and TearDown has to put it back.
    void SetUp() override {
        MainWindowTest::SetUp();
        std::filesystem::copy(kDataDir, folder.path() / "Data", std::filesystem::copy_options::recursive);
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override {
        // This must happen before the folder member is destroyed, which comes after TearDown:
        // otherwise the process would be left in a deleted directory.
        std::filesystem::current_path(previousDirectory);
        MainWindowTest::TearDown();
    }

    TForm1& StartWithRealSound() {
        CreateProgram(app, realServices);
        return *Form1;
    }

    // Plays two moves with sound on, lets `spoil` do something to the click
    // sound, and checks that the next move beeps once and turns sound off
    // for good while the moves go on.
    void ExpectOneBeepAndSoundOffAfter(const std::function<void()>& spoil) {
        TForm1& form = StartWithRealSound();
        ASSERT_TRUE(form.SoundEffect1.enabled());
        form.SoundEffect1.click();
        ASSERT_TRUE(form.SoundEffect1.checked());
        form.StartGam.click();

        ClickSquare(3, 4);  // "Click.wav"
        ClickSquare(5, 5);  // "Click.Wav", found without regard to case
        EXPECT_EQ(PlacedCount, 2);
        EXPECT_EQ(fakes.beeper.beeps, 0);
        EXPECT_TRUE(form.SoundEffect1.checked() && form.SoundEffect1.enabled());

        spoil();
        ClickSquare(7, 6);
        EXPECT_EQ(PlacedCount, 3);  // the move itself went on
        EXPECT_EQ(Board(7, 6).Number, 3);
        EXPECT_EQ(fakes.beeper.beeps, 1);
        EXPECT_FALSE(form.SoundEffect1.checked());
        EXPECT_FALSE(form.SoundEffect1.enabled());
        EXPECT_TRUE(platform.messages.empty());

        ClickSquare(9, 7);
        EXPECT_EQ(PlacedCount, 4);
        EXPECT_EQ(fakes.beeper.beeps, 1);  // later moves are silent
    }

    // Stands before the sound member, so the variable is set when the SDL device is constructed
    // and outlives it. SDL's dummy driver needs no audio hardware.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder folder;
    std::filesystem::path previousDirectory;
    posix::StdFileSystem files;
    sdl::SdlSoundDevice sound;
    // Only the file system and the sound device are real; the fake beeper still counts the beeps.
    services::Services realServices{files, fakes.fileTypes, sound, fakes.launcher, fakes.commandLine, fakes.beeper};
};

TEST_F(SoundScenarioTest, ASoundFileDeletedWhileTheGameRunsTurnsSoundOffWithOneBeep) {
    ExpectOneBeepAndSoundOffAfter([] { ASSERT_TRUE(std::filesystem::remove("Data/Click.wav")); });
}

// 1.5 GB whose header claims it all as samples: refused before it is read.
TEST_F(SoundScenarioTest, AClickSoundFarLargerThanASoundEffectTurnsSoundOffWithOneBeep) {
    ExpectOneBeepAndSoundOffAfter([] { WriteSparseWav("Data/Click.wav", 1500u * 1000 * 1000); });
}

TEST_F(SoundScenarioTest, WithoutADataFolderInTheCurrentDirectorySoundIsUnavailable) {
    // Has to precede the start, since the option's state is checked straight after it.
    std::filesystem::remove_all("Data");
    TForm1& form = StartWithRealSound();
    EXPECT_FALSE(form.SoundEffect1.enabled());
    EXPECT_FALSE(form.SoundEffect1.checked());
}

}  // namespace
}  // namespace velmora::testing
