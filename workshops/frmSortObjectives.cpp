#include "workshops/frmSortObjectives.h"

#include "access/frmSetObjectiveSense.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "platform/WindowPlacement.h"
#include "workshops/WorkshopForm.h"

#include <QComboBox>

namespace varnix {

namespace {
const WorkshopFormSetup kSetup = {
    "Objectives Workshop",
    "fgrdObjectives",
    kObjectivesHelpContext,
    "Reverse selection",
    "Sort on Selected Column(s) >",
    "cboSortType",
    "xx of yy rows visible.",
    nullptr,
    false,
    true,
    10965,
    5475,
    2250,
};
} // namespace

frmSortObjectives::frmSortObjectives()
    : SingleWindow("frmSortObjectives", nullptr), form_(new WorkshopForm(this, workshop_, kSetup, [] { Unload(); }))
{
    setWindowIcon(MainIcon());
    cmdShowOnly = form_->cmdShowOnly;
    cboShowOnly = form_->cboShowOnly;
    chkReverse = form_->chkReverse;
    lblNumVisible = form_->lblNumVisible;
    fgrdObjectives = form_->grid;
    fraBottom1 = form_->fraBottom1;
    fraBottom2 = form_->fraBottom2;
    cmdSort = form_->cmdSort;
    cboSortType = form_->cboSort;
    cmdAction = form_->cmdAction;
    cboAction = form_->cboAction;
    cmdTrace = form_->cmdTrace;
    cmdHelp = form_->cmdHelp;
    cmdExit = form_->cmdExit;
    workshop_.SenseDialog = [this] { showSenseDialog(); };
    form_->ShowHourglassDuringAnalyses(c_Obj);
}

frmSortObjectives::~frmSortObjectives()
{
    // The form and its grid view hold on to the workshop grid, a member that goes before the
    // window's children do.
    delete form_;
}

frmSortObjectives* frmSortObjectives::Open()
{
    frmSortObjectives* w = Get();
    return w->form_->ShowWindow() ? w : nullptr;
}

void frmSortObjectives::ShowObjectivesOfVariable()
{
    if (frmSortObjectives* w = Open())
        w->workshop_.ShowObjectivesOfVariable();
}

// Public procedures ---------------------------------------------------------------------------

void frmSortObjectives::UpdateCurrentLabels()
{
    workshop_.UpdateCurrentLabels();
}

void frmSortObjectives::UpdateGrid()
{
    workshop_.UpdateGrid();
}

void frmSortObjectives::FillGrid()
{
    workshop_.FillGrid();
}

void frmSortObjectives::cmdShowOnly_Click()
{
    workshop_.cmdShowOnly_Click();
}

// Handlers ------------------------------------------------------------------------------------

void frmSortObjectives::Form_Activate()
{
    form_->ActivateOrUnload();
}

void frmSortObjectives::cmdAction_Click()
{
    form_->cmdAction_Click();
}

// The sense-setting window, modal over the main window.
void frmSortObjectives::showSenseDialog()
{
    frmSetObjectiveSense sense(window());
    platform::ExecDialog(sense);
}

// Events --------------------------------------------------------------------------------------

bool frmSortObjectives::event(QEvent* e)
{
    // In its sub-window, before it first shows: activation is becoming the MDI area's active
    // child, the first time included.
    if (e->type() == QEvent::ParentChange)
        CallWhenActivated(this, [this] { Form_Activate(); });
    return SingleWindow::event(e);
}

} // namespace varnix
