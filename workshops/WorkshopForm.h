#pragma once
// The controls that every workshop window shows, on the window that holds them: the top band
// (filter, Reverse, count line), the grid, and the two bottom frames (sort, action; freeze,
// Trace, Help, Exit). It forwards their changes to the workshop's logic (WorkshopGrid), shows
// what the workshop changes itself, lays the bands out when the window is resized, sizes the
// window to its main window when it first shows, and keeps the window from closing while one
// of its actions runs a long operation. What differs between the workshops is in
// WorkshopFormSetup.
#include "workshops/WorkshopGrid.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QWidget;

namespace varnix {

class GridView;

struct WorkshopFormSetup {
    const char* caption;            // the window's caption
    const char* gridName;           // "fgrdConstraints"
    int helpContext;
    const char* reverseCaption;     // "Reverse selection"
    const char* sortCaption;        // "Sort on Selected Column(s) >"
    const char* sortListName;       // "cboSortType"
    const char* countDesign;        // the count line before the first fill
    const char* freezeCaption;      // the freeze box, or nullptr for none
    bool fillingLabel;              // "filling grid..." beneath the grid
    bool enterRunsAction;           // Enter in the action list performs the action
    // Twips: the smallest window, and the room the bands take from the window's height.
    int minWidth;
    int minHeight;
    int bottomBandAllowance;
};

class WorkshopForm : public QObject, public WorkshopView {
public:
    // Builds the controls on `window` for `grid`; Exit runs `exit`.
    WorkshopForm(QWidget* window, WorkshopGrid& grid, const WorkshopFormSetup& setup, std::function<void()> exit);
    ~WorkshopForm() override;

    // Form_Resize: the grid takes the room the bands leave, the right frame keeps to the right.
    void Layout();
    // An action (the button, Enter, a mouse button) is running.
    bool ActionRunning() const { return actionRunning_; }

    // Shows the window as the active child window; false when it unloaded itself instead (a
    // model without items of its kind: it has warned once, and must not be used again).
    bool ShowWindow();
    // Shows the window as the active child window, without the check for items that ShowWindow
    // makes; its sub-window.
    QMdiSubWindow* ShowChild();
    // The window shows the hourglass while the single-function analysis of its kind (c_Const,
    // c_Obj) runs, until the window goes.
    void ShowHourglassDuringAnalyses(std::int16_t kind);
    // Form_Activate of a workshop that unloads itself without items: the labels and result
    // columns are refreshed; without items the window unloads after the event, then warns.
    void ActivateOrUnload();

    // Handlers of the controls that other windows may also call.
    void cmdAction_Click();
    void chkFreezeTitles_Click();

    QPushButton* cmdShowOnly;
    QComboBox* cboShowOnly;
    QCheckBox* chkReverse;
    QLabel* lblNumVisible;
    GridView* grid;
    QLabel* Label1 = nullptr;
    QFrame* fraBottom1;
    QFrame* fraBottom2;
    QPushButton* cmdSort;
    QComboBox* cboSort;
    QPushButton* cmdAction;
    QComboBox* cboAction;
    QCheckBox* chkFreezeTitles = nullptr;
    QPushButton* cmdTrace;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // The first size of the window's sub-window: 0.9 times the main window's width, at the top left.
    void SizeForMainWindow(QMdiSubWindow* sub);
    void connectControls();
    void runAction(const std::function<void()>& action);
    bool windowEvent(QEvent* event);
    void unloadAndWarn();

    // WorkshopView.
    void ControlsChanged() override;
    void SetGridVisible(bool visible) override;
    void Repaint() override;
    void FocusActionList() override;

    QWidget* window_;
    WorkshopGrid& workshop_;
    WorkshopFormSetup setup_;
    std::function<void()> exit_;
    QWidget* topBand_ = nullptr;
    bool gridHadFocus_ = false;
    bool actionRunning_ = false;
    bool unloading_ = false;
    std::int16_t hourglassKind_ = -1;
};

} // namespace varnix
