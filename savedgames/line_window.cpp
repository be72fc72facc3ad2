/*
 * Gives access by absolute position to a line of any length while holding a small part of it. The
 * buffer holds held_ characters starting at position start_, and kept_ marks the first position
 * still needed. Both at() and seek() call pull() when they reach the end of what is held; it
 * discards what lies before kept_ and asks the source for more. FirstLineOf supplies such a
 * source, which stops at the line's end.
 */
#include "savedgames/line_window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace velmora::savedgames {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFile = 26;  // Ctrl+Z

}  // namespace

std::optional<char> LineWindow::at(std::uint64_t position) {
    if (position < kept_ || position - kept_ >= kReach) throw std::logic_error("outside the line window");
    while (position >= start_ + held_) {
        if (!pull()) return std::nullopt;
    }
    return buffer_[static_cast<std::size_t>(position - start_)];
}

// The mark moves forward only; the characters themselves are dropped at the next pull().
void LineWindow::forget(std::uint64_t position) { kept_ = std::max(kept_, position); }

std::uint64_t LineWindow::seek(std::uint64_t from, std::string_view wanted) {
    // One table lookup a character: long lines are passed over at about the
    // speed of reading them.
    std::array<bool, 256> isWanted{};
    for (char c : wanted) isWanted[static_cast<unsigned char>(c)] = true;
    const auto matches = [&isWanted](char c) { return isWanted[static_cast<unsigned char>(c)]; };
    std::uint64_t position = from;
    for (;;) {
        // Forgetting what was searched lets pull() reuse its room. The caller cannot go back
        // before the position returned, which is the line's end when nothing matched.
        forget(position);
        if (position >= start_ + held_ && !pull()) return position;
        const char* begin = buffer_.data() + (position - start_);
        const char* end = buffer_.data() + held_;
        const char* found = std::find_if(begin, end, matches);
        position += static_cast<std::uint64_t>(found - begin);
        if (found != end) {
            forget(position);
            return position;
        }
    }
}

// Drops what was forgotten and fills the room with the next characters.
// False once the line is over.
bool LineWindow::pull() {
    if (over_) return false;
    if (kept_ > start_) {
        // kept_ may lie beyond what is held, so at most held_ characters are dropped here and
        // later pulls drop the rest.
        const std::size_t dropped = static_cast<std::size_t>(std::min<std::uint64_t>(kept_ - start_, held_));
        std::memmove(buffer_.data(), buffer_.data() + dropped, held_ - dropped);
        held_ -= dropped;
        start_ += dropped;
    }
    const std::size_t got = source_(buffer_.data() + held_, buffer_.size() - held_);
    held_ += got;
    over_ = got == 0;
    return !over_;
}

LineWindow::Source FirstLineOf(services::InputFile& file) {
    // The file is held by reference and must outlive the returned source; `over` lives in the
    // closure from call to call.
    return [&file, over = false](char* buffer, std::size_t capacity) mutable -> std::size_t {
        if (over) return 0;
        const std::size_t got = file.read(buffer, capacity);
        const char* end =
            std::find_if(buffer, buffer + got, [](char c) { return c == kCarriageReturn || c == kEndOfFile; });
        // A terminator ends the line for good, as the read may already have consumed text after
        // it: "ab\rcd" yields 2 characters, then 0.
        if (got == 0 || end != buffer + got) over = true;
        return static_cast<std::size_t>(end - buffer);
    };
}

}  // namespace velmora::savedgames
