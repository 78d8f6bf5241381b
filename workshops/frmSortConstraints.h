#pragma once
// The Constraints Workshop window: one grid row per constraint that the chosen filter selects.
// The user makes a constraint current, filters, sorts, traces selected cells and runs the
// actions that analyse the model or open other windows. The workshop's logic is in
// ConstraintsWorkshop, the controls every workshop shares in WorkshopForm; this window puts
// them together.
//
// Other windows drive it through its controls (cboShowOnly, chkReverse, cboSortType, the
// grid's current column) and its public procedures, as a user would.
#include "core/SingleWindow.h"
#include "workshops/ConstraintsWorkshop.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace varnix {

class GridView;
class WorkshopForm;

class frmSortConstraints : public SingleWindow<frmSortConstraints, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmSortConstraints, WindowKind::MdiChild>;

public:
    ~frmSortConstraints() override;

    // Workshops > Constraints: loads the window on first use and shows it as the active child
    // window. Returns the window, or nullptr when it unloaded itself (a model without
    // constraints: it has warned once, and must not be used again).
    static frmSortConstraints* Open();
    // The constraints that contain the current variable ("containing selected variable",
    // Reverse cleared), in front.
    static void ShowConstraintsOfVariable();

    // Public procedures.
    void UpdateCurrentLabels();
    void UpdateGrid();
    void FillGrid();
    void cmdShowOnly_Click();
    void cmdSort_Click();

    // Handlers.
    void Form_Activate();
    void cmdAction_Click();

    ConstraintsWorkshop& workshop() { return workshop_; }

    QPushButton* cmdShowOnly;
    QComboBox* cboShowOnly;
    QCheckBox* chkReverse;
    QLabel* lblNumVisible;
    GridView* fgrdConstraints;
    QLabel* Label1;
    QFrame* fraBottom1;
    QFrame* fraBottom2;
    QPushButton* cmdSort;
    QComboBox* cboSortType;
    QPushButton* cmdAction;
    QComboBox* cboAction;
    QCheckBox* chkFreezeTitles;
    QPushButton* cmdTrace;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

protected:
    bool event(QEvent* event) override;

private:
    frmSortConstraints();

    ConstraintsWorkshop workshop_;
    WorkshopForm* form_;
};

} // namespace varnix
