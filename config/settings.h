// Settings of this build: the author's addresses and the lines of the
// information dialogs. Everything that names the maker or the author is here.
#pragma once

namespace velmora::settings {

inline constexpr const char* AuthorMailPrimary = "lev.morozov@example.org";
inline constexpr const char* AuthorMailSecondary = "velmora.games@example.net";
inline constexpr const char* FriendPageAddress = "https://example.org/friends/";
inline constexpr const char* AuthorName = "Lev Morozov";
// Label word, blanks, and the name, so the values stand in one column.
inline constexpr const char* MakerLine = "Maker:                   Velmora Games";
inline constexpr const char* AuthorLine = "Author:                 Lev Morozov";
inline constexpr const char* CompanyName = "Velmora Games";

}  // namespace velmora::settings
