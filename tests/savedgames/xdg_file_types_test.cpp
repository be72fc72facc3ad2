#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "assets/embedded.h"
#include "backends/linux/xdg_file_types.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

std::string Bytes(assets::Blob blob) { return {reinterpret_cast<const char*>(blob.data), blob.size}; }

const fs::path kMimePackage = "mime/packages/velmora.xml";
const fs::path kDesktopEntry = "applications/velmora.desktop";
const fs::path kSavedGameIcon = "icons/hicolor/32x32/mimetypes/application-x-velmora-save.png";
const fs::path kProgramIcon = "icons/hicolor/32x32/apps/velmora.png";

// The data folder is a temporary one; PATH holds stand-ins for the two
// database tools that note their calls in a log.
class XdgFileTypesTest : public ::testing::Test {
protected:
    XdgFileTypesTest() : path_("PATH", (tools / "bin").c_str()) {
        for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
            WriteBytes(tools / "bin" / tool, "#!/bin/sh\necho \"${0##*/} $*\" >> '" + Log().string() + "'\n");
            fs::permissions(tools / "bin" / tool, fs::perms::owner_all);
        }
    }
    fs::path Log() const { return tools / "calls.log"; }
    // The tools run in the background: waits (bounded) until `count` calls
    // were noted, and gives them sorted, since the two tools race.
    std::vector<std::string> Calls(std::size_t count) const {
        for (int i = 0; i < 1000 && NotedCalls().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto calls = NotedCalls();
        std::sort(calls.begin(), calls.end());
        return calls;
    }
    // What `times` refreshes of both databases note, sorted.
    std::vector<std::string> RefreshCalls(int times) const {
        std::vector<std::string> calls;
        for (int i = 0; i < times; ++i) {
            calls.push_back("update-desktop-database " + (home / "applications").string());
            calls.push_back("update-mime-database " + (home / "mime").string());
        }
        std::sort(calls.begin(), calls.end());
        return calls;
    }
    std::vector<std::string> NotedCalls() const {
        std::vector<std::string> lines;
        std::istringstream log(fs::exists(Log()) ? ReadBytes(Log()) : "");
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

    TempFolder home;
    TempFolder tools;
    xdg::XdgFileTypes fileTypes{home.path()};

private:
    ScopedEnv path_;
};

TEST_F(XdgFileTypesTest, WritesTheMimePackageTheDesktopEntryAndTheIcons) {
    fileTypes.registerFileType("/opt/My Games/velmora");
    const std::string package = ReadBytes(home / kMimePackage);
    for (const char* part : {"<mime-type type=\"application/x-velmora-save\">", "<glob pattern=\"*.vlm\"/>",
                             "<comment>Файлы Velmora</comment>", "<icon name=\"application-x-velmora-save\"/>",
                             "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\""})
        EXPECT_NE(package.find(part), std::string::npos) << part;
    const std::string entry = ReadBytes(home / kDesktopEntry);
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
    for (const char* line : {"\nType=Application\n", "\nName=Velmora\n", "\nExec=\"/opt/My Games/velmora\" %f\n",
                             "\nIcon=velmora\n", "\nMimeType=application/x-velmora-save;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(home / kSavedGameIcon), Bytes(assets::savedGameIconPng()));
    EXPECT_EQ(ReadBytes(home / kProgramIcon), Bytes(assets::programIconPng()));
    EXPECT_TRUE(ReadBytes(home / kProgramIcon).starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(Calls(2), RefreshCalls(1));
}

TEST_F(XdgFileTypesTest, TheDesktopEntryNamesTheProgramByItsAbsolutePath) {
    fileTypes.registerFileType("velmora");
    const std::string exec = "\nExec=\"" + (fs::current_path() / "velmora").string() + "\" %f\n";
    EXPECT_NE(ReadBytes(home / kDesktopEntry).find(exec), std::string::npos);
}

TEST_F(XdgFileTypesTest, EveryStartRewritesWhateverStandsThere) {
    const fs::path files[] = {kMimePackage, kDesktopEntry, kSavedGameIcon, kProgramIcon};
    fileTypes.registerFileType("/opt/velmora/velmora");
    std::vector<std::string> written;
    for (const auto& file : files) written.push_back(ReadBytes(home / file));
    for (const auto& file : files) {
        WriteBytes(home / file, "[Desktop Entry]\nExec=other %f\n");
        fs::permissions(home / file, fs::perms::owner_read);
    }
    fileTypes.registerFileType("/opt/velmora/velmora");
    for (std::size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(ReadBytes(home / files[i]), written[i]) << files[i];
    EXPECT_EQ(Calls(4), RefreshCalls(2));
}

TEST_F(XdgFileTypesTest, UnregisteringRemovesWhatRegistrationWrote) {
    fileTypes.registerFileType("/opt/velmora/velmora");
    WriteBytes(home / "applications" / "other.desktop", "[Desktop Entry]\n");
    fileTypes.unregisterFileType();
    for (const auto& file : {kMimePackage, kDesktopEntry, kSavedGameIcon, kProgramIcon})
        EXPECT_FALSE(fs::exists(home / file)) << file;
    EXPECT_TRUE(fs::exists(home / "applications" / "other.desktop"));
    EXPECT_EQ(Calls(4), RefreshCalls(2));
    fileTypes.unregisterFileType();  // nothing left to remove: quiet
    EXPECT_EQ(Calls(6), RefreshCalls(3));
}

TEST_F(XdgFileTypesTest, TheFirstFailingWriteThrowsNamingItsFileAndStopsThere) {
    WriteBytes(home / "applications", "a file where a folder must be");
    try {
        fileTypes.registerFileType("/opt/velmora/velmora");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write " + (home / kDesktopEntry).string());
    }
    EXPECT_TRUE(fs::exists(home / kMimePackage));
    EXPECT_FALSE(fs::exists(home / kSavedGameIcon));
    EXPECT_FALSE(fs::exists(home / kProgramIcon));
    // The failed registration started no tool: after one unregistering the
    // log holds that refresh alone.
    fileTypes.unregisterFileType();
    EXPECT_EQ(Calls(2), RefreshCalls(1));
}

TEST_F(XdgFileTypesTest, MissingToolsAreNoFailure) {
    TempFolder emptyBin;
    ScopedEnv path("PATH", emptyBin.path().c_str());
    EXPECT_NO_THROW(fileTypes.registerFileType("/opt/velmora/velmora"));
    EXPECT_TRUE(fs::exists(home / kProgramIcon));
    EXPECT_NO_THROW(fileTypes.unregisterFileType());
    EXPECT_FALSE(fs::exists(home / kMimePackage));
}

TEST_F(XdgFileTypesTest, TheDataFolderComesFromTheEnvironment) {
    ScopedEnv homeVariable("HOME", "/home/ann");
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(xdg::DataHome(), fs::path("/srv/data"));
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "relative/data");  // only absolute paths count
        EXPECT_EQ(xdg::DataHome(), fs::path("/home/ann/.local/share"));
    }
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(xdg::DataHome(), fs::path("/home/ann/.local/share"));
    }
    ScopedEnv data("XDG_DATA_HOME", home.path().c_str());
    xdg::XdgFileTypes fromEnvironment;
    fromEnvironment.registerFileType("/opt/velmora/velmora");
    EXPECT_TRUE(fs::exists(home / kDesktopEntry));
}

// With the real tools the package must pass update-mime-database and the
// entry desktop-file-validate; skipped where they are not installed.
TEST(XdgFileTypesWithRealTools, ThePackageAndTheEntryAreAccepted) {
    for (const char* tool : {"/usr/bin/update-mime-database", "/usr/bin/desktop-file-validate"})
        if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed";
    TempFolder home;
    ScopedEnv data("XDG_DATA_HOME", home.path().c_str());  // so the tools find it in their search path
    xdg::XdgFileTypes fileTypes{home.path()};
    fileTypes.registerFileType("/opt/My Games/velmora");
    const fs::path type = home / "mime" / "application" / "x-velmora-save.xml";
    for (int i = 0; i < 1000 && !fs::exists(type); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(type));
    const std::string validate = "desktop-file-validate '" + (home / kDesktopEntry).string() + "'";
    EXPECT_EQ(std::system(validate.c_str()), 0);
    fileTypes.unregisterFileType();
    for (int i = 0; i < 1000 && fs::exists(type); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(type));
}

}  // namespace
}  // namespace velmora::testing
