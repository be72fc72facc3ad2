// Time and memory of a move's sound through the media player and the SDL
// device (SDL's dummy driver), as the game opens and plays it:
//   sound_bench huge    the moves with a Data/Click.wav of 1.5 GB whose
//                       header claims all of it as samples (a sparse file)
//   sound_bench largest the same with the largest Click.wav that is played
//   sound_bench click   the moves with the shipped Click.wav, asked for as
//                       "Click.Wav" (a case-blind lookup, as every number
//                       after the first asks)
//   sound_bench dead    the same for the shipped Dead.wav
// Each case runs alone in its process, so the peak resident size is its own.
// One line out: case, milliseconds of the first move's sound, microseconds of
// each later one (the mean of 1000; of 100 for the largest file, of 3 for the
// huge one) and of the device's open alone in it, peak resident MiB and what
// became of the sound.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "backends/linux/sdl_sound_device.h"
#include "backends/posix/std_file_system.h"
#include "forms/media_player.h"
#include "tests/support/wav_file.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

constexpr std::uint32_t kHugeSampleBytes = 1500u * 1000 * 1000;

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc == 2 ? argv[1] : "";
    if (name != "huge" && name != "largest" && name != "click" && name != "dead") {
        std::fprintf(stderr, "usage: sound_bench huge|largest|click|dead\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder = fs::temp_directory_path() / ("velmora-sound-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::string fileName;
    if (name == "huge" || name == "largest") {
        const auto largest = static_cast<std::uint32_t>(services::SoundDevice::kMaxSoundBytes -
                                                        testing::WavHeader(1, 22050, 16, 0).size());
        testing::WriteSparseWav(folder / "Click.wav", name == "huge" ? kHugeSampleBytes : largest);
        fileName = (folder / "Click.wav").string();
    } else {
        fileName = std::string(VELMORA_DATA_DIR) + (name == "click" ? "/Click.Wav" : "/Dead.wav");
    }

    posix::StdFileSystem files;
    sdl::SdlSoundDevice device;
    forms::MediaPlayer player(device, files);
    player.FileName = fileName;
    std::string outcome = "played";
    auto move = [&] {
        player.Open();
        player.Play();
    };
    // A huge file that opens takes seconds each time.
    const int laterMoves = name == "huge" ? 3 : name == "largest" ? 100 : 1000;
    auto microsecondsEach = [&](const std::function<void()>& work) {
        return MillisecondsOf([&] {
                   for (int i = 0; i < laterMoves; ++i) work();
               }) *
               1000.0 / laterMoves;
    };
    const double first = MillisecondsOf([&] {
        try {
            move();
        } catch (const std::runtime_error& error) {
            outcome = std::string("refused: ") + error.what();
        }
    });
    double later = 0, deviceOpen = 0;
    if (outcome == "played") {
        later = microsecondsEach(move);
        const std::string found = files.findFile(fileName).value();
        deviceOpen = microsecondsEach([&] { device.open(found); });
    }
    fs::remove_all(folder);
    std::printf("%-6s first %9.2f ms   later %7.1f us (device open %6.1f us)   %8.1f MiB peak   %s\n", name.c_str(),
                first, later, deviceOpen, PeakResidentMiB(), outcome.c_str());
    return 0;
}
