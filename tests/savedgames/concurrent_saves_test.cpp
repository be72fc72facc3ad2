// Two programs saving one game at once (two windows of the game, a synced
// folder): every save succeeds and every read in between sees one whole game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "backends/posix/std_file_system.h"
#include "tests/support/rival_saves.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

// A save's own file goes unlocked for microseconds only, if at all: this many
// saves meet such a gap nearly every time it is there.
constexpr int kSavesEach = 2000;

// Saves `game` over `path` again and again in a child process, as another
// program would; the child's exit status is the number of saves that were
// refused or failed.
pid_t SaveRepeatedly(const std::string& path, const std::string& game) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    posix::StdFileSystem files;
    int failed = 0;
    for (int i = 0; i < kSavesEach; ++i) {
        const std::string failure = SaveInPieces(files, path, game);
        if (!failure.empty() && failed++ == 0)
            std::fprintf(stderr, "save %d of %d failed: %s\n", i + 1, kSavesEach, failure.c_str());
    }
    ::_exit(std::min(failed, 255));
}

struct Outcome {
    int savesFailed = 0;
    int reads = 0;
    std::set<std::string> damagedReads;
};

// Two programs save their games over `path` while this one reads it.
Outcome SaveTwiceAtOnce(const std::string& path) {
    posix::StdFileSystem files;
    pid_t writers[] = {SaveRepeatedly(path, kShortGame), SaveRepeatedly(path, kLongGame)};
    Outcome outcome;
    int running = 0;
    for (pid_t writer : writers) {
        if (writer > 0) ++running;
        else outcome.savesFailed += kSavesEach;  // the program did not start
    }
    while (running > 0) {
        const std::string seen = ReadThrough(files, path);
        ++outcome.reads;
        if (!IsOneWholeGame(seen)) outcome.damagedReads.insert(seen);
        for (pid_t& writer : writers) {
            int status = 0;
            if (writer <= 0 || ::waitpid(writer, &status, WNOHANG) != writer) continue;
            outcome.savesFailed += WIFEXITED(status) ? WEXITSTATUS(status) : kSavesEach;
            writer = 0;
            --running;
        }
    }
    return outcome;
}

void ExpectEveryGameWhole(const Outcome& outcome, const fs::path& game) {
    EXPECT_EQ(outcome.savesFailed, 0) << "of " << 2 * kSavesEach;
    EXPECT_EQ(outcome.damagedReads, std::set<std::string>{}) << "of " << outcome.reads << " reads";
    const std::string last = ReadBytes(game);
    EXPECT_TRUE(last == kShortGame || last == kLongGame) << last;
    EXPECT_EQ(EntryNames(game.parent_path()), std::vector<std::string>{game.filename().string()})
        << "no temporary file is left";
}

TEST(ConcurrentSavesTest, TwoProgramsSavingOneGameBothSucceedAndNeitherDamagesIt) {
    TempFolder folder;
    WriteBytes(folder / "game.vlm", kOldGame);
    ExpectEveryGameWhole(SaveTwiceAtOnce((folder / "game.vlm").string()), folder / "game.vlm");
}

// The folder may not be written, so both programs rewrite the game in place.
TEST(ConcurrentSavesPermissionTest, TwoProgramsRewritingOneGameInPlaceBothSucceedAndNeitherDamagesIt) {
    ASSERT_FALSE(RunningAsRoot()) << "permission bits do not stop the superuser";
    TempFolder folder;
    const fs::path locked = folder / "locked";
    WriteBytes(locked / "game.vlm", kOldGame);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    ExpectEveryGameWhole(SaveTwiceAtOnce((locked / "game.vlm").string()), locked / "game.vlm");
}

}  // namespace
}  // namespace velmora::testing
