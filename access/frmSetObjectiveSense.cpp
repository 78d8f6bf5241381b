/*
 * Shows the objectives of the loaded model in a list, with the equation of the selected one below.
 * The constructor fills the list in the order of Objs, and the handlers use the current row
 * directly as the index into Objs. The list must therefore never be sorted or filtered, and Objs
 * must keep its size while the dialog is open.
 */
#include "access/frmSetObjectiveSense.h"

#include "core/MainIcon.h"
#include "core/ModelStore.h"
#include "core/Utilities.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

frmSetObjectiveSense::frmSetObjectiveSense(QWidget* parent)
    : QDialog(parent), lstObjs_(new QListWidget(this)), lblEqn_(new QLabel("Equation for", this)),
      txtEqn_(new QPlainTextEdit(this))
{
    setObjectName("frmSetObjectiveSense");
    setWindowTitle("Set  Objective Sense");
    setWindowIcon(MainIcon());
    setModal(true);
    auto* label1 = new QLabel("Double-click an objective to change its sense", this);
    label1->setObjectName("Label1");
    lstObjs_->setObjectName("lstObjs");
    lblEqn_->setObjectName("lblEqn");
    txtEqn_->setObjectName("txtEqn");
    txtEqn_->setReadOnly(true);
    auto* label2 = new QLabel("Note:  Changing the Objective sense in Varnix does not change it in the model file", this);
    label2->setObjectName("Label2");
    label2->setWordWrap(true);
    auto* done = new QPushButton("Done", this);
    done->setObjectName("cmdDone");
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{label1, lstObjs_, lblEqn_, txtEqn_, label2})
        layout->addWidget(w);
    layout->addWidget(done, 0, Qt::AlignHCenter);
    resize(520, 420);

    for (int k = 0; k < static_cast<int>(Objs.size()); ++k)
        lstObjs_->addItem(ItemText(k));
    connect(lstObjs_, &QListWidget::currentRowChanged, this, &frmSetObjectiveSense::lstObjs_Click);
    connect(lstObjs_, &QListWidget::itemDoubleClicked, this, &frmSetObjectiveSense::lstObjs_DblClick);
    connect(done, &QPushButton::clicked, this, &frmSetObjectiveSense::cmdDone_Click);
    // Comes after the connections so that selecting the first row runs lstObjs_Click and fills in
    // the equation. Without objectives nothing is selected and the label keeps its bare text.
    if (lstObjs_->count() > 0)
        lstObjs_->setCurrentRow(0);
}

QString frmSetObjectiveSense::ItemText(int k)
{
    const FuncData& o = Objs[static_cast<size_t>(k)];
    // Cuts the sense's text to its first three letters, so both senses take the same width.
    return QString::fromStdString(CodeText(o.BoundType).substr(0, 3) + "    " + o.Name);
}

void frmSetObjectiveSense::lstObjs_Click()
{
    int k = lstObjs_->currentRow();
    // Qt gives -1 when no row is current.
    if (k < 0)
        return;
    lblEqn_->setText(QString::fromStdString("Equation for " + Objs[static_cast<size_t>(k)].Name + ":"));
    txtEqn_->setPlainText(QString::fromStdString(GetEqnString(c_Obj, k)));
}

void frmSetObjectiveSense::lstObjs_DblClick()
{
    int k = lstObjs_->currentRow();
    if (k < 0)
        return;
    FuncData& o = Objs[static_cast<size_t>(k)];
    // Any value other than c_Maximize becomes c_Maximize. The row's text is a copy, so it has to
    // be set again afterwards.
    o.BoundType = o.BoundType == c_Maximize ? c_Minimize : c_Maximize;
    lstObjs_->item(k)->setText(ItemText(k));
}

} // namespace varnix
