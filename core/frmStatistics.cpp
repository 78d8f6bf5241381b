/*
 * Builds the statistics window from one set of model counts. The constructor takes the counts,
 * then lays out four frames of read-only boxes through addCount, which gives each box an object
 * name. box() later finds a box by that name, so the names are part of the interface and must stay
 * unique within the window. The boxes are not refreshed afterwards: a changed model shows only
 * after the window is closed and loaded again.
 */
#include "core/frmStatistics.h"

#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "core/StatisticsCounts.h"
#include "core/frmHelp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

namespace {
// One labelled read-only box in a frame's grid.
void addCount(QWidget* owner, QGridLayout* grid, int row, int column, const char* label,
              const char* name, std::int32_t count)
{
    // The frame is the parent of the box and its label, so Qt deletes them together with it.
    auto* box = new QLineEdit(QString::number(count), owner);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(90);
    grid->addWidget(new QLabel(label, owner), row, column);
    // A count takes two grid columns, label and box, so counts side by side must start two columns
    // apart.
    grid->addWidget(box, row, column + 1);
}
} // namespace

frmStatistics::frmStatistics()
    : SingleWindow("frmStatistics", nullptr), cmdClose(new QPushButton("Close", this)),
      CmdHelp(new QPushButton("Help", this))
{
    setWindowTitle("Statistics");
    setWindowIcon(MainIcon());

    // All frames below are filled from this one result, so their numbers belong to the same state
    // of the model.
    const StatisticsCounts s = CountModelStatistics();
    using S = StatisticsCounts;

    auto* vars = new QGroupBox("Variables", this);
    auto* vg = new QGridLayout(vars);
    addCount(vars, vg, 0, 0, "Variables (total)  ", "bon_var", s.varTotal);
    addCount(vars, vg, 1, 0, "Real", "txtNumVarReal", s.varReal);
    addCount(vars, vg, 2, 0, "Other integers  ", "boniv", s.varInteger);
    addCount(vars, vg, 3, 0, "Binary  ", "bonbv", s.varBinary);

    auto* cons = new QGroupBox("Constraints", this);
    auto* cg = new QGridLayout(cons);
    addCount(cons, cg, 0, 0, "Constraints (total)", "txtNumConTot", s.conTotal);
    // Ties a shape's index in the count arrays to its label and to the object names of its four
    // boxes.
    struct ShapeRow {
        int row;
        const char* label;
        const char* total;
        const char* ineq;
        const char* ranges;
        const char* eq;
    };
    const ShapeRow rows[] = {
        {S::Linear, "Linear", "txtNumConLin", "txtLinIneq", "txtLinRanges", "txtLinEq"},
        {S::Quadratic, "Quadratic", "txtNumConQuad", "txtQuadIneq", "txtQuadRanges", "txtQuadEq"},
        {S::OtherNonlinear, "Other nonlinear", "txtNumConGenNL", "txtGenNLIneq", "txtGenNLRanges",
         "txtGenNLEq"},
    };
    for (const ShapeRow& r : rows) {
        const int line = r.row + 1;
        const auto& byRelation = s.conByShapeAndRelation[r.row];
        addCount(cons, cg, line, 0, r.label, r.total, s.conByShape[r.row]);
        // The shape's total takes columns 0 and 1, so the three relations start at 2, 4 and 6.
        addCount(cons, cg, line, 2, "Inequalities", r.ineq, byRelation[S::Inequalities]);
        addCount(cons, cg, line, 4, "Ranges", r.ranges, byRelation[S::Ranges]);
        addCount(cons, cg, line, 6, "Equalities", r.eq, byRelation[S::Equalities]);
    }

    auto* objs = new QGroupBox("Objectives", this);
    auto* og = new QGridLayout(objs);
    addCount(objs, og, 0, 0, "Objectives (total)", "bon_obj", s.objTotal);
    addCount(objs, og, 1, 0, "Linear", "bolinobj", s.objByShape[S::Linear]);
    addCount(objs, og, 2, 0, "Quadratic", "txtNumObjQuad", s.objByShape[S::Quadratic]);
    addCount(objs, og, 3, 0, "Other nonlinear", "bonlo", s.objByShape[S::OtherNonlinear]);

    auto* nonzeros = new QGroupBox("Nonzeros", this);
    auto* ng = new QGridLayout(nonzeros);
    addCount(nonzeros, ng, 0, 0, "In constraints  ", "bonzc", s.nonzerosInConstraints);
    addCount(nonzeros, ng, 1, 0, "In objectives  ", "bonzo", s.nonzerosInObjectives);

    cmdClose->setObjectName("cmdClose");
    CmdHelp->setObjectName("CmdHelp");
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &frmStatistics::cmdClose_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmStatistics::CmdHelp_Click);

    auto* top = new QHBoxLayout;
    top->addWidget(vars);
    top->addWidget(objs);
    top->addWidget(nonzeros);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    buttons->addWidget(CmdHelp);
    auto* layout = new QVBoxLayout(this);
    // The two rows were created without a parent; adding them here hands them to the window's
    // layout, which then owns them.
    layout->addLayout(top);
    // The constraints get the full width below the other frames, as their grid is eight columns
    // wide.
    layout->addWidget(cons);
    layout->addLayout(buttons);
}

QLineEdit* frmStatistics::box(const QString& name) const
{
    // findChild also searches below the direct children, which is needed because the boxes sit
    // inside the frames.
    return findChild<QLineEdit*>(name);
}

void frmStatistics::cmdClose_Click()
{
    Unload();
}

void frmStatistics::CmdHelp_Click()
{
    // The context number 100 leads to the help page "100.md".
    frmHelp::ShowMyHelp(kStatisticsHelpContext);
}

void frmStatistics::changeEvent(QEvent* event)
{
    // Activation changes are reported on gaining and on losing it; only a window that has become
    // active is restored.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RestoreIfMaximized(this);
    QWidget::changeEvent(event);
}

void frmStatistics::keyPressEvent(QKeyEvent* event)
{
    // Close is the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and the keypad's Enter both close the window, and the key is not passed on to the
        // base class.
        cmdClose_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace varnix
