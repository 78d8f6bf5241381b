#include "workshops/GridSort.h"

#include "core/TextEntryChecks.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>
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

namespace {

// The dense rank of each element's cell in a column: numbers by value first, then the texts in
// text order; equal cells share a rank. Returns the number of ranks.
std::uint64_t rankColumn(std::span<const std::int32_t> elements, std::int32_t col, const CellTextFunction& text,
                         std::vector<std::uint64_t>& ranks)
{
    const std::size_t n = elements.size();
    std::vector<std::pair<double, std::int32_t>> numbers;    // value, element position
    numbers.reserve(n);
    std::unordered_map<std::string, std::int32_t> textIds;    // distinct texts
    std::vector<const std::string*> texts;
    std::vector<std::int32_t> textOf(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        std::string cell = text(elements[i], col);
        double number = 0;
        if (IsNumberText(cell, number)) {
            numbers.emplace_back(number, static_cast<std::int32_t>(i));
            continue;
        }
        auto [it, added] = textIds.try_emplace(std::move(cell), static_cast<std::int32_t>(texts.size()));
        if (added)
            texts.push_back(&it->first);
        textOf[i] = it->second;
    }

    std::uint64_t rank = 0;
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        if (k > 0 && numbers[k].first != numbers[k - 1].first)
            ++rank;
        ranks[static_cast<std::size_t>(numbers[k].second)] = rank;
    }
    if (!numbers.empty())
        ++rank;

    std::vector<std::int32_t> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](std::int32_t a, std::int32_t b) {
        return CompareCellTexts(*texts[static_cast<std::size_t>(a)], *texts[static_cast<std::size_t>(b)]) < 0;
    });
    std::vector<std::uint64_t> textRank(texts.size());
    for (std::size_t r = 0; r < byText.size(); ++r)
        textRank[static_cast<std::size_t>(byText[r])] = rank + r;
    for (std::size_t i = 0; i < n; ++i)
        if (textOf[i] >= 0)
            ranks[i] = textRank[static_cast<std::size_t>(textOf[i])];
    return rank + texts.size();
}

// Replaces the keys by their dense ranks; returns the number of distinct keys.
std::uint64_t densify(std::vector<std::uint64_t>& keys)
{
    std::vector<std::uint64_t> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (std::uint64_t& k : keys)
        k = static_cast<std::uint64_t>(std::lower_bound(distinct.begin(), distinct.end(), k) - distinct.begin());
    return distinct.size();
}

} // namespace

void SortByCellTexts(std::span<std::int32_t> elements, std::span<const std::int32_t> cols,
                     const CellTextFunction& text, bool descending)
{
    const std::size_t n = elements.size();
    if (n < 2 || cols.empty())
        return;
    // One key per row that orders as its cells do, column after column: each column's dense
    // ranks in mixed radix, the key so far ranked again when the next column would not fit.
    std::vector<std::uint64_t> keys(n, 0);
    std::vector<std::uint64_t> ranks(n);
    std::uint64_t range = 1;
    for (std::int32_t col : cols) {
        const std::uint64_t count = rankColumn(elements, col, text, ranks);
        if (range > std::numeric_limits<std::uint64_t>::max() / count)
            range = densify(keys);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = keys[i] * count + ranks[i];
        range *= count;
    }
    // Equal keys keep their rows' order, in both directions: ties go by position.
    struct Row {
        std::uint64_t key;
        std::int32_t position;
    };
    std::vector<Row> rows(n);
    for (std::size_t i = 0; i < n; ++i)
        rows[i] = {keys[i], static_cast<std::int32_t>(i)};
    std::sort(rows.begin(), rows.end(), [descending](const Row& a, const Row& b) {
        if (a.key != b.key)
            return descending ? a.key > b.key : a.key < b.key;
        return a.position < b.position;
    });
    std::vector<std::int32_t> before(elements.begin(), elements.end());
    for (std::size_t i = 0; i < n; ++i)
        elements[i] = before[static_cast<std::size_t>(rows[i].position)];
}

} // namespace varnix
