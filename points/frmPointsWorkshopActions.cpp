// The Points Workshop's "Perform Action >": the nine point actions of cboPointAction. The
// searches and the box are the engine's (points/PointActions.h); the user-defined point
// actions are the window's own. While an action runs, the window refuses to close, to start
// another action and to enter edit mode.
#include "core/Busy.h"
#include "points/PointsWorkshop.h"
#include "points/frmUnassignedVarValues.h"
#include "points/frmPointXPercentBox.h"
#include "points/frmPointsWorkshop.h"

#include <QComboBox>
#include <QPointer>

#include <utility>

namespace varnix {

void frmPointsWorkshop::cmdAction_Click()
{
    if (refuseDuringAction())
        return;
    // Running until the action ends, however it ends (the window cannot go meanwhile).
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(actionRunning_);
    const PointActionsView view = pointActionsView();
    switch (cboPointAction->currentIndex()) {
    case PointAction::RandomSampling:
        RandomPointSampling(view);
        break;
    case PointAction::PercentBox:
        SetBoxAroundCurrentPoint(view);
        break;
    case PointAction::ObjectiveFlatness:
        LookAtObjFlatness(view);
        break;
    case PointAction::AddToUserPoints:
        AddToUserPoints();
        break;
    case PointAction::ReadFromFile:
        readPointIntoUserList();
        break;
    case PointAction::WriteToFile:
        WriteCurrentPointToFile(cdlgReadWritePoint);
        break;
    case PointAction::MakeNewPoint:
        MakeNewUserPoint();
        break;
    case PointAction::RemovePoint:
        RemoveUserPoint();
        break;
    case PointAction::NearFeasiblePoint:
        GetNearFeasiblePoint(view);
        break;
    default:
        break;
    }
}

// What the engine's actions ask of this window; nothing once the window is gone.
PointActionsView frmPointsWorkshop::pointActionsView()
{
    QPointer<frmPointsWorkshop> self(this);
    PointActionsView view;
    view.shownChoice = [self] { return self ? static_cast<std::int32_t>(self->cboTitle->currentIndex()) : -1; };
    view.reloadShownPoint = [self] {
        if (self)
            self->cboTitle_Click();
    };
    view.showClosestPoint = [self] {
        if (!self)
            return;
        if (self->cboTitle->currentIndex() == PointChoice::Closest)
            self->cboTitle_Click();
        else
            self->cboTitle->setCurrentIndex(PointChoice::Closest);
    };
    // The activation the near-feasible search asks for at its end, while it still runs.
    view.activate = [self] {
        if (!self)
            return;
        const bool running = std::exchange(self->actionRunning_, false);
        self->Form_Activate();
        self->actionRunning_ = running;
    };
    view.xPercentBox = [] { frmPointXPercentBox::Show(CurrentPoint); };
    view.fillPointGrid = [self] {
        if (self)
            self->FillPointGrid();
    };
    return view;
}

// Action 4: the file's point becomes the last user-defined point and is shown.
void frmPointsWorkshop::readPointIntoUserList()
{
    const std::int32_t n = ReadPointIntoUserPoints(cdlgReadWritePoint, frmPointVarValuesNotSpecified::CompleteUnassigned);
    if (n < 0)
        return;
    if (cboTitle->currentIndex() != PointChoice::UserDefined)
        cboTitle->setCurrentIndex(PointChoice::UserDefined);
    else
        FillUserPointsList();
    PointSourceKind = PointSource::User;
    PointSourceIndex = n;
    if (cboTitleSub->currentIndex() == n)
        cboTitleSub_Click();
    else
        cboTitleSub->setCurrentIndex(n);
}

bool frmPointsWorkshop::refuseDuringAction() const
{
    if (!actionRunning_)
        return false;
    if (!RefuseWhileBusy())
        platform::MsgBox(kPointActionBusyReason, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
    return true;
}

} // namespace varnix
