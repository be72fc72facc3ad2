#include "savedgames/reader.h"

#include <cstdint>

#include "game/board.h"
#include "savedgames/integer_field.h"
#include "savedgames/line_window.h"

namespace velmora::savedgames {

namespace {

// Offsets count from the mark (";" or ":") that begins a piece. A field's
// character at `tooFar` or beyond is a fault; its closing character may
// stand there.
constexpr std::size_t kColumnTooFar = 4;
constexpr std::size_t kRowTooFar = 8;
constexpr std::size_t kNumberTooFar = 18;
constexpr std::size_t kCountTooFar = 4;
constexpr std::int32_t kHighestNumber = 99;
// What every slot of the repetition table holds before the validation.
constexpr std::int32_t kEmptySlot = -30;

struct Field {
    std::string text;
    std::size_t closer;  // offset of the character that closed the field
};

LoadFault Fault(int code) { return {code, FaultCaption(code)}; }

// The characters from offset `first` up to one of `closers`. Nothing when a
// character would have to be taken at `tooFar` or beyond, or when the line
// ends first: a field cut off by the end of the line counts as running on.
std::optional<Field> Collect(LineWindow& line, std::uint64_t mark, std::size_t first, std::string_view closers,
                             std::size_t tooFar) {
    Field field{{}, first};
    for (;; ++field.closer) {
        const std::optional<char> c = line.at(mark + field.closer);
        if (!c) return std::nullopt;
        if (closers.find(*c) != std::string_view::npos) return field;
        if (field.closer >= tooFar) return std::nullopt;
        field.text += *c;
    }
}

bool OnBoard(std::int32_t col, std::int32_t row) {
    return col >= 1 && col <= BoardSide && row >= 1 && row <= BoardSide;
}

// The entry whose ";" stands at index `mark`. The caption of CODE:04 shows
// the position of that ";" counted from 1.
std::optional<LoadFault> ReadEntry(LineWindow& line, std::uint64_t mark) {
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

std::optional<LoadFault> ReadCount(LineWindow& line, std::uint64_t mark) {
    auto count = Collect(line, mark, 1, "#", kCountTooFar);
    if (!count) return Fault(7);
    auto value = ReadInteger(count->text);
    if (!value) return Fault(9);
    if (*value > kHighestNumber) return Fault(8);
    PlacedCount = *value;
    return std::nullopt;
}

void MakeLastSquare(int col, int row) {
    LastCol = MarkCol = col;
    LastRow = MarkRow = row;
    Board(col, row).Color = forms::clRed;
}

// Visits the squares in the writer's order; the slot table catches a number
// held twice.
std::optional<LoadFault> Validate() {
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

// Walks the line from its start, each ";" or ":" beginning a piece, until the
// closing "#", the end of the line or the first fault.
std::optional<LoadFault> Walk(LineWindow& line) {
    if (line.at(0) != '#') return Fault(10);
    for (std::uint64_t i = 1;; ++i) {
        // Only the marks matter between pieces. Every field of a piece lies
        // within reach of the mark that begins it.
        i = line.seek(i, "#;:");
        const std::optional<char> c = line.at(i);
        if (!c || *c == '#') break;
        std::optional<LoadFault> fault;
        if (*c == ';') fault = ReadEntry(line, i);
        else if (*c == ':') fault = ReadCount(line, i);
        if (fault) return fault;
    }
    return Validate();
}

}  // namespace

std::string FaultCaption(int code) {
    std::string digits = std::to_string(code);
    if (digits.size() < 2) digits.insert(0, "0");
    return "Error --[CODE:" + digits + "]--";
}

std::optional<LoadFault> ReadSavedGame(services::InputFile& file) {
    LineWindow line(FirstLineOf(file));
    return Walk(line);
}

std::optional<LoadFault> ReadSavedGameLine(std::string_view line) {
    LineWindow window([line](char* buffer, std::size_t capacity) mutable {
        const std::size_t count = line.copy(buffer, capacity);
        line.remove_prefix(count);
        return count;
    });
    return Walk(window);
}

}  // namespace velmora::savedgames
