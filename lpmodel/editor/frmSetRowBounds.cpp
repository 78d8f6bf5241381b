/*
 * Edits one row's type and bounds in a modal dialog whose visible boxes follow the chosen type.
 * ShowBounds checks the option that matches the model, which runs optionChosen through the toggled
 * signal, and then fills the boxes. The OK handler derives the bound that the type does not let
 * the user enter, and stores type and bounds together.
 */
#include "lpmodel/editor/frmSetRowBounds.h"

#include "lpmodel/LPModel.h"
#include "lpmodel/editor/BoundsDialogLayout.h"
#include "platform/WindowPlacement.h"

namespace quillet {

frmSetRowBounds::frmSetRowBounds(LPModel& model, std::int32_t row, QWidget* parent)
    : QDialog(parent), model_(model), row_(row), upper_(nullptr), lower_(nullptr)
{
    setObjectName("frmSetRowBounds");
    setWindowTitle("Set Row Type and Bounds");
    setModal(true);
    const BoundsDialogParts parts = LayOutBoundsDialog(this, "fraType", "Bound Type", "fraValues",
                                                       {{"optLT", "Less Than or Equal To"},
                                                        {"optGT", "Greater Than or Equal To"},
                                                        {"optE", "Equality"},
                                                        {"optR", "Range"},
                                                        {"optN", "Non-Binding/Objective"}});
    fraValues = parts.values;
    lblUpper = parts.upperLabel;
    lblLower = parts.lowerLabel;
    upper_ = BoundBox(parts.upper);
    lower_ = BoundBox(parts.lower);
    optLT = findChild<QRadioButton*>("optLT");
    optGT = findChild<QRadioButton*>("optGT");
    optE = findChild<QRadioButton*>("optE");
    optR = findChild<QRadioButton*>("optR");
    optN = findChild<QRadioButton*>("optN");
    // A change of option toggles two buttons, one off and one on. Reacting only to the one
    // switched on runs optionChosen once per choice, when the new state is complete.
    for (QRadioButton* option : {optLT, optGT, optE, optR, optN})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optionChosen();
        });
    connect(parts.ok, &QPushButton::clicked, this, &frmSetRowBounds::cmdOK_Click);
}

void frmSetRowBounds::ShowBounds(LPModel& Model, std::int32_t row, QWidget* owner)
{
    frmSetRowBounds dialog(Model, row, owner);
    dialog.setWindowTitle(QString::fromStdString(Model.RowName(row)));
    // Checking the option here already shows or hides the boxes, since the constructor has
    // connected the signals.
    switch (Model.rowType(row)) {
    case 'L': dialog.optLT->setChecked(true); break;
    case 'G': dialog.optGT->setChecked(true); break;
    case 'E': dialog.optE->setChecked(true); break;
    case 'R': dialog.optR->setChecked(true); break;
    case 'N': dialog.optN->setChecked(true); break;
    default: DialogMessage("Invalid Bound Type specified"); break;
    }
    dialog.lower_.set(Model.RowLowerBound(row));
    dialog.upper_.set(Model.RowUpperBound(row));
    platform::ExecDialog(dialog);
}

void frmSetRowBounds::optionChosen()
{
    // An equality has a single value, and it is typed in the upper box. So E shows the upper box
    // alone, like L, while G shows the lower one and R shows both.
    const bool upper = optLT->isChecked() || optE->isChecked() || optR->isChecked();
    const bool lower = optGT->isChecked() || optR->isChecked();
    fraValues->setVisible(!optN->isChecked());
    // The whole frame is hidden for N, so the single boxes need no change.
    if (optN->isChecked())
        return;
    lblUpper->setVisible(upper);
    upper_.edit()->setVisible(upper);
    lblLower->setVisible(lower);
    lower_.edit()->setVisible(lower);
}

void frmSetRowBounds::cmdOK_Click()
{
    Bounds bounds;
    if (!ReadBoundBoxes(upper_, lower_, bounds))
        return;
    // The limits first, so that the checks below and the type's rules see the values stored.
    ClampToLimits(upper_, lower_, bounds);
    // Only a range has two typed values to compare. Lower 8 and upper 3 are exchanged, and 5 with
    // 5 switches the option to equality. Either way the handler returns with nothing stored, and
    // the user confirms with a second OK.
    if (optR->isChecked()) {
        if (bounds.lower > bounds.upper) {
            ExchangeBounds(upper_, lower_, bounds);
            return DialogMessage("Bounds were reversed");
        }
        if (bounds.lower == bounds.upper) {
            optE->setChecked(true);
            return DialogMessage("Bounds were identical.  Bound type changed to equality");
        }
    }
    // The value in the upper box counts for both ends: 7 there stores 7 as lower and upper bound,
    // whatever the hidden lower box held.
    if (optE->isChecked()) {
        model_.SetRowType(row_, "E");
        bounds.lower = bounds.upper;
        lower_.set(bounds.upper);
    } else if (optR->isChecked()) {
        model_.SetRowType(row_, "R");
    } else if (optLT->isChecked()) {
        model_.SetRowType(row_, "L");
        // The open side of an inequality gets the infinite bound, replacing what the hidden box
        // contained. A row of type L with 12 in the upper box is stored as -InfiniteBound to 12.
        bounds.lower = -InfiniteBound;
        lower_.set(bounds.lower);
    } else if (optGT->isChecked()) {
        model_.SetRowType(row_, "G");
        bounds.upper = InfiniteBound;
        upper_.set(bounds.upper);
    } else if (optN->isChecked()) {
        model_.SetRowType(row_, "N");
    }
    model_.SetRowUpperBound(row_, bounds.upper);
    model_.SetRowLowerBound(row_, bounds.lower);
    accept();
}

} // namespace quillet
