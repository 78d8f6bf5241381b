#include "workshops/GridSort.h"

#include "core/TextEntryChecks.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <unordered_map>
#include <utility>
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

// A whole-number key and the row it belongs to.
struct Keyed {
    std::uint64_t key;
    std::int32_t row;
};

// Orders the items by key, stably (equal keys keep their order): a radix sort, 11 bits a pass,
// skipping the digits in which no two keys differ. `spare` is working room of the same size.
void sortByKey(std::vector<Keyed>& items, std::vector<Keyed>& spare)
{
    constexpr int kBits = 11;
    constexpr std::uint64_t kMask = (std::uint64_t{1} << kBits) - 1;
    std::uint64_t differing = 0;
    for (const Keyed& k : items)
        differing |= k.key ^ items.front().key;
    std::vector<std::size_t> start(kMask + 1);
    for (int shift = 0; shift < 64; shift += kBits) {
        if (((differing >> shift) & kMask) == 0)
            continue;
        std::fill(start.begin(), start.end(), 0);
        for (const Keyed& k : items)
            ++start[(k.key >> shift) & kMask];
        std::size_t sum = 0;
        for (std::size_t& s : start)
            sum += std::exchange(s, sum);
        for (const Keyed& k : items)
            spare[start[(k.key >> shift) & kMask]++] = k;
        items.swap(spare);
    }
}

// A double's place in the order of doubles as an unsigned whole number; both zeros alike.
std::uint64_t orderKey(double x)
{
    const auto bits = std::bit_cast<std::uint64_t>(x == 0 ? 0.0 : x);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) ? ~bits : bits | kSign;
}

// One column's keys, row by row: a number's order key, or a text's place among the column's
// distinct texts in text order (isText marks those). Each cell is read once.
struct ColumnKeys {
    std::vector<std::uint64_t> key;
    std::vector<char> isText;
    bool anyText = false;
    bool anyNumber = false;
};

void readColumn(std::span<const std::int32_t> elements, std::int32_t col, const CellTextFunction& text,
                const CellNumberFunction& number, ColumnKeys& c)
{
    const std::size_t n = elements.size();
    c.anyText = c.anyNumber = false;
    std::unordered_map<std::string, std::int32_t> textIds;    // distinct texts
    std::vector<const std::string*> texts;
    for (std::size_t i = 0; i < n; ++i) {
        double value = 0;
        c.isText[i] = 0;
        if (number && number(elements[i], col, value)) {
            c.key[i] = orderKey(value);
            c.anyNumber = true;
            continue;
        }
        std::string cell = text(elements[i], col);
        if (IsNumberText(cell, value)) {
            c.key[i] = orderKey(value);
            c.anyNumber = true;
            continue;
        }
        auto [it, added] = textIds.try_emplace(std::move(cell), static_cast<std::int32_t>(texts.size()));
        if (added)
            texts.push_back(&it->first);
        c.key[i] = static_cast<std::uint64_t>(it->second);
        c.isText[i] = 1;
        c.anyText = true;
    }
    if (texts.empty())
        return;
    std::vector<std::int32_t> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](std::int32_t a, std::int32_t b) {
        return CompareCellTexts(*texts[static_cast<std::size_t>(a)], *texts[static_cast<std::size_t>(b)]) < 0;
    });
    std::vector<std::uint64_t> place(texts.size());
    for (std::size_t r = 0; r < byText.size(); ++r)
        place[static_cast<std::size_t>(byText[r])] = r;
    for (std::size_t i = 0; i < n; ++i)
        if (c.isText[i])
            c.key[i] = place[c.key[i]];
}

} // namespace

void SortByCellTexts(std::span<std::int32_t> elements, std::span<const std::int32_t> cols,
                     const CellTextFunction& text, bool descending, const CellNumberFunction& number)
{
    const std::size_t n = elements.size();
    if (n < 2 || cols.empty())
        return;
    // Column by column from the last: each pass orders the rows stably by one column, so the
    // first column decides, the next breaks its ties, and rows equal in all keep their order.
    ColumnKeys c{std::vector<std::uint64_t>(n), std::vector<char>(n)};
    std::vector<Keyed> items(n);
    std::vector<Keyed> spare(n);
    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    for (auto col = cols.rbegin(); col != cols.rend(); ++col) {
        readColumn(elements, *col, text, number, c);
        for (std::size_t j = 0; j < n; ++j) {
            const auto row = static_cast<std::size_t>(order[j]);
            items[j] = {descending ? ~c.key[row] : c.key[row], order[j]};
        }
        sortByKey(items, spare);
        // Numbers before texts (descending: texts first), each keeping the order just made.
        std::size_t k = 0;
        if (c.anyText && c.anyNumber)
            for (bool textPart : {descending, !descending})
                for (const Keyed& item : items)
                    if ((c.isText[static_cast<std::size_t>(item.row)] != 0) == textPart)
                        spare[k++] = item;
        if (k == n)
            items.swap(spare);
        for (std::size_t j = 0; j < n; ++j)
            order[j] = items[j].row;
    }
    std::vector<std::int32_t> before(elements.begin(), elements.end());
    for (std::size_t i = 0; i < n; ++i)
        elements[i] = before[static_cast<std::size_t>(order[i])];
}

} // namespace varnix
