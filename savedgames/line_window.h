// The first line of a saved game, seen through a small window that moves
// along it: the reader asks for characters near its place, and the line is
// read from the file only as far as it asks, in constant memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "services/services.h"

namespace velmora::savedgames {

class LineWindow {
public:
    // The window holds the characters from the last forgotten place on; a
    // reader may look this far beyond it. Reading a file in pieces of this
    // size costs a small part of the time that small pieces would.
    static constexpr std::size_t kReach = 64 * 1024;

    // Copies the next characters of the line into a buffer of the given
    // capacity and returns how many; 0 once the line is over.
    using Source = std::function<std::size_t(char*, std::size_t)>;

    explicit LineWindow(Source source) : source_(std::move(source)) {}

    // The character at `position` (from 0), nothing past the end of the line.
    // Throws std::logic_error for a position behind the window or beyond its
    // reach.
    std::optional<char> at(std::uint64_t position);

    // The characters before `position` will not be asked for again.
    void forget(std::uint64_t position);

    // The position of the first of `wanted` at `from` or after it, or of the
    // end of the line when none comes; what lies before it is forgotten.
    std::uint64_t seek(std::uint64_t from, std::string_view wanted);

private:
    bool pull();

    Source source_;
    std::vector<char> buffer_ = std::vector<char>(kReach);
    std::uint64_t start_ = 0;  // the position of buffer_[0]
    std::size_t held_ = 0;     // characters in the buffer
    std::uint64_t kept_ = 0;   // the first position that may still be asked for
    bool over_ = false;
};

// The characters of a file before its first carriage return, character 26 or
// its end (a line feed is an ordinary character). Nothing after the line's
// end is read.
LineWindow::Source FirstLineOf(services::InputFile& file);

}  // namespace velmora::savedgames
