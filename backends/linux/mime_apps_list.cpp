/*
 * Edits the text of a mimeapps.list file in memory; reading and writing the file is left to the
 * caller. Both public functions split the text into lines, let ForEachDefaultsLine walk the
 * default sections with an edit, and join the lines again. The edits work by line index, so lines
 * are added or removed only after the walk is over.
 */
#include "backends/linux/mime_apps_list.h"

#include <optional>
#include <vector>

namespace velmora::xdg {

namespace {

constexpr std::string_view kDefaults = "[Default Applications]";

std::string_view Trimmed(std::string_view text) {
    // The carriage return counts as blank, so headers and values still match in a file with CRLF
    // line ends.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The file as lines without their line ends; a last line end makes no extra line.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Every line gets a line end, so a file whose last line had none gains one.
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

bool IsSectionHeader(std::string_view line) { return Trimmed(line).starts_with('['); }

// The value of the line when it sets `key`, else nothing.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
    const auto equals = line.find('=');
    // The whole name before the first '=' must match, so a longer type that merely begins with the
    // key does not.
    if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != key) return std::nullopt;
    return Trimmed(line.substr(equals + 1));
}

// Calls edit(index) for every line of a [Default Applications] section;
// gives the index after the last such section's last non-blank line, if any.
template <typename Edit>
std::optional<std::size_t> ForEachDefaultsLine(const std::vector<std::string>& lines, Edit edit) {
    std::optional<std::size_t> end;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsSectionHeader(lines[i])) {
            inside = Trimmed(lines[i]) == kDefaults;
            // The header itself counts, so in an empty section a new line goes right below it.
            if (inside) end = i + 1;
            continue;
        }
        if (!inside) continue;
        if (!Trimmed(lines[i]).empty()) end = i + 1;
        // The edit may change the text of line i but must not add or remove lines, or the indices
        // would shift.
        edit(i);
    }
    return end;
}

}  // namespace

std::string WithDefaultApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId) {
    std::vector<std::string> lines = Lines(text);
    const std::string wanted = std::string(mimeType) + "=" + std::string(desktopId) + ";";
    bool found = false;
    const auto sectionEnd = ForEachDefaultsLine(lines, [&](std::size_t i) {
        if (!ValueOf(lines[i], mimeType)) return;
        // Every line for the type is rewritten, so duplicates cannot name different applications.
        lines[i] = wanted;
        found = true;
    });
    if (found) return Joined(lines);
    if (sectionEnd) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), wanted);
        return Joined(lines);
    }
    // A blank line sets the new section apart, unless the text is empty or already ends with one.
    if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
    lines.emplace_back(kDefaults);
    lines.push_back(wanted);
    return Joined(lines);
}

std::string WithoutDefaultApplication(std::string_view text, std::string_view mimeType, std::string_view desktopId) {
    std::vector<std::string> lines = Lines(text);
    // Lines are marked here and left out after the walk, which keeps the indices valid.
    std::vector<bool> dropped(lines.size(), false);
    bool changed = false;
    ForEachDefaultsLine(lines, [&](std::size_t i) {
        const auto value = ValueOf(lines[i], mimeType);
        if (!value) return;
        std::string kept;
        bool ours = false;
        // Rebuilds the list without our entry: removing b from "a;b;c" leaves "a;c;", and from
        // "b;" leaves nothing, which drops the line.
        for (std::string_view rest = *value; !rest.empty();) {
            const auto end = rest.find(';');
            const std::string_view id = Trimmed(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            if (id == desktopId) ours = true;
            else if (!id.empty()) kept += std::string(id) + ";";
        }
        // A line that does not name the application is not rewritten, so its spacing stays.
        if (!ours) return;
        changed = true;
        if (kept.empty()) dropped[i] = true;
        else lines[i] = std::string(mimeType) + "=" + kept;
    });
    // With nothing removed the text goes back exactly as it came, even without a final line end.
    if (!changed) return std::string(text);
    std::vector<std::string> remaining;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!dropped[i]) remaining.push_back(lines[i]);
    return Joined(remaining);
}

}  // namespace velmora::xdg
