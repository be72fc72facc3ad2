#include "backends/linux/sdl_sound_device.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace velmora::sdl {

namespace {

[[noreturn]] void ThrowSdlError() { throw std::runtime_error(SDL_GetError()); }

struct WavFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

struct Wav {
    SDL_AudioSpec spec{};
    std::unique_ptr<Uint8, WavFree> data;
    Uint32 length = 0;
};

Wav LoadWav(const std::string& path) {
    Wav wav;
    Uint8* buffer = nullptr;
    if (!SDL_LoadWAV(path.c_str(), &wav.spec, &buffer, &wav.length)) ThrowSdlError();
    wav.data.reset(buffer);
    return wav;
}

// The samples in the target format; a copy when the formats already agree.
std::vector<std::uint8_t> Convert(const Wav& wav, SDL_AudioFormat format, Uint8 channels, int rate) {
    SDL_AudioCVT cvt;
    int needed = SDL_BuildAudioCVT(&cvt, wav.spec.format, wav.spec.channels, wav.spec.freq, format, channels, rate);
    if (needed < 0) ThrowSdlError();
    if (needed == 0) return {wav.data.get(), wav.data.get() + wav.length};
    if (wav.length > static_cast<Uint32>(INT_MAX / cvt.len_mult)) throw std::runtime_error("The sound is too long");
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(wav.length) * cvt.len_mult);
    std::memcpy(buffer.data(), wav.data.get(), wav.length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wav.length);
    if (SDL_ConvertAudio(&cvt) != 0) ThrowSdlError();
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    return buffer;
}

}  // namespace

SdlSoundDevice::~SdlSoundDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundDevice::startAudio() {
    if (audioStarted_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) ThrowSdlError();
    audioStarted_ = true;
}

void SdlSoundDevice::stop() {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

void SdlSoundDevice::open(const std::string& path) {
    stop();
    soundOpen_ = false;
    samples_.clear();
    Wav wav = LoadWav(path);
    startAudio();
    if (device_ == 0) {
        // The first sound's format is asked for; the device may pick another,
        // and every sound is converted to what it picked.
        SDL_AudioSpec wanted = wav.spec;
        wanted.callback = nullptr;
        SDL_AudioSpec granted{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (device_ == 0) ThrowSdlError();
        deviceFormat_ = granted.format;
        deviceRate_ = granted.freq;
        deviceChannels_ = granted.channels;
    }
    samples_ = Convert(wav, deviceFormat_, deviceChannels_, deviceRate_);
    soundOpen_ = true;
}

void SdlSoundDevice::play() {
    if (!soundOpen_) throw std::runtime_error("No sound is open");
    SDL_ClearQueuedAudio(device_);
    if (SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size())) != 0) ThrowSdlError();
    SDL_PauseAudioDevice(device_, 0);
}

}  // namespace velmora::sdl
