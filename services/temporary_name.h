// The names of a save's temporary files: ".<name of the game>." and six
// letters or digits, beside the game, the game's name cut so that the whole
// fits the 255 characters a name may have. A save can then tell the files
// it or an earlier, killed save of the same game left behind.
#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

namespace velmora::services {

inline constexpr std::size_t kTemporarySuffixLength = 6;

template <class Char>
std::basic_string<Char> TemporaryPrefix(const std::basic_string<Char>& gameName) {
    constexpr std::size_t kLongestName = 255;
    std::basic_string<Char> prefix(1, Char('.'));
    prefix += gameName.substr(0, kLongestName - 2 - kTemporarySuffixLength);
    prefix += Char('.');
    return prefix;
}

template <class Char>
bool IsTemporaryName(const std::basic_string<Char>& name, const std::basic_string<Char>& prefix) {
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](Char c) {
        return (c >= Char('0') && c <= Char('9')) || (c >= Char('A') && c <= Char('Z')) ||
               (c >= Char('a') && c <= Char('z'));
    });
}

template <class Char>
std::basic_string<Char> RandomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::basic_string<Char> suffix;
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i)
        suffix += static_cast<Char>(kLetters[random() % (sizeof kLetters - 1)]);
    return suffix;
}

}  // namespace velmora::services
