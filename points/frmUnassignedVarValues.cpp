/*
 * Completes a vector of variable values through a modal dialog. The static entry copies the found
 * flags and the values into the dialog, runs it, and copies the dialog's values back out. Showing
 * the dialog recomputes the list of unassigned variables from the flags, so setVarFoundList has to
 * run first. The three value buttons share one path that fills the dialog's own copy of the
 * values, sets ValuesChosen and accepts; until that flag is set, attempts to close or reject the
 * dialog are held back.
 */
#include "points/frmUnassignedVarValues.h"

#include "core/MainIcon.h"
#include "core/ModelStore.h"
#include "platform/WindowPlacement.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

// The names of the unassigned variables, made when a row is shown, so that a list of 1e5
// variables costs no more than a short one.
class UnassignedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The reset calls must enclose the swap: they make attached views drop their cached rows,
    // which would otherwise be looked up in the new vector by old row numbers.
    void setVariables(std::vector<std::int32_t> indexes)
    {
        beginResetModel();
        indexes_ = std::move(indexes);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The list is flat, so a valid parent, which is a row, has no children of its own.
        return parent.isValid() ? 0 : static_cast<int>(indexes_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Two steps lead from row to name: with indexes_ {2, 5}, row 1 shows Vars[5].Name. Only
        // indexes are held here, so the store must keep these variables for as long as the list
        // shows them.
        const std::int32_t j = indexes_[static_cast<std::size_t>(index.row())];
        return QString::fromStdString(Vars[static_cast<std::size_t>(j)].Name);
    }

private:
    std::vector<std::int32_t> indexes_;
};

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one and assign bounds by accident.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The label, the view and the model are children of the dialog, which deletes them, so the raw
// pointers need no cleanup.
frmPointVarValuesNotSpecified::frmPointVarValuesNotSpecified(QWidget* parent)
    : QDialog(parent), lblInfo_(new QLabel(this)), cboVarList_(new QListView(this)),
      list_(new UnassignedListModel(this))
{
    setObjectName("frmPointVarValuesNotSpecified");
    setWindowTitle("Unassigned Variables");
    setWindowIcon(MainIcon());
    setModal(true);
    auto* label1 = new QLabel("Press a button to set the value of ALL of these variables to either the lwr bnds, "
                              "upper bnds, or the middle of the bnds",
                              this);
    label1->setObjectName("Label1");
    label1->setWordWrap(true);
    lblInfo_->setObjectName("lblInfo");
    cboVarList_->setObjectName("cboVarList");
    cboVarList_->setModel(list_);
    // The view measures one row and takes its size for the rest, so laying out a long list doesn't
    // ask for every name.
    cboVarList_->setUniformItemSizes(true);
    cboVarList_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* cmdLwr = button(this, "cmdLwr", "Lower Bounds");
    auto* cmdMid = button(this, "cmdMid", "Middle of Bounds");
    auto* cmdUpr = button(this, "cmdUpr", "Upper Bounds");
    auto* cmdTrace = button(this, "cmdTrace", "Trace");
    cmdTrace->setToolTip("Print to trace file which variables in this file were not set");
    connect(cmdLwr, &QPushButton::clicked, this, &frmPointVarValuesNotSpecified::cmdLwr_Click);
    connect(cmdMid, &QPushButton::clicked, this, &frmPointVarValuesNotSpecified::cmdMid_Click);
    connect(cmdUpr, &QPushButton::clicked, this, &frmPointVarValuesNotSpecified::cmdUpr_Click);
    connect(cmdTrace, &QPushButton::clicked, this, &frmPointVarValuesNotSpecified::cmdTrace_Click);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdLwr, cmdMid, cmdUpr, cmdTrace})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(lblInfo_);
    // Stretch 1 gives the list all the spare height when the dialog grows.
    layout->addWidget(cboVarList_, 1);
    layout->addLayout(buttons);
    resize(480, 360);
}

frmPointVarValuesNotSpecified::~frmPointVarValuesNotSpecified() = default;

void frmPointVarValuesNotSpecified::CompleteUnassigned(const std::vector<bool>& found, std::vector<double>& values)
{
    frmPointVarValuesNotSpecified dialog(QApplication::activeWindow());
    dialog.setVarFoundList(found, values);
    platform::ExecDialog(dialog);
    // Copies back whatever way the dialog ended; if no button was pressed, these are the values
    // that came in.
    dialog.getFixedPoint(values);
}

void frmPointVarValuesNotSpecified::setVarFoundList(const std::vector<bool>& found, const std::vector<double>& values)
{
    VarFound = found;
    PointValues = values;
}

void frmPointVarValuesNotSpecified::getFixedPoint(std::vector<double>& values) const
{
    values = PointValues;
}

void frmPointVarValuesNotSpecified::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmPointVarValuesNotSpecified::Form_Activate()
{
    std::vector<std::int32_t> unassigned = UnassignedVariables(VarFound);
    lblInfo_->setText(QString::number(unassigned.size()) + " variables were not assigned a value.");
    // The label above needs the size, so the move comes last.
    list_->setVariables(std::move(unassigned));
}

// Shared by the three value buttons. It empties the list, fills the dialog's copy of the values,
// and sets ValuesChosen before accept(), so that closeEvent and reject no longer hold the dialog
// back.
void frmPointVarValuesNotSpecified::chooseValues(UnassignedChoice choice)
{
    list_->setVariables({});
    SetUnassignedValues(VarFound, PointValues, choice);
    ValuesChosen = true;
    accept();
}

void frmPointVarValuesNotSpecified::cmdLwr_Click()
{
    chooseValues(UnassignedChoice::Lower);
}

void frmPointVarValuesNotSpecified::cmdMid_Click()
{
    chooseValues(UnassignedChoice::Middle);
}

void frmPointVarValuesNotSpecified::cmdUpr_Click()
{
    chooseValues(UnassignedChoice::Upper);
}

void frmPointVarValuesNotSpecified::cmdTrace_Click()
{
    TraceUnassignedVariables(VarFound);
}

void frmPointVarValuesNotSpecified::closeEvent(QCloseEvent* event)
{
    if (!ValuesChosen)
        event->ignore(); // only a value button ends the dialog
    else
        QDialog::closeEvent(event);
}

// Escape reaches a QDialog through reject() rather than closeEvent, so it needs the same guard.
void frmPointVarValuesNotSpecified::reject()
{
    if (ValuesChosen)
        QDialog::reject();
}

} // namespace varnix
