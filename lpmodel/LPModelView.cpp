// The viewing members of the model object: each checks its number, then shows the model
// window modally; the window is destroyed when the user closes it.
#include "lpmodel/LPModel.h"
#include "lpmodel/LibraryWindows.h"

#include "platform/Prompts.h"

namespace quillet {

namespace {

// "Quillet.dll error: row 5 is out of range.  " CR LF "Rows range from 0 to 4." and the like.
void outOfRange(const std::string& what, std::int32_t number, const std::string& range, std::int32_t count)
{
    platform::MsgBox("Quillet.dll error: " + what + " " + std::to_string(number) + " is out of range.  \r\n" + range
                         + " range from 0 to " + std::to_string(count - 1) + ".",
                     platform::Buttons::OK, platform::Icon::None, "Quillet");
}

} // namespace

void LPModel::ViewEquations(bool EditingIsEnabled)
{
    Windows().showModelWindow(*this, EditingIsEnabled, LibraryWindows::At::Model, 0);
}

void LPModel::ViewCol(std::int32_t ColNum, bool EditingIsEnabled)
{
    if (colOutside(ColNum))
        return outOfRange("column", ColNum, "Columns", NumCols());
    Windows().showModelWindow(*this, EditingIsEnabled, LibraryWindows::At::Column, ColNum);
}

void LPModel::ViewRow(std::int32_t RowNum, bool EditingIsEnabled)
{
    if (rowOutside(RowNum))
        return outOfRange("row", RowNum, "Rows", NumRows());
    Windows().showModelWindow(*this, EditingIsEnabled, LibraryWindows::At::Row, RowNum);
}

void LPModel::ViewNonBindingRow(std::int32_t RowNum, bool EditingIsEnabled)
{
    if (RowNum < 0 || RowNum >= NumNonBindingRows())
        return outOfRange("row", RowNum, "Non-Binding Rows", NumNonBindingRows());
    const std::int32_t row = mNonBindingRowIndex[RowNum];
    Windows().showModelWindow(*this, EditingIsEnabled, LibraryWindows::At::Row, row);
}

void LPModel::ViewBindingRow(std::int32_t RowNum, bool EditingIsEnabled)
{
    if (RowNum < 0 || RowNum >= NumBindingRows())
        return outOfRange("row", RowNum, "Binding rows", NumBindingRows());
    const std::int32_t row = mBindingRowIndex[RowNum];
    Windows().showModelWindow(*this, EditingIsEnabled, LibraryWindows::At::Row, row);
}

} // namespace quillet
