// A knight's tour of the 10 x 10 board, to play a game through to the win.
#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::testing {

using Square = std::pair<int, int>;  // column, row, both 1..10

namespace tour_detail {

inline constexpr int kSide = 10;
inline constexpr std::array<Square, 8> kMoves{{{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
using Visited = std::array<std::array<bool, kSide>, kSide>;

inline bool Free(const Visited& visited, Square at) {
    auto [col, row] = at;
    return col >= 1 && col <= kSide && row >= 1 && row <= kSide && !visited[col - 1][row - 1];
}

inline int OnwardMoves(const Visited& visited, Square from) {
    int count = 0;
    for (auto [dc, dr] : kMoves) count += Free(visited, {from.first + dc, from.second + dr});
    return count;
}

// The free neighbour with the fewest onward moves; the first of a tie wins.
inline std::optional<Square> NextSquare(const Visited& visited, Square from) {
    std::optional<Square> best;
    int fewest = 9;
    for (auto [dc, dr] : kMoves) {
        const Square to{from.first + dc, from.second + dr};
        if (!Free(visited, to)) continue;
        if (const int onward = OnwardMoves(visited, to); onward < fewest) {
            fewest = onward;
            best = to;
        }
    }
    return best;
}

inline std::vector<Square> TourFrom(Square start) {
    Visited visited{};
    std::vector<Square> tour{start};
    visited[start.first - 1][start.second - 1] = true;
    while (auto next = NextSquare(visited, tour.back())) {
        visited[next->first - 1][next->second - 1] = true;
        tour.push_back(*next);
    }
    return tour;
}

}  // namespace tour_detail

// Every square once, each a knight's move from the one before.
inline bool IsKnightsTour(const std::vector<Square>& squares) {
    using namespace tour_detail;
    if (squares.size() != kSide * kSide) return false;
    Visited visited{};
    for (std::size_t i = 0; i < squares.size(); ++i) {
        if (!Free(visited, squares[i])) return false;
        visited[squares[i].first - 1][squares[i].second - 1] = true;
        if (i == 0) continue;
        const int dc = std::abs(squares[i].first - squares[i - 1].first);
        const int dr = std::abs(squares[i].second - squares[i - 1].second);
        if (!((dc == 1 && dr == 2) || (dc == 2 && dr == 1))) return false;
    }
    return true;
}

// Warnsdorff's rule: always move to the square with the fewest onward moves.
// Start squares are tried in turn, from (1, 1) column by column, until one
// gives a complete tour; empty when none does.
inline std::vector<Square> KnightsTour() {
    using namespace tour_detail;
    for (int col = 1; col <= kSide; ++col)
        for (int row = 1; row <= kSide; ++row)
            if (std::vector<Square> tour = TourFrom({col, row}); IsKnightsTour(tour)) return tour;
    return {};
}

}  // namespace velmora::testing
