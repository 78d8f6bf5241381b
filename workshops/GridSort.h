#pragma once
// The order in which grids sort their rows by cell texts. It is a total order, so any sort
// with it is well defined:
//   - cells that read as numbers (IsNumberText, C locale) come before text and compare by value;
//   - texts compare ASCII case-insensitively first, then byte by byte;
//   - the sort is stable: rows whose cells compare equal keep their order;
//   - descending is the reversed comparison, just as stable.
// Several columns compare left to right: the first that differs decides.
//
//   SortKey MakeSortKey(text)             the cell's place in the order
//   int CompareSortKeys(a, b)             < 0, 0 or > 0
//   SortByCellTexts(elements, cols, text, descending)
//        reorders `elements` (the rows to sort, each named by what `text` takes) stably by the
//        texts that text(element, col) gives for each column of `cols`. Each text is read and
//        classified once; each column's distinct cells are ranked, and the sort itself compares
//        one whole number per row, so 1e5 rows sort about as fast as their plain keys.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace varnix {

struct SortKey {
    bool isText = false;
    double number = 0;
    std::string text;
};

SortKey MakeSortKey(std::string text);
int CompareSortKeys(const SortKey& a, const SortKey& b);
// The text order alone: ASCII case-insensitive, then by bytes.
int CompareCellTexts(std::string_view a, std::string_view b);

using CellTextFunction = std::function<std::string(std::int32_t element, std::int32_t col)>;
void SortByCellTexts(std::span<std::int32_t> elements, std::span<const std::int32_t> cols,
                     const CellTextFunction& text, bool descending);

} // namespace varnix
