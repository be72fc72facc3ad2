// The saved-game reader as it was before it streamed, kept as the oracle the
// streaming reader must match on every input: the first line is collected
// whole (up to a carriage return, character 26 or the end of the bytes) and
// then walked. Tests and the fuzz target compare the two.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/board.h"
#include "savedgames/integer_field.h"
#include "savedgames/reader.h"

namespace velmora::testing::whole_line {

using savedgames::FaultCaption;
using savedgames::LoadFault;
using savedgames::ReadInteger;

// Offsets count from the mark (";" or ":") that begins a piece. A field's
// character at `tooFar` or beyond is a fault; its closing character may
// stand there.
inline constexpr std::size_t kColumnTooFar = 4;
inline constexpr std::size_t kRowTooFar = 8;
inline constexpr std::size_t kNumberTooFar = 18;
inline constexpr std::size_t kCountTooFar = 4;
inline constexpr std::int32_t kHighestNumber = 99;
// What every slot of the repetition table holds before the validation.
inline constexpr std::int32_t kEmptySlot = -30;

struct Field {
    std::string_view text;
    std::size_t closer;  // offset of the character that closed the field
};

inline LoadFault Fault(int code) { return {code, FaultCaption(code)}; }

// The characters from offset `first` up to one of `closers`. Nothing when a
// character would have to be taken at `tooFar` or beyond, or when the line
// ends first: a field cut off by the end of the line counts as running on.
inline std::optional<Field> Collect(std::string_view line, std::size_t mark, std::size_t first,
                                    std::string_view closers, std::size_t tooFar) {
    for (std::size_t offset = first; mark + offset < line.size(); ++offset) {
        if (closers.find(line[mark + offset]) != std::string_view::npos)
            return Field{line.substr(mark + first, offset - first), offset};
        if (offset >= tooFar) return std::nullopt;
    }
    return std::nullopt;
}

inline bool OnBoard(std::int32_t col, std::int32_t row) {
    return col >= 1 && col <= BoardSide && row >= 1 && row <= BoardSide;
}

// The entry whose ";" stands at index `mark`. The caption of CODE:04 shows
// the position of that ";" counted from 1.
inline std::optional<LoadFault> ReadEntry(std::string_view line, std::size_t mark) {
    auto column = Collect(line, mark, 1, ",", kColumnTooFar);
    if (!column) return Fault(2);
    auto row = Collect(line, mark, column->closer + 1, ",", kRowTooFar);
    if (!row) return Fault(3);
    auto number = Collect(line, mark, row->closer + 1, ";:", kNumberTooFar);
    if (!number) return LoadFault{4, FaultCaption(4) + std::to_string(mark + 1)};

    auto numberValue = ReadInteger(number->text);
    if (!numberValue) return Fault(6);
    if (*numberValue > kHighestNumber) return Fault(5);
    auto rowValue = ReadInteger(row->text);
    if (!rowValue) return Fault(6);
    auto columnValue = ReadInteger(column->text);
    if (!columnValue) return Fault(6);
    // Squares off the board are damage like any other bad field.
    if (!OnBoard(*columnValue, *rowValue)) return Fault(6);

    TCell& cell = Board(*columnValue, *rowValue);
    cell.Occupied = true;
    cell.Number = *numberValue;
    return std::nullopt;
}

inline std::optional<LoadFault> ReadCount(std::string_view line, std::size_t mark) {
    auto count = Collect(line, mark, 1, "#", kCountTooFar);
    if (!count) return Fault(7);
    auto value = ReadInteger(count->text);
    if (!value) return Fault(9);
    if (*value > kHighestNumber) return Fault(8);
    PlacedCount = *value;
    return std::nullopt;
}

inline void MakeLastSquare(int col, int row) {
    LastCol = MarkCol = col;
    LastRow = MarkRow = row;
    Board(col, row).Color = forms::clRed;
}

// Visits the squares in the writer's order; the slot table catches a number
// held twice.
inline std::optional<LoadFault> Validate() {
    std::int32_t slots[BoardSide * BoardSide];
    for (auto& slot : slots) slot = kEmptySlot;
    bool found = false;
    for (int col = 1; col <= BoardSide; ++col) {
        for (int row = 1; row <= BoardSide; ++row) {
            const TCell& cell = Board(col, row);
            if (cell.Occupied && cell.Number == PlacedCount) {
                MakeLastSquare(col, row);
                found = true;
            } else if (cell.Number > PlacedCount) {
                return Fault(11);
            }
            if (!cell.Occupied) continue;
            for (std::int32_t slot : slots)
                if (slot == cell.Number) return Fault(12);
            slots[(col - 1) * BoardSide + (row - 1)] = cell.Number;
        }
    }
    if (!found) return Fault(13);
    return std::nullopt;
}

// The characters of `bytes` before the first carriage return or character 26.
inline std::string_view FirstLine(std::string_view bytes) {
    return bytes.substr(0, bytes.find_first_of(std::string_view("\r\x1a", 2)));
}

inline std::optional<LoadFault> ReadSavedGameLine(std::string_view line) {
    if (line.empty() || line.front() != '#') return Fault(10);
    for (std::size_t i = 1; i < line.size() && line[i] != '#'; ++i) {
        std::optional<LoadFault> fault;
        if (line[i] == ';') fault = ReadEntry(line, i);
        else if (line[i] == ':') fault = ReadCount(line, i);
        if (fault) return fault;
    }
    return Validate();
}

}  // namespace velmora::testing::whole_line
