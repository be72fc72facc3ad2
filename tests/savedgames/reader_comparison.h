// Runs the streaming reader and the whole-line oracle on the same bytes and
// captures everything a load leaves behind, so that the two can be compared.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "game/board.h"
#include "game/game_state.h"
#include "savedgames/reader.h"
#include "services/services.h"
#include "tests/savedgames/whole_line_reader.h"

namespace velmora::testing {

// Bytes in memory, handed out at most `piece` at a time, as a file may give
// short reads; counts how many were asked for.
class MemoryInput : public services::InputFile {
public:
    MemoryInput(std::string_view bytes, std::size_t piece) : rest_(bytes), piece_(piece) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = rest_.copy(buffer, std::min(capacity, piece_));
        rest_.remove_prefix(count);
        handedOut += count;
        return count;
    }
    std::size_t handedOut = 0;

private:
    std::string_view rest_;
    std::size_t piece_;
};

// The answer of a load and the game state it leaves.
struct LoadOutcome {
    std::optional<savedgames::LoadFault> fault;
    TBoard board;
    std::int32_t placed, lastCol, lastRow, markCol, markRow;

    bool operator==(const LoadOutcome& other) const {
        const auto sameCell = [](const TCell& a, const TCell& b) {
            return a.Occupied == b.Occupied && a.Number == b.Number && a.Color == b.Color;
        };
        const bool sameFault = fault.has_value() == other.fault.has_value() &&
                               (!fault || (fault->code == other.fault->code && fault->caption == other.fault->caption));
        return sameFault &&
               std::equal(&board.cells[0][0], &board.cells[0][0] + BoardSide * BoardSide, &other.board.cells[0][0],
                          sameCell) &&
               placed == other.placed && lastCol == other.lastCol && lastRow == other.lastRow &&
               markCol == other.markCol && markRow == other.markRow;
    }
};

inline std::string Describe(const LoadOutcome& outcome) {
    std::ostringstream text;
    text << (outcome.fault ? outcome.fault->caption : "loads") << ", count " << outcome.placed << ", last "
         << outcome.lastCol << "," << outcome.lastRow << ", mark " << outcome.markCol << "," << outcome.markRow
         << ", squares";
    for (int col = 1; col <= BoardSide; ++col)
        for (int row = 1; row <= BoardSide; ++row)
            if (const TCell& cell = outcome.board(col, row); cell.Occupied || cell.Color != forms::clBlue)
                text << " " << col << "," << row << "=" << cell.Number << (cell.Occupied ? "" : " free")
                     << (cell.Color == forms::clRed ? " red" : "");
    return text.str();
}

// A fresh game state with the count a previous game left, as a load finds it.
template <typename Read>
LoadOutcome Load(std::int32_t countBefore, Read read) {
    ResetGameState();
    ClearBoard();
    PlacedCount = countBefore;
    LoadOutcome outcome{read(), {}, 0, 0, 0, 0, 0};
    outcome.board = Board;
    outcome.placed = PlacedCount;
    outcome.lastCol = LastCol;
    outcome.lastRow = LastRow;
    outcome.markCol = MarkCol;
    outcome.markRow = MarkRow;
    return outcome;
}

inline LoadOutcome LoadStreamed(std::string_view bytes, std::size_t piece, std::int32_t countBefore = 0) {
    return Load(countBefore, [&] {
        MemoryInput file(bytes, piece);
        return savedgames::ReadSavedGame(file);
    });
}

inline LoadOutcome LoadWholeLine(std::string_view bytes, std::int32_t countBefore = 0) {
    return Load(countBefore, [&] { return whole_line::ReadSavedGameLine(whole_line::FirstLine(bytes)); });
}

}  // namespace velmora::testing
