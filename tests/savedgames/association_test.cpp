#include <gtest/gtest.h>

#include "savedgames/association.h"

namespace velmora::savedgames::association {
namespace {

TEST(Association, TheNamesOfTheFileType) {
    EXPECT_STREQ(Extension, ".vlm");
    EXPECT_STREQ(TypeName, "VelmoraSaveFile");
    EXPECT_STREQ(Description, "Файлы Velmora");
    EXPECT_STREQ(OpenVerb, "&Open");
}

TEST(Association, DesktopExecQuotesTheProgramPath) {
    // Each expected value is written as it stands in the desktop entry file.
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/velmora/velmora", R"("/opt/velmora/velmora" %f)"},
        {"/home/ann/My Games/velmora", R"("/home/ann/My Games/velmora" %f)"},
        {"/opt/a\"b/velmora", R"("/opt/a\\"b/velmora" %f)"},
        {"/opt/$HOME/velmora", R"("/opt/\\$HOME/velmora" %f)"},
        {"/opt/`x`/velmora", R"("/opt/\\`x\\`/velmora" %f)"},
        {"/opt/a\\b/velmora", R"("/opt/a\\\\b/velmora" %f)"},
        {"/opt/100%/velmora", R"("/opt/100%%/velmora" %f)"},
        {"/opt/a\tb\nc/velmora", R"("/opt/a\tb\nc/velmora" %f)"},
        {"/opt/Игры/velmora", R"("/opt/Игры/velmora" %f)"},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopExec(c.path), c.exec) << c.path;
}

TEST(Association, WindowsRegistryValuesInTheirOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {".vlm", "VelmoraSaveFile"},
        {"VelmoraSaveFile", "Файлы Velmora"},
        {"VelmoraSaveFile\\DefaultIcon", "C:\\My Games\\game.exe,1"},
        {"VelmoraSaveFile\\Shell", ""},
        {"VelmoraSaveFile\\Shell\\Open", "&Open"},
        {"VelmoraSaveFile\\Shell\\Open\\Command", "\"C:\\My Games\\game.exe\" \"%1\""},
    };
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& value : WindowsRegistryValues("C:\\My Games\\game.exe"))
        written.emplace_back(value.key, value.value);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(WindowsRegistryKeysToRemove(), (std::vector<std::string>{".vlm", "VelmoraSaveFile"}));
}

}  // namespace
}  // namespace velmora::savedgames::association
