// Decoding WAV files into the planar float samples an audio buffer of the
// browser holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/riff.h"

namespace velmora::web {

struct DecodedSound {
    int channels = 0;
    std::uint32_t rate = 0;  // frames a second
    std::size_t frames = 0;
    // Channel after channel, `frames` samples each, in [-1, 1].
    std::vector<float> samples;
};

// Decodes a RIFF WAVE file: integer PCM of 8 to 32 bits, 32- and 64-bit
// float, A-law and mu-law, plain or in the extensible layout, with 1 to 32
// channels. A part block at the end of the data is dropped. Throws
// std::runtime_error when the file is no such WAV, is damaged (a chunk runs
// past the file, no format or no data), holds no frame, or its samples
// would take more than `maxBytes` once decoded.
DecodedSound DecodeWav(media::riff::Source& source, std::uint64_t maxBytes);

// The same for a file: larger than `maxBytes` fails too, before it is read.
DecodedSound DecodeWavFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace velmora::web
