/*
 * Checks which calls the sound device and the beeper make on a faked browser audio context,
 * recorded as short event strings. A sound is opened first, which decodes the WAV file and hands
 * its samples over as a buffer, and then played any number of times. AudioEvents gives the events
 * since it was last called and empties the record, so each check sees only the steps just before
 * it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "backends/web/web_services.h"
#include "backends/web/web_sound_device.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_file.h"
#include "tests/web/services/browser_fakes.h"

namespace velmora::testing {
namespace {

// A WAV of 100 stereo frames at 22050 Hz: left at +1/2, right at -1/4.
std::string StereoWav() {
    std::string samples;
    // The explicit length 4 is needed because the text starts with a zero byte. Samples are
    // little-endian: 0x4000 is 16384 / 32768 = 0.5, and 0xE000 is -8192 / 32768 = -0.25.
    for (int i = 0; i < 100; ++i) samples += std::string("\x00\x40\x00\xE0", 4);
    return WavFile(2, 22050, 16, samples);
}

class WebSoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeAudioContext();
        WriteBytes(folder.path() / "stereo.wav", StereoWav());
        // Samples of 8 bits are unsigned with silence at 128: 0xC0 is (192 - 128) / 128 = 0.5.
        WriteBytes(folder.path() / "mono.wav", WavFile(1, 8000, 8, std::string(10, '\xC0')));
        // The sample data alone takes 400 bytes, so 50 bytes cut it off early.
        WriteBytes(folder.path() / "damaged.wav", StereoWav().substr(0, 50));
    }
    std::string PathOf(const char* name) const { return (folder.path() / name).string(); }

    TempFolder folder;
    web::WebSoundDevice device;
};

TEST_F(WebSoundDeviceTest, AnOpenSoundIsHandedToTheBrowserAndPlaysFromItsStartEachTime) {
    device.open(PathOf("stereo.wav"));
    EXPECT_EQ(AudioEvents(), (std::vector<std::string>{"buffer 2 100 22050 0.5 -0.25"}));
    device.play();
    EXPECT_EQ(AudioEvents(), (std::vector<std::string>{"start 0"}));
    device.play();
    EXPECT_EQ(AudioEvents(), (std::vector<std::string>{"stop 0", "start 0"}));
}

TEST_F(WebSoundDeviceTest, ANewSoundCutsOffTheOnePlaying) {
    device.open(PathOf("stereo.wav"));
    device.play();
    // Called only to empty the record.
    AudioEvents();
    device.open(PathOf("mono.wav"));
    device.play();
    // The stop comes before the new buffer: open, not play, ends the old sound.
    EXPECT_EQ(AudioEvents(), (std::vector<std::string>{"stop 0", "buffer 1 10 8000 0.5", "start 1"}));
}

TEST_F(WebSoundDeviceTest, ASoundThatCannotBeDecodedFailsToOpenAndLeavesNothingToPlay) {
    device.open(PathOf("stereo.wav"));
    device.play();
    AudioEvents();
    for (const char* name : {"damaged.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(device.open(PathOf(name)), std::runtime_error);
        // A failed open also forgets the earlier sound, so play must throw and not start the
        // stereo one again.
        EXPECT_THROW(device.play(), std::runtime_error);
    }
    // The failed open still stopped the sound that was playing.
    EXPECT_EQ(AudioEvents(), (std::vector<std::string>{"stop 0"}));
}

TEST_F(WebSoundDeviceTest, ABrowserWithoutAudioFailsToOpenAndBeepsNothing) {
    NoAudioContext();
    EXPECT_THROW(device.open(PathOf("stereo.wav")), std::runtime_error);
    web::WebBeeper().beep();
    EXPECT_TRUE(AudioEvents().empty());
}

TEST_F(WebSoundDeviceTest, TheBeepIsAToneOfItsOwn) {
    web::WebBeeper().beep();
    EXPECT_EQ(AudioEvents(), (std::vector<std::string>{"tone"}));
}

}  // namespace
}  // namespace velmora::testing
