/*
 * Lists, in a modal window, the functions that failed at the global CurrentPoint. Show stops with
 * a message if neither error list has failures; otherwise it stores the mode, Open checks the
 * matching option, and that option's handler turns to the other kind when its own has no failures.
 * Both handlers end in FillErrorFunctionList, which reads ErrorListMode, so the mode has to be set
 * before the fill. CurrentPoint is only read here.
 */
#include "points/frmPointFuncEvalErrs.h"

#include "core/MainIcon.h"
#include "core/ModelCode.h"
#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/Prompts.h"
#include "platform/WindowPlacement.h"
#include "points/PointStore.h"
#include "points/PointsWorkshop.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varnix {

frmPointFuncEvalErrs::frmPointFuncEvalErrs(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPointFuncEvalErrs");
    setWindowTitle("Function Evaluation Errors");
    setWindowIcon(MainIcon());
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Label2 = new QLabel("Point Name:", Frame2);
    Label2->setObjectName("Label2");
    lblPointName = new QLabel(Frame2);
    lblPointName->setObjectName("lblPointName");
    // Plain text, so that a name with angle brackets is shown as typed and not taken for rich
    // text.
    lblPointName->setTextFormat(Qt::PlainText);
    auto* name = new QHBoxLayout(Frame2);
    name->addWidget(Label2);
    name->addWidget(lblPointName, 1);

    Frame1 = new QGroupBox("Functions with Errors:", this);
    Frame1->setObjectName("Frame1");
    chkCon = new QRadioButton("Constraints", Frame1);
    chkCon->setObjectName("chkCon");
    chkObj = new QRadioButton("Objectives", Frame1);
    chkObj->setObjectName("chkObj");
    lstFunctions = new QListWidget(Frame1);
    lstFunctions->setObjectName("lstFunctions");
    // With one height for all rows the view measures a single item, which keeps a long list quick.
    lstFunctions->setUniformItemSizes(true);
    auto* options = new QHBoxLayout;
    options->addWidget(chkCon);
    options->addWidget(chkObj);
    auto* functions = new QVBoxLayout(Frame1);
    functions->addLayout(options);
    functions->addWidget(lstFunctions, 1);

    fraFunctionName = new QGroupBox(this);
    fraFunctionName->setObjectName("fraFunctionName");
    txtFunction = new QPlainTextEdit(fraFunctionName);
    txtFunction->setObjectName("txtFunction");
    txtFunction->setReadOnly(true);
    (new QVBoxLayout(fraFunctionName))->addWidget(txtFunction);

    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame1, 1);
    layout->addWidget(fraFunctionName, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    resize(420, 420);

    // A user's click emits clicked, setChecked does not. Code that checks an option therefore has
    // to call its handler too.
    connect(chkCon, &QRadioButton::clicked, this, &frmPointFuncEvalErrs::chkCon_Click);
    connect(chkObj, &QRadioButton::clicked, this, &frmPointFuncEvalErrs::chkObj_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPointFuncEvalErrs::cmdClose_Click);
}

void frmPointFuncEvalErrs::Show(std::int16_t mode)
{
    if (!HasFailures(CurrentPoint.ConErrs) && !HasFailures(CurrentPoint.ObjErrs)) {
        platform::MsgBox("There are no errors to show!", platform::Buttons::OK, platform::Icon::None, "Varnix");
        return;
    }
    frmPointFuncEvalErrs dialog(QApplication::activeWindow());
    dialog.SetMode(mode);
    dialog.Open();
    dialog.setModal(true);
    platform::ExecDialog(dialog);
}

void frmPointFuncEvalErrs::Open()
{
    lblPointName->setText(QString::fromStdString(CurrentPoint.Name));
    if (ErrorListMode == 1) {
        chkCon->setChecked(true);
        chkCon_Click();
    } else {
        chkObj->setChecked(true);
        chkObj_Click();
    }
}

// Without constraint failures the objectives are tried instead. The two handlers cannot call each
// other endlessly: the other one is called only when its list has failures, so it goes straight to
// its fill. With failures in neither, ErrorListMode and the list stay as they are.
void frmPointFuncEvalErrs::chkCon_Click()
{
    if (!HasFailures(CurrentPoint.ConErrs)) {
        if (HasFailures(CurrentPoint.ObjErrs)) {
            chkObj->setChecked(true);
            chkObj_Click();
        }
        return;
    }
    ErrorListMode = 1;
    FillErrorFunctionList();
}

// The counterpart of chkCon_Click for mode 0, with the same rule for turning to the other kind.
void frmPointFuncEvalErrs::chkObj_Click()
{
    if (!HasFailures(CurrentPoint.ObjErrs)) {
        if (HasFailures(CurrentPoint.ConErrs)) {
            chkCon->setChecked(true);
            chkCon_Click();
        }
        return;
    }
    ErrorListMode = 0;
    FillErrorFunctionList();
}

void frmPointFuncEvalErrs::FillErrorFunctionList()
{
    const bool constraints = ErrorListMode == 1;
    const std::vector<std::int32_t>& errors = constraints ? CurrentPoint.ConErrs : CurrentPoint.ObjErrs;
    const std::vector<FuncData>& functions = constraints ? Cons : Objs;
    lstFunctions->clear();
    QStringList names;
    names.reserve(static_cast<qsizetype>(errors.size()));
    std::int32_t last = -1;
    for (std::int32_t k : errors) {
        // An index outside the function vector is skipped: with 10 functions, errors 2, 7 and 40
        // list functions 2 and 7 and leave last at 7.
        if (k < 0 || static_cast<std::size_t>(k) >= functions.size())
            continue;
        names.append(QString::fromStdString(functions[static_cast<std::size_t>(k)].Name));
        last = k;
    }
    lstFunctions->addItems(names);
    // The equation is shown for the last function listed, and made only for it.
    if (last < 0)
        return;
    // last and names.back() come from the same pass of the loop, so equation and title belong to
    // one function.
    txtFunction->setPlainText(QString::fromStdString(GetEqnString(constraints ? c_Const : c_Obj, last)));
    fraFunctionName->setTitle(names.back() + ":");
}

void frmPointFuncEvalErrs::cmdClose_Click()
{
    accept();
}

} // namespace varnix
