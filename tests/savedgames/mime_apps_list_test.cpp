// The edits of mimeapps.list, as tables of a file before and after.
#include <gtest/gtest.h>

#include "backends/linux/mime_apps_list.h"

namespace velmora::testing {
namespace {

constexpr char kType[] = "application/x-velmora-save";
constexpr char kOurs[] = "velmora.desktop";

// One row of a table: the whole file before and after the edit. `what` is printed when the row
// fails, to tell which one it was.
struct Edit {
    const char* what;
    const char* before;
    const char* after;
};

// Only the line for exactly our type inside [Default Applications] is rewritten, and as a whole,
// so "other.desktop;velmora.desktop;" becomes "velmora.desktop;" alone. Where that line is
// missing, it goes behind the section's last entry, ahead of the blank line that follows. Where
// the section is missing, it is added at the end after a blank line, and an unfinished last line
// gets its line end first. Existing "\r\n" line ends stay as they are.
TEST(MimeAppsList, OurEntryBecomesTheDefaultAndEveryOtherLineStays) {
    const Edit cases[] = {
        {"missing file", "", "[Default Applications]\napplication/x-velmora-save=velmora.desktop;\n"},
        {"file without the section, no last line end", "[Added Associations]\ntext/plain=editor.desktop;",
         "[Added Associations]\ntext/plain=editor.desktop;\n\n"
         "[Default Applications]\napplication/x-velmora-save=velmora.desktop;\n"},
        {"other defaults kept, the new line closes the section",
         "# mine\n[Default Applications]\ntext/plain=editor.desktop;\n\n[Added Associations]\n"
         "application/x-velmora-save=other.desktop;\n",
         "# mine\n[Default Applications]\ntext/plain=editor.desktop;\n"
         "application/x-velmora-save=velmora.desktop;\n\n[Added Associations]\n"
         "application/x-velmora-save=other.desktop;\n"},
        {"another default for our type replaced where it stands",
         "[Default Applications]\napplication/x-velmora-save = other.desktop;velmora.desktop;\n"
         "text/plain=editor.desktop;\n",
         "[Default Applications]\napplication/x-velmora-save=velmora.desktop;\ntext/plain=editor.desktop;\n"},
        {"already ours: nothing changes",
         "[Default Applications]\r\ntext/plain=editor.desktop;\r\napplication/x-velmora-save=velmora.desktop;\n",
         "[Default Applications]\r\ntext/plain=editor.desktop;\r\napplication/x-velmora-save=velmora.desktop;\n"},
        {"a type whose name begins like ours is another type",
         "[Default Applications]\napplication/x-velmora-save-old=old.desktop;\n",
         "[Default Applications]\napplication/x-velmora-save-old=old.desktop;\n"
         "application/x-velmora-save=velmora.desktop;\n"},
    };
    for (const Edit& edit : cases)
        EXPECT_EQ(xdg::WithDefaultApplication(edit.before, kType, kOurs), edit.after) << edit.what;
}

// Only our id is taken out of the list: "other.desktop;velmora.desktop;third.desktop" becomes
// "other.desktop;third.desktop;", where the last ";" shows that the line is written anew. A list
// without our id is not rewritten, so it does not gain that ";". When our id was the only one, the
// whole line goes, since an empty list would be left.
TEST(MimeAppsList, UnregisteringTakesOutOurEntryAlone) {
    const Edit cases[] = {
        {"ours alone: the line goes",
         "[Default Applications]\ntext/plain=editor.desktop;\napplication/x-velmora-save=velmora.desktop;\n"
         "image/png=viewer.desktop;\n",
         "[Default Applications]\ntext/plain=editor.desktop;\nimage/png=viewer.desktop;\n"},
        {"ours among others: they stay",
         "[Default Applications]\napplication/x-velmora-save=other.desktop;velmora.desktop;third.desktop\n",
         "[Default Applications]\napplication/x-velmora-save=other.desktop;third.desktop;\n"},
        {"another default for our type stays as it is",
         "[Default Applications]\napplication/x-velmora-save=other.desktop\n",
         "[Default Applications]\napplication/x-velmora-save=other.desktop\n"},
        {"our id in another section is not ours to take",
         "[Added Associations]\napplication/x-velmora-save=velmora.desktop;\n",
         "[Added Associations]\napplication/x-velmora-save=velmora.desktop;\n"},
        {"no section, no last line end: untouched", "# nothing here", "# nothing here"},
    };
    for (const Edit& edit : cases)
        EXPECT_EQ(xdg::WithoutDefaultApplication(edit.before, kType, kOurs), edit.after) << edit.what;
}

TEST(MimeAppsList, SettingThenTakingOutGivesBackTheOtherLines) {
    // The type has no default here, which is what makes the way back exact: a default that was
    // replaced would not return.
    const std::string before = "[Default Applications]\ntext/plain=editor.desktop;\n\n[Added Associations]\n";
    const std::string set = xdg::WithDefaultApplication(before, kType, kOurs);
    // Without this check the test would also pass if neither function changed anything.
    EXPECT_NE(set, before);
    EXPECT_EQ(xdg::WithoutDefaultApplication(set, kType, kOurs), before);
}

}  // namespace
}  // namespace velmora::testing
