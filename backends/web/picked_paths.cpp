/*
 * Builds and takes apart paths such as "/picked/12/a.sav", which gives pick 12 and name "a.sav".
 * Malformed input yields nullopt or -1, never an exception.
 */
#include "backends/web/picked_paths.h"

#include <string_view>

namespace velmora::web {

namespace {

constexpr std::string_view kPickedRoot = "/picked/";
constexpr std::size_t kMaxDigits = 9;  // every number below a billion, none past int

// The pick number that `digits` spells; -1 for anything else.
int PickNumber(std::string_view digits) {
    // Refusing leading zeros gives each pick a single spelling: "0" passes, "07" does not.
    if (digits.empty() || digits.size() > kMaxDigits || (digits.size() > 1 && digits[0] == '0')) return -1;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

std::string PickedPath(int pick, const std::string& name) {
    return std::string(kPickedRoot) + std::to_string(pick) + "/" + name;
}

std::optional<PickedPathParts> ParsePickedPath(const std::string& path) {
    const std::string_view view(path);
    if (!view.starts_with(kPickedRoot)) return std::nullopt;
    const std::string_view rest = view.substr(kPickedRoot.size());
    const std::size_t slash = rest.find('/');
    // The first slash ends the number, so later ones stay in the name; an empty name is refused.
    if (slash == std::string_view::npos || slash + 1 == rest.size()) return std::nullopt;
    const int pick = PickNumber(rest.substr(0, slash));
    if (pick < 0) return std::nullopt;
    return PickedPathParts{pick, std::string(rest.substr(slash + 1))};
}

int PickOfFolder(const std::string& folder) {
    const std::string_view view(folder);
    if (!view.starts_with(kPickedRoot)) return -1;
    // Everything after the root must be digits, so "/picked/7" gives 7 but "/picked/7/" gives -1.
    return PickNumber(view.substr(kPickedRoot.size()));
}

}  // namespace velmora::web
