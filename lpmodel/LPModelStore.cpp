// The store's life and the routines that keep it consistent when rows, columns or
// elements go away.
#include "lpmodel/LPModel.h"

#include "platform/Error.h"

#include <algorithm>

namespace quillet {

namespace {

VectorData placeholder(const char* name, const char* type)
{
    VectorData v;
    v.Name = name;
    v.Type = type;
    v.Lower = 0;
    v.Upper = InfiniteBound;
    return v;
}

// Drops from every list the entries whose Index is marked in `removed`, renumbers the rest
// through `newNumber`, and returns how many entries went.
std::int64_t dropAndRenumber(std::vector<VectorData>& lists, const std::vector<std::int32_t>& newNumber)
{
    std::int64_t dropped = 0;
    for (VectorData& v : lists) {
        auto& e = v.Elements;
        auto out = e.begin();
        for (auto in = e.begin(); in != e.end(); ++in) {
            std::int32_t n = newNumber[in->Index];
            if (n < 0)
                continue;
            *out++ = ElementData{n, in->Value};
        }
        dropped += e.end() - out;
        e.erase(out, e.end());
        if (e.empty())
            e.shrink_to_fit();
    }
    return dropped;
}

// New numbers after removing the ascending, distinct `removed` from `count` records;
// -1 for a removed one.
std::vector<std::int32_t> renumbering(std::int32_t count, const std::vector<std::int32_t>& removed)
{
    std::vector<std::int32_t> newNumber(count);
    size_t next = 0;
    std::int32_t shift = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (next < removed.size() && removed[next] == i) {
            newNumber[i] = -1;
            ++shift;
            ++next;
        } else {
            newNumber[i] = i - shift;
        }
    }
    return newNumber;
}

void eraseRecords(std::vector<VectorData>& records, const std::vector<std::int32_t>& newNumber)
{
    size_t out = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (newNumber[i] < 0)
            continue;
        if (out != i)
            records[out] = std::move(records[i]);
        ++out;
    }
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(out), records.end());
}

} // namespace

void LPModel::ClearModel()
{
    mModelName.clear();
    mModelDescription.clear();
    mFileLocation.clear();
    strMPSFile_.clear();
    mNumElements = 0;
    mRows.clear();
    mRows.shrink_to_fit();
    mCols.clear();
    mCols.shrink_to_fit();
    mRowNames.clear();
    mColNames.clear();
    mRowPlaceholder.reset();
    mColPlaceholder.reset();
    mBindingRowIndex.clear();
    mNonBindingRowIndex.clear();
    CloseLog();
}

void LPModel::MakeNewModel()
{
    ClearModel();
    mColPlaceholder = placeholder("COL1", "R");
    mRowPlaceholder = placeholder("ROW1", "L");
}

void LPModel::NewMPSModel()
{
    MakeNewModel();
    ViewEquations(true);
}

void LPModel::RebuildRowIndexLists()
{
    mBindingRowIndex.clear();
    mNonBindingRowIndex.clear();
    for (std::int32_t r = 0; r < NumRows(); ++r) {
        const VectorData& row = mRows[r];
        (row.Type == "N" ? mNonBindingRowIndex : mBindingRowIndex).push_back(r);
    }
    mBindingRowIndex.shrink_to_fit();
    mNonBindingRowIndex.shrink_to_fit();
}

void LPModel::RemoveRows(const std::vector<std::int32_t>& rows)
{
    if (rows.empty())
        return;
    std::vector<std::int32_t> newNumber = renumbering(NumRows(), rows);
    eraseRecords(mRows, newNumber);
    mNumElements -= static_cast<std::int32_t>(dropAndRenumber(mCols, newNumber));
    mRowNames.rebuild();
    RebuildRowIndexLists();
}

void LPModel::RemoveElement(std::int32_t r, std::int32_t k)
{
    VectorData& row = mRows[r];
    if (row.NumElements() == 1) {
        RemoveRow(r);
        return;
    }
    std::int32_t c = row.Elements[k].Index;
    auto& colList = mCols[c].Elements;
    std::int32_t mirror = nthEntry(colList, r, occurrenceInRow(r, k));
    colList.erase(colList.begin() + mirror);
    if (colList.empty())
        colList.shrink_to_fit();
    row.Elements.erase(row.Elements.begin() + k);
    --mNumElements;
}

void LPModel::RemoveColumns(const std::vector<std::int32_t>& cols)
{
    if (cols.empty())
        return;
    // The rows the columns touch, ascending, each once.
    std::vector<std::int32_t> touched;
    for (std::int32_t c : cols)
        for (const ElementData& e : mCols[c].Elements)
            touched.push_back(e.Index);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

    std::vector<std::int32_t> newNumber = renumbering(NumCols(), cols);
    eraseRecords(mCols, newNumber);
    mNumElements -= static_cast<std::int32_t>(dropAndRenumber(mRows, newNumber));
    mColNames.rebuild();

    std::vector<std::int32_t> emptied;
    for (std::int32_t r : touched)
        if (mRows[r].Elements.empty())
            emptied.push_back(r);
    for (std::int32_t r : emptied)
        if (LogIsOpen())
            WriteLogLine("Removed empty row:  " + mRows[r].Type + " " + mRows[r].Name);
    RemoveRows(emptied);
}

bool LPModel::OpenLog(const std::string& path)
{
    auto log = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*log)
        return false;
    mLog = std::move(log);
    return true;
}

void LPModel::CloseLog()
{
    mLog.reset();
}

void LPModel::WriteLogLine(const std::string& line)
{
    if (mLog)
        *mLog << line << platform::kCrLf;
}

std::int32_t LPModel::occurrenceInRow(std::int32_t r, std::int32_t k) const
{
    const auto& list = mRows[r].Elements;
    std::int32_t c = list[k].Index;
    return static_cast<std::int32_t>(std::count_if(list.begin(), list.begin() + k,
                                                   [c](const ElementData& e) { return e.Index == c; }));
}

std::int32_t LPModel::nthEntry(const std::vector<ElementData>& list, std::int32_t index, std::int32_t occurrence)
{
    for (size_t p = 0; p < list.size(); ++p)
        if (list[p].Index == index && occurrence-- == 0)
            return static_cast<std::int32_t>(p);
    return -1;
}

} // namespace quillet
