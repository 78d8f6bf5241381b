/*
 * Edits one column's type and its lower and upper bound in a modal dialog. ShowBounds fills the
 * option buttons and the two boxes from the model, then runs the dialog. The OK handler reads the
 * boxes, limits the values, checks their order and only then writes to the model, so a refused
 * entry leaves the column untouched.
 */
#include "lpmodel/editor/frmSetColBounds.h"

#include "lpmodel/LPModel.h"
#include "lpmodel/editor/BoundsDialogLayout.h"
#include "platform/WindowPlacement.h"

namespace quillet {

frmSetColBounds::frmSetColBounds(LPModel& model, std::int32_t col, QWidget* parent)
    : QDialog(parent), model_(model), col_(col), upper_(nullptr), lower_(nullptr)
{
    setObjectName("frmSetColBounds");
    setWindowTitle("Set Column Type and Bounds");
    setModal(true);
    const BoundsDialogParts parts =
        LayOutBoundsDialog(this, "Frame1", "Column Type", "Frame2", {{"optR", "Real"}, {"optI", "Integer"}});
    // Both boxes start on a null edit in the initializer list, because the edits exist only once
    // the layout has been made.
    upper_ = BoundBox(parts.upper);
    lower_ = BoundBox(parts.lower);
    optR = findChild<QRadioButton*>("optR");
    optI = findChild<QRadioButton*>("optI");
    connect(parts.ok, &QPushButton::clicked, this, &frmSetColBounds::cmdOK_Click);
}

void frmSetColBounds::ShowBounds(LPModel& Model, std::int32_t col, QWidget* owner)
{
    frmSetColBounds dialog(Model, col, owner);
    dialog.setWindowTitle(QString::fromStdString(Model.ColName(col)));
    switch (Model.colType(col)) {
    case 'R': dialog.optR->setChecked(true); break;
    case 'I': dialog.optI->setChecked(true); break;
    default: DialogMessage("Invalid Column Type specified"); break;
    }
    dialog.lower_.set(Model.ColLowerBound(col));
    dialog.upper_.set(Model.ColUpperBound(col));
    platform::ExecDialog(dialog);
}

void frmSetColBounds::cmdOK_Click()
{
    Bounds bounds;
    if (!ReadBoundBoxes(upper_, lower_, bounds))
        return;
    // The limits first, so that the check of the order sees the values stored.
    ClampToLimits(upper_, lower_, bounds);
    // With lower 10 and upper 4 the two are exchanged and the dialog stays open. Nothing is stored
    // until the user presses OK again on the corrected pair. Equal bounds pass.
    if (bounds.lower > bounds.upper) {
        ExchangeBounds(upper_, lower_, bounds);
        return DialogMessage("Bounds were reversed");
    }
    model_.SetColUpperBound(col_, bounds.upper);
    model_.SetColLowerBound(col_, bounds.lower);
    if (optI->isChecked())
        model_.SetColType(col_, "I");
    else if (optR->isChecked())
        model_.SetColType(col_, "R");
    accept();
}

} // namespace quillet
