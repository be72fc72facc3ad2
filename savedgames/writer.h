// The saved-game writer's side: the line for the current game and the name
// of the file it goes into.
#pragma once

#include <string>
#include <vector>

namespace velmora::savedgames {

// The line for the current board and count, in the pieces that are written
// and flushed one by one: "#", one ";col,row,number" per occupied square
// (columns in the outer loop, rows in the inner), then ":count#".
std::vector<std::string> SavedGamePieces();

// The file a chosen path is saved as: the first "." of the file-name part
// (after the last "/" or "\") cuts the path, then ".vlm" is appended. Dots
// in folder names stay.
std::string SavedGameFileName(const std::string& chosenPath);

}  // namespace velmora::savedgames
