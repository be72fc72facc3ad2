#include "backends/linux/sdl_sound_device.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace velmora::sdl {

namespace {

// SDL2 and the thirty-odd libraries behind it are loaded with the first
// sound, not at start-up: most games are played without sound, and loading
// them all cost start-up a noticeable part of its time.
struct Sdl {
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_RWFromFP) RWFromFP;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&::SDL_FreeWAV) FreeWAV;
    decltype(&::SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&::SDL_ConvertAudio) ConvertAudio;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&::SDL_QueueAudio) QueueAudio;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
};

template <class F>
void Resolve(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (!function) throw std::runtime_error(std::string("SDL2 lacks ") + name);
}

// Throws when SDL2 cannot be loaded; the next call tries again.
const Sdl& Library() {
    static Sdl sdl{};
    static bool loaded = false;
    if (loaded) return sdl;
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error("SDL2 cannot be loaded");
    Resolve(library, sdl.GetError, "SDL_GetError");
    Resolve(library, sdl.SetHint, "SDL_SetHint");
    Resolve(library, sdl.RWFromFP, "SDL_RWFromFP");
    Resolve(library, sdl.LoadWAV_RW, "SDL_LoadWAV_RW");
    Resolve(library, sdl.FreeWAV, "SDL_FreeWAV");
    Resolve(library, sdl.BuildAudioCVT, "SDL_BuildAudioCVT");
    Resolve(library, sdl.ConvertAudio, "SDL_ConvertAudio");
    Resolve(library, sdl.InitSubSystem, "SDL_InitSubSystem");
    Resolve(library, sdl.QuitSubSystem, "SDL_QuitSubSystem");
    Resolve(library, sdl.OpenAudioDevice, "SDL_OpenAudioDevice");
    Resolve(library, sdl.CloseAudioDevice, "SDL_CloseAudioDevice");
    Resolve(library, sdl.ClearQueuedAudio, "SDL_ClearQueuedAudio");
    Resolve(library, sdl.QueueAudio, "SDL_QueueAudio");
    Resolve(library, sdl.PauseAudioDevice, "SDL_PauseAudioDevice");
    loaded = true;
    return sdl;
}

[[noreturn]] void ThrowSdlError() { throw std::runtime_error(Library().GetError()); }

// SDL allocated the buffer, so SDL has to free it.
struct WavFree {
    void operator()(Uint8* buffer) const { Library().FreeWAV(buffer); }
};

struct Wav {
    SDL_AudioSpec spec{};
    std::unique_ptr<Uint8, WavFree> data;
    Uint32 length = 0;
};

// Decodes a WAV file from an open descriptor, which SDL closes.
Wav LoadWav(int fd) {
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        ::close(fd);
        throw std::runtime_error(std::strerror(errno));
    }
    const Sdl& sdl = Library();
    SDL_RWops* source = sdl.RWFromFP(stream, SDL_TRUE);
    if (!source) {
        std::fclose(stream);
        ThrowSdlError();
    }
    Wav wav;
    Uint8* buffer = nullptr;
    if (!sdl.LoadWAV_RW(source, 1, &wav.spec, &buffer, &wav.length)) ThrowSdlError();
    wav.data.reset(buffer);
    return wav;
}

std::string Mebibytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The samples in the target format; a copy when the formats already agree.
std::vector<std::uint8_t> Convert(const Wav& wav, SDL_AudioFormat format, Uint8 channels, int rate) {
    SDL_AudioCVT cvt;
    int needed =
        Library().BuildAudioCVT(&cvt, wav.spec.format, wav.spec.channels, wav.spec.freq, format, channels, rate);
    if (needed < 0) ThrowSdlError();
    const std::uint64_t bufferBytes = std::uint64_t{wav.length} * (needed == 0 ? 1 : cvt.len_mult);
    if (bufferBytes > SdlSoundDevice::kMaxSoundBytes)
        throw std::runtime_error("The sound would take more than " + Mebibytes(SdlSoundDevice::kMaxSoundBytes));
    if (needed == 0) return {wav.data.get(), wav.data.get() + wav.length};
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bufferBytes));
    std::memcpy(buffer.data(), wav.data.get(), wav.length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wav.length);
    if (Library().ConvertAudio(&cvt) != 0) ThrowSdlError();
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    return buffer;
}

std::int64_t Nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; }

}  // namespace

// A sound file opened for reading and looked at before anything is read.
class SdlSoundDevice::SoundFile {
public:
    // Throws std::runtime_error when the file cannot be opened, is no regular
    // file or is larger than a sound may be. A pipe is not waited for.
    explicit SoundFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ < 0) throw std::runtime_error(std::strerror(errno));
        struct stat info {};
        if (::fstat(fd_, &info) != 0) throw std::runtime_error(std::strerror(errno));
        if (!S_ISREG(info.st_mode)) throw std::runtime_error("Not a sound file");
        if (static_cast<std::uint64_t>(info.st_size) > kMaxSoundBytes)
            throw std::runtime_error("The sound file is larger than " + Mebibytes(kMaxSoundBytes));
        stamp_ = {info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
    }
    ~SoundFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const FileStamp& stamp() const { return stamp_; }
    // Reads the sound from the file's start; once only.
    Wav decode() { return LoadWav(std::exchange(fd_, -1)); }

private:
    int fd_;
    FileStamp stamp_;
};

// The device closes before its subsystem quits. With no sound ever opened, both guards fail and
// SDL is not loaded just to be shut down.
SdlSoundDevice::~SdlSoundDevice() {
    if (device_ != 0) Library().CloseAudioDevice(device_);
    if (audioStarted_) Library().QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundDevice::startAudio() {
    if (audioStarted_) return;
    // SDL would catch SIGINT and SIGTERM to post a quit event that nothing
    // here reads, and the program would no longer end on them.
    Library().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Library().InitSubSystem(SDL_INIT_AUDIO) != 0) ThrowSdlError();
    audioStarted_ = true;
}

void SdlSoundDevice::openDevice(const SDL_AudioSpec& sound) {
    // The first sound's format is asked for; the device may pick another,
    // and every sound is converted to what it picked.
    SDL_AudioSpec wanted = sound;
    wanted.callback = nullptr;
    SDL_AudioSpec granted{};
    device_ = Library().OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) ThrowSdlError();
    deviceFormat_ = granted.format;
    deviceRate_ = granted.freq;
    deviceChannels_ = granted.channels;
}

void SdlSoundDevice::stop() {
    if (device_ != 0) Library().ClearQueuedAudio(device_);
}

const SdlSoundDevice::Clip& SdlSoundDevice::clipOf(const std::string& path) {
    // Taken out first, so that a file that has gone or changed leaves no clip behind.
    auto known = clips_.extract(path);
    SoundFile file(path);
    if (known && known.mapped().stamp == file.stamp()) return clips_.insert(std::move(known)).position->second;
    Wav wav = file.decode();
    startAudio();
    if (device_ == 0) openDevice(wav.spec);
    Clip clip{file.stamp(), Convert(wav, deviceFormat_, deviceChannels_, deviceRate_)};
    return clips_[path] = std::move(clip);
}

void SdlSoundDevice::open(const std::string& path) {
    stop();
    open_ = nullptr;
    open_ = &clipOf(path);
}

void SdlSoundDevice::play() {
    if (!open_) throw std::runtime_error("No sound is open");
    Library().ClearQueuedAudio(device_);
    const std::vector<std::uint8_t>& samples = open_->samples;
    if (Library().QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())) != 0) ThrowSdlError();
    Library().PauseAudioDevice(device_, 0);
}

}  // namespace velmora::sdl
