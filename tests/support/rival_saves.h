// Two programs saving one game at once, as the tests of both file systems
// play it: the games they save, one save, and what a load reads meanwhile.
#pragma once

#include <stdexcept>
#include <string>

#include "services/services.h"

namespace velmora::testing {

// Games of different lengths, so that a cut or a mix of two shows.
inline const std::string kOldGame = "#;1,2,3;4,5,6:6#";
inline const std::string kShortGame = "#;3,4,1;5,5,2:2#";
inline const std::string kLongGame = "#;1,1,1;2,3,2;3,5,3;4,7,4;5,9,5;6,10,6;7,8,7;8,6,8;9,4,9;10,2,10:10#";

inline bool IsOneWholeGame(const std::string& contents) {
    return contents == kOldGame || contents == kShortGame || contents == kLongGame;
}

// Saves `game` over `path` in two pieces; what went wrong, empty when the save succeeded.
inline std::string SaveInPieces(services::FileSystem& files, const std::string& path, const std::string& game) {
    try {
        auto file = files.openForReplacing(path);
        if (!file) return "not opened";
        file->write(game.substr(0, 2));
        file->write(game.substr(2));
        file->commit();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Every byte of the file as a load reads it.
inline std::string ReadThrough(services::FileSystem& files, const std::string& path) {
    auto file = files.openForReading(path);
    if (!file) return "(not opened)";
    std::string contents;
    char buffer[4096];
    while (std::size_t count = file->read(buffer, sizeof buffer)) contents.append(buffer, count);
    return contents;
}

}  // namespace velmora::testing
