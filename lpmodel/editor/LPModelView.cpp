// The viewing members of the model object: each checks its number, then shows the model
// window modally; the window is destroyed when the user closes it.
#include "lpmodel/LPModel.h"
#include "lpmodel/editor/frmViewEquations.h"

#include "platform/Prompts.h"

#include <QApplication>
#include <functional>

namespace quillet {

namespace {

// "Quillet.dll error: row 5 is out of range.  " CR LF "Rows range from 0 to 4." and the like.
void outOfRange(const std::string& what, std::int32_t number, const std::string& range, std::int32_t count)
{
    platform::MsgBox("Quillet.dll error: " + what + " " + std::to_string(number) + " is out of range.  \r\n" + range
                         + " range from 0 to " + std::to_string(count - 1) + ".",
                     platform::Buttons::OK, platform::Icon::None, "Quillet");
}

// Shows the window for the model with editing on or off; `show` shows it modally.
void showModelWindow(LPModel& model, bool editing, const std::function<void(frmViewEquations&)>& show)
{
    model.put_frmViewEquationsIsShowing(true);
    frmViewEquations window(model, QApplication::activeWindow());
    model.setViewWindow(&window);
    window.EditMode(editing);
    show(window);
    model.setViewWindow(nullptr);
}

} // namespace

void LPModel::ViewEquations(bool EditingIsEnabled)
{
    showModelWindow(*this, EditingIsEnabled, [](frmViewEquations& w) { w.ShowModally(); });
}

void LPModel::ViewCol(std::int32_t ColNum, bool EditingIsEnabled)
{
    if (colOutside(ColNum))
        return outOfRange("column", ColNum, "Columns", NumCols());
    showModelWindow(*this, EditingIsEnabled, [ColNum](frmViewEquations& w) { w.ShowCol(ColNum + 1); });
}

void LPModel::ViewRow(std::int32_t RowNum, bool EditingIsEnabled)
{
    if (rowOutside(RowNum))
        return outOfRange("row", RowNum, "Rows", NumRows());
    showModelWindow(*this, EditingIsEnabled, [RowNum](frmViewEquations& w) { w.ShowRow(RowNum + 1); });
}

void LPModel::ViewNonBindingRow(std::int32_t RowNum, bool EditingIsEnabled)
{
    if (RowNum < 0 || RowNum >= NumNonBindingRows())
        return outOfRange("row", RowNum, "Non-Binding Rows", NumNonBindingRows());
    const std::int32_t row = mNonBindingRowIndex[RowNum];
    showModelWindow(*this, EditingIsEnabled, [row](frmViewEquations& w) { w.ShowRow(row + 1); });
}

void LPModel::ViewBindingRow(std::int32_t RowNum, bool EditingIsEnabled)
{
    if (RowNum < 0 || RowNum >= NumBindingRows())
        return outOfRange("row", RowNum, "Binding rows", NumBindingRows());
    const std::int32_t row = mBindingRowIndex[RowNum];
    showModelWindow(*this, EditingIsEnabled, [row](frmViewEquations& w) { w.ShowRow(row + 1); });
}

} // namespace quillet
