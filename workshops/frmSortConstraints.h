#pragma once
// The Constraints Workshop window: one grid row per constraint that the chosen filter selects.
// The user makes a constraint current, filters, sorts, traces selected cells and runs the
// actions that analyse the model or open other windows. The workshop's logic is in
// ConstraintsWorkshop; this window shows it and forwards its controls.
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

class frmSortConstraints : public SingleWindow<frmSortConstraints, WindowKind::MdiChild>, private WorkshopView {
    Q_OBJECT
    friend class SingleWindow<frmSortConstraints, WindowKind::MdiChild>;

public:
    ~frmSortConstraints() override;

    // Workshops > Constraints: loads the window on first use and shows it as the active child
    // window. Returns the window, or nullptr when it unloaded itself (a model without
    // constraints: it has warned once, and must not be used again).
    static frmSortConstraints* Open();

    // Public procedures.
    void UpdateCurrentLabels();
    void UpdateGrid();
    void FillGrid();
    void cmdShowOnly_Click();
    void cmdSort_Click();

    // Handlers.
    void Form_Activate();
    void cmdAction_Click();
    void cmdTrace_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    void chkFreezeTitles_Click();
    void fgrdConstraints_Click();
    void fgrdConstraints_MouseUp(int button);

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmSortConstraints();
    void buildControls();
    void connectControls();
    void placeControls();
    void sizeForMainWindow();
    void unloadAndWarn();

    // WorkshopView.
    void ControlsChanged() override;
    void SetGridVisible(bool visible) override;
    void Repaint() override;
    void FocusActionList() override;

    ConstraintsWorkshop workshop_;
    QWidget* topBand_ = nullptr;
    bool gridHadFocus_ = false;
    bool sized_ = false;
    bool unloading_ = false;
    bool actionRunning_ = false;
};

} // namespace varnix
