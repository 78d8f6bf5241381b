// The Points Workshop's edit mode and the operations on the user-defined points list.
#include "points/frmPointsWorkshop.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/PointFile.h"
#include "points/PointsWorkshop.h"
#include "points/frmUnassignedVarValues.h"
#include "workshops/GridView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace varnix {

namespace {

// Reads the bytes as UTF-8, which is what QString::fromStdString expects.
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Info mode and edit mode ---------------------------------------------------------------------

void frmPointsWorkshop::showEditMode()
{
    editMode_ = true;
    setWindowTitle("Points Workshop:  Edit Mode");
    fraPointModeEdit->show();
    for (QWidget* w : std::initializer_list<QWidget*>{fraPointModeInfo, lblPointTitle, cboTitle, cboTitleSub,
                                                      lblDescription, txtPointDescription})
        w->hide();
    cmdTrace->setEnabled(false);
}

void frmPointsWorkshop::showInfoMode()
{
    editMode_ = false;
    setWindowTitle("Points Workshop");
    for (QWidget* w : std::initializer_list<QWidget*>{lblPointTitle, cboTitle, cboTitleSub, lblDescription,
                                                      txtPointDescription, fraPointModeInfo})
        w->show();
    fraPointModeEdit->hide();
    cmdTrace->setEnabled(true);
}

// The check for a running action sits here and not in EnterEditMode, so code that calls
// EnterEditMode directly is not held back by it.
void frmPointsWorkshop::cmdEdit_Click()
{
    if (refuseDuringAction())
        return;
    EnterEditMode();
}

void frmPointsWorkshop::cmdDone_Click()
{
    ExitEditMode();
}

// A user-defined point is edited as it is. A point from another source is first copied to the end
// of UserPoints, and the copy is edited. With 2 user points the copy gets index 2, and the prompt
// calls it number 2 because the numbering starts at zero. An undefined point is ignored without a
// message.
void frmPointsWorkshop::EnterEditMode()
{
    if (!CurrentPoint.Defined)
        return;
    // This first snapshot serves the cancelled name prompt below, together with the saved source
    // kind and index.
    EditUndoPoint = CurrentPoint;
    const std::int16_t kind = PointSourceKind;
    const std::int32_t index = PointSourceIndex;
    if (PointSourceKind != PointSource::User) {
        const std::int32_t n = GetNumUserPoints();
        NewUserPointIndex = n;
        UserPoints.resize(static_cast<std::size_t>(n) + 1);
        PointSourceKind = PointSource::User;
        PointSourceIndex = n;
        const std::string number = std::to_string(n);
        const std::optional<std::string> name = platform::prompts().input(
            {"You can not directly edit this point.\r\nIt will be duplicated as user-defined point number " + number +
                 "\r\nWhat would you like to name this point?",
             "Varnix", "Formerly: " + CurrentPoint.Name + " (" + number + ")"});
        // Cancel and an empty name count alike: the added slot is cut off again and the point and
        // its source are put back, so the list is as long as before.
        if (!name || name->empty()) {
            UserPoints.resize(static_cast<std::size_t>(n));
            CurrentPoint = EditUndoPoint;
            PointSourceKind = kind;
            PointSourceIndex = index;
            return;
        }
        CurrentPoint.Name = *name;
        // The copy is stored before any editing starts, so answering No to the save question later
        // drops the edits but keeps the unedited copy in the list.
        UserPoints[static_cast<std::size_t>(n)] = CurrentPoint;
    }
    showEditMode();
    SelectedPointTitle = CurrentPoint.Name;
    ShowPointInStatusBar();
    // Taken again because the point may have been renamed above; Undo and the answer No then go
    // back to the new name, not the old one.
    EditUndoPoint = CurrentPoint;
    FillEditPointGrid();
    cmdUpdateInfoFrame_Click();
}

// CurrentPoint is the working copy during editing. Yes writes it to its source, No overwrites it
// with the snapshot taken on entry, and Cancel touches nothing and returns false, so the caller
// must stay in edit mode.
bool frmPointsWorkshop::saveOrDropEdits()
{
    const platform::Answer answer =
        platform::MsgBox("Save changes to point?", platform::Buttons::YesNoCancel, platform::Icon::None, "Save?");
    if (answer == platform::Answer::Cancel)
        return false;
    if (answer == platform::Answer::Yes) {
        // Computed before storing, so that the stored record carries the gradient belonging to the
        // edited values.
        GetSelObjGradient(CurrentPoint);
        StorePointInSource(CurrentPoint, static_cast<std::int16_t>(cboTitle->currentIndex()));
    } else {
        CurrentPoint = EditUndoPoint;
    }
    return true;
}

bool frmPointsWorkshop::ExitEditMode()
{
    if (!saveOrDropEdits())
        return false;
    // The mode is switched before the lists are touched, so the handlers they set off already find
    // InEditMode() false.
    showInfoMode();
    const auto title = cboTitle->currentIndex();
    // A new point's name joins the list only when the list is filled again.
    if (title == PointChoice::UserDefined ||
        (cboPointAction->currentIndex() == PointAction::MakeNewPoint && title != PointChoice::MakeNew))
        cboTitle_Click();
    cboTitle->setCurrentIndex(PointChoice::UserDefined);
    cboTitleSub->setCurrentIndex(GetNumUserPoints() - 1);
    return true;
}

void frmPointsWorkshop::FillEditPointGrid()
{
    editGrid_.Fill(ShowOnlyVariables(static_cast<std::int16_t>(cboShowOnly->currentIndex())));
    // Filling the two boxes from code must not look like typing by the user, so their signals are
    // held back until the function returns.
    const QSignalBlocker name(txtEditPointName);
    const QSignalBlocker description(txtEditPointDescription);
    txtEditPointName->setText(qs(CurrentPoint.Name));
    txtEditPointDescription->setText(qs(CurrentPoint.Description));
}

// Goes back to the point as it was on entering edit mode, not to the step before: no single edit
// updates EditUndoPoint. Three changed coordinates are all reverted at once, and so is a point
// read from a file.
void frmPointsWorkshop::cmdUndo_Click()
{
    CurrentPoint = EditUndoPoint;
    FillEditPointGrid();
}

void frmPointsWorkshop::cmdDelete_Click()
{
    const std::int32_t before = GetNumUserPoints();
    RemoveUserPoint();
    // Answered No (or nothing to remove): edit mode goes on with its edits.
    if (GetNumUserPoints() == before)
        return;
    showInfoMode();
}

void frmPointsWorkshop::cmdUpdateInfoFrame_Click()
{
    // Both flags are cleared before the Show calls, so that results kept from before the edits are
    // not taken as current.
    CurrentPoint.InfeasKnown = false;
    CurrentPoint.EvalErrsKnown = false;
    ShowFeasibilityInfo();
    ShowFuncEvalErrorCounts();
    ShowSelObjValue();
    ResetSpecialPointCounters();
    UpdateSpecialPoints(CurrentPoint);
    ReportPointMadeSpecial();
}

void frmPointsWorkshop::cmdReadPtFromFile_Click()
{
    if (platform::MsgBox("Reading in a point will overwrite the current point.\r\nContinue?", platform::Buttons::YesNo,
                         platform::Icon::Exclamation, "Continue?") != platform::Answer::Yes)
        return;
    // The file is read into a copy, so a failed or cancelled read leaves the point being edited
    // untouched.
    PointData read = CurrentPoint;
    if (!ReadPointIntoRecord(read, cdlgReadWritePoint, frmPointVarValuesNotSpecified::CompleteUnassigned))
        return;
    CurrentPoint = std::move(read);
    FillEditPointGrid();
}

void frmPointsWorkshop::cmdWritePointToFile_Click()
{
    WritePointFile(cdlgReadWritePoint, CurrentPoint.Values, CurrentPoint.Name, CurrentPoint.Description);
}

// Changing a coordinate -----------------------------------------------------------------------

void frmPointsWorkshop::fgrdEditPoint_DblClick()
{
    const std::int32_t row = editGrid_.Cursor().row;
    const std::int32_t j = editGrid_.VariableOfRow(row);
    // Rows that stand for no variable give no usable index and are ignored.
    if (j < 0 || static_cast<std::size_t>(j) >= CurrentPoint.Values.size())
        return;
    const VarData& v = Vars[static_cast<std::size_t>(j)];
    const std::string prompt = "Enter new value for variable " + v.Name + "\r\nLower Bound: " +
                               platform::Text(v.OrigLwrBnd) + ";  Upper Bound: " + platform::Text(v.OrigUprBnd);
    // Every retry proposes the cell's present text again, not the rejected entry.
    const std::string proposed = editGrid_.CellText(row, 3);
    double x = 0;
    for (;;) {
        const std::optional<std::string> answer = platform::prompts().input({prompt, "Varnix", proposed});
        if (!answer || answer->empty())
            return;
        if (!platform::ParseNumber(QString::fromStdString(*answer).trimmed().toStdString(), x)) {
            platform::MsgBox("Not a number!", platform::Buttons::OK, platform::Icon::None, "Varnix");
            continue;
        }
        if (x < v.OrigLwrBnd || x > v.OrigUprBnd) {
            platform::MsgBox("Out of original variable bounds!", platform::Buttons::OK, platform::Icon::None, "Varnix");
            platform::prompts().beep();
            continue;
        }
        if ((x < v.TempLwrBnd || x > v.TempUprBnd) &&
            platform::MsgBox("This value is outside the current temporary bounds for this variable.\r\nAre you sure "
                             "you want to enter this value?",
                             platform::Buttons::YesNo, platform::Icon::Exclamation, "Varnix") != platform::Answer::Yes)
            continue;
        break;
    }
    CurrentPoint.Values[static_cast<std::size_t>(j)] = x;
    editGrid_.RowChanged();
    // Moving down a row and giving the grid the focus back lets the user enter a whole column from
    // the keyboard; on the last row the cursor stays.
    if (row + 1 < editGrid_.Rows())
        editGrid_.SetCell(row + 1, editGrid_.Cursor().col);
    fgrdEditPoint->mainView()->setFocus();
}

// The key only opens the prompt and is not passed on: pressing 7 proposes the cell's old value,
// not 7.
void frmPointsWorkshop::fgrdEditPoint_KeyPress(int keyAscii)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' || keyAscii == 13 || keyAscii == 12)
        fgrdEditPoint_DblClick();
}

// The user-defined points list ----------------------------------------------------------------

void frmPointsWorkshop::MakeNewUserPoint()
{
    const std::int32_t n = GetNumUserPoints();
    NewUserPointIndex = n;
    UserPoints.resize(static_cast<std::size_t>(n) + 1);
    PointData& fresh = UserPoints[static_cast<std::size_t>(n)];
    ClearPointRecord(fresh);
    // EnterEditMode returns at once for an undefined point, so the flag has to be set before this
    // record becomes CurrentPoint.
    fresh.Defined = true;
    const std::optional<std::string> name =
        platform::prompts().input({"Give this point a name:", "Varnix", "user-defined point number " + std::to_string(n)});
    if (!name || name->empty()) {
        UserPoints.resize(static_cast<std::size_t>(n));
        // Back to the choice shown before, so that the next activation asks nothing.
        if (cboTitle->currentIndex() == PointChoice::MakeNew)
            SetTitleQuietly(shownTitle_);
        return;
    }
    PointData& p = UserPoints[static_cast<std::size_t>(n)];
    p.Name = *name;
    // The new point starts at each variable's temporary lower bound; the double limit keeps the
    // loop inside the shorter of the two arrays.
    for (std::size_t i = 0; i < Vars.size() && i < p.Values.size(); ++i)
        p.Values[i] = Vars[i].TempLwrBnd;
    // With the source already user-defined, EnterEditMode takes the point as an existing entry and
    // neither copies it again nor asks for a second name.
    PointSourceKind = PointSource::User;
    PointSourceIndex = n;
    CurrentPoint = p;
    cmdEdit_Click();
}

void frmPointsWorkshop::AddToUserPoints()
{
    if (!CurrentPoint.Defined) {
        platform::MsgBox("Can not add this point to the user-defined points list.  This point is currently invalid.",
                         platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
        return;
    }
    const std::int32_t n = GetNumUserPoints();
    // The old count n is the index of the appended copy, and also the length to return to if the
    // name prompt is cancelled.
    UserPoints.push_back(CurrentPoint);
    const std::optional<std::string> name =
        platform::prompts().input({"Give this point a name:", "Varnix", "Copy of " + CurrentPoint.Name});
    if (!name || name->empty()) {
        UserPoints.resize(static_cast<std::size_t>(n));
        return;
    }
    UserPoints[static_cast<std::size_t>(n)].Name = *name;
    PointSourceKind = PointSource::User;
    PointSourceIndex = n;
    CurrentPoint = UserPoints[static_cast<std::size_t>(n)];
    // The item is set without loading and the load is then called explicitly, so it happens
    // whether or not the list already stood on that item.
    SetTitleQuietly(PointChoice::UserDefined);
    cboTitle_Click();
    cboTitleSub->setCurrentIndex(n);
}

void frmPointsWorkshop::RemoveUserPoint()
{
    if (PointSourceKind != PointSource::User) {
        platform::MsgBox("You can only remove user-defined points", platform::Buttons::OK, platform::Icon::None,
                         "Varnix");
        return;
    }
    if (platform::MsgBox("Are you sure you wish to remove this point?", platform::Buttons::YesNo, platform::Icon::None,
                         "Varnix") != platform::Answer::Yes)
        return;
    const std::int32_t n = GetNumUserPoints();
    NewUserPointIndex = n;
    const std::int32_t k = PointSourceIndex;
    // Removing the last remaining point leaves nothing to show under the user-defined choice, so
    // the window falls back to the lower-bounds point.
    if (n <= 1) {
        UserPoints.clear();
        SetTitleQuietly(PointChoice::BoundsLower);
        const QSignalBlocker blocker(cboTitleSub);
        cboTitleSub->setCurrentIndex(-1);
    } else if (k >= 0 && k < n - 1) {
        // PointSourceIndex stays as it is and now names the point that moved up: of 5 points,
        // removing index 2 shows the former index 3. Removing index 4 instead takes the branch
        // below, which steps back to index 3.
        UserPoints.erase(UserPoints.begin() + k);
    } else {
        UserPoints.resize(static_cast<std::size_t>(n - 1));
        PointSourceIndex = n - 2;
    }
    cboTitle_Click();
}

} // namespace varnix
