// WAV files made by the tests themselves.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace velmora::testing {

// The headers of a PCM WAV file whose data chunk holds `sampleBytes`.
inline std::string WavHeader(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                             std::uint32_t sampleBytes) {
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
    u32(36 + sampleBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(bits);
    out += "data";
    u32(sampleBytes);
    return out;
}

// A PCM WAV file around `samples` (already in the given format).
inline std::string WavFile(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const std::string& samples) {
    return WavHeader(channels, rate, bits, static_cast<std::uint32_t>(samples.size())) + samples;
}

// A 16-bit mono WAV at 22050 Hz of `sampleBytes` of silence that takes no
// room on the disk: past its headers the file is a hole.
inline void WriteSparseWav(const std::filesystem::path& path, std::uint32_t sampleBytes) {
    const std::string header = WavHeader(1, 22050, 16, sampleBytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << header;
    const std::uint64_t size = header.size() + std::uint64_t{sampleBytes};
#ifdef _WIN32
    // The end of the file is moved, nothing is written.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool extended =
        file != INVALID_HANDLE_VALUE && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
#else
    const bool extended = ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
#endif
    if (!extended) throw std::runtime_error("cannot extend " + path.string());
}

}  // namespace velmora::testing
