// Sound effects in the browser through its audio context.
#pragma once

#include <string>

#include "services/services.h"

namespace velmora::web {

// A WAV file is decoded here (wav_decoder.h) and handed to the page's audio
// context as a buffer; playing starts a new source from that buffer and cuts
// off the one still sounding. The context is made with the first sound and,
// where the browser holds it back until the player has done something,
// resumes at the first key or pointer press.
class WebSoundDevice : public services::SoundDevice {
public:
    WebSoundDevice() = default;
    ~WebSoundDevice() override;
    WebSoundDevice(const WebSoundDevice&) = delete;
    WebSoundDevice& operator=(const WebSoundDevice&) = delete;

    // Stops the sound still playing, then makes a WAV file ready to play.
    // Throws std::runtime_error with the reason when the file cannot be
    // read, is larger than kMaxSoundBytes or would take more once decoded,
    // cannot be decoded, or the browser has no audio or refuses the sound.
    void open(const std::string& path) override;
    // Starts the open sound from its beginning and returns at once; throws
    // std::runtime_error when nothing is open or the browser refuses.
    void play() override;

private:
    void forget();

    int sound_ = -1;  // the browser's number of the open sound
};

}  // namespace velmora::web
