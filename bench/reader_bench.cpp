// Memory and time from opening a saved game to the answer the error box
// shows, for the files that once made the reader hang or eat memory: a 1 GiB
// line, a 1 GiB file wrong at its first byte and a file that keeps growing.
// Each case runs in a child process of its own, so that its peak resident
// size is its own; a case still reading at the cutoff is killed.
//   reader_bench [cutoff seconds, 30 by default]
//
// Figures (bench preset, 2 shared cores under other load; the whole-line
// reader measured with this program on the commit before the streaming one):
//   case                   whole-line reader            streaming reader
//   1 GiB line of letters  23.5 s, 1923 MiB             1.1 s, 2.0 MiB
//   1 GiB of zeros         17.5 s, 1923 MiB             0.008 s, 1.9 MiB
//   growing file           killed at 30 s, 2534 MiB     0.1 s, 1.9 MiB
//                          (the file at 3.2 GiB)        (stops at the 64 MiB it had)
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "backends/posix/std_file_system.h"
#include "game/board.h"
#include "game/game_state.h"
#include "savedgames/reader.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr off_t kGiB = off_t{1} << 30;
constexpr std::size_t kMiB = std::size_t{1} << 20;

// The code of the box the file brings up, 0 for a game that loads.
int JudgeFile(const std::string& path) {
    using namespace velmora;
    ResetGameState();
    ClearBoard();
    velmora::posix::StdFileSystem files;
    auto file = files.openForReading(path);
    if (!file) return -1;
    const auto fault = savedgames::ReadSavedGame(*file);
    return fault ? fault->code : 0;
}

void WriteOrDie(int fd, const std::string& bytes) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::perror("write");
        std::exit(2);
    }
}

std::string Letters(std::size_t size) {
    std::string text(size, 'a');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

// "#" and letters up to `size`, with no closing mark: the whole line must
// be walked before the answer is known.
void MakeLetterLine(const fs::path& path, off_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    WriteOrDie(fd, "#");
    const std::string block = Letters(kMiB);
    for (off_t written = 1; written < size; written += static_cast<off_t>(block.size()))
        WriteOrDie(fd, block.substr(0, static_cast<std::size_t>(std::min<off_t>(size - written, kMiB))));
    ::close(fd);
}

// Zero bytes only, as a sparse file: wrong at its first byte.
void MakeZeros(const fs::path& path, off_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::ftruncate(fd, size) != 0) std::perror("ftruncate");
    ::close(fd);
}

// "#" and 64 MiB of letters, then letters appended at about 200 MiB/s
// (faster than a reader that follows the growth can walk them) until killed.
pid_t StartGrowing(const fs::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    const std::string block = Letters(2 * kMiB);
    WriteOrDie(fd, "#");
    for (int i = 0; i < 32; ++i) WriteOrDie(fd, block);
    const pid_t child = ::fork();
    if (child == 0) {
        for (;;) {
            WriteOrDie(fd, block);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::close(fd);
    return child;
}

struct Outcome {
    double seconds;
    long peakKiB;
    std::string answer;
};

Outcome Measure(const fs::path& path, double cutoff) {
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) std::_Exit(JudgeFile(path.string()) & 0xff);
    int status = 0;
    struct rusage usage {};
    bool killed = false;
    while (::wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::duration<double>(Clock::now() - start).count() > cutoff) {
            ::kill(child, SIGKILL);
            killed = true;
            ::wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::string answer = killed ? "still reading, killed" : "CODE:" + std::to_string(WEXITSTATUS(status));
    if (!killed && WEXITSTATUS(status) == 0) answer = "loads";
    return {seconds, usage.ru_maxrss, answer};
}

void Report(const char* name, const Outcome& outcome, off_t sizeAtEnd) {
    std::printf("%-28s %10.3f s %10.1f MiB peak RSS   %-24s file %.2f GiB\n", name, outcome.seconds,
                static_cast<double>(outcome.peakKiB) / 1024.0, outcome.answer.c_str(),
                static_cast<double>(sizeAtEnd) / static_cast<double>(kGiB));
}

}  // namespace

int main(int argc, char** argv) {
    const double cutoff = argc > 1 ? std::atof(argv[1]) : 30.0;
    char pattern[] = "/tmp/velmora-reader-bench.XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const fs::path folder = pattern;

    MakeLetterLine(folder / "line.vlm", kGiB);
    Report("1 GiB line of # and letters", Measure(folder / "line.vlm", cutoff), fs::file_size(folder / "line.vlm"));
    fs::remove(folder / "line.vlm");

    MakeZeros(folder / "zeros.vlm", kGiB);
    Report("1 GiB of zeros (byte 1)", Measure(folder / "zeros.vlm", cutoff), fs::file_size(folder / "zeros.vlm"));

    const pid_t grower = StartGrowing(folder / "growing.vlm");
    const Outcome growing = Measure(folder / "growing.vlm", cutoff);
    ::kill(grower, SIGKILL);
    ::waitpid(grower, nullptr, 0);
    Report("growing file (200 MiB/s)", growing, fs::file_size(folder / "growing.vlm"));

    fs::remove_all(folder);
    return 0;
}
