#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "backends/linux/sdl_sound_device.h"
#include "tests/sound/sound_test_support.h"

namespace velmora::testing {
namespace {

using sdl::SdlSoundDevice;

// The PCM bytes of a WAV file, as SDL reads them.
std::string PcmOf(const std::filesystem::path& wav) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(wav.c_str(), &spec, &buffer, &length)) throw std::runtime_error(SDL_GetError());
    std::string pcm(reinterpret_cast<const char*>(buffer), length);
    SDL_FreeWAV(buffer);
    return pcm;
}

std::vector<std::int16_t> S16Samples(const std::string& bytes) {
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return samples;
}

// Whether `samples` holds `length` samples in a row, all within [low, high].
bool HasRun(const std::vector<std::int16_t>& samples, int low, int high, std::size_t length) {
    std::size_t run = 0;
    for (std::int16_t s : samples) {
        run = (s >= low && s <= high) ? run + 1 : 0;
        if (run >= length) return true;
    }
    return false;
}

// A mono WAV at 22050 Hz of one 16-bit level for `seconds`.
std::string SteadyWav(std::int16_t level, int seconds) {
    std::string samples;
    for (int i = 0; i < 22050 * seconds; ++i) {
        samples += static_cast<char>(level & 0xFF);
        samples += static_cast<char>(level >> 8);
    }
    return WavFile(1, 22050, 16, samples);
}

class SdlDummyDriverTest : public ::testing::Test {
protected:
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempFolder folder;
};

TEST_F(SdlDummyDriverTest, OpensAndPlaysTheShippedSounds) {
    SdlSoundDevice device;
    for (const char* name : {"Click.wav", "Dead.wav", "Click.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(device.open((kDataDir / name).string()));
        ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
        EXPECT_NO_THROW(device.play());
        EXPECT_NO_THROW(device.play());  // again from the beginning
    }
}

TEST_F(SdlDummyDriverTest, WhatIsNoReadableWavFailsToOpenWithAReason) {
    std::string click = ReadBytes(kDataDir / "Click.wav");
    WriteBytes(folder.path() / "text.wav", "This is no sound at all.\n");
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.wav").c_str(), 0600), 0);
    WriteBytes(folder.path() / "empty.wav", "");
    WriteBytes(folder.path() / "header-only.wav", click.substr(0, 20));
    struct Case {
        const char* what;
        std::filesystem::path path;
    } cases[] = {
        {"missing", folder.path() / "Data" / "Click.wav"},
        {"text", folder.path() / "text.wav"},
        {"empty", folder.path() / "empty.wav"},
        {"cut after the header", folder.path() / "header-only.wav"},
        {"a clip", kDataDir / "Cool.avi"},
        {"a folder", folder.path()},
        {"a pipe nobody writes to", folder.path() / "pipe.wav"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SdlSoundDevice device;
        try {
            device.open(c.path.string());
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            EXPECT_STRNE(error.what(), "");
        }
        EXPECT_THROW(device.play(), std::runtime_error);  // nothing is open
    }
}

TEST_F(SdlDummyDriverTest, AFileGoneSinceItWasOpenedFailsAndLeavesNothingToPlay) {
    const auto click = folder.path() / "Click.wav";
    std::filesystem::copy_file(kDataDir / "Click.wav", click);
    SdlSoundDevice device;
    device.open(click.string());
    ASSERT_TRUE(std::filesystem::remove(click));
    EXPECT_THROW(device.open(click.string()), std::runtime_error);
    EXPECT_THROW(device.play(), std::runtime_error);
    EXPECT_NO_THROW(device.open((kDataDir / "Dead.wav").string()));  // the device still works
    EXPECT_NO_THROW(device.play());
}

TEST_F(SdlDummyDriverTest, ASoundLargerThanTheBoundIsRefused) {
    constexpr std::uint64_t kBound = services::SoundDevice::kMaxSoundBytes;
    const std::uint64_t headerBytes = WavHeader(1, 22050, 16, 0).size();
    const auto path = folder.path() / "large.wav";
    struct Case {
        const char* what;
        std::uint64_t fileBytes;
        bool opens;
    } cases[] = {
        {"a file as large as the bound", kBound, true},
        {"a file one sample larger", kBound + 2, false},
        {"a file of 1.5 GB", 1500u * 1000 * 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSparseWav(path, static_cast<std::uint32_t>(c.fileBytes - headerBytes));
        SdlSoundDevice device;
        if (c.opens) {
            EXPECT_NO_THROW(device.open(path.string()));
            EXPECT_NO_THROW(device.play());
        } else {
            EXPECT_THROW(device.open(path.string()), std::runtime_error);
            EXPECT_THROW(device.play(), std::runtime_error);
        }
    }

    // Unsigned 8-bit samples at half the rate of the device take four times
    // their size once made ready for it.
    SdlSoundDevice device;
    device.open((kDataDir / "Click.wav").string());  // the device takes 16-bit mono at 22050 Hz
    WriteBytes(path, WavFile(1, 11025, 8, std::string(kBound / 3, '\x80')));
    EXPECT_THROW(device.open(path.string()), std::runtime_error);
    EXPECT_THROW(device.play(), std::runtime_error);
}

// The signals of a logout, of kill and of Ctrl+C end a program that has
// played a sound, as they end any other.
TEST_F(SdlDummyDriverTest, SignalsEndAProgramThatHasPlayedASound) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(signal));
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        // Whatever this test's own parent ignores or blocks, the player starts with the defaults.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigaddset(&signals, signal);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const std::string click = (kDataDir / "Click.wav").string();
        char* argv[] = {const_cast<char*>(VELMORA_PLAY_THEN_WAIT), const_cast<char*>(click.c_str()), nullptr};
        pid_t player = 0;
        const int spawned = ::posix_spawn(&player, VELMORA_PLAY_THEN_WAIT, &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(output[1]);
        ASSERT_EQ(spawned, 0);

        char said[16] = {};
        const ssize_t length = ::read(output[0], said, sizeof said - 1);
        ::close(output[0]);
        EXPECT_STREQ(said, "playing\n") << length;
        ASSERT_EQ(::kill(player, signal), 0);
        int status = 0;
        const bool ended = WaitUntil([&] { return ::waitpid(player, &status, WNOHANG) == player; });
        if (!ended) {
            ::kill(player, SIGKILL);
            ::waitpid(player, &status, 0);
        }
        EXPECT_TRUE(ended) << "the player outlived the signal";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    }
}

TEST_F(SdlDummyDriverTest, PlayBeforeAnyOpenThrows) {
    SdlSoundDevice device;
    EXPECT_THROW(device.play(), std::runtime_error);
}

// The disk driver writes what the device plays to a file, in real time.
class SdlDiskDriverTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path output = folder.path() / "played.raw";
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", output.string()};
};

TEST_F(SdlDiskDriverTest, ThePlayedClickReachesTheOutput) {
    const std::string click = PcmOf(kDataDir / "Click.wav");
    ASSERT_TRUE(HasRun(S16Samples(click), 1000, 32767, 1));  // the click is no silence
    SdlSoundDevice device;
    device.open((kDataDir / "Click.wav").string());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    device.play();
    // The disk driver takes the sound's own format, so the samples arrive unchanged.
    EXPECT_TRUE(WaitUntil([&] { return ReadBytes(output).find(click) != std::string::npos; }));
}

TEST_F(SdlDiskDriverTest, ASoundInAnotherFormatIsConvertedToTheDevices) {
    SdlSoundDevice device;
    device.open((kDataDir / "Click.wav").string());  // the device takes 16-bit mono
    // Unsigned 8-bit stereo at half the rate: a square wave whose high half,
    // 0xE0, is three quarters of full scale (24575 as a 16-bit sample).
    std::string square;
    for (int period = 0; period < 20; ++period)
        for (int i = 0; i < 400; ++i) square += static_cast<char>(i < 200 ? 0xE0 : 0x20);  // 200 frames each
    const auto path = folder.path() / "square.wav";
    WriteBytes(path, WavFile(2, 11025, 8, square));
    device.open(path.string());
    device.play();
    EXPECT_TRUE(WaitUntil([&] {
        auto played = S16Samples(ReadBytes(output));
        return HasRun(played, 24000, 25200, 150) && HasRun(played, -25200, -24000, 150);
    }));
    EXPECT_FALSE(HasRun(S16Samples(PcmOf(kDataDir / "Click.wav")), 24000, 25200, 1));
}

// A sound is read once, and read again when its file has changed, even where
// the change left the file's size and time as they were.
TEST_F(SdlDiskDriverTest, ASoundFileChangedSinceItWasOpenedIsReadAgain) {
    const auto path = folder.path() / "sound.wav";
    const auto other = folder.path() / "other.wav";
    SdlSoundDevice device;
    auto playsLevel = [&](std::int16_t level) {
        device.open(path.string());
        device.play();
        return WaitUntil([&] { return HasRun(S16Samples(ReadBytes(output)), level, level, 1000); });
    };
    WriteBytes(path, SteadyWav(1111, 2));
    ASSERT_TRUE(playsLevel(1111));
    ASSERT_TRUE(playsLevel(1111));  // again, from what was read the first time

    const auto time = std::filesystem::last_write_time(path);
    WriteBytes(path, SteadyWav(2222, 2));
    std::filesystem::last_write_time(path, time);
    EXPECT_TRUE(playsLevel(2222)) << "rewritten in place, with its old time";

    WriteBytes(other, SteadyWav(3333, 2));
    std::filesystem::last_write_time(other, time);
    std::filesystem::rename(other, path);
    EXPECT_TRUE(playsLevel(3333)) << "replaced by another file of the same size and time";

    WriteBytes(path, SteadyWav(4444, 3));
    EXPECT_TRUE(playsLevel(4444)) << "rewritten with another size";
}

TEST_F(SdlDiskDriverTest, OpeningStopsTheSoundStillPlayingEvenWhenTheOpenFails) {
    // Thirty seconds, far longer than the test.
    constexpr std::int16_t kLevel = 12345;
    const auto path = folder.path() / "steady.wav";
    WriteBytes(path, SteadyWav(kLevel, 30));
    SdlSoundDevice device;
    device.open(path.string());
    device.play();
    ASSERT_TRUE(WaitUntil([&] { return HasRun(S16Samples(ReadBytes(output)), kLevel, kLevel, 1000); }));

    EXPECT_THROW(device.open((folder.path() / "gone.wav").string()), std::runtime_error);
    // What the device had taken before the stop may still come out; well
    // after it, only silence does.
    const std::size_t stoppedAt = ReadBytes(output).size();
    constexpr std::size_t kLater = 64 * 1024, kTail = 16 * 1024;
    ASSERT_TRUE(WaitUntil([&] { return ReadBytes(output).size() >= stoppedAt + kLater; }));
    const std::string played = ReadBytes(output);
    EXPECT_EQ(played.substr(played.size() - kTail), std::string(kTail, '\0'));
}

}  // namespace
}  // namespace velmora::testing
