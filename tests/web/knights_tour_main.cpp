// Prints the knight's tour of tests/support/knights_tour.h as JSON, a list of
// [column, row] pairs, for the browser tests to play a game to the win.
#include <cstdio>

#include "tests/support/knights_tour.h"

int main() {
    const auto tour = velmora::testing::KnightsTour();
    if (tour.empty()) return 1;
    std::printf("[");
    for (std::size_t i = 0; i < tour.size(); ++i) std::printf("%s[%d,%d]", i ? "," : "", tour[i].first, tour[i].second);
    std::printf("]\n");
    return 0;
}
