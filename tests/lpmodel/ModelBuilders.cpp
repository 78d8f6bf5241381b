/*
 * Builds small models for the tests and checks a model's internal agreement through its public
 * members alone. buildModel() adds columns and rows first and elements last, because an element
 * needs both of its indices to exist; smallModel() is a fixed set of arguments for it.
 * expectConsistent() reads the elements once by rows and once by columns and requires both
 * readings to match, then checks the binding and non-binding lists and the names. The remaining
 * functions copy entries or names into vectors that tests can compare in one step.
 */
#include "tests/lpmodel/ModelBuilders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quillet_test {

using quillet::LPModel;

// Names must be unique, not empty and free of blanks, or the EXPECT on the add fails. The build
// continues after such a failure.
std::shared_ptr<LPModel> buildModel(const std::vector<std::string>& columns, const std::vector<RowSpec>& rows,
                                    const std::vector<Entry>& entries)
{
    auto m = std::make_shared<LPModel>();
    for (const std::string& c : columns)
        EXPECT_EQ(m->AddColumn(c), -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(m->AddRow(rows[i].name), -1);
        // Uses i as the row index, which holds because the model starts empty and each accepted
        // AddRow appends one row. A refused row would shift the ones after it.
        m->SetRowType(static_cast<int>(i), rows[i].type);
        m->SetRowLowerBound(static_cast<int>(i), rows[i].lower);
        m->SetRowUpperBound(static_cast<int>(i), rows[i].upper);
    }
    // Entries are added in the order given, which fixes their positions within rows and columns. A
    // repeated row and column pair gives a second element.
    for (const Entry& e : entries)
        m->AddElement(e.row, e.col, e.value);
    return m;
}

// One row of each type, with 11 elements. Tests rely on its indices, counts and element order, so
// a change here alters their expected numbers.
std::shared_ptr<LPModel> smallModel()
{
    const double inf = quillet::InfiniteBound;
    return buildModel({"X1", "X2", "X3"},
                      {{"OBJ", "N", -inf, inf},
                       {"LIM", "L", -inf, 10},
                       {"LOW", "G", 1, inf},
                       {"EQ", "E", 4, 4},
                       {"RNG", "R", 1, 5}},
                      {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {1, 0, 3}, {1, 1, -2.5}, {2, 1, 1}, {2, 2, 1},
                       {3, 0, 1}, {3, 2, -1}, {4, 0, 2}, {4, 1, 1}});
}

// Call it after edits to catch a change that reached only one side of the store. A failing ASSERT
// ends this function but not the test that called it.
void expectConsistent(const LPModel& m)
{
    // Through the public members: each column's k-th element pairs with one element of its
    // row of the same value, and every element of every row is paired once.
    std::map<std::pair<int, int>, std::vector<double>> fromRows, fromCols;
    std::int64_t rowTotal = 0, colTotal = 0;
    for (int r = 0; r < m.NumberOfRows(); ++r)
        for (int k = 0; k < m.RowNumberElements(r); ++k) {
            const int c = m.RowElementCol(r, k);
            ASSERT_GE(c, 0);
            ASSERT_LT(c, m.NumberOfColumns()) << "row " << r << " points past the columns";
            // Values for one pair are kept in order of occurrence. After a second entry of 9 is
            // added to row 1, column 0 of smallModel(), both maps must hold {3, 9} there; {9, 3}
            // on one side is a failure.
            fromRows[{r, c}].push_back(m.RowElementValue(r, k));
            ++rowTotal;
        }
    for (int c = 0; c < m.NumberOfColumns(); ++c)
        for (int k = 0; k < m.ColNumberElements(c); ++k) {
            const int r = m.ColElementrow(c, k);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, m.NumberOfRows()) << "column " << c << " points past the rows";
            fromCols[{r, c}].push_back(m.ColElementvalue(c, k));
            ++colTotal;
        }
    EXPECT_EQ(fromRows, fromCols) << "row and column lists are not mirrors, occurrence by occurrence";
    // Both totals are compared with the stored count, since two lists can match each other while
    // the count was not updated.
    EXPECT_EQ(rowTotal, m.NumberOfElements());
    EXPECT_EQ(colTotal, m.NumberOfElements());

    std::vector<int> binding, nonBinding;
    // Rows are visited in ascending order, so the lists must be ascending too. A row without a
    // type counts as binding: only "N" is non-binding.
    for (int r = 0; r < m.NumRows(); ++r)
        (m.RowType(r) == "N" ? nonBinding : binding).push_back(r);
    // The sizes are asserted first because the loops below use these positions as indices into the
    // model's lists.
    ASSERT_EQ(m.NumberOfBindingRows(), static_cast<int>(binding.size()));
    ASSERT_EQ(m.NumberOfNonBindingRows(), static_cast<int>(nonBinding.size()));
    EXPECT_EQ(m.NumBindingRows(), m.NumberOfBindingRows());
    EXPECT_EQ(m.NumNonBindingRows(), m.NumberOfNonBindingRows());
    for (size_t k = 0; k < binding.size(); ++k)
        EXPECT_EQ(m.BindingRowIndex(static_cast<int>(k)), binding[k]);
    for (size_t k = 0; k < nonBinding.size(); ++k)
        EXPECT_EQ(m.NonBindingRowIndex(static_cast<int>(k)), nonBinding[k]);

    std::vector<std::string> rows = rowNames(m), cols = colNames(m);
    // A set drops repeats, so a smaller size means a duplicate name. Rows and columns are tested
    // apart because a row may share its name with a column.
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());
    EXPECT_EQ(std::set<std::string>(cols.begin(), cols.end()).size(), cols.size());
}

// Ordered by row, then by position in the row, with duplicates kept. For smallModel() it begins
// (0,0,1), (0,1,2), (0,2,3).
std::vector<std::tuple<int, int, double>> entriesByRow(const LPModel& m)
{
    std::vector<std::tuple<int, int, double>> out;
    for (int r = 0; r < m.NumRows(); ++r)
        for (int k = 0; k < m.RowNumberElements(r); ++k)
            out.emplace_back(r, m.RowElementCol(r, k), m.RowElementValue(r, k));
    return out;
}

// A name's position in the result is its row index, so comparing the vector also checks the row
// order.
std::vector<std::string> rowNames(const LPModel& m)
{
    std::vector<std::string> out;
    for (int r = 0; r < m.NumberOfRows(); ++r)
        out.push_back(m.RowName(r));
    return out;
}

std::vector<std::string> colNames(const LPModel& m)
{
    std::vector<std::string> out;
    for (int c = 0; c < m.NumberOfColumns(); ++c)
        out.push_back(m.ColName(c));
    return out;
}

} // namespace quillet_test
