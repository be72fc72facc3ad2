/*
 * Describes squares in words and positions by reading the board and game globals, without changing
 * them. SquareDescription picks its text through IsOpenSquare and IsNewestSquare, which cannot
 * both hold: one needs a free square, the other an occupied one.
 */
#include "game/board_access.h"

#include "forms/accessible.h"
#include "game/board.h"

namespace velmora {

namespace {

const BoardWords kEnglish{
    .board = "Board",
    .place = "Place",
    .column = "Column",
    .row = "row",
    .empty = "empty",
    .legalMove = "legal move",
    .newestNumber = "newest number",
    .progress = "%1 placed, %2 left",
    .startPicture = "Knight's moves 1, 2, 3 on a yellow grid",
};
const BoardWords kRussian{
    .board = "Поле",
    .place = "Поставить",
    .column = "Столбец",
    .row = "строка",
    .empty = "пусто",
    .legalMove = "допустимый ход",
    .newestNumber = "последнее число",
    .progress = "поставлено %1, осталось %2",
    .startPicture = "Ходы коня 1, 2, 3 на жёлтой сетке",
};

std::string Replaced(std::string text, const std::string& marker, const std::string& value) {
    // Replaces the first occurrence only; a text without the marker comes back unchanged.
    if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

}  // namespace

const BoardWords& BoardWordsFor(const std::string& languageTag) {
    return forms::IsRussian(languageTag) ? kRussian : kEnglish;
}

std::string SquareName(int col, int row, const BoardWords& words) {
    const TCell& cell = Board(col, row);
    const std::string content = cell.Occupied ? std::to_string(cell.Number) : words.empty;
    return words.column + " " + std::to_string(col) + ", " + words.row + " " + std::to_string(row) + ", " + content;
}

std::string SquareDescription(int col, int row, const BoardWords& words) {
    if (IsOpenSquare(col, row)) return words.legalMove;
    if (!IsNewestSquare(col, row)) return {};
    // With 37 numbers on the 10 by 10 board the English text reads "37 placed, 63 left".
    const std::string progress =
        Replaced(Replaced(words.progress, "%1", std::to_string(PlacedCount)), "%2", std::to_string(100 - PlacedCount));
    return words.newestNumber + ", " + progress;
}

bool IsOpenSquare(int col, int row) {
    if (!GameActive || Board(col, row).Occupied) return false;
    // While the first number is awaited there is no last square to measure from, so IsLegalMove is
    // not asked.
    return FirstMovePending || IsLegalMove(col, row);
}

bool IsNewestSquare(int col, int row) {
    // The last square counts only once a number is placed; after ResetGameState it is 0, 0, which
    // is no square.
    return GameActive && PlacedCount > 0 && col == LastCol && row == LastRow && Board(col, row).Occupied;
}

forms::Rect SquareBounds(int col, int row, const GeometryChoice& choice) {
    // A group with nothing checked keeps the size last drawn, as the drawing does.
    const int size = CellSizeOf(choice).value_or(CellSize);
    const int origin = BoardOriginOf(choice).value_or(BoardOrigin);
    // With medium size and centre position, column 3, row 2 gives 2 * 20 + 50 = 90 and 1 * 20 + 50
    // = 70, with a side of 20.
    return {(col - 1) * size + origin, (row - 1) * size + origin, size, size};
}

}  // namespace velmora
