/*
 * Joins the constraints' workshop logic to the shared workshop controls in a single MDI child
 * window. The constructor builds form_ around workshop_ and publishes the form's controls under
 * this window's own names. Filter, sort and refresh calls go straight to workshop_, while
 * activation and the chosen action go through form_. Other windows enter through Open and must
 * check its result, because the window may unload itself while showing.
 */
#include "workshops/frmSortConstraints.h"

#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "workshops/WorkshopForm.h"
#include "workshops/WorkshopLists.h"

#include <QCheckBox>
#include <QComboBox>

namespace varnix {

namespace {
// The values are matched to the fields of WorkshopFormSetup by position alone, so a field added or
// moved there must be followed here.
const WorkshopFormSetup kSetup = {
    "Constraints Workshop",
    "fgrdConstraints",
    kConstraintsHelpContext,
    "Reverse selection",
    "Sort on Selected Column(s) >",
    "cboSortType",
    "xx of yy rows visible.",
    "Freeze constraint names/i.d.",
    true,
    true,
    11010,
    5445,
    2310,
};
} // namespace

// form_ receives a reference to workshop_, so workshop_ has to stay declared before form_ in the
// class. The callback lets the form unload this window.
frmSortConstraints::frmSortConstraints()
    : SingleWindow("frmSortConstraints", nullptr), form_(new WorkshopForm(this, workshop_, kSetup, [] { Unload(); }))
{
    setWindowIcon(MainIcon());
    // These are second pointers to the form's controls, not copies; they must not be used once
    // form_ is deleted.
    cmdShowOnly = form_->cmdShowOnly;
    cboShowOnly = form_->cboShowOnly;
    chkReverse = form_->chkReverse;
    lblNumVisible = form_->lblNumVisible;
    fgrdConstraints = form_->grid;
    Label1 = form_->Label1;
    fraBottom1 = form_->fraBottom1;
    fraBottom2 = form_->fraBottom2;
    cmdSort = form_->cmdSort;
    cboSortType = form_->cboSort;
    cmdAction = form_->cmdAction;
    cboAction = form_->cboAction;
    chkFreezeTitles = form_->chkFreezeTitles;
    cmdTrace = form_->cmdTrace;
    cmdHelp = form_->cmdHelp;
    cmdExit = form_->cmdExit;
    form_->ShowHourglassDuringAnalyses(c_Const);
}

frmSortConstraints::~frmSortConstraints()
{
    // The form and its grid view hold on to the workshop grid, a member that goes before the
    // window's children do.
    delete form_;
}

frmSortConstraints* frmSortConstraints::Open()
{
    frmSortConstraints* w = Get();
    return w->form_->ShowWindow() ? w : nullptr;
}

void frmSortConstraints::ShowConstraintsOfVariable()
{
    frmSortConstraints* w = Open();
    if (!w)
        return;
    // Item 19 of the list: 13 shared filter texts come first, then this one at position 6 of the
    // constraints' own. The filter and Reverse are both set before cmdShowOnly_Click, so that the
    // refill uses them.
    w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::ContainingSelectedVariable);
    w->chkReverse->setChecked(false);
    w->cmdShowOnly_Click();
}

// Public procedures ---------------------------------------------------------------------------

void frmSortConstraints::UpdateCurrentLabels()
{
    workshop_.UpdateCurrentLabels();
}

void frmSortConstraints::UpdateGrid()
{
    workshop_.UpdateGrid();
}

void frmSortConstraints::FillGrid()
{
    workshop_.FillGrid();
}

void frmSortConstraints::cmdShowOnly_Click()
{
    workshop_.cmdShowOnly_Click();
}

void frmSortConstraints::cmdSort_Click()
{
    workshop_.cmdSort_Click();
}

// Handlers ------------------------------------------------------------------------------------

void frmSortConstraints::Form_Activate()
{
    form_->ActivateOrUnload();
}

void frmSortConstraints::cmdAction_Click()
{
    form_->cmdAction_Click();
}

// Events --------------------------------------------------------------------------------------

bool frmSortConstraints::event(QEvent* e)
{
    // In its sub-window, before it first shows: activation is becoming the MDI area's active
    // child, the first time included.
    if (e->type() == QEvent::ParentChange)
        CallWhenActivated(this, [this] { Form_Activate(); });
    return SingleWindow::event(e);
}

} // namespace varnix
