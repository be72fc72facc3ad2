#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "backends/posix/std_file_system.h"
#include "savedgames/line_window.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

// Every character a line source gives.
std::string Drain(const savedgames::LineWindow::Source& source) {
    std::string line;
    // Smaller than the longest line tested, 10000 characters, so that line needs at least ten
    // calls. A count of 0 marks the end.
    char buffer[1000];
    while (std::size_t count = source(buffer, sizeof buffer)) line.append(buffer, count);
    return line;
}

class StdFileSystemTest : public ::testing::Test {
protected:
    std::string PathOf(const fs::path& name) const { return (folder / name).string(); }
    // A failed opening comes back as the text "not opened", so the comparison in the test fails
    // with a readable message instead of a null pointer being used.
    std::string ReplaceWith(const fs::path& name, const std::vector<std::string>& pieces) {
        auto file = files.openForReplacing(PathOf(name));
        if (!file) return "not opened";
        for (const auto& piece : pieces) file->write(piece);
        file->commit();
        // The file object is still alive while the result is read, so the new contents must be in
        // place after commit and cannot wait for the destructor.
        return ReadBytes(folder / name);
    }
    fs::perms PermissionsOf(const fs::path& name) const { return fs::status(folder / name).permissions(); }
    // Whether the test folder's file system makes unnamed files, which the
    // save uses in place of a named temporary file.
    bool UnnamedFilesMade() const {
        // With O_TMPFILE the path names the folder that is to hold the unnamed file, not the file.
        // Any failure counts as not supported.
        int fd = ::open(folder.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    TempFolder folder;
    posix::StdFileSystem files;
};

TEST_F(StdFileSystemTest, FindsFilesWithoutRegardToCase) {
    WriteBytes(folder / "Data" / "Click.wav", "x");
    WriteBytes(folder / "Data" / "dead.WAV", "x");
    fs::create_directories(folder / "Data" / "Sub.wav");
    // The path found carries the names as they are on disk, not as asked: DATA/CLICK.WAV gives
    // Data/Click.wav. The last case uses a file as if it were a folder, which must give nothing
    // rather than an error.
    struct Case {
        fs::path asked;
        std::optional<fs::path> found;
    } cases[] = {
        {"Data/Click.wav", fs::path("Data/Click.wav")},
        {"Data/Click.Wav", fs::path("Data/Click.wav")},
        {"DATA/CLICK.WAV", fs::path("Data/Click.wav")},
        {"data/Dead.wav", fs::path("Data/dead.WAV")},
        {"Data/Missing.wav", std::nullopt},
        {"Data/Sub.wav", std::nullopt},  // a folder is no file
        {"Data", std::nullopt},
        {"Other/Click.wav", std::nullopt},
        {"Data/Click.wav/x", std::nullopt},
    };
    for (const auto& c : cases) {
        auto found = files.findFile(PathOf(c.asked));
        EXPECT_EQ(found, c.found ? std::optional(PathOf(*c.found)) : std::nullopt) << c.asked;
        EXPECT_EQ(files.fileExists(PathOf(c.asked)), c.found.has_value()) << c.asked;
    }
    EXPECT_EQ(files.findFile(""), std::nullopt);
}

TEST_F(StdFileSystemTest, TheFirstLineOfAFileEndsAtCarriageReturnOrCtrlZ) {
    const std::string longLine(10000, 'x');
    struct Case {
        std::string contents;
        std::string line;
    } cases[] = {
        {"", ""},
        {"#;1,1,2:2#", "#;1,1,2:2#"},
        {"#;1,1,2:2#\r\n#second", "#;1,1,2:2#"},
        {"ab\ncd\ref", "ab\ncd"},
        {std::string("ab\x1a"
                     "cd\r",
                     6),
         "ab"},
        {"\r", ""},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {longLine + "\rtail", longLine},
    };
    for (const auto& c : cases) {
        WriteBytes(folder / "game.vlm", c.contents);
        auto file = files.openForReading(PathOf("game.vlm"));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(Drain(savedgames::FirstLineOf(*file)), c.line);
    }
}

// A file that grows while it is read is read as it was when opened.
TEST_F(StdFileSystemTest, ReadingEndsWhereTheFileEndedWhenItWasOpened) {
    // 7 + 10000 characters. The first 100 are read before the file grows, so the later reads must
    // give exactly the other 9907 and none of the 20000 added.
    const std::string start = "#;1,1,1" + std::string(10000, 'x');
    WriteBytes(folder / "game.vlm", start);
    auto file = files.openForReading(PathOf("game.vlm"));
    ASSERT_NE(file, nullptr);
    char first[100];
    ASSERT_EQ(file->read(first, sizeof first), sizeof first);
    {
        // The inner block closes the stream, which flushes the added text to the file before
        // reading goes on.
        std::ofstream more(folder / "game.vlm", std::ios::binary | std::ios::app);
        more << std::string(20000, 'y');
    }
    std::string rest;
    char buffer[4096];
    while (std::size_t count = file->read(buffer, sizeof buffer)) rest.append(buffer, count);
    EXPECT_EQ(std::string(first, sizeof first) + rest, start);
}

TEST_F(StdFileSystemTest, WhatCannotBeOpenedForReadingGivesNothing) {
    fs::create_directories(folder / "folder.vlm");
    EXPECT_EQ(files.openForReading(PathOf("missing.vlm")), nullptr);
    // POSIX lets a folder be opened read-only, so a successful open alone does not show that the
    // path is a file.
    EXPECT_EQ(files.openForReading(PathOf("folder.vlm")), nullptr);
}

// Saves and loads hold their locks for moments; another program that keeps
// the game locked makes the load give up after a short wait, not hang.
TEST_F(StdFileSystemTest, AGameThatAnotherProgramKeepsLockedIsNotOpenedForReading) {
    WriteBytes(folder / "game.vlm", "#;1,1,2:2#");
    const int holder = ::open((folder / "game.vlm").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(files.openForReading(PathOf("game.vlm")), nullptr);
    ::close(holder);
    EXPECT_NE(files.openForReading(PathOf("game.vlm")), nullptr);
}

using StdFileSystemPermissionTest = StdFileSystemTest;

// Through the alias these tests have a suite name of their own and can be filtered out for a run
// as root. Run as root they fail rather than skip, since permission bits would prove nothing
// there.
TEST_F(StdFileSystemPermissionTest, AFileWithoutReadPermissionCannotBeOpened) {
    ASSERT_FALSE(RunningAsRoot()) << "the superuser reads files without read permission";
    WriteBytes(folder / "locked.vlm", "#");
    fs::permissions(folder / "locked.vlm", fs::perms::none);
    EXPECT_EQ(files.openForReading(PathOf("locked.vlm")), nullptr);
}

TEST_F(StdFileSystemTest, AReadErrorThrows) {
    // Reading this regular file fails with "invalid argument": the loopback
    // interface has no speed.
    auto file = files.openForReading("/sys/class/net/lo/speed");
    if (!file) GTEST_SKIP() << "/sys/class/net/lo/speed cannot be opened here";
    char buffer[16];
    // A return of 0 would look like the end of the file, and a half-read game would pass for a
    // whole one.
    EXPECT_THROW(file->read(buffer, sizeof buffer), std::runtime_error);
}

TEST_F(StdFileSystemTest, ANewFileGetsThePiecesAndOrdinaryPermissions) {
    EXPECT_EQ(ReplaceWith("game.vlm", {"#", ";3,4,1", ":1#"}), "#;3,4,1:1#");
    // The mask can only be read by setting it, so it is set to 0 and put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022, for example, the new file must have 0644.
    EXPECT_EQ(static_cast<unsigned>(PermissionsOf("game.vlm")), 0666u & ~mask);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(StdFileSystemTest, ReplacingKeepsThePermissionBits) {
    WriteBytes(folder / "game.vlm", "old contents that are longer");
    // 0640 with the old text longer than the new: a save that gave default permissions, or that
    // left the old tail in place, would show.
    fs::permissions(folder / "game.vlm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReplaceWith("game.vlm", {"#:2#"}), "#:2#");
    EXPECT_EQ(PermissionsOf("game.vlm"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(StdFileSystemTest, ALinkStaysAndTheFileItNamesIsReplaced) {
    WriteBytes(folder / "real.vlm", "old");
    fs::create_symlink(folder / "real.vlm", folder / "link.vlm");
    EXPECT_EQ(ReplaceWith("link.vlm", {"new"}), "new");
    // Reading through link.vlm would also give "new" if the link had been replaced by a plain
    // file, so the link and the file it names are checked separately.
    EXPECT_TRUE(fs::is_symlink(folder / "link.vlm"));
    EXPECT_EQ(ReadBytes(folder / "real.vlm"), "new");
}

// A link that names no file yet: the save creates the file it names, as an
// editor does, and the link stays. Its target may be relative to the link's
// folder and may itself be a link.
TEST_F(StdFileSystemTest, ASaveThroughADanglingLinkCreatesTheFileItNames) {
    fs::create_directories(folder / "games");
    fs::create_symlink(folder / "games" / "absolute.vlm", folder / "absolute-link.vlm");
    fs::create_symlink(fs::path("games") / "relative.vlm", folder / "relative-link.vlm");
    fs::create_symlink("relative-link.vlm", folder / "chained-link.vlm");
    struct Case {
        fs::path link, created;
    } cases[] = {
        {"absolute-link.vlm", "games/absolute.vlm"},
        {"relative-link.vlm", "games/relative.vlm"},
        {"chained-link.vlm", "games/relative.vlm"},
    };
    for (const Case& c : cases) {
        // The second case creates games/relative.vlm and the third names it again, so it is
        // removed to make the link dangle once more. Removing a file that is not there is no
        // error.
        fs::remove(folder / c.created);
        const fs::path linkTarget = fs::read_symlink(folder / c.link);
        EXPECT_EQ(ReplaceWith(c.link, {"#;1,1,1", ":1#"}), "#;1,1,1:1#") << c.link;
        EXPECT_EQ(ReadBytes(folder / c.created), "#;1,1,1:1#") << c.link;
        EXPECT_TRUE(fs::is_symlink(folder / c.link)) << c.link;
        EXPECT_EQ(fs::read_symlink(folder / c.link), linkTarget) << c.link;
    }
    // The temporary file, if it has a name, must be gone from the target's folder as well.
    EXPECT_EQ(EntryNames(folder / "games"), (std::vector<std::string>{"absolute.vlm", "relative.vlm"}));
    // A link into a folder that does not exist cannot be saved through.
    fs::create_symlink(folder / "missing" / "game.vlm", folder / "nowhere.vlm");
    EXPECT_EQ(files.openForReplacing(PathOf("nowhere.vlm")), nullptr);
    EXPECT_TRUE(fs::is_symlink(folder / "nowhere.vlm"));
}

// A shared folder such as /tmp (world-writable, sticky) refuses to let one
// user rename over another user's file, even one that user may write; the
// game is then rewritten in place. The save runs as "nobody" in a child
// process, since only the superuser can make a file of another user.
TEST_F(StdFileSystemTest, AWritableGameOfAnotherUserInAStickyFolderIsRewrittenInPlace) {
    if (!RunningAsRoot()) GTEST_SKIP() << "only the superuser can make another user's file";
    const fs::path shared = folder / "shared";
    fs::create_directories(shared);
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    WriteBytes(shared / "game.vlm", "an old game that is longer than the new one");
    fs::permissions(shared / "game.vlm",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read | fs::perms::others_write);
    constexpr uid_t kNobody = 65534;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            ::_exit(2);
        try {
            auto file = files.openForReplacing((shared / "game.vlm").string());
            if (!file) ::_exit(3);
            for (const char* piece : {"#", ";3,4,1", ":1#"}) file->write(piece);
            file->commit();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            ::_exit(4);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no ordinary user, 3: not opened, 4: the save failed";
    EXPECT_EQ(ReadBytes(shared / "game.vlm"), "#;3,4,1:1#");
    struct stat info {};
    ASSERT_EQ(::stat((shared / "game.vlm").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "the game keeps its owner";
    EXPECT_EQ(info.st_mode & 07777, 0606u);
    EXPECT_EQ(EntryNames(shared), std::vector<std::string>{"game.vlm"}) << "no temporary file is left";
}

TEST_F(StdFileSystemTest, AnUncommittedFileLeavesTheOldOneWhole) {
    // The text goes on past the carriage return and Ctrl-Z that end a game line, so the comparison
    // covers bytes the line reader would never give.
    const std::string old = std::string("#;1,1,1:1#\r\n\x1a tail", 17);
    WriteBytes(folder / "game.vlm", old);
    {
        // The file object is destroyed at the end of this block without a commit, which must drop
        // the new text and any temporary file.
        auto file = files.openForReplacing(PathOf("game.vlm"));
        ASSERT_NE(file, nullptr);
        file->write("#;9,9,9");
        // An unnamed temporary file shows in no folder; a named one lies beside the target.
        EXPECT_EQ(EntryNames(folder.path()).size(), UnnamedFilesMade() ? 1u : 2u);
    }
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), old);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(StdFileSystemTest, NothingIsOpenedWhereTheFileCannotBeReplaced) {
    fs::create_directories(folder / "folder.vlm");
    EXPECT_EQ(files.openForReplacing(PathOf("missing/game.vlm")), nullptr);
    EXPECT_EQ(files.openForReplacing(PathOf("folder.vlm")), nullptr);
    // A refused opening must leave no temporary file behind either.
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"folder.vlm"});
}

TEST_F(StdFileSystemPermissionTest, AReadOnlyTargetOrAMissingOneInAReadOnlyFolderIsNotReplaced) {
    ASSERT_FALSE(RunningAsRoot()) << "permission bits do not stop the superuser";
    WriteBytes(folder / "game.vlm", "old");
    // Renaming over a file needs write permission only on its folder, which is granted here, so
    // the save has to respect the target's own read-only bits.
    fs::permissions(folder / "game.vlm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directories(folder / "locked");
    // Read and execute without write: the folder can still be listed below, but no file can be
    // made in it.
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(files.openForReplacing(PathOf("game.vlm")), nullptr);
    EXPECT_EQ(files.openForReplacing(PathOf("locked/game.vlm")), nullptr);
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), "old");
    EXPECT_EQ(EntryNames(folder / "locked"), std::vector<std::string>{});
}

// The folder may not be written, so no temporary file can be made beside the
// game; the game itself may be, and is rewritten in place.
TEST_F(StdFileSystemPermissionTest, AWritableGameInAReadOnlyFolderIsRewrittenInPlace) {
    ASSERT_FALSE(RunningAsRoot()) << "permission bits do not stop the superuser";
    const fs::path locked = folder / "locked";
    WriteBytes(locked / "game.vlm", "an old game that is longer than the new one");
    WriteBytes(locked / "other.vlm", "old");
    const auto readWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(locked / "game.vlm", readWrite);
    // The folder is locked only after both games are in it, since nothing can be created there
    // afterwards.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

    auto file = files.openForReplacing((locked / "game.vlm").string());
    ASSERT_NE(file, nullptr);
    for (const char* piece : {"#", ";3,4,1", ":1#"}) file->write(piece);
    // Until the commit the old game stays whole.
    EXPECT_EQ(ReadBytes(locked / "game.vlm"), "an old game that is longer than the new one");
    // The pieces have been held elsewhere until now; the commit writes them over the longer old
    // game and must also cut off the rest of it.
    file->commit();
    EXPECT_EQ(ReadBytes(locked / "game.vlm"), "#;3,4,1:1#");
    // A save that never commits changes nothing.
    if (auto abandoned = files.openForReplacing((locked / "other.vlm").string())) abandoned->write("#;9,9,9");
    EXPECT_EQ(ReadBytes(locked / "other.vlm"), "old");
    // Rewriting in place leaves the permission bits as they were.
    EXPECT_EQ(fs::status(locked / "game.vlm").permissions(), readWrite);
    EXPECT_EQ(EntryNames(locked), (std::vector<std::string>{"game.vlm", "other.vlm"}));
}

// A save in place that cannot grow the game (here a file size limit, as a
// full disk would) fails before it touches the old game.
TEST_F(StdFileSystemPermissionTest, AnInPlaceSaveThatCannotGrowTheGameKeepsTheOldOne) {
    ASSERT_FALSE(RunningAsRoot()) << "permission bits do not stop the superuser";
    const fs::path locked = folder / "locked";
    const std::string oldGame = "#;1,2,3:4#";
    WriteBytes(locked / "game.vlm", oldGame);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    auto file = files.openForReplacing((locked / "game.vlm").string());
    ASSERT_NE(file, nullptr);
    // 203 characters against the 10 of the old game, written before the limit is lowered so that
    // the commit is the step that fails.
    file->write("#;" + std::string(200, '1') + "#");

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered; an ordinary user can raise it again up to the unchanged hard
    // limit. At 64 bytes, a save that simply overwrote from the start would ruin the 10 old
    // characters before it failed.
    small.rlim_cur = 64;
    // Going over the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
    // the write fail with an error that commit can report.
    void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // EXPECT rather than ASSERT, so that the limit and the signal handler are restored even if
    // this check fails.
    EXPECT_THROW(file->commit(), std::runtime_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadBytes(locked / "game.vlm"), oldGame);
}

TEST_F(StdFileSystemTest, AKilledSaveLeavesTheOldGameAndNoTemporaryFile) {
    WriteBytes(folder / "game.vlm", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGKILL cannot be caught and runs no destructor, so whatever the save has put on disk by
    // then stays as it is.
    if (child == 0) {
        auto file = files.openForReplacing(PathOf("game.vlm"));
        if (file) file->write("#;9,9,9");
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), "old");
    // The system frees an unnamed file when the process holding it ends, so nothing can remain. A
    // named one may stay until the next save.
    if (UnnamedFilesMade()) {
        EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
    }
    // Where the file system makes no unnamed files, the next save sweeps up.
    EXPECT_EQ(ReplaceWith("game.vlm", {"#:2#"}), "#:2#");
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(StdFileSystemTest, TheNextSaveRemovesOnlyItsTargetsAbandonedTemporaryFiles) {
    // Left by a save that was killed: the name the save makes, nobody holds it.
    WriteBytes(folder / ".game.vlm.a1B2c3", "#;9,9");
    // A leftover is recognised by a dot, the target's name, another dot and exactly six letters or
    // digits. Each name here except the last breaks one part of that rule, is a folder or is in
    // use.
    const std::vector<std::string> kept = {
        ".game.vlm.Busy01",   // a save under way holds it
        ".game.vlm.a1B2c",    // five characters
        ".game.vlm.a1B2c3x",  // seven
        ".game.vlm.a1B-c3",   // not a letter or digit
        ".game.vlm.dir123",   // a folder
        ".other.vlm.a1B2c3",  // another target's
        "game.vlm.a1B2c3",    // not hidden
        "game.vlm",
    };
    for (const std::string& name : kept) {
        // The game itself is not written here; the save below creates it.
        if (name == ".game.vlm.dir123") fs::create_directories(folder / name);
        else if (name != "game.vlm") WriteBytes(folder / name, "x");
    }
    int busy = ::open((folder / ".game.vlm.Busy01").c_str(), O_RDWR);
    ASSERT_GE(busy, 0);
    // A flock lock belongs to the open file, not to the process, so it holds off the save even
    // though both run in this process.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    EXPECT_EQ(ReplaceWith("game.vlm", {"#:2#"}), "#:2#");
    // Everything in kept remains, now with the saved game; only .game.vlm.a1B2c3 is gone.
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntryNames(folder.path()), expected);
    ::close(busy);
}

}  // namespace
}  // namespace velmora::testing
