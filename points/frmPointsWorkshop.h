#pragma once
// "Points Workshop": a child window of the main window showing one point, CurrentPoint: whether
// it is feasible, its distance to each constraint, the functions failing there, the selected
// objective's value, and every variable's value beside its bounds and the gradients of the
// selected objective and constraint. The user picks a point from the list (points at the
// bounds, the profiler's points, the closest and the best points, user-defined points), makes,
// copies, edits, reads, writes and deletes user-defined points (edit mode), and traces the point.
//
// Two modes: info mode shows the chosen point; edit mode changes a user-defined point, whose
// edits reach UserPoints only when the user leaves edit mode answering Yes. While in edit mode,
// activation changes nothing, and leaving the window or showing another point asks first.
//
// Activation (Form_Activate) is the window becoming the active child of the main window: it
// rebuilds the point of the current choice. A message box or the program regaining the focus
// is no activation.
//
// frmPointsWorkshop.cpp builds the window and shows points; frmPointsWorkshopEdit.cpp holds edit
// mode and the operations on the user-defined points list.
#include "core/SingleWindow.h"
#include "platform/Prompts.h"
#include "points/PointActions.h"
#include "points/PointGrids.h"
#include "points/PointStore.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;

namespace varnix {

class ConstraintDistancesModel;
class GridView;

class frmPointsWorkshop : public SingleWindow<frmPointsWorkshop, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmPointsWorkshop, WindowKind::MdiChild>;

public:
    ~frmPointsWorkshop() override;

    // Workshops > Points and the status-bar panel: loads the window on first use and shows it
    // as the active child window.
    static frmPointsWorkshop* Open();
    // Another window asks to show the point of PointChoice item `choice` (the Objectives
    // Workshop: item 9). In edit mode the user is asked "Save changes to point?" first; Cancel
    // keeps edit mode and drops the request (false). Otherwise the window shows that point, in
    // front.
    static bool ShowPointChoice(std::int16_t choice);
    // Closes the window without a question (model unload, quit).
    static void Unload();

    bool InEditMode() const { return editMode_; }

    // Public procedure: loads and shows the point of cboTitle's item, while cboTitle is enabled.
    void cboTitle_Click();

    // Procedures the point actions use.
    void LoadSelectedPoint();
    void ShowCurrentPoint();
    void FillPointGrid();
    void FillUserPointsList();
    void ShowPointInStatusBar();
    void MakeNewUserPoint();
    void AddToUserPoints();
    void RemoveUserPoint();
    void EnterEditMode();
    // False when the user cancelled the save question (edit mode goes on).
    bool ExitEditMode();
    void FillEditPointGrid();
    // Sets cboTitle's item while the list is disabled, so that nothing loads.
    void SetTitleQuietly(std::int16_t item);

    // Handlers.
    void Form_Activate();
    void cboTitleSub_Click();
    void cmdShowOnly_Click();
    void cmdSort_Click();
    void cmdSortEdit_Click();
    void cmdFindVar_Click();
    void cmdTrace_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    void cmdAction_Click();
    void cmdEdit_Click();
    void cmdDone_Click();
    void cmdUndo_Click();
    void cmdDelete_Click();
    void cmdUpdateInfoFrame_Click();
    void cmdReadPtFromFile_Click();
    void cmdWritePointToFile_Click();
    void cmdViewFuncEvalErrsCons_Click();
    void cmdViewFuncEvalErrsObjs_Click();
    void fgrdEditPoint_DblClick();
    void fgrdEditPoint_KeyPress(int keyAscii);
    void SetPointGridColumns();

    PointGrid& pointGrid() { return pointGrid_; }
    EditPointGrid& editGrid() { return editGrid_; }

    QLabel* lblPointTitle;
    QComboBox* cboTitle;
    QComboBox* cboTitleSub;
    QLabel* lblNumPoints;
    QLabel* lblDescription;
    QPlainTextEdit* txtPointDescription;
    QGroupBox* fraPointInfo;
    QLabel* Label9;
    QLabel* lblSelObjVal;
    QLabel* lblSINFtitle;
    QLabel* lblSINF;
    QLabel* lblNINFTitle;
    QLabel* lblNINF;
    QLabel* Label5;
    QComboBox* cboConstraintsDistances;
    QLabel* Label4;
    QLabel* lblFuncEvalErrsCons;
    QPushButton* cmdViewFuncEvalErrsCons;
    QLabel* Label6;
    QLabel* lblFuncEvalErrsObjs;
    QPushButton* cmdViewFuncEvalErrsObjs;
    // Info mode.
    QGroupBox* fraPointModeInfo;
    GridView* fgrdPoint;
    QLabel* lblPointNotYetDefined;
    QCheckBox* chkShowTempBndInfo;
    QCheckBox* chkShowOrigBndInfo;
    QPushButton* cmdSort;
    QComboBox* cboSortType;
    QPushButton* cmdAction;
    QComboBox* cboPointAction;
    QPushButton* cmdEdit;
    // Edit mode.
    QGroupBox* fraPointModeEdit;
    QLineEdit* txtEditPointName;
    QLineEdit* txtEditPointDescription;
    GridView* fgrdEditPoint;
    QPushButton* cmdDone;
    QPushButton* cmdUndo;
    QPushButton* cmdReadPtFromFile;
    QPushButton* cmdWritePointToFile;
    QPushButton* cmdUpdateInfoFrame;
    QPushButton* cmdDelete;
    QPushButton* cmdSortEdit;
    QComboBox* cboSortTypeEdit;
    // Both modes.
    QGroupBox* fraCommon;
    QPushButton* cmdShowOnly;
    QComboBox* cboShowOnly;
    QPushButton* cmdFindVar;
    QPushButton* cmdTrace;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    platform::FileRequest cdlgReadWritePoint;

    PointData EditUndoPoint;
    std::int32_t NewUserPointIndex = 0;

    // The first size and the size the window snaps back to (11976 x 7110 twips).
    static constexpr int kWidth = 798;
    static constexpr int kHeight = 474;
    // A bound column hidden by its check box (45 twips).
    static constexpr int kSliverWidth = 3;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmPointsWorkshop();
    QLayout* buildTop();
    QGroupBox* buildInfoFrame();
    QGroupBox* buildInfoMode();
    QGroupBox* buildEditMode();
    QGroupBox* buildCommon();
    void fillLists();
    void connectControls();
    void restorePointChoice();
    void followActivation(QMdiSubWindow* sub);
    // The point actions (frmPointsWorkshopActions.cpp): what they ask of this window, action 4's
    // reading into the user-defined points, and the refusal of what must wait for a running one.
    PointActionsView pointActionsView();
    void readPointIntoUserList();
    bool refuseDuringAction() const;
    void showInWorkspace();
    static int leastWidth(const QMdiSubWindow* sub);
    void snapBack(QMdiSubWindow* sub);

    void ShowFeasibilityInfo();
    void ShowFuncEvalErrorCounts();
    void ShowSelObjValue();
    void ShowNumFeasiblePoints();
    void showUndefinedPoint();
    // Steps 1 and 2 of leaving edit mode: the question, then the edits stored or dropped.
    bool saveOrDropEdits();
    void showInfoMode();
    void showEditMode();
    // The grid of the visible mode.
    GridView* visibleGrid() const;
    VariableRowsGrid& visibleContent();

    PointGrid pointGrid_;
    EditPointGrid editGrid_;
    ConstraintDistancesModel* distances_;
    bool editMode_ = false;
    bool actionRunning_ = false;
    bool unloading_ = false;
    bool active_ = false;
    bool sized_ = false;
    std::int16_t shownTitle_ = 0; // cboTitle's item before the last change
};

} // namespace varnix
