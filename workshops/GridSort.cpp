#include "workshops/GridSort.h"

#include "core/TextEntryChecks.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace varnix {

namespace {
unsigned char lowerAscii(unsigned char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<unsigned char>(ch - 'A' + 'a') : ch;
}

int sign(int x)
{
    return (x > 0) - (x < 0);
}
} // namespace

SortKey MakeSortKey(std::string text)
{
    SortKey key;
    if (IsNumberText(text, key.number))
        return key;
    key.number = 0;
    key.isText = true;
    key.text = std::move(text);
    return key;
}

int CompareCellTexts(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = lowerAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = lowerAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

int CompareSortKeys(const SortKey& a, const SortKey& b)
{
    if (a.isText != b.isText)
        return a.isText ? 1 : -1;
    if (a.isText)
        return CompareCellTexts(a.text, b.text);
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return 0;
}

void SortByCellTexts(std::span<std::int32_t> elements, std::span<const std::int32_t> cols,
                     const CellTextFunction& text, bool descending)
{
    const std::size_t n = elements.size();
    const std::size_t k = cols.size();
    if (n < 2 || k == 0)
        return;
    // One key per cell, row by row, built once.
    std::vector<SortKey> keys(n * k);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < k; ++j)
            keys[i * k + j] = MakeSortKey(text(elements[i], cols[j]));

    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        const SortKey* a = &keys[static_cast<std::size_t>(x) * k];
        const SortKey* b = &keys[static_cast<std::size_t>(y) * k];
        for (std::size_t j = 0; j < k; ++j) {
            const int c = CompareSortKeys(a[j], b[j]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });

    std::vector<std::int32_t> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = elements[static_cast<std::size_t>(order[i])];
    std::copy(sorted.begin(), sorted.end(), elements.begin());
}

} // namespace varnix
