// The names and texts of the saved-game file type, the same on every
// platform's shell.
#pragma once

namespace velmora::savedgames::association {

inline constexpr char Extension[] = ".vlm";
inline constexpr char TypeName[] = "VelmoraSaveFile";
inline constexpr char Description[] = "Файлы Velmora";
inline constexpr char OpenVerb[] = "&Open";
// The program file's second icon is the saved game's.
inline constexpr int IconIndex = 1;
inline constexpr char MimeType[] = "application/x-velmora-save";
// What desktops that go by MIME types call the type in English; Description
// is its Russian translation there.
inline constexpr char MimeComment[] = "Velmora saved game";

}  // namespace velmora::savedgames::association
