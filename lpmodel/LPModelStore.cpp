// The store's life and the routines that keep it consistent when rows, columns or
// elements go away.
#include "lpmodel/LPModel.h"

#include "platform/Error.h"

#include <algorithm>

namespace quillet {

namespace {

// New numbers after removing the ascending, distinct `removed` from `count` records, -1 for a
// removed one; and which records stay.
std::vector<std::int32_t> renumbering(std::int32_t count, const std::vector<std::int32_t>& removed,
                                      std::vector<bool>& keep)
{
    keep.assign(static_cast<size_t>(count), true);
    for (std::int32_t r : removed)
        keep[r] = false;
    std::vector<std::int32_t> newNumber(static_cast<size_t>(count));
    std::int32_t next = 0;
    // With count 5 and removed {1, 3}, the new numbers are {0, -1, 1, -1, 2}. The numbers of the
    // records that stay keep their order.
    for (std::int32_t i = 0; i < count; ++i)
        newNumber[i] = keep[i] ? next++ : -1;
    return newNumber;
}

// Compacts in place: out never runs ahead of i, so no entry is overwritten before it has been
// read. keep needs a flag for each entry of values.
template <typename Values>
void keepEntries(Values& values, const std::vector<bool>& keep)
{
    size_t out = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (keep[i])
            values[out++] = values[i];
    values.resize(out);
    values.shrink_to_fit();
}

// Filter arguments for the side of the store where no single element is dropped and the index
// numbers stay as they are.
const auto kAll = [](std::int32_t, std::int32_t) { return true; };
const auto kSameNumber = [](std::int32_t n) { return n; };

} // namespace

void Records::reserve(size_t count, size_t nameBytes)
{
    names.reserve(count, nameBytes);
    type.reserve(count);
    lower.reserve(count);
    upper.reserve(count);
}

// The four arrays run parallel: one number picks a record's name, type and bounds. An addition or
// removal that missed one of them would shift the later records against each other.
void Records::add(std::string_view name, char t, double lo, double up)
{
    names.add(name);
    type.push_back(t);
    lower.push_back(lo);
    upper.push_back(up);
}

void Records::keepOnly(const std::vector<bool>& keep)
{
    names.keepOnly(keep);
    keepEntries(type, keep);
    keepEntries(lower, keep);
    keepEntries(upper, keep);
}

// Also closes an open log and forgets strMPSFile_, which is why failedRead copies the path before
// it calls this.
void LPModel::ClearModel()
{
    mModelName.clear();
    mModelDescription.clear();
    mFileLocation.clear();
    strMPSFile_.clear();
    mNumElements = 0;
    rows_.clear();
    cols_.clear();
    rowLists_.clear();
    colLists_.clear();
    mRowPlaceholder.reset();
    mColPlaceholder.reset();
    mBindingRowIndex.clear();
    mNonBindingRowIndex.clear();
    CloseLog();
}

void LPModel::MakeNewModel()
{
    // Must come first, since ClearModel resets both placeholders.
    ClearModel();
    mColPlaceholder = Placeholder{'R', 0, InfiniteBound};
    mRowPlaceholder = Placeholder{'L', 0, InfiniteBound};
}

void LPModel::NewMPSModel()
{
    MakeNewModel();
    ViewEquations(true);
}

// Rows of type 'N' go to the non-binding list and the others to the binding one, both ascending.
// It reads the types by row number, so it has to run after rows_ has been compacted.
void LPModel::RebuildRowIndexLists()
{
    mBindingRowIndex.clear();
    mNonBindingRowIndex.clear();
    for (std::int32_t r = 0; r < NumRows(); ++r)
        (rows_.type[r] == 'N' ? mNonBindingRowIndex : mBindingRowIndex).push_back(r);
    mBindingRowIndex.shrink_to_fit();
    mNonBindingRowIndex.shrink_to_fit();
}

// The rows must be distinct: a row named twice would have its elements subtracted from
// mNumElements twice.
void LPModel::RemoveRows(const std::vector<std::int32_t>& rows)
{
    if (rows.empty())
        return;
    std::vector<bool> keep;
    const std::vector<std::int32_t> newNumber = renumbering(NumRows(), rows, keep);
    // The counts are taken while rowLists_ still has the old rows.
    for (std::int32_t r : rows)
        mNumElements -= rowLists_.count(r);
    // A column keeps its other elements, each still at its place in its (unchanged) row.
    colLists_.filter(
        std::vector<bool>(static_cast<size_t>(NumCols()), true),
        [&](std::int32_t c, std::int32_t k) { return keep[colLists_.index(c)[k]]; },
        [&](std::int32_t r) { return newNumber[r]; }, [](std::int32_t, std::int32_t, std::int32_t k) { return k; });
    rowLists_.filter(keep, kAll, kSameNumber, [](std::int32_t, std::int32_t, double v) { return v; });
    rows_.keepOnly(keep);
    RebuildRowIndexLists();
}

// Removes the element at place k of row r. A row losing its last element goes as a whole, which
// renumbers the rows after it.
void LPModel::RemoveElement(std::int32_t r, std::int32_t k)
{
    if (rowLists_.count(r) == 1) {
        RemoveRow(r);
        return;
    }
    // The element's mirror leaves its column; the mirrors of the row's later elements take
    // their new places in the row.
    const auto columns = rowLists_.index(r);
    // For a row with columns {2, 5, 9} and k = 0, the mirror in column 2 is erased, and those in
    // columns 5 and 9 change their places from 1 and 2 to 0 and 1.
    for (std::int32_t later = k; later < rowLists_.count(r); ++later) {
        const std::int32_t c = columns[later];
        const auto rowsOfC = colLists_.index(c);
        const auto places = colLists_.payload(c);
        for (std::int32_t p = 0; p < colLists_.count(c); ++p) {
            // The row number alone would not tell two elements of one row in the same column
            // apart; the place does.
            if (rowsOfC[p] != r || places[p] != later)
                continue;
            if (later == k)
                colLists_.erase(c, p);
            else
                places[p] = later - 1;
            // Leaves the loop at once, so the spans taken before a possible erase are not used
            // after it.
            break;
        }
    }
    // The row's own entry goes last, because the loop above still reads the row's columns at their
    // old places.
    rowLists_.erase(r, k);
    --mNumElements;
}

void LPModel::RemoveColumns(const std::vector<std::int32_t>& cols)
{
    if (cols.empty())
        return;
    std::vector<bool> keep;
    const std::vector<std::int32_t> newNumber = renumbering(NumCols(), cols, keep);

    // Each row's new places for its elements (-1 for those that go), and the rows touched.
    std::vector<std::vector<std::int32_t>> newPlace(static_cast<size_t>(NumRows()));
    std::vector<std::int32_t> touched;
    for (std::int32_t c : cols)
        for (std::int32_t r : colLists_.index(c))
            touched.push_back(r);
    // A row is noted once for each element it loses. Without the removal of repeats, its places
    // would be appended twice and its losses counted twice.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (std::int32_t r : touched) {
        std::vector<std::int32_t>& place = newPlace[r];
        std::int32_t next = 0;
        // For a row with columns {2, 5, 9} that loses column 5, the places become {0, -1, 1}, and
        // mNumElements falls by 3 - 2 = 1.
        for (std::int32_t c : rowLists_.index(r))
            place.push_back(keep[c] ? next++ : -1);
        mNumElements -= rowLists_.count(r) - next;
    }

    // The surviving columns keep their elements, but an element's place in its row may have moved.
    // An empty newPlace marks a row that lost nothing, where the old place still holds.
    colLists_.filter(keep, kAll, kSameNumber, [&](std::int32_t c, std::int32_t p, std::int32_t k) {
        const std::int32_t r = colLists_.index(c)[p];
        return newPlace[r].empty() ? k : newPlace[r][k];
    });
    rowLists_.filter(
        std::vector<bool>(static_cast<size_t>(NumRows()), true),
        [&](std::int32_t r, std::int32_t k) { return keep[rowLists_.index(r)[k]]; },
        [&](std::int32_t c) { return newNumber[c]; }, [](std::int32_t, std::int32_t, double v) { return v; });
    cols_.keepOnly(keep);

    // Rows that were empty before are not looked at, only those touched here. The list is
    // ascending because touched is sorted, as renumbering expects.
    std::vector<std::int32_t> emptied;
    for (std::int32_t r : touched)
        if (rowLists_.count(r) == 0)
            emptied.push_back(r);
    // Logged before RemoveRows, while the numbers still lead to these rows' types and names.
    for (std::int32_t r : emptied)
        if (LogIsOpen())
            WriteLogLine("Removed empty row:  " + RowType(r) + " " + std::string(rowName(r)));
    RemoveRows(emptied);
}

// The new log takes the place of mLog only once it has begun; on failure mLog stays as it was and
// failure tells why.
bool LPModel::OpenLog(const std::string& path, std::uint64_t room, std::string_view firstLine, std::string& failure)
{
    auto log = std::make_unique<SimplificationLog>(path);
    if (!log->begin(room, firstLine)) {
        failure = log->failure();
        return false;
    }
    mLog = std::move(log);
    return true;
}

// Having no log counts as success. The reason is copied before the reset destroys the log, which
// goes even when its close failed.
bool LPModel::CloseLog(std::string* failure)
{
    if (!mLog)
        return true;
    const bool closed = mLog->close();
    if (!closed && failure)
        *failure = mLog->failure();
    mLog.reset();
    return closed;
}

void LPModel::WriteLogLine(const std::string& line)
{
    if (mLog)
        mLog->writeLine(line);
}

} // namespace quillet
