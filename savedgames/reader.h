// The saved-game reader: walks the first line of a file, stops at the first
// fault and names it by a two-digit code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/services.h"

namespace velmora::savedgames {

// The message of every fault of the line (codes 02 to 13).
inline constexpr char DamagedFileText[] = "Фаил повреждён!";

struct LoadFault {
    int code;             // 2..13
    std::string caption;  // "Error --[CODE:05]--"; CODE:04 with the entry's position appended
};

// "Error --[CODE:nn]--" for a code of one or two digits.
std::string FaultCaption(int code);

// Reads the first line of a saved game into the game state, expecting the
// board emptied (ClearBoard) and PlacedCount as the last game left it: a line
// without a count is checked against that count.
//
// Entries go into Board as they are read and the count into PlacedCount, so
// a fault leaves the entries before it; the validation then marks the square
// that holds the count red and makes it the last and marked square. Returns
// the first fault, or nothing when the board may be continued. No square
// outside the board is written; numbers missing below the count and the
// knight spacing are not tested.
//
// The line is read a piece of a few KiB at a time, in constant memory, and
// no piece is read once the answer is known: after the first fault, the
// closing "#", or a first character that is no "#". Throws
// std::runtime_error when reading the file fails.
std::optional<LoadFault> ReadSavedGame(services::InputFile& file);

// The same for a line already in memory, all of whose characters count
// (carriage returns too).
std::optional<LoadFault> ReadSavedGameLine(std::string_view line);

}  // namespace velmora::savedgames
