// A knight's tour of the 10 x 10 board, to play a game through to the win.
#pragma once

#include <utility>
#include <vector>

namespace velmora::e2e {

using Square = std::pair<int, int>;  // column, row, both 1..10

// Warnsdorff's rule: always move to the square with the fewest onward moves.
// Start squares are tried in turn until one gives a complete tour; empty
// when none does.
std::vector<Square> KnightsTour();

// Every square once, each a knight's move from the one before.
bool IsKnightsTour(const std::vector<Square>& squares);

}  // namespace velmora::e2e
