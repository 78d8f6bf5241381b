/*
 * Builds the text of each range error and throws it as a platform::Error carrying a number, a
 * source and a message. Callers pass the rejected index and the count of items, and the text turns
 * the count into the last valid index. No function here returns, so a caller needs no code after
 * the call. Several errors share a number or a source, so a handler may need both to tell them
 * apart.
 */
#include "lpmodel/LPModelErrors.h"

namespace quillet {

using platform::Error;
using platform::kCrLf;

namespace {
const char* const kSourceRow = "LPModel.PropertyGetRow()";
const char* const kSourceColumn = "LPModel.PropertyGetColumn()";
const char* const kSourceBinding = "LPModel.BindingRowIndex()";
const char* const kSourceNonBinding = "LPModel.NonBindingRowIndex()";

std::string n(std::int32_t v)
{
    return std::to_string(v);
}
} // namespace

// The limit shown is one less than the count: row 7 of 5 rows reads "Rows range from 0 to 4."
void raiseRowRange(std::int32_t i, std::int32_t numRows)
{
    throw Error(kErrRowRange, kSourceRow,
                "Quillet.dll error: row " + n(i) + " is out of range.  " + kCrLf + "Rows range from 0 to "
                    + n(numRows - 1) + ".");
}

// Has the same number and source as raiseRowRange, so handlers treat both alike; only the index
// and limits are left out of the text.
void raiseShortRowRange()
{
    throw Error(kErrRowRange, kSourceRow, "Quillet.dll error: row out of range.");
}

void raiseRowElementRange(std::int32_t k, std::int32_t numElements)
{
    throw Error(kErrRowElementRange, kSourceRow,
                "Quillet.dll error: element " + n(k) + " is out of range.  " + kCrLf
                    + "Elements in this row range from 0 to " + n(numElements - 1) + ".");
}

void raiseColumnRange(std::int32_t j, std::int32_t numCols)
{
    throw Error(kErrColumnRange, kSourceColumn,
                "Quillet.dll error: column " + n(j) + " is out of range.  " + kCrLf + "Columns range from 0 to "
                    + n(numCols - 1) + ".");
}

void raiseShortColumnRange()
{
    throw Error(kErrColumnRange, kSourceColumn, "Quillet.dll error: column out of range.");
}

void raiseColumnElementRange(std::int32_t k, std::int32_t numElements)
{
    throw Error(kErrColumnElementRange, kSourceColumn,
                "Quillet.dll error: element " + n(k) + " is out of range.  " + kCrLf
                    + "Elements in this column range from 0 to " + n(numElements - 1) + ".");
}

// Binding and non-binding index errors carry the column range number, so only the source
// distinguishes them from a bad column. An empty list has its own error because it has no valid
// range to print.
void raiseNoBindingRows()
{
    throw Error(kErrColumnRange, kSourceBinding, "Quillet.dll error: There are no Binding Rows");
}

void raiseBindingIndex(std::int32_t i, std::int32_t count)
{
    throw Error(kErrColumnRange, kSourceBinding,
                "Quillet.dll error: binding row index " + n(i) + " is out of range." + kCrLf
                    + "The valid range for BindnigRowIndex is from 0 to " + n(count - 1) + ".");
}

void raiseNoNonBindingRows()
{
    throw Error(kErrColumnRange, kSourceNonBinding, "Quillet.dll error: There are no Non-Binding Rows");
}

void raiseNonBindingIndex(std::int32_t i, std::int32_t count)
{
    throw Error(kErrColumnRange, kSourceNonBinding,
                "Quillet.dll error: non-binding row index " + n(i) + " is out of range." + kCrLf
                    + "The valid range for NonBindnigRowIndex is from 0 to " + n(count - 1) + ".");
}

} // namespace quillet
