// The members that change the model. None raises an error for bad input of its own: each
// refuses with a message box or a 0 result and then changes nothing.
#include "lpmodel/LPModel.h"
#include "lpmodel/NameText.h"

#include "platform/Prompts.h"

namespace quillet {

namespace {

const char* const kTitle = "Quillet";
// Add and delete members return this on failure and kStatusOK, which is -1, on success, so a test
// for nonzero tells them apart.
constexpr std::int16_t kRefused = 0;

// Looks for the space character alone. An empty name has no blank, which is why callers test for
// emptiness separately.
bool hasBlank(std::string_view name)
{
    for (const char c : name)
        if (c == ' ')
            return true;
    return false;
}

// The variant's own text, or else its conversion to text, kept in `converted`.
std::string_view textOf(const Variant& value, std::string& converted)
{
    if (const std::string* text = value.text())
        return *text;
    // The returned view points into this string, so the caller declares it and must keep it alive
    // for as long as it uses the name.
    converted = value.toString();
    return converted;
}

} // namespace

void LPModel::message(const std::string& text) const
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::None, kTitle);
}

void LPModel::warnLongName(const std::string& name)
{
    // Row and column names share the flag, so the first long name of either kind silences the
    // later ones. The warning refuses nothing: AddRow and AddColumn call this after the record is
    // in place.
    if (mLongNameWarned || fitsNameField(name))
        return;
    message("The name you entered had more than 8 characters.  In a standard MPS file, names can be no longer "
            "than 8 characters.  If you wish your model to be standard, please reset the name to have 8 or "
            "fewer characters");
    mLongNameWarned = true;
}

// Each bound setter stores its value without looking at the opposite bound, so a range can be
// moved in either order: going from 0..4 to 10..20, the lower bound may become 10 while the upper
// is still 4.
void LPModel::SetColUpperBound(std::int32_t j, const Variant& NewBound)
{
    if (colOutside(j))
        return message("Invalid Column number when attempting to SetColUpperBound()");
    cols_.upper[j] = NewBound.toDouble();
}

void LPModel::SetColLowerBound(std::int32_t j, const Variant& NewBound)
{
    if (colOutside(j))
        return message("Invalid Column number when attempting to SetColLowerBound()");
    cols_.lower[j] = NewBound.toDouble();
}

void LPModel::SetRowUpperBound(std::int32_t i, const Variant& NewBound)
{
    if (rowOutside(i))
        return message("Invalid Row number when attempting to SetRowUpperBound()");
    rows_.upper[i] = NewBound.toDouble();
}

void LPModel::SetRowLowerBound(std::int32_t i, const Variant& NewBound)
{
    if (rowOutside(i))
        return message("Invalid Row number when attempting to SetRowLowerBound()");
    rows_.lower[i] = NewBound.toDouble();
}

void LPModel::SetColName(std::int32_t col, const Variant& newname)
{
    if (colOutside(col))
        return message("Invalid Column number when attempting to SetColName()");
    std::string converted;
    const std::string_view name = textOf(newname, converted);
    if (hasBlank(name))
        return message("Spaces are not allowed in column names");
    if (name.empty())
        return message("Invalid Name");
    // This call both tests and renames, so it has to come after the checks for blanks and
    // emptiness.
    if (!cols_.names.renameIfFree(col, name))
        return message("That name is already in use");
}

void LPModel::SetRowName(std::int32_t row, const Variant& newname)
{
    if (rowOutside(row))
        return message("Invalid Row number when attempting to SetRowName()");
    std::string converted;
    const std::string_view name = textOf(newname, converted);
    if (hasBlank(name))
        return message("Spaces are not allowed in row names");
    if (name.empty())
        return message("Invalid Name");
    if (!rows_.names.renameIfFree(row, name))
        return message("That name is already in use");
}

void LPModel::SetColType(std::int32_t j, const Variant& NewType)
{
    if (colOutside(j))
        return message("Invalid Column number when attempting to SetColType()");
    std::string type = NewType.toString();
    // The match is exact and in upper case, so "r" is refused. Past this test the text is a single
    // letter and type[0] holds all of it.
    if (type != "R" && type != "I")
        return message("Invalid Column Type");
    cols_.type[j] = type[0];
}

void LPModel::SetRowType(std::int32_t i, const Variant& NewType)
{
    if (rowOutside(i))
        return message("Invalid Row number when attempting to SetRowType()");
    std::string type = NewType.toString();
    if (type != "E" && type != "R" && type != "L" && type != "G" && type != "N")
        return message("Invalid Row Type");
    // The index lists separate rows of type N from the others, so they are rebuilt only when a row
    // crosses that line: L to G leaves them alone, N to L rebuilds them. The old type must be read
    // before it is overwritten.
    bool wasFree = rows_.type[i] == 'N';
    rows_.type[i] = type[0];
    if (wasFree != (type == "N"))
        RebuildRowIndexLists();
}

void LPModel::SetRowElementValue(std::int32_t row, std::int32_t rowele, const Variant& NewValue)
{
    if (rowOutside(row))
        return message("Invalid Row number when attempting to SetRowElementValue()");
    if (rowele < 0 || rowele >= rowLists_.count(row))
        return message("Invalid Element number when attempting to SetRowElementValue()");
    // rowele is a position in the row's list, not a column number. The column lists hold an
    // entry's row and position rather than its value (see AddElement), so they need no update
    // here.
    rowLists_.payload(row)[rowele] = NewValue.toDouble();
}

void LPModel::SetModelDescription(const Variant& ModelDescription)
{
    mModelDescription = ModelDescription.toString();
}

void LPModel::SetModelName(const Variant& ModelName)
{
    mModelName = ModelName.toString();
}

// A placeholder replaces the type and bounds in `fresh` only for the first record. It is dropped
// on any add, so it can't apply again if the records later become empty.
void LPModel::appendRecord(Records& records, std::optional<Placeholder>& placeholder, std::string_view name,
                           Placeholder fresh)
{
    if (placeholder && records.size() == 0)
        fresh = *placeholder;
    placeholder.reset();
    records.add(name, fresh.type, fresh.lower, fresh.upper);
}

std::int16_t LPModel::AddRow(const std::string& RowName)
{
    if (hasBlank(RowName))
        return message("Row not added:  spaces are not allowed in row names"), kRefused;
    if (RowName.empty())
        return message("Row not added:  empty name given"), kRefused;
    if (rows_.names.contains(RowName))
        return message("Row not added:  that name is already in use"), kRefused;
    // The record and its empty element list are added together because both are looked up by the
    // same row number; skipping one would shift every later row's elements.
    appendRecord(rows_, mRowPlaceholder, RowName, Placeholder{0, 0, 0});
    rowLists_.addList();
    // A new row is last, and not of type "N": it joins the end of the binding list.
    mBindingRowIndex.push_back(NumRows() - 1);
    warnLongName(RowName);
    return kStatusOK;
}

std::int16_t LPModel::AddColumn(const std::string& ColName)
{
    if (hasBlank(ColName))
        return message("Column not added:  spaces are not allowed in column names"), kRefused;
    if (ColName.empty())
        return message("Column not added:  empty name given"), kRefused;
    if (cols_.names.contains(ColName))
        return message("Column not added:  that name is already in use"), kRefused;
    appendRecord(cols_, mColPlaceholder, ColName, Placeholder{'R', 0, InfiniteBound});
    colLists_.addList();
    warnLongName(ColName);
    return kStatusOK;
}

void LPModel::AddElement(std::int32_t row, std::int32_t col, double val)
{
    if (rowOutside(row) || colOutside(col))
        return message("Invalid row or column given when attempting to AddElement()");
    // The position must be read before the append: in a row with 2 entries the new one lands at
    // position 2, and that is what the column list stores to find the value. A second entry for
    // the same row and column is kept, and the two add up in the row's value.
    const std::int32_t place = rowLists_.count(row);
    rowLists_.append(row, col, val);
    colLists_.append(col, row, place);
    ++mNumElements;
}

std::int16_t LPModel::DeleteRow(std::int32_t row)
{
    // This test comes before the range check, so with one row left any index, even 7, brings up
    // the message. With more rows, an index out of range gives 0 without a message.
    if (NumRows() == 1) {
        message("Cannot remove the only row.\r\nRename it instead of removing it and creating a new one.");
        return kRefused;
    }
    if (rowOutside(row))
        return kRefused;
    RemoveRow(row);
    return kStatusOK;
}

std::int16_t LPModel::DeleteColumn(std::int32_t col)
{
    if (NumCols() == 1) {
        message("Cannot remove the only column.\r\nRename it instead of removing it and creating a new one.");
        return kRefused;
    }
    if (colOutside(col))
        return kRefused;
    RemoveColumn(col);
    return kStatusOK;
}

std::int16_t LPModel::DeleteElement(std::int32_t row, std::int32_t ele)
{
    if (rowOutside(row) || ele < 0 || ele >= rowLists_.count(row))
        return kRefused;
    RemoveElement(row, ele);
    return kStatusOK;
}

} // namespace quillet
