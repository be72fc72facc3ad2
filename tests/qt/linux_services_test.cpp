// The Linux services: launcher, command line.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backends/qt/linux_services.h"

namespace velmora::qt {
namespace {

// Checks the Linux command line and launcher against the real process environment. The first test
// builds the command line from a hand-made argv, but compares the program path with the executable
// that is really running. The launcher test swaps in a shell script for xdg-open and polls for the
// file that script leaves behind. The fixture changes PATH for the whole process, so its
// constructor and destructor must stay a pair.
TEST(ProcessCommandLine, ArgumentsFollowTheProgramAndThePathIsOurOwnFile) {
    const char* argv[] = {"velmora", "C:\\My Games\\one.vlm", "two"};
    const ProcessCommandLine commandLine(3, argv);
    EXPECT_EQ(commandLine.arguments(), (std::vector<std::string>{"C:\\My Games\\one.vlm", "two"}));
    EXPECT_EQ(commandLine.programPath(), std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_TRUE(std::filesystem::path(commandLine.programPath()).is_absolute());
    EXPECT_TRUE(ProcessCommandLine(1, argv).arguments().empty());
}

// Puts a stand-in xdg-open first on PATH that writes its arguments to a file.
class FakeXdgOpen : public ::testing::Test {
protected:
    FakeXdgOpen() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string script = dir_.path().toStdString() + "/xdg-open";
        // The script writes a .tmp file and then renames it, so recorded() sees either nothing or
        // the whole line. The argument count comes first and each argument ends in a bar: one
        // argument x gives "1|x|".
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << record() << ".tmp\"\nmv \"" << record()
                              << ".tmp\" \"" << record() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The old PATH stays behind the new folder because the script itself still has to find mv.
        setenv("PATH", (dir_.path().toStdString() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeXdgOpen() override { setenv("PATH", oldPath_.c_str(), 1); }
    std::string record() const { return dir_.path().toStdString() + "/args"; }
    QString recorded() const {
        QFile file(QString::fromStdString(record()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir_;
    std::string oldPath_;
};

TEST_F(FakeXdgOpen, AddressReachesXdgOpenAsOneArgumentWithoutAShell) {
    XdgLauncher().open("mailto:me@example.org?subject=a b;$(touch x)&c");
    QTRY_COMPARE(recorded(), QString("1|mailto:me@example.org?subject=a b;$(touch x)&c|"));
    // A shell that evaluated the address would have run the touch and left x in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

}  // namespace
}  // namespace velmora::qt
