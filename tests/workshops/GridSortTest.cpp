// The order in which grids sort rows by cell texts: total, numbers before text, stable.
#include "workshops/GridSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace varnix;

namespace {

int compare(const char* a, const char* b)
{
    return CompareSortKeys(MakeSortKey(a), MakeSortKey(b));
}

// Sorts the texts of one column and returns them in their new order.
std::vector<std::string> sorted(std::vector<std::string> cells, bool descending)
{
    std::vector<std::int32_t> rows(cells.size());
    std::iota(rows.begin(), rows.end(), 0);
    const std::int32_t col = 0;
    SortByCellTexts(rows, std::span(&col, 1),
                    [&](std::int32_t row, std::int32_t) { return cells[static_cast<std::size_t>(row)]; }, descending);
    std::vector<std::string> out;
    for (std::int32_t r : rows)
        out.push_back(cells[static_cast<std::size_t>(r)]);
    return out;
}

} // namespace

TEST(GridSort, CellsCompareNumbersFirstThenTextsWithoutCase)
{
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"9", "10", -1},          // by value, not as text
        {"10", "1a", -1},         // a number before any text
        {"9", "1a", -1},
        {"-3", "0.5", -1},
        {" 5 ", "5", 0},          // blanks around a number
        {"1E+02", "100", 0},      // equal values tie
        {"0.0000", "0", 0},
        {"1E400", "a", -1},       // beyond a double: text, and digits sort before letters
        {"abc", "ABD", -1},       // case-insensitive first
        {"A", "a", -1},           // then by bytes
        {"a", "ab", -1},
        {"Linear", "linear", -1},
        {"?", "n.a.", -1},
        {"", "a", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(compare(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(GridSort, TheOnceCyclicTrioHasOneOrder)
{
    // As text "10" < "1a" < "9", as numbers "9" < "10": no order of these three agreed with both.
    const std::vector<std::string> expected = {"9", "10", "1a"};
    std::vector<std::string> cells = {"1a", "10", "9"};
    do {
        EXPECT_EQ(sorted(cells, false), expected);
    } while (std::next_permutation(cells.begin(), cells.end()));
}

TEST(GridSort, TiesKeepTheirOrderInBothDirections)
{
    // Tagged texts: the tag after "#" is not compared, the part before it is.
    const std::vector<std::string> cells = {"b#1", "2#2", "B#3", "2.0#4", "a#5", "b#6"};
    std::vector<std::int32_t> rows(cells.size());
    std::iota(rows.begin(), rows.end(), 0);
    auto key = [&](std::int32_t row, std::int32_t) {
        const std::string& c = cells[static_cast<std::size_t>(row)];
        return c.substr(0, c.find('#'));
    };
    const std::int32_t col = 0;
    SortByCellTexts(rows, std::span(&col, 1), key, false);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{1, 3, 4, 2, 0, 5})); // 2, 2.0, a, B, b, b
    std::iota(rows.begin(), rows.end(), 0);
    SortByCellTexts(rows, std::span(&col, 1), key, true);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 5, 2, 4, 1, 3})); // b, b, B, a, 2, 2.0
}

TEST(GridSort, SeveralColumnsCompareLeftToRight)
{
    const std::vector<std::vector<std::string>> cells = {
        {"x", "2"}, {"y", "1"}, {"x", "10"}, {"X", "1"}, {"y", "1"}};
    std::vector<std::int32_t> rows = {0, 1, 2, 3, 4};
    const std::int32_t cols[] = {0, 1};
    SortByCellTexts(rows, cols,
                    [&](std::int32_t row, std::int32_t col) {
                        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                    },
                    false);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{3, 0, 2, 1, 4}));
}

TEST(GridSort, ManyColumnsSortAsTheirCellsCompare)
{
    // Rows of eight columns drawn from a pool of numbers and texts large enough that the
    // columns together have more distinct combinations than 64 bits can count.
    std::vector<std::string> pool = {"1", "1.0", "-2", "10", "9", " 3 ", "a", "A", "b", "1a", "?", "n.a.", ""};
    for (int i = 0; i < 300; ++i)
        pool.push_back(i % 2 ? std::to_string(i * 37 % 101) + ".5" : "t" + std::to_string(i));
    std::uint64_t state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(state >> 33);
    };
    const std::size_t rowsCount = 400;
    const std::int32_t cols[] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<std::vector<std::string>> cells(rowsCount, std::vector<std::string>(8));
    for (auto& row : cells)
        for (auto& cell : row)
            // Few values in the first columns, so later columns decide often.
            cell = pool[next() % (&cell == &row[0] ? 6 : &cell == &row[1] ? 13 : pool.size())];
    const auto text = [&](std::int32_t r, std::int32_t c) {
        return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    for (bool descending : {false, true}) {
        std::vector<std::int32_t> rows(rowsCount);
        std::iota(rows.begin(), rows.end(), 0);
        std::vector<std::int32_t> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [&](std::int32_t a, std::int32_t b) {
            for (std::int32_t c : cols) {
                const int k = CompareSortKeys(MakeSortKey(text(a, c)), MakeSortKey(text(b, c)));
                if (k != 0)
                    return descending ? k > 0 : k < 0;
            }
            return false;
        });
        SortByCellTexts(rows, cols, text, descending);
        EXPECT_EQ(rows, expected) << (descending ? "descending" : "ascending");
    }
}
