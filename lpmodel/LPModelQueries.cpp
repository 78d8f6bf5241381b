// The indexed queries of the store.
#include "lpmodel/LPModel.h"
#include "lpmodel/LPModelErrors.h"

#include <algorithm>

namespace quillet {

// The callers index the store's arrays right after this check, so raiseRowRange must not return;
// NumRows() goes along to give it the limit.
void LPModel::checkRow(std::int32_t i) const
{
    if (rowOutside(i))
        raiseRowRange(i, NumRows());
}

void LPModel::checkCol(std::int32_t j) const
{
    if (colOutside(j))
        raiseColumnRange(j, NumCols());
}

std::string LPModel::RowName(std::int32_t i) const
{
    checkRow(i);
    return std::string(rowName(i));
}

// A type of zero gives an empty string, not a string holding one NUL character; ColType makes no
// such exception.
std::string LPModel::RowType(std::int32_t i) const
{
    checkRow(i);
    return rows_.type[i] ? std::string(1, rows_.type[i]) : std::string();
}

double LPModel::RowLowerBound(std::int32_t i) const
{
    checkRow(i);
    return rows_.lower[i];
}

double LPModel::RowUpperBound(std::int32_t i) const
{
    checkRow(i);
    return rows_.upper[i];
}

std::int32_t LPModel::RowNumberElements(std::int32_t i) const
{
    checkRow(i);
    return rowLists_.count(i);
}

std::string LPModel::ColName(std::int32_t j) const
{
    checkCol(j);
    return std::string(colName(j));
}

std::string LPModel::ColType(std::int32_t j) const
{
    checkCol(j);
    return std::string(1, cols_.type[j]);
}

double LPModel::ColLowerBound(std::int32_t j) const
{
    checkCol(j);
    return cols_.lower[j];
}

double LPModel::ColUpperBound(std::int32_t j) const
{
    checkCol(j);
    return cols_.upper[j];
}

std::int32_t LPModel::ColNumberElements(std::int32_t j) const
{
    checkCol(j);
    return colLists_.count(j);
}

// k is a place in row i's list, from 0 to count - 1, not a column number. The row is checked first
// because the limit for k is read from its list.
std::int32_t LPModel::RowElementCol(std::int32_t i, std::int32_t k) const
{
    checkRow(i);
    if (k < 0 || k >= rowLists_.count(i))
        raiseRowElementRange(k, rowLists_.count(i));
    return rowLists_.index(i)[k];
}

// The payload of a row runs parallel to its index: place k holds the coefficient of the column
// that RowElementCol(i, k) names.
double LPModel::RowElementValue(std::int32_t i, std::int32_t k) const
{
    checkRow(i);
    if (k < 0 || k >= rowLists_.count(i))
        raiseRowElementRange(k, rowLists_.count(i));
    return rowLists_.payload(i)[k];
}

std::int32_t LPModel::ColElementrow(std::int32_t j, std::int32_t k) const
{
    checkCol(j);
    if (k < 0 || k >= colLists_.count(j))
        raiseColumnElementRange(k, colLists_.count(j));
    return colLists_.index(j)[k];
}

// A column's own payload holds places in rows, not coefficients, so the value is fetched through
// colValue.
double LPModel::ColElementvalue(std::int32_t j, std::int32_t k) const
{
    checkCol(j);
    if (k < 0 || k >= colLists_.count(j))
        raiseColumnElementRange(k, colLists_.count(j));
    return colValue(j, k);
}

// Gathers a column's coefficients from the row lists in two passes, so that the prefetches of the
// first are under way when the second reads. The positions are kept in colValuesPlaces_, a buffer
// that belongs to the object, so two calls on one model must not overlap.
void LPModel::colValues(std::int32_t c, std::vector<double>& values) const
{
    const auto rows = colLists_.index(c);
    const auto places = colLists_.payload(c);
    values.resize(rows.size());
    const double* coefficients = rowLists_.payloadData();
    std::vector<size_t>& at = colValuesPlaces_;
    at.resize(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        // With rows[k] = 4 and places[k] = 2, this is the position of row 4's third element in the
        // coefficient array shared by the rows.
        at[k] = rowLists_.at(rows[k], places[k]);
        __builtin_prefetch(coefficients + at[k]);
    }
    for (size_t k = 0; k < rows.size(); ++k)
        values[k] = coefficients[at[k]];
}

// Searches the row from its start, so the cost grows with the row's length. A column without an
// element in the row gives 0.0; if a column stood there twice, the first would count.
double LPModel::ElementValue(std::int32_t i, std::int32_t j) const
{
    if (rowOutside(i))
        raiseShortRowRange();
    if (colOutside(j))
        raiseShortColumnRange();
    const auto columns = rowLists_.index(i);
    auto it = std::find(columns.begin(), columns.end(), j);
    // For columns {2, 5, 9} and j = 5 the iterator is 1 past the start, so payload entry 1 is
    // returned.
    return it == columns.end() ? 0.0 : rowLists_.payload(i)[it - columns.begin()];
}

// Turns a position among the binding rows into a row number: with types N, L, G the list is {1,
// 2}, and position 0 gives row 1. An empty list is reported separately, before the range.
std::int32_t LPModel::BindingRowIndex(std::int32_t i) const
{
    if (mBindingRowIndex.empty())
        raiseNoBindingRows();
    if (i < 0 || i >= NumBindingRows())
        raiseBindingIndex(i, NumBindingRows());
    return mBindingRowIndex[i];
}

std::int32_t LPModel::NonBindingRowIndex(std::int32_t i) const
{
    if (mNonBindingRowIndex.empty())
        raiseNoNonBindingRows();
    if (i < 0 || i >= NumNonBindingRows())
        raiseNonBindingIndex(i, NumNonBindingRows());
    return mNonBindingRowIndex[i];
}

} // namespace quillet
