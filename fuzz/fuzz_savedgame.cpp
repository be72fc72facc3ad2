// The saved-game reader takes any bytes as a file. Whatever it reports, it
// writes only squares of the board (the sanitizers watch the rest), a file it
// accepts leaves the last square on the board holding the count, and the
// streaming reader leaves exactly what the whole-line reader it replaced
// left: the same answer, squares, colours and counters. The file is handed
// out in pieces of a size taken from the input's length, so that the
// reader's window meets short reads at every place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/board.h"
#include "tests/savedgames/reader_comparison.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = size % 2 == 0 ? std::size_t{1} << 16 : 1 + size % 61;
    const testing::LoadOutcome oracle = testing::LoadWholeLine(bytes);
    const testing::LoadOutcome streamed = testing::LoadStreamed(bytes, piece);
    if (!(streamed == oracle)) std::abort();
    if (streamed.fault) {
        if (streamed.fault->code < 2 || streamed.fault->code > 13) std::abort();
        return 0;
    }
    if (LastCol < 1 || LastCol > BoardSide || LastRow < 1 || LastRow > BoardSide) std::abort();
    const TCell& last = Board(LastCol, LastRow);
    if (!last.Occupied || last.Number != PlacedCount || last.Color != forms::clRed) std::abort();
    if (PlacedCount > 99) std::abort();
    return 0;
}
