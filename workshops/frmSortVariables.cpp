#include "workshops/frmSortVariables.h"

#include "core/MainIcon.h"
#include "core/StatusSimpleText.h"
#include "workshops/WorkshopForm.h"
#include "workshops/frmChangeABound.h"
#include "workshops/frmChangeBounds.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace varnix {

namespace {
const WorkshopFormSetup kSetup = {
    "Variables Workshop",
    "fgrdVariables",
    kVariablesHelpContext,
    "Reverse Selection",
    "Sort on selected column(s) >",
    "cboSortOrder",
    "xx of yy variables visible",
    "Freeze variable names/i.d.",
    false,
    false,
    9975,
    5460,
    2700,
};
} // namespace

frmSortVariables::frmSortVariables()
    : SingleWindow("frmSortVariables", nullptr), form_(new WorkshopForm(this, workshop_, kSetup, [] { Unload(); }))
{
    setWindowIcon(MainIcon());
    cmdShowOnly = form_->cmdShowOnly;
    cboShowOnly = form_->cboShowOnly;
    chkReverse = form_->chkReverse;
    lblNumVisible = form_->lblNumVisible;
    fgrdVariables = form_->grid;
    fraBottom1 = form_->fraBottom1;
    fraBottom2 = form_->fraBottom2;
    cmdSort = form_->cmdSort;
    cboSortOrder = form_->cboSort;
    cmdAction = form_->cmdAction;
    cboAction = form_->cboAction;
    chkFreezeTitles = form_->chkFreezeTitles;
    cmdTrace = form_->cmdTrace;
    cmdHelp = form_->cmdHelp;
    cmdExit = form_->cmdExit;
    workshop_.Dialogs.changeABound = [](std::int32_t variable) { frmChangeABound::Show(variable); };
    workshop_.Dialogs.changeBounds = [this] { changeBoundsOfShownRows(); };
}

frmSortVariables::~frmSortVariables()
{
    // The form and its grid view hold on to the workshop grid, a member that goes before the
    // window's children do.
    delete form_;
}

frmSortVariables* frmSortVariables::Open()
{
    frmSortVariables* w = Get();
    w->form_->ShowChild();
    return w;
}

void frmSortVariables::ShowUnboundedVariables()
{
    Get()->workshop_.ShowUnboundedVariables();
    Open();
}

void frmSortVariables::ShowVariablesOf(std::int16_t kind)
{
    Get()->workshop_.ShowVariablesOf(kind);
    Open();
}

void frmSortVariables::ShowTightenedVariables()
{
    workshop_.ShowTightenedVariables();
}

// Public procedures ---------------------------------------------------------------------------

void frmSortVariables::UpdateCurrentLabels()
{
    workshop_.UpdateCurrentLabels();
}

void frmSortVariables::FillGrid()
{
    workshop_.FillGrid();
}

void frmSortVariables::UpdateGrid()
{
    workshop_.UpdateGrid();
}

void frmSortVariables::cmdShowOnly_Click()
{
    workshop_.cmdShowOnly_Click();
}

// Handlers ------------------------------------------------------------------------------------

// Bounds changed elsewhere show when the user comes back.
void frmSortVariables::Form_Activate()
{
    workshop_.UpdateCurrentLabels();
    workshop_.UpdateGrid();
}

// The status bar shows its panels again, whatever one text it held.
void frmSortVariables::Form_Deactivate()
{
    SetStatusSimpleText(false);
}

void frmSortVariables::cmdAction_Click()
{
    form_->cmdAction_Click();
}

// The group dialog on the rows shown, then the focus back here.
void frmSortVariables::changeBoundsOfShownRows()
{
    frmChangeBounds::Show(workshop_.ShownItems());
    setFocus();
}

// Events --------------------------------------------------------------------------------------

// Activation and deactivation: this window becoming the MDI area's active child, and another
// child (or none) taking its place.
void frmSortVariables::followActivation()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (following_ || !sub || !sub->mdiArea())
        return;
    following_ = true;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        if (active == sub) {
            active_ = true;
            Form_Activate();
        } else if (active_) {
            active_ = false;
            Form_Deactivate();
        }
    });
}

bool frmSortVariables::event(QEvent* e)
{
    // In its sub-window, before it first shows: the first activation counts too.
    if (e->type() == QEvent::ParentChange)
        followActivation();
    return SingleWindow::event(e);
}

} // namespace varnix
