/*
 * Builds a modal dialog that edits the bounds of a single variable. The constructor hands the
 * variable's index to change_, which holds the two bound texts and does the checking and storing,
 * while the widgets only show them. Text flows back from change_ to the boxes through the
 * BoxesWritten callback and showBoxes. Save and Exit closes the dialog only when change_.Save()
 * returns true; Cancel never calls it.
 */
#include "workshops/frmChangeABound.h"

#include "core/HelpKey.h"
#include "core/MainIcon.h"
#include "core/ModelStore.h"
#include "core/frmHelp.h"
#include "platform/NumberFormat.h"
#include "workshops/BoundDialogParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QString numberText(double x)
{
    return QString::fromStdString(platform::Text(x));
}
} // namespace

// change_ is built in the initializer list because the body already reads its Lower and Upper when
// it creates the two edit boxes.
frmChangeABound::frmChangeABound(std::int32_t variable, QWidget* parent)
    : QDialog(parent), change_(variable)
{
    setObjectName("frmChangeABound");
    setWindowTitle("Change Bounds on a Variable");
    setWindowIcon(MainIcon());
    // Needed only while the labels are built: they keep their own text, so a later change to the
    // variable does not show in an open dialog.
    const VarData& v = Vars.at(static_cast<std::size_t>(variable));
    lblVariable = label(this, "lblVariable", "Variable:");
    lblVariableName = label(this, "lblVariableName", QString::fromStdString(v.Name));
    lblVarNumLabel = label(this, "lblVarNumLabel", "I.D. Number:");
    lblVariableNumber = label(this, "lblVariableNumber", QString::number(variable));
    lblVarTypeLabel = label(this, "lblVarTypeLabel", "Type:");
    lblVariableType = label(this, "lblVariableType", QString::fromStdString(CodeText(v.VarType)));
    lblOriginalLwr = label(this, "lblOriginalLwr", "Original Lower Bound:");
    lblOrigLwrBndNum = label(this, "lblOrigLwrBndNum", numberText(v.OrigLwrBnd));
    lblOriginalUprBound = label(this, "lblOriginalUprBound", "Original Upper Bound:");
    lblOrigUprBndNum = label(this, "lblOrigUprBndNum", numberText(v.OrigUprBnd));
    lblNewLwrBound = label(this, "lblNewLwrBound", "Temporary Lower Bound:");
    txtNewLwrBnd = BoundEdit(this, "txtNewLwrBnd", change_.Lower);
    lblNewUprBound = label(this, "lblNewUprBound", "Temporary Upper Bound:");
    txtNewUprBnd = BoundEdit(this, "txtNewUprBnd", change_.Upper);
    cmdSaveExit = DialogButton(this, "cmdSaveExit", "Save and Exit");
    cmdCancel = DialogButton(this, "cmdCancel", "Cancel");
    cmdHelp = DialogButton(this, "cmdHelp", "Help");
    // Return pressed in a bound box clicks this button, so it saves at once instead of moving to
    // the next control.
    cmdSaveExit->setDefault(true);

    auto* grid = new QGridLayout;
    const std::pair<QLabel*, QWidget*> rows[] = {
        {lblVariable, lblVariableName},       {lblVarNumLabel, lblVariableNumber},
        {lblVarTypeLabel, lblVariableType},   {lblOriginalLwr, lblOrigLwrBndNum},
        {lblOriginalUprBound, lblOrigUprBndNum}, {lblNewLwrBound, txtNewLwrBnd},
        {lblNewUprBound, txtNewUprBnd},
    };
    int r = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(caption, r, 0, Qt::AlignRight);
        // r goes up only after the value is placed, so a caption and its value share a row:
        // lblVariable and lblVariableName take row 0, then r is 1 for the next pair, up to row 6.
        grid->addWidget(value, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSaveExit, cmdCancel, cmdHelp})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(txtNewLwrBnd, txtNewUprBnd);

    // Set once both boxes exist, since showBoxes writes to them. Capturing this is sound because
    // change_ is a member and goes with the dialog.
    change_.BoxesWritten = [this] { showBoxes(); };
    connect(cmdSaveExit, &QPushButton::clicked, this, &frmChangeABound::cmdSaveExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangeABound::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmChangeABound::cmdHelp_Click);
    SetHelpKey(this, kChangeABoundHelpContext);
}

void frmChangeABound::Show(std::int32_t variable)
{
    // The dialog lives on the stack, so ShowBoundDialog must not return before it has closed.
    frmChangeABound dialog(variable, QApplication::activeWindow());
    ShowBoundDialog(dialog);
}

// Opening, once: the upper bound's box has the focus with its whole text selected.
void frmChangeABound::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can get further show events, for example after being hidden. Without this flag each
    // one would take the focus and selection away from what the user was editing.
    if (opened_)
        return;
    opened_ = true;
    txtNewUprBnd->setFocus();
    txtNewUprBnd->selectAll();
}

void frmChangeABound::showBoxes()
{
    ShowBoundBox(txtNewLwrBnd, change_.Lower);
    ShowBoundBox(txtNewUprBnd, change_.Upper);
}

void frmChangeABound::cmdSaveExit_Click()
{
    // When Save returns false the dialog stays open, so the user can correct the bounds and try
    // again.
    if (change_.Save())
        accept();
}

void frmChangeABound::cmdCancel_Click()
{
    reject();
}

void frmChangeABound::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kChangeABoundHelpContext);
}

} // namespace varnix
