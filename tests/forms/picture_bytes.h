// The first bytes of picture files, made for tests that read a picture's size.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::testing {

using Bytes = std::vector<unsigned char>;

// `value` in `count` bytes; bytes beyond its four are zero.
inline void Put(Bytes& bytes, std::uint32_t value, int count, bool bigEndian = false) {
    for (int i = 0; i < count; ++i) {
        const int shift = 8 * (bigEndian ? count - 1 - i : i);
        bytes.push_back(shift < 32 ? static_cast<unsigned char>(value >> shift) : 0);
    }
}

// A PNG's signature and IHDR chunk.
inline Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Put(bytes, 13, 4, true);
    for (char c : {'I', 'H', 'D', 'R'}) bytes.push_back(static_cast<unsigned char>(c));
    Put(bytes, width, 4, true);
    Put(bytes, height, 4, true);
    Put(bytes, 0, 9);
    return bytes;
}

}  // namespace velmora::testing
