#pragma once
// The cursor of a grid with a title row: the current cell and the end of the selection, which
// together span the selected block. Row 0 is the title row; it can be current and part of a
// selection like any data row.
//
//   SetCell(r, c)   the current cell; the selection collapses to it
//   ExtendTo(r, c)  moves the selection's end; the current cell stays
#include <algorithm>
#include <cstdint>

namespace varnix {

struct GridCursor {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::int32_t rowSel = 0;
    std::int32_t colSel = 0;

    void SetCell(std::int32_t r, std::int32_t c)
    {
        row = rowSel = r;
        col = colSel = c;
    }
    void ExtendTo(std::int32_t r, std::int32_t c)
    {
        rowSel = r;
        colSel = c;
    }
    std::int32_t Top() const { return std::min(row, rowSel); }
    std::int32_t Bottom() const { return std::max(row, rowSel); }
    std::int32_t Left() const { return std::min(col, colSel); }
    std::int32_t Right() const { return std::max(col, colSel); }
    bool SingleCell() const { return row == rowSel && col == colSel; }
    bool Contains(std::int32_t r, std::int32_t c) const
    {
        return r >= Top() && r <= Bottom() && c >= Left() && c <= Right();
    }
    bool operator==(const GridCursor&) const = default;
};

} // namespace varnix
