// The file-type association in the registry: written for this user at
// every start, a locked key reported in the standard error box, removed by
// UnRegistry. Wine shows no per-user classes through HKEY_CLASSES_ROOT, so
// the keys are read where the program writes them.
#include <windows.h>
#include <sddl.h>

#include <utility>
#include <vector>

#include "backends/win32/wide.h"
#include "mainwindow/form1.h"
#include "tests/win32/program.h"

namespace velmora::win32test {
namespace {

constexpr wchar_t kUserClasses[] = L"Software\\Classes\\";

// The default value of a key of the classes of `root` (the user's unless
// said otherwise); nothing when the key is missing.
std::optional<std::wstring> DefaultValue(const std::wstring& key, HKEY root = HKEY_CURRENT_USER) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(root, (kUserClasses + key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return std::nullopt;
    wchar_t data[1024] = {};
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    LONG status = RegQueryValueExW(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS || type != REG_SZ) return std::wstring();
    return std::wstring(data);
}

bool KeyExists(const std::wstring& key, HKEY root = HKEY_CURRENT_USER) { return DefaultValue(key, root).has_value(); }

void SetDefaultValue(const std::wstring& key, const std::wstring& value) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (kUserClasses + key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

// Gives a key a security descriptor in SDDL, through a handle that may
// change it (the owner always may).
void SetKeySecurity(const std::wstring& key, const wchar_t* sddl) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (kUserClasses + key).c_str(), 0, WRITE_DAC, &handle), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
    EXPECT_EQ(RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    LocalFree(descriptor);
    RegCloseKey(handle);
}

// The six keys in the order they are written, with their values for the
// running program.
std::vector<std::pair<std::wstring, std::wstring>> TheSixValues(const std::wstring& program) {
    return {
        {L".vlm", L"VelmoraSaveFile"},
        {L"VelmoraSaveFile", L"Файлы Velmora"},
        {L"VelmoraSaveFile\\DefaultIcon", program + L",1"},
        {L"VelmoraSaveFile\\Shell", L""},
        {L"VelmoraSaveFile\\Shell\\Open", L"&Open"},
        {L"VelmoraSaveFile\\Shell\\Open\\Command", L"\"" + program + L"\" \"%1\""},
    };
}

class RegistryTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A key left locked by a test that stopped half way.
        if (KeyExists(L"VelmoraSaveFile\\Shell\\Open"))
            SetKeySecurity(L"VelmoraSaveFile\\Shell\\Open", L"D:P(A;;KA;;;WD)");
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            RegDeleteTreeW(root, (std::wstring(kUserClasses) + L".vlm").c_str());
            RegDeleteTreeW(root, (std::wstring(kUserClasses) + L"VelmoraSaveFile").c_str());
        }
    }
};

TEST_F(RegistryTest, EveryStartWritesTheSixValuesOverOthersForThisUserOnly) {
    SetDefaultValue(L".vlm", L"SomeoneElsesType");
    SetDefaultValue(L"VelmoraSaveFile\\Shell\\Open\\Command", L"other.exe %1");
    Script script;
    script.then("the main window shows", MainWindowShown());
    CloseProgram(script);
    RunProgram(script);

    for (const auto& [key, value] : TheSixValues(programPath())) {
        auto written = DefaultValue(key);
        ASSERT_TRUE(written.has_value()) << win32::Narrow(key);
        EXPECT_EQ(*written, value) << win32::Narrow(key);
        EXPECT_FALSE(KeyExists(key, HKEY_LOCAL_MACHINE)) << "the machine's classes: " << win32::Narrow(key);
    }
}

TEST_F(RegistryTest, ALockedKeyStopsStartUpWithTheStandardErrorBox) {
    SetDefaultValue(L"VelmoraSaveFile\\Shell\\Open", L"");
    SetKeySecurity(L"VelmoraSaveFile\\Shell\\Open", L"D:P(A;;KR;;;WD)");
    const std::string text =
        "Cannot write the registry key HKEY_CURRENT_USER\\Software\\Classes\\VelmoraSaveFile\\Shell\\Open: " +
        win32::SystemErrorText(ERROR_ACCESS_DENIED) + ".";
    Script script;
    script
        .then("the error box comes before the window",
              [text] {
                  HWND box = FindBox(L"Velmora");
                  if (!box) return false;
                  EXPECT_FALSE(MainWindow() && IsWindowVisible(MainWindow()));
                  EXPECT_EQ(win32::Narrow(BoxText(box)), text);
                  PressButton(box, IDOK);
                  return true;
              })
        .then("the main window shows", MainWindowShown())
        .act("the steps after the failure were skipped", [] {
            EXPECT_TRUE(FindMenuItem(MainWindow(), L"Save Game")->enabled);
            EXPECT_FALSE(FindMenuItem(MainWindow(), L"Сдатся")->enabled);
            EXPECT_TRUE(Form1->Timer1.active());
        });
    CloseProgram(script);
    RunProgram(script);

    // The value of the locked key stays as it was; the ones before it are
    // written, the one after it is not.
    const auto six = TheSixValues(programPath());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(DefaultValue(six[i].first).value_or(L"missing"), six[i].second) << win32::Narrow(six[i].first);
    EXPECT_EQ(DefaultValue(six[4].first).value_or(L"missing"), L"");
    EXPECT_FALSE(KeyExists(six[5].first));
    SetKeySecurity(L"VelmoraSaveFile\\Shell\\Open", L"D:P(A;;KA;;;WD)");
}

TEST_F(RegistryTest, UnRegistryRemovesBothKeysAndEndsTheProgram) {
    const std::string question = "Вы действительно хотите Отменить регистрацию в реестре?\r   А затем удалить Игру?\r";
    auto tickerBefore = std::make_shared<std::string>();
    Script script;
    script.then("the main window shows", MainWindowShown())
        .act("UnRegistry", [] { ChooseMenuItem(MainWindow(), L"UnRegistry"); })
        .then("the question",
              [tickerBefore] {
                  if (!FindBox(L"Внимание!")) return false;
                  *tickerBefore = Form1->Label3.caption();
                  return true;
              })
        .pause(300)
        .act("the ticker kept moving behind the question",
             [tickerBefore] { EXPECT_NE(Form1->Label3.caption(), *tickerBefore); })
        .then("answered No", Answer("Внимание!", question, IDNO))
        .pause(100)
        .act("nothing changed",
             [] {
                 EXPECT_TRUE(KeyExists(L".vlm"));
                 EXPECT_TRUE(IsWindowVisible(MainWindow()));
             })
        .act("UnRegistry again", [] { ChooseMenuItem(MainWindow(), L"UnRegistry"); })
        .then("answered Yes", Answer("Внимание!", question, IDYES))
        .then("the closing message",
              Answer("Операция завершена!", "Теперь Можете удалить папку Где находится игра!", IDOK));
    RunProgram(script);

    EXPECT_FALSE(KeyExists(L".vlm"));
    EXPECT_FALSE(KeyExists(L"VelmoraSaveFile"));
}

}  // namespace
}  // namespace velmora::win32test
