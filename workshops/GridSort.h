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
//   SortByCellTexts(elements, cols, text, descending[, number])
//        reorders `elements` (the rows to sort, each named by what `text` takes) stably by the
//        texts that text(element, col) gives for each column of `cols`. Each cell is read and
//        classified once; a column's distinct texts are ranked once, and each column orders the
//        rows by one whole number per row in a stable radix sort, from the last column to the
//        first, so 1e5 rows sort about as fast as their plain keys.
//        `number`, when given, may say what number a cell's text reads as without the text
//        (true, with the very number the text reads as); where it gives false the text is read.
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
using CellNumberFunction = std::function<bool(std::int32_t element, std::int32_t col, double& number)>;
void SortByCellTexts(std::span<std::int32_t> elements, std::span<const std::int32_t> cols,
                     const CellTextFunction& text, bool descending, const CellNumberFunction& number = {});

} // namespace varnix
