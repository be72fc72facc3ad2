// Sound effects on Linux through SDL2's audio queue.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/services.h"

struct SDL_AudioSpec;

namespace velmora::sdl {

// One audio device, opened with the first sound and kept until the end (SDL2
// itself is loaded then too). A sound file is read and converted to the
// device's format once; opening it again only checks that the file is still
// the one that was read, since the game opens its click at every move. SDL's
// audio is started on the first open, without SDL's signal handlers, and
// stopped with the object; the driver is SDL's choice (SDL_AUDIODRIVER
// overrides it).
class SdlSoundDevice : public services::SoundDevice {
public:
    SdlSoundDevice() = default;
    ~SdlSoundDevice() override;
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    // Stops the sound still playing, then makes a WAV file ready to play.
    // Throws std::runtime_error with the reason when the file is missing, no
    // regular file, larger than kMaxSoundBytes or would take more once
    // converted, when SDL cannot read or convert it, or when no audio device
    // can be opened.
    void open(const std::string& path) override;
    // Starts the open sound from its beginning and returns at once; throws
    // std::runtime_error when nothing is open or SDL refuses the samples.
    void play() override;

private:
    class SoundFile;
    // A file as it stood when it was opened: a write, a file renamed over it
    // or a change of its times gives another stamp.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // A sound in the device's format, and the file it was read from.
    struct Clip {
        FileStamp stamp;
        std::vector<std::uint8_t> samples;
    };

    const Clip& clipOf(const std::string& path);
    void startAudio();
    void openDevice(const SDL_AudioSpec& sound);
    void stop();

    bool audioStarted_ = false;
    std::uint32_t device_ = 0;
    // The device's sample format, rate and channel count as SDL granted them.
    std::uint16_t deviceFormat_ = 0;
    int deviceRate_ = 0;
    std::uint8_t deviceChannels_ = 0;
    // One clip for each file opened (the game has two), by path.
    std::map<std::string, Clip> clips_;
    const Clip* open_ = nullptr;
};

}  // namespace velmora::sdl
