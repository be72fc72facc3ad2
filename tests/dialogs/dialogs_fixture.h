// The main window and the three information dialogs, created as start-up
// creates them, on the headless back end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "dialogs/dialogs.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {

// Fake files, some of which stand for real files elsewhere (the clip).
class RedirectingFileSystem : public FakeFileSystem {
public:
    std::map<std::string, std::string> redirects;
    std::optional<std::string> findFile(const std::string& path) const override {
        if (auto it = redirects.find(path); it != redirects.end()) return it->second;
        return FakeFileSystem::findFile(path);
    }
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::string kShippedClip = std::string(VELMORA_TEST_DATA_DIR) + "/Cool.avi";

class DialogsTest : public MainWindowTest {
protected:
    // Start-up: the main window, then the dialogs. `clip` stands for
    // Data/Cool.avi; empty means the file does not exist.
    void StartWithDialogs(const std::string& clip = {}) {
        if (!clip.empty()) dialogFiles.redirects["Data/Cool.avi"] = clip;
        Start();
        CreateInformationDialogs(app, dialogServices);
    }

    RedirectingFileSystem dialogFiles;
    services::Services dialogServices{dialogFiles,    fakes.fileTypes,   fakes.sound,
                                      fakes.launcher, fakes.commandLine, fakes.beeper};
};

}  // namespace velmora::testing
