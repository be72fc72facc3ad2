// The hidden media player that plays the sound effects: one file name and
// at most one open device.
#pragma once

#include <string>

#include "services/services.h"

namespace velmora::forms {

class MediaPlayer {
public:
    MediaPlayer(services::SoundDevice& device, const services::FileSystem& files) : device_(device), files_(files) {}

    std::string FileName;

    // Opens FileName, found without regard to case; opening stops the sound
    // still playing. Throws when the device cannot open the file.
    void Open() { device_.open(files_.findFile(FileName).value_or(FileName)); }
    // Starts from the beginning and returns at once.
    void Play() { device_.play(); }

private:
    services::SoundDevice& device_;
    const services::FileSystem& files_;
};

}  // namespace velmora::forms
