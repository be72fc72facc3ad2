// Helpers of the sound tests: WAV files made or read back by the test itself.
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

namespace velmora::testing {

inline const std::filesystem::path kDataDir = VELMORA_TEST_DATA_DIR;

// A PCM WAV file around `samples` (already in the given format).
inline std::string WavFile(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& samples) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v));
        out.push_back(static_cast<char>(v >> 8));
    };
    std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    out += "RIFF";
    u32(static_cast<std::uint32_t>(36 + samples.size()));
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(bits);
    out += "data";
    u32(static_cast<std::uint32_t>(samples.size()));
    return out + samples;
}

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
