#pragma once
// The Variables Workshop window: one grid row per variable that the chosen filter selects, with
// its original and temporary bounds and the results of the bound analyses. The user makes a
// variable current, filters, sorts, traces selected cells, changes temporary bounds through the
// two bound dialogs, resets or tightens them, and opens the workshops of the functions that
// hold the current variable. The logic is in VariablesWorkshop, the controls every workshop
// shares in WorkshopForm; this window puts them together with its two dialogs.
//
// Other windows drive it through its controls (cboShowOnly, chkReverse, cboAction) and its
// public procedures, or through the requests below, as a user would.
#include "core/SingleWindow.h"
#include "workshops/VariablesWorkshop.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace varnix {

class GridView;
class WorkshopForm;

class frmSortVariables : public SingleWindow<frmSortVariables, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmSortVariables, WindowKind::MdiChild>;

public:
    ~frmSortVariables() override;

    // Workshops > Variables: loads the window on first use and shows it as the active child
    // window.
    static frmSortVariables* Open();
    // Requests of other windows; each loads the window when needed, refills it and brings it
    // to the front.
    // Yes to a model road's offer: "unbounded", with "change bounds on visible group" chosen.
    static void ShowUnboundedVariables();
    // The variables of the current constraint (c_Const) or objective (c_Obj), Reverse cleared.
    static void ShowVariablesOf(std::int16_t kind);
    // After the tightening of all bounds, when the window is loaded: the variables whose bounds
    // were tightened ("bounds reset").
    void ShowTightenedVariables();

    // Public procedures.
    void UpdateCurrentLabels();
    void FillGrid();
    void UpdateGrid();
    void cmdShowOnly_Click();

    // Handlers.
    void Form_Activate();
    void Form_Deactivate();
    void cmdAction_Click();

    VariablesWorkshop& workshop() { return workshop_; }

    QPushButton* cmdShowOnly;
    QComboBox* cboShowOnly;
    QCheckBox* chkReverse;
    QLabel* lblNumVisible;
    GridView* fgrdVariables;
    QFrame* fraBottom1;
    QFrame* fraBottom2;
    QPushButton* cmdSort;
    QComboBox* cboSortOrder;
    QPushButton* cmdAction;
    QComboBox* cboAction;
    QCheckBox* chkFreezeTitles;
    QPushButton* cmdTrace;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

protected:
    bool event(QEvent* event) override;

private:
    frmSortVariables();
    void followActivation();
    void changeBoundsOfShownRows();

    VariablesWorkshop workshop_;
    WorkshopForm* form_;
    bool following_ = false;
    bool active_ = false;
};

} // namespace varnix
