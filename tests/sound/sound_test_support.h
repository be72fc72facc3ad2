// Helpers of the sound tests: where the shipped sounds are, and waiting for what SDL plays.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_file.h"

namespace velmora::testing {

inline const std::filesystem::path kDataDir = VELMORA_TEST_DATA_DIR;

// Polls until `done` holds or a generous limit passes; the caller asserts on
// the result, never on the time taken.
inline bool WaitUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace velmora::testing
