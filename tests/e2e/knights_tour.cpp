/*
 * Builds a knight's tour by a greedy walk and checks a finished one separately. KnightsTour starts
 * one walk per square, and TourFrom extends it through NextSquare until no free move is left,
 * without ever stepping back. IsKnightsTour replays a list on a fresh grid. Squares count from 1,
 * the grid's indexes from 0.
 */
#include "tests/e2e/knights_tour.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace velmora::e2e {

namespace {

constexpr int kSide = 10;
constexpr std::array<Square, 8> kMoves{{{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};

using Visited = std::array<std::array<bool, kSide>, kSide>;

// The bounds come first, so the grid is not read outside its range.
bool Free(const Visited& visited, int col, int row) {
    return col >= 1 && col <= kSide && row >= 1 && row <= kSide && !visited[col - 1][row - 1];
}

int OnwardMoves(const Visited& visited, Square from) {
    int count = 0;
    for (auto [dc, dr] : kMoves) count += Free(visited, from.first + dc, from.second + dr);
    return count;
}

std::optional<Square> NextSquare(const Visited& visited, Square from) {
    std::optional<Square> best;
    // Above the 8 moves a knight can have, so the first free square is taken even with 0 onward
    // moves, as at the tour's end.
    int fewest = 9;
    for (auto [dc, dr] : kMoves) {
        const Square to{from.first + dc, from.second + dr};
        if (!Free(visited, to.first, to.second)) continue;
        // On a tie the earlier entry of kMoves stays, so its order shapes the tour.
        if (const int onward = OnwardMoves(visited, to); onward < fewest) {
            fewest = onward;
            best = to;
        }
    }
    return best;
}

std::vector<Square> TourFrom(Square start) {
    Visited visited{};
    std::vector<Square> tour{start};
    visited[start.first - 1][start.second - 1] = true;
    while (auto next = NextSquare(visited, tour.back())) {
        visited[next->first - 1][next->second - 1] = true;
        tour.push_back(*next);
    }
    return tour;
}

}  // namespace

std::vector<Square> KnightsTour() {
    for (int col = 1; col <= kSide; ++col)
        for (int row = 1; row <= kSide; ++row)
            if (std::vector<Square> tour = TourFrom({col, row}); tour.size() == kSide * kSide) return tour;
    return {};
}

bool IsKnightsTour(const std::vector<Square>& squares) {
    if (squares.size() != kSide * kSide) return false;
    Visited visited{};
    for (std::size_t i = 0; i < squares.size(); ++i) {
        auto [col, row] = squares[i];
        if (!Free(visited, col, row)) return false;
        visited[col - 1][row - 1] = true;
        if (i == 0) continue;
        const int dc = std::abs(col - squares[i - 1].first), dr = std::abs(row - squares[i - 1].second);
        if (!((dc == 1 && dr == 2) || (dc == 2 && dr == 1))) return false;
    }
    return true;
}

}  // namespace velmora::e2e
