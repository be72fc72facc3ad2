/*
 * Keeps at most one browser sound, by number: opening stops and drops the old one, decodes the WAV
 * file and hands its samples over, and playing starts it.
 */
#include "backends/web/web_sound_device.h"

#include <limits>
#include <stdexcept>

#include "backends/web/services_js.h"
#include "backends/web/wav_decoder.h"

namespace velmora::web {

WebSoundDevice::~WebSoundDevice() {
    velmora_sound_stop();
    forget();
}

void WebSoundDevice::forget() {
    if (sound_ >= 0) velmora_sound_forget(sound_);
    sound_ = -1;
}

void WebSoundDevice::open(const std::string& path) {
    velmora_sound_stop();
    // Forgotten before decoding, so a file that fails to decode leaves no sound open and play()
    // throws.
    forget();
    const DecodedSound sound = DecodeWavFile(path, kMaxSoundBytes);
    // The size bound keeps the frame count far below what an int holds.
    static_assert(kMaxSoundBytes / sizeof(float) <= std::numeric_limits<int>::max());
    sound_ = velmora_sound_make(sound.channels, static_cast<int>(sound.frames), sound.rate, sound.samples.data());
    if (sound_ < 0) throw std::runtime_error(BrowserError());
}

void WebSoundDevice::play() {
    if (sound_ < 0) throw std::runtime_error("No sound is open");
    if (velmora_sound_play(sound_) < 0) throw std::runtime_error(BrowserError());
}

}  // namespace velmora::web
