/*
 * Offers two ranges as radio buttons and, on OK, hands the choice to the model as a single boolean
 * before closing. Leaving the dialog in another way does not touch the model, which must outlive
 * the dialog.
 */
#include "lpmodel/frmSetDefaultBounds.h"

#include "lpmodel/LPModel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillet {

frmSetDefaultBounds::frmSetDefaultBounds(LPModel& parentModel, QWidget* parent) : QDialog(parent), parent_(parentModel)
{
    setObjectName("frmSetDefaultBounds");
    setWindowTitle("Set Default Bounds");
    setModal(true);
    auto* label = new QLabel("Choose default bounds to be applied if a column/variable is not explicitly given bounds.", this);
    label->setObjectName("Label1");
    label->setWordWrap(true);
    opt_[0] = new QRadioButton("0 to +1E10", this);
    opt_[1] = new QRadioButton("-1E10 to +1E10", this);
    opt_[0]->setObjectName("opt0");
    opt_[1]->setObjectName("opt1");
    // Radio buttons of one parent exclude each other, so with this one preselected, cmdOK_Click
    // need test only the first.
    opt_[0]->setChecked(true);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(opt_[0]);
    layout->addWidget(opt_[1]);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &frmSetDefaultBounds::cmdOK_Click);
}

void frmSetDefaultBounds::cmdOK_Click()
{
    // False stands for 0 to +1E10, true for -1E10 to +1E10.
    parent_.SetDefaultToPlusMinusInfinity(!opt_[0]->isChecked());
    accept();
}

} // namespace quillet
