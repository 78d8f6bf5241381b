// The indexed queries of the store.
#include "lpmodel/LPModel.h"
#include "lpmodel/LPModelErrors.h"

namespace quillet {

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
    return mRows[i].Name;
}

std::string LPModel::RowType(std::int32_t i) const
{
    checkRow(i);
    return mRows[i].Type;
}

double LPModel::RowLowerBound(std::int32_t i) const
{
    checkRow(i);
    return mRows[i].Lower;
}

double LPModel::RowUpperBound(std::int32_t i) const
{
    checkRow(i);
    return mRows[i].Upper;
}

std::int32_t LPModel::RowNumberElements(std::int32_t i) const
{
    checkRow(i);
    return mRows[i].NumElements();
}

std::string LPModel::ColName(std::int32_t j) const
{
    checkCol(j);
    return mCols[j].Name;
}

std::string LPModel::ColType(std::int32_t j) const
{
    checkCol(j);
    return mCols[j].Type;
}

double LPModel::ColLowerBound(std::int32_t j) const
{
    checkCol(j);
    return mCols[j].Lower;
}

double LPModel::ColUpperBound(std::int32_t j) const
{
    checkCol(j);
    return mCols[j].Upper;
}

std::int32_t LPModel::ColNumberElements(std::int32_t j) const
{
    checkCol(j);
    return mCols[j].NumElements();
}

std::int32_t LPModel::RowElementCol(std::int32_t i, std::int32_t k) const
{
    checkRow(i);
    const VectorData& row = mRows[i];
    if (k < 0 || k >= row.NumElements())
        raiseRowElementRange(k, row.NumElements());
    return row.Elements[k].Index;
}

double LPModel::RowElementValue(std::int32_t i, std::int32_t k) const
{
    checkRow(i);
    const VectorData& row = mRows[i];
    if (k < 0 || k >= row.NumElements())
        raiseRowElementRange(k, row.NumElements());
    return row.Elements[k].Value;
}

std::int32_t LPModel::ColElementrow(std::int32_t j, std::int32_t k) const
{
    checkCol(j);
    const VectorData& col = mCols[j];
    if (k < 0 || k >= col.NumElements())
        raiseColumnElementRange(k, col.NumElements());
    return col.Elements[k].Index;
}

double LPModel::ColElementvalue(std::int32_t j, std::int32_t k) const
{
    checkCol(j);
    const VectorData& col = mCols[j];
    if (k < 0 || k >= col.NumElements())
        raiseColumnElementRange(k, col.NumElements());
    return col.Elements[k].Value;
}

double LPModel::ElementValue(std::int32_t i, std::int32_t j) const
{
    if (rowOutside(i))
        raiseShortRowRange();
    if (colOutside(j))
        raiseShortColumnRange();
    for (const ElementData& e : mRows[i].Elements)
        if (e.Index == j)
            return e.Value;
    return 0.0;
}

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
