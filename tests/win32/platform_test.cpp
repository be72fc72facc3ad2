// The platform's own boxes, apart from the program: answers, texts and keys.
#include "backends/win32/file_dialogs.h"
#include "backends/win32/wide.h"
#include "backends/win32/win32_platform.h"
#include "tests/win32/driver.h"

#include <sddl.h>

#include <gtest/gtest.h>

namespace velmora::win32test {
namespace {

// Runs `ask` with a script that finds the box by its caption and hands it to `answer`.
int AskAndAnswer(const std::function<int()>& ask, const std::wstring& caption, std::function<void(HWND)> answer) {
    int result = -1;
    Script script;
    // Returning false has the step tried again until the box is up. `ask` does not return while
    // its box is open, so the answer has to come from this step, and `result` is set only after
    // it.
    script.then("the box", [caption, answer] {
        HWND box = FindBox(caption);
        if (!box) return false;
        answer(box);
        return true;
    });
    script.run([&] { result = ask(); }, 10000);
    EXPECT_TRUE(script.finished());
    return result;
}

// A plain Windows box with only Yes and No ignores Esc, so this answer is not one such a box gives
// by itself.
TEST(PlatformTest, TheConfirmationAnswersNoToEsc) {
    win32::Win32Platform platform;
    int answer = AskAndAnswer([&] { return platform.confirm("Sure?", "Confirm"); }, L"Confirm",
                              [](HWND box) { PostKey(box, VK_ESCAPE); });
    EXPECT_EQ(answer, forms::answer::No);
}

TEST(PlatformTest, TheConfirmationAnswersYesToEnter) {
    win32::Win32Platform platform;
    int answer = AskAndAnswer([&] { return platform.confirm("Sure?", "Confirm"); }, L"Confirm",
                              [](HWND box) { PostKey(box, VK_RETURN); });
    EXPECT_EQ(answer, forms::answer::Yes);
}

TEST(PlatformTest, TheConfirmationShowsItsTwoLinesAndItsButtons) {
    win32::Win32Platform platform;
    std::wstring text;
    bool yes = false, no = false;
    AskAndAnswer([&] { return platform.confirm("Ohhh!\rReally?", "Confirm"); }, L"Confirm",
                 [&](HWND box) {
                     // Everything is read before the button is pressed, because the box and its
                     // controls are gone once confirm returns. The results are kept outside for
                     // the checks below.
                     text = BoxText(box);
                     yes = WindowText(GetDlgItem(box, IDYES)) == L"&Yes";
                     no = WindowText(GetDlgItem(box, IDNO)) == L"&No";
                     PressButton(box, IDNO);
                 });
    EXPECT_EQ(text, L"Ohhh!\rReally?");
    EXPECT_TRUE(yes);
    EXPECT_TRUE(no);
}

TEST(PlatformTest, AMessageBoxKeepsCyrillicAndCarriageReturnsAndGivesTheAnswer) {
    win32::Win32Platform platform;
    std::string text;
    int answer =
        AskAndAnswer([&] { return platform.messageBox("Вы хотите\rзакончить?", "Внимание!", 0x2024); }, L"Внимание!",
                     [&](HWND box) {
                         text = win32::Narrow(BoxText(box));
                         PressButton(box, IDNO);
                     });
    EXPECT_EQ(text, "Вы хотите\rзакончить?");
    EXPECT_EQ(answer, forms::answer::No);
}

TEST(PlatformTest, AFilterBecomesPairsOfStringsEndedTwice) {
    // The length is given because the text holds null characters, at which a string made from the
    // bare pointer would end: 13 characters, a null, 5 characters, a null and the closing null
    // make 21.
    EXPECT_EQ(win32::FilterList("Velmora Files|*.vlm"), std::wstring(L"Velmora Files\0*.vlm\0\0", 21));
    EXPECT_EQ(win32::FilterList("A|*.a|B|*.b"), std::wstring(L"A\0*.a\0B\0*.b\0\0", 13));
}

// A folder of its own under the temporary folder, removed again.
class FolderForTest {
public:
    // A folder left by an earlier run is taken over, since the result of CreateDirectoryW is not
    // looked at.
    explicit FolderForTest(const wchar_t* name) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + name;
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~FolderForTest() {
        SetFileSecurityW(path_.c_str(), DACL_SECURITY_INFORMATION, nullptr);
        RemoveDirectoryW(path_.c_str());
    }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// Gives `folder` rights that let everybody list it and nobody add to it.
void MakeReadOnly(const std::wstring& folder) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // P keeps the parent's rights from being inherited; without it, write rights on the temporary
    // folder could still reach this one. A failed ASSERT leaves only this function, and the
    // calling test goes on.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FRFX;;;WD)", SDDL_REVISION_1, &descriptor,
                                                                     nullptr));
    EXPECT_TRUE(SetFileSecurityW(folder.c_str(), DACL_SECURITY_INFORMATION, descriptor));
    LocalFree(descriptor);
}

TEST(PlatformTest, AFileDialogOpensInTheProposedFolderOnlyWhenTheUserCanWriteIt) {
    FolderForTest writable(L"velmora-writable"), readOnly(L"velmora-read-only");
    MakeReadOnly(readOnly.path());
    // An empty proposal gives the fallback folder, which is then the expected answer for each
    // proposal that is turned down.
    const std::wstring documents = win32::InitialFolder("");
    ASSERT_FALSE(documents.empty());
    EXPECT_TRUE(win32::CanAddFiles(documents));

    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    // A read-only folder, a missing one and no proposal at all fall back to the documents folder.
    // The "." case expects the full path, and holds only if the tests run in a folder the user can
    // write.
    const struct {
        std::string proposed;
        std::wstring opened;
    } cases[] = {
        {win32::Narrow(writable.path()), writable.path()},
        {".", current},
        {win32::Narrow(readOnly.path()), documents},
        {win32::Narrow(writable.path() + L"\\missing"), documents},
        {"", documents},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::InitialFolder(c.proposed), c.opened) << c.proposed;
}

}  // namespace
}  // namespace velmora::win32test
