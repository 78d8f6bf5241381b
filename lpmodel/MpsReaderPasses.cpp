// Putting the coefficients the reading proper kept, in file order, into their places in the
// rows' lists. The windows stay alive meanwhile.
#include "lpmodel/MpsReader.h"

#include <algorithm>

namespace quillet {

namespace {

constexpr size_t kPumpEvery = size_t(1) << 16; // elements

} // namespace

void MpsReader::placeCoefficients()
{
    if (earlierColumns_.empty())
        placeInPlace();
    else
        placeGoneBack();
    values_ = {};
    stored_ = {};
    earlierColumns_ = {};
}

void MpsReader::placeInPlace()
{
    // No column was gone back to: the columns' lists hold the elements in file order, and
    // values_ their coefficients in that order. Each coefficient moves to its place in its
    // row's list, in place, and its column with it, so that no array is held twice: values_
    // becomes the rows' coefficients; the rows' column numbers hold each element's place
    // meanwhile, and the columns' places in the rows hold its column.
    stored_ = {};
    const size_t n = values_.size();
    m_.rowLists_.layOut(std::move(rowElements_), std::move(values_));
    rowElements_ = {};
    const std::int32_t* rowOf = m_.colLists_.indexData();
    std::int32_t* column = m_.colLists_.payloadData();
    std::uint32_t* place = reinterpret_cast<std::uint32_t*>(m_.rowLists_.indexData());
    double* value = m_.rowLists_.payloadData();
    for (std::int32_t c = 0; c < m_.NumCols(); ++c) {
        const size_t first = m_.colLists_.at(c, 0);
        for (size_t e = first; e < first + static_cast<size_t>(m_.colLists_.count(c)); ++e) {
            place[e] = static_cast<std::uint32_t>(m_.rowLists_.at(rowOf[e], column[e]));
            column[e] = c;
        }
    }
    // First each element into its block of places (a block fits the processor's cache, and
    // the blocks fill from their fronts), then into its place inside the block: there the
    // elements are copied aside and put back each in its place, which the processor does many
    // at a time (a chain of swaps would wait for each in turn).
    constexpr unsigned kBlockBits = 15;
    constexpr size_t kAhead = 16;
    const size_t blocks = (n >> kBlockBits) + 1;
    std::vector<size_t> front(blocks);
    for (size_t b = 0; b < blocks; ++b)
        front[b] = b << kBlockBits;
    struct Element {
        double value;
        std::uint32_t place;
        std::int32_t column;
    };
    auto load = [&](size_t i) { return Element{value[i], place[i], column[i]}; };
    auto store = [&](size_t i, const Element& e) {
        value[i] = e.value;
        place[i] = e.place;
        column[i] = e.column;
    };
    std::vector<Element> aside(std::min(n, size_t(1) << kBlockBits));
    for (size_t b = 0; b < blocks; ++b) {
        const size_t first = b << kBlockBits, end = std::min(n, (b + 1) << kBlockBits);
        // An element away from its block is carried to the front of its block, and the one
        // there carried on, until one of this block comes back.
        for (size_t& i = front[b]; i < end; ++i) {
            Element carried = load(i);
            for (size_t home = carried.place >> kBlockBits; home != b; home = carried.place >> kBlockBits) {
                const size_t j = front[home]++;
                // Each block's front moves on through memory: what it meets next is fetched
                // while the chain goes on elsewhere (a chain waits for each element it carries).
                __builtin_prefetch(place + j + kAhead, 1);
                __builtin_prefetch(column + j + kAhead, 1);
                __builtin_prefetch(value + j + kAhead, 1);
                const Element there = load(j);
                store(j, carried);
                carried = there;
            }
            store(i, carried);
        }
        for (size_t i = first; i < end; ++i)
            aside[i - first] = load(i);
        for (size_t k = 0; k < end - first; ++k) {
            const Element& e = aside[k];
            value[e.place] = e.value;
            column[e.place] = e.column;
        }
        pump_();
    }
    // The columns, in the rows' order now, are the rows' column numbers; each element's place
    // in its row is counted again, in file order.
    std::swap(m_.rowLists_.indexArray(), m_.colLists_.payloadArray());
    std::int32_t* placeInRow = m_.colLists_.payloadData();
    LargeVector<std::int32_t> next(static_cast<size_t>(m_.NumRows()), 0);
    for (size_t e = 0; e < n; ++e)
        placeInRow[e] = next[rowOf[e]]++;
}

void MpsReader::placeGoneBack()
{
    // Columns were gone back to: the lines say which column each kept coefficient is of, and
    // the k-th coefficient of a column is its list's k-th element.
    m_.rowLists_.layOut(std::move(rowElements_));
    rowElements_ = {};
    std::int32_t* columnAt = m_.rowLists_.indexData();
    double* valueAt = m_.rowLists_.payloadData();
    std::vector<std::int32_t> next(static_cast<size_t>(m_.NumCols()), 0);
    size_t earlier = 0, kept = 0;
    std::int32_t col = -1, newColumns = 0;
    for (const std::uint8_t stored : stored_) {
        if (stored & kNewColumn)
            col = newColumns++;
        if (stored & kEarlierColumn)
            col = earlierColumns_[earlier++];
        for (unsigned p = 0; p < 2; ++p) {
            if ((stored & (1u << p)) == 0)
                continue;
            const size_t e = m_.colLists_.at(col, next[col]++);
            const size_t at = m_.rowLists_.at(m_.colLists_.indexData()[e], m_.colLists_.payloadData()[e]);
            columnAt[at] = col;
            valueAt[at] = values_[kept];
            if (++kept % kPumpEvery == 0)
                pump_();
        }
    }
}

} // namespace quillet
