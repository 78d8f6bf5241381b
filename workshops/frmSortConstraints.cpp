#include "workshops/frmSortConstraints.h"

#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "workshops/WorkshopForm.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

namespace varnix {

namespace {
const WorkshopFormSpec kSpec = {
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

frmSortConstraints::frmSortConstraints()
    : SingleWindow("frmSortConstraints", nullptr), form_(new WorkshopForm(this, workshop_, kSpec, [] { Unload(); }))
{
    setWindowIcon(MainIcon());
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
    SetAnalysisHourglass(c_Const, [this](bool busy) {
        if (busy)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    });
}

frmSortConstraints::~frmSortConstraints()
{
    SetAnalysisHourglass(c_Const, nullptr);
}

frmSortConstraints* frmSortConstraints::Open()
{
    frmSortConstraints* w = Get();
    // Without constraints the first activation would unload the window again; it does so
    // here, before the window shows, so no half-shown window is left behind.
    if (!w->workshop_.HasItems()) {
        w->unloadAndWarn();
        return nullptr;
    }
    QPointer<frmSortConstraints> shown(w);
    ShowChildWindow(w, false);
    return shown && IsLoaded() && !w->unloading_ ? w : nullptr;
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
    if (unloading_ || workshop_.Activate())
        return;
    // Not while the window is being shown: closing it then would leave it half open.
    unloading_ = true;
    QTimer::singleShot(0, this, [this] { unloadAndWarn(); });
}

// No constraints: the window goes first, then the warning, once.
void frmSortConstraints::unloadAndWarn()
{
    unloading_ = true;
    const WorkshopTexts texts = workshop_.Texts();
    Unload();
    WarnNoItems(texts);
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
    if (e->type() == QEvent::Show && !sized_) {
        sized_ = true;
        form_->SizeForMainWindow();
    }
    return SingleWindow::event(e);
}

void frmSortConstraints::resizeEvent(QResizeEvent* e)
{
    SingleWindow::resizeEvent(e);
    form_->Layout();
}

void frmSortConstraints::closeEvent(QCloseEvent* e)
{
    // An action that pumps events (an analysis) still uses this window when it returns.
    if (form_->ActionRunning() && IsBusy()) {
        RefuseWhileBusy();
        e->ignore();
        return;
    }
    SingleWindow::closeEvent(e);
}

} // namespace varnix
