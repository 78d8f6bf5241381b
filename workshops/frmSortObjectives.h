#pragma once
// The Objectives Workshop window: one grid row per objective that the chosen filter selects.
// The user makes an objective current, filters, sorts, traces selected cells and runs the
// actions that analyse and profile it, show its variables or its best sample point, switch its
// sense or open the sense-setting window. The workshop's logic is in ObjectivesWorkshop, the
// controls every workshop shares in WorkshopForm; this window puts them together.
//
// Other windows drive it through its controls (cboShowOnly, chkReverse) and its public
// procedures, as a user would.
#include "core/SingleWindow.h"
#include "workshops/ObjectivesWorkshop.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace varnix {

class GridView;
class WorkshopForm;

class frmSortObjectives : public SingleWindow<frmSortObjectives, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmSortObjectives, WindowKind::MdiChild>;

public:
    ~frmSortObjectives() override;

    // Workshops > Objectives: loads the window on first use and shows it as the active child
    // window. Returns the window, or nullptr when it unloaded itself (a model without
    // objectives: it has warned once, and must not be used again).
    static frmSortObjectives* Open();
    // The objectives that contain the current variable ("containing selected variable",
    // Reverse cleared), in front.
    static void ShowObjectivesOfVariable();

    // Public procedures.
    void UpdateCurrentLabels();
    void UpdateGrid();
    void FillGrid();
    void cmdShowOnly_Click();

    // Handlers.
    void Form_Activate();
    void cmdAction_Click();

    ObjectivesWorkshop& workshop() { return workshop_; }

    QPushButton* cmdShowOnly;
    QComboBox* cboShowOnly;
    QCheckBox* chkReverse;
    QLabel* lblNumVisible;
    GridView* fgrdObjectives;
    QFrame* fraBottom1;
    QFrame* fraBottom2;
    QPushButton* cmdSort;
    QComboBox* cboSortType;
    QPushButton* cmdAction;
    QComboBox* cboAction;
    QPushButton* cmdTrace;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

protected:
    bool event(QEvent* event) override;

private:
    frmSortObjectives();
    void showSenseDialog();

    ObjectivesWorkshop workshop_;
    WorkshopForm* form_;
};

} // namespace varnix
