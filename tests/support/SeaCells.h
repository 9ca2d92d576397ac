#pragma once
// Every cell of the sea, and of a sea's grid with its headers, column by
// column and within a column from the top, as the game's own loops visit
// them: `for (const auto [x, y] : SeaCells())`.
#include "game/Global1.h"
#include <vector>

namespace detail {
inline std::vector<TCellPos> CellsFrom(int first)
{
    std::vector<TCellPos> cells;
    for (int x = first; x <= SeaSize; ++x)
        for (int y = first; y <= SeaSize; ++y)
            cells.push_back(TCellPos{x, y});
    return cells;
}
}  // namespace detail

// Columns and rows 1 to SeaSize.
inline const std::vector<TCellPos>& SeaCells()
{
    static const std::vector<TCellPos> cells = detail::CellsFrom(1);
    return cells;
}

// Columns and rows 0 to SeaSize: the sea and the grid's header column and row.
inline const std::vector<TCellPos>& GridCells()
{
    static const std::vector<TCellPos> cells = detail::CellsFrom(0);
    return cells;
}
