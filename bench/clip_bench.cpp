// Time and memory of the clips that once made the program hang or grow:
//   clip_bench empty-chunks   opening a 200 MB clip of empty chunks
//   clip_bench small-frames   opening a 256 MiB clip of 65,000 frames of 4 KiB,
//                             the most chunk headers a little apart a file may hold
//   clip_bench many-frames    opening a 1 MB clip of 100,000 frames of 1024 x 1024
//   clip_bench catch-up       the frame due after 100 s hidden at 1 ms a frame,
//                             decoded the way a paint once did: every frame skipped
//   clip_bench paint          the same frame due, decoded as a paint of the
//                             animation view now does
// Each case runs alone in its process, so the peak resident size is its own;
// the fixture is written to a temporary file first, by a child process, so
// that its making does not count. One line out: case, milliseconds (of the
// opening, or of the decoding once open), frames decoded since opening, peak
// resident MiB of the process and what it was before opening.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "backends/qt/animate_view.h"
#include "media/avi.h"
#include "tests/media/avi_writer.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;
namespace kit = media::testkit;

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

struct Result {
    double milliseconds = 0;  // of the opening, or of the decoding once open
    std::uint64_t framesDecoded = 0;
    std::string note;
};

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The frame due after `hidden` seconds of a clip at 1 ms a frame, looping.
std::size_t FrameDue(const media::AviClip& clip, double hiddenSeconds) {
    const double frames = hiddenSeconds * 1e6 / clip.microsecondsPerFrame();
    return static_cast<std::size_t>(frames) % clip.frameCount();
}

Result Run(const std::string& name, const std::string& path) {
    if (name == "empty-chunks") {
        std::string outcome = "opened";
        const double milliseconds = MillisecondsOf([&] {
            try {
                media::ReadAviFile(path);
            } catch (const media::AviError& error) {
                outcome = error.what();
            }
        });
        return {milliseconds, 0, outcome};
    }
    std::optional<media::AviClip> clip;
    const double opening = MillisecondsOf([&] { clip = media::ReadAviFile(path); });
    if (name != "catch-up" && name != "paint")
        return {opening, clip->framesDecoded(), std::to_string(clip->frameCount()) + " frames"};
    const std::size_t due = FrameDue(*clip, 99.999);
    const double decoding = MillisecondsOf([&] {
        if (name == "catch-up") {
            clip->frame(due);
        } else {
            clip->decodeToward(due, qt::AnimateView::kMaxDecodesPerPaint);
        }
    });
    return {decoding, clip->framesDecoded(),
            "frame due " + std::to_string(due) + ", reached " + std::to_string(clip->heldFrame())};
}

void WriteFixture(const std::string& name, const std::string& path) {
    if (name == "empty-chunks") {
        kit::WriteEmptyChunkClip(path, 200u * 1000 * 1000);
    } else if (name == "small-frames") {
        kit::WriteSmallFramesClip(path, 256u * 1024 * 1024 - 1);
    } else {
        kit::SaveBytes(path, kit::WriteAvi(kit::ManyLargeFramesClip()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc == 2 ? argv[1] : "";
    if (name != "empty-chunks" && name != "small-frames" && name != "many-frames" && name != "catch-up" &&
        name != "paint") {
        std::fprintf(stderr, "usage: clip_bench empty-chunks|small-frames|many-frames|catch-up|paint\n");
        return 2;
    }
    const fs::path path = fs::temp_directory_path() / ("velmora-clip-bench-" + name + ".avi");
    if (const pid_t writer = fork(); writer == 0) {
        WriteFixture(name, path.string());
        _exit(0);
    } else if (int status = 0; writer < 0 || waitpid(writer, &status, 0) != writer || status != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    const double residentBefore = PeakResidentMiB();
    const Result result = Run(name, path.string());
    fs::remove(path);
    std::printf("%-13s %10.1f ms %8llu decoded %8.1f MiB peak (%.1f before)  %s\n", name.c_str(), result.milliseconds,
                static_cast<unsigned long long>(result.framesDecoded), PeakResidentMiB(), residentBefore,
                result.note.c_str());
    return 0;
}
