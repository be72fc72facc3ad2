#include <gtest/gtest.h>
#include <sys/stat.h>

#include "services/std_file_system.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

class StdFileSystemTest : public ::testing::Test {
protected:
    std::string PathOf(const fs::path& name) const { return (folder / name).string(); }
    std::string ReplaceWith(const fs::path& name, const std::vector<std::string>& pieces) {
        auto file = files.openForReplacing(PathOf(name));
        if (!file) return "not opened";
        for (const auto& piece : pieces) file->write(piece);
        file->commit();
        return ReadBytes(folder / name);
    }
    fs::perms PermissionsOf(const fs::path& name) const { return fs::status(folder / name).permissions(); }

    TempFolder folder;
    services::StdFileSystem files;
};

TEST_F(StdFileSystemTest, FindsFilesWithoutRegardToCase) {
    WriteBytes(folder / "Data" / "Click.wav", "x");
    WriteBytes(folder / "Data" / "dead.WAV", "x");
    fs::create_directories(folder / "Data" / "Sub.wav");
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

TEST_F(StdFileSystemTest, TheFirstLineEndsAtCarriageReturnOrCtrlZ) {
    const std::string longLine(10000, 'x');
    struct Case {
        std::string contents;
        std::string line;
    } cases[] = {
        {"", ""},
        {"#;1,1,2:2#", "#;1,1,2:2#"},
        {"#;1,1,2:2#\r\n#second", "#;1,1,2:2#"},
        {"ab\ncd\ref", "ab\ncd"},
        {std::string("ab\x1a" "cd\r", 6), "ab"},
        {"\r", ""},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {longLine + "\rtail", longLine},
    };
    for (const auto& c : cases) {
        WriteBytes(folder / "game.vlm", c.contents);
        auto file = files.openForReading(PathOf("game.vlm"));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->readFirstLine(), c.line);
    }
}

TEST_F(StdFileSystemTest, WhatCannotBeOpenedForReadingGivesNothing) {
    fs::create_directories(folder / "folder.vlm");
    EXPECT_EQ(files.openForReading(PathOf("missing.vlm")), nullptr);
    EXPECT_EQ(files.openForReading(PathOf("folder.vlm")), nullptr);
}

using StdFileSystemPermissionTest = StdFileSystemTest;

TEST_F(StdFileSystemPermissionTest, AFileWithoutReadPermissionCannotBeOpened) {
    ASSERT_FALSE(RunningAsRoot()) << "the superuser reads files without read permission";
    WriteBytes(folder / "locked.vlm", "#");
    fs::permissions(folder / "locked.vlm", fs::perms::none);
    EXPECT_EQ(files.openForReading(PathOf("locked.vlm")), nullptr);
}

TEST_F(StdFileSystemTest, AReadErrorThrows) {
    // Reading this regular file at offset 0 fails with an input/output error.
    auto file = files.openForReading("/proc/self/mem");
    if (!file) GTEST_SKIP() << "/proc/self/mem cannot be opened here";
    EXPECT_THROW(file->readFirstLine(), std::runtime_error);
}

TEST_F(StdFileSystemTest, ANewFileGetsThePiecesAndOrdinaryPermissions) {
    EXPECT_EQ(ReplaceWith("game.vlm", {"#", ";3,4,1", ":1#"}), "#;3,4,1:1#");
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<unsigned>(PermissionsOf("game.vlm")), 0666u & ~mask);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(StdFileSystemTest, ReplacingKeepsThePermissionBits) {
    WriteBytes(folder / "game.vlm", "old contents that are longer");
    fs::permissions(folder / "game.vlm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReplaceWith("game.vlm", {"#:2#"}), "#:2#");
    EXPECT_EQ(PermissionsOf("game.vlm"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(StdFileSystemTest, ALinkStaysAndTheFileItNamesIsReplaced) {
    WriteBytes(folder / "real.vlm", "old");
    fs::create_symlink(folder / "real.vlm", folder / "link.vlm");
    EXPECT_EQ(ReplaceWith("link.vlm", {"new"}), "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.vlm"));
    EXPECT_EQ(ReadBytes(folder / "real.vlm"), "new");
}

TEST_F(StdFileSystemTest, AnUncommittedFileLeavesTheOldOneWhole) {
    const std::string old = std::string("#;1,1,1:1#\r\n\x1a tail", 17);
    WriteBytes(folder / "game.vlm", old);
    {
        auto file = files.openForReplacing(PathOf("game.vlm"));
        ASSERT_NE(file, nullptr);
        file->write("#;9,9,9");
        EXPECT_EQ(EntryNames(folder.path()).size(), 2u);  // the temporary file beside it
    }
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), old);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"game.vlm"});
}

TEST_F(StdFileSystemTest, NothingIsOpenedWhereTheFileCannotBeReplaced) {
    fs::create_directories(folder / "folder.vlm");
    EXPECT_EQ(files.openForReplacing(PathOf("missing/game.vlm")), nullptr);
    EXPECT_EQ(files.openForReplacing(PathOf("folder.vlm")), nullptr);
    EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"folder.vlm"});
}

TEST_F(StdFileSystemPermissionTest, AReadOnlyTargetOrFolderIsNotReplaced) {
    ASSERT_FALSE(RunningAsRoot()) << "permission bits do not stop the superuser";
    WriteBytes(folder / "game.vlm", "old");
    fs::permissions(folder / "game.vlm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(files.openForReplacing(PathOf("game.vlm")), nullptr);
    EXPECT_EQ(ReadBytes(folder / "game.vlm"), "old");

    fs::create_directories(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(files.openForReplacing(PathOf("locked/game.vlm")), nullptr);
    EXPECT_EQ(EntryNames(folder / "locked"), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmora::testing
