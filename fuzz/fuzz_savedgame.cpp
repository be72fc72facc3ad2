// The saved-game reader takes any bytes as a line. Whatever it reports, it
// writes only squares of the board (the sanitizers watch the rest), and a
// line it accepts leaves the last square on the board holding the count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/board.h"
#include "savedgames/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    ResetGameState();
    ClearBoard();
    const auto fault = savedgames::ReadSavedGameLine({reinterpret_cast<const char*>(data), size});
    if (fault) {
        if (fault->code < 2 || fault->code > 13) std::abort();
        return 0;
    }
    if (LastCol < 1 || LastCol > BoardSide || LastRow < 1 || LastRow > BoardSide) std::abort();
    const TCell& last = Board(LastCol, LastRow);
    if (!last.Occupied || last.Number != PlacedCount || last.Color != forms::clRed) std::abort();
    if (PlacedCount > 99) std::abort();
    return 0;
}
