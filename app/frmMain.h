#pragma once
// The main window: the MDI frame that holds every child window, the menu bar through which
// the user reaches all functions, and the status bar that shows the loaded model and the
// current selections. Opening it starts the program; closing it (after the quit question)
// ends it.
#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace varnix {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The open main window, or nullptr.
    static frmMain* instance();

    QMdiArea* mdiArea() const { return mdi_; }
    // Shows `w` as a child window: ShowChildWindow (core/MdiChild.h).
    QMdiSubWindow* showChild(QWidget* w, bool dialog = false);
    // The child window that has the focus, or nullptr.
    QWidget* activeChild() const;
    // Centres the active child window (the utilities' arithmetic, kept inside the MDI area).
    void centerActiveChild();

    // Menu-state procedures used by the model roads, the trace file and long operations.
    void mnuFileTraceOpen_Click();
    void mnuFileExit_Click();
    void EnableOpenTraceMenu();
    void DisableOpenTraceMenu();
    void DisableAllTrace();
    void DisableMenus();
    void EnableMenus();
    void EnableGettingAModel();
    void DisableGettingAModel();

    // Status bar: panels 1 to 5 by index, keyed ModelLoaded, SelVariable, SelConstraint,
    // SelObjective, SelPoint; and the one-text mode across the whole bar.
    static constexpr int kPanelCount = 5;
    static const std::array<const char*, kPanelCount> kPanelKeys;
    void setPanelText(int index, const QString& text);
    QString panelText(int index) const;
    QLabel* panel(int index) const;
    void setSimpleText(bool on, const QString& text = QString());
    bool simpleTextMode() const;
    QString simpleText() const;
    // A click on a panel: runs the menu command that the panel stands for and returns that
    // item's name ("" when the click does nothing).
    QString sbStatus_PanelClick(const QString& key);

    // Menu commands.
    void mnuFileStartAmpl_Click();
    void mnuFileStartGams_Click();
    void mnuFileStartMPL_Click();
    void mnuFileStartMPS_Click();
    void mnuFileTraceEnabled_Click();
    void mnuFileTraceClose_Click();
    void mnuFileTraceView_Click();
    void mnuFileCloseCurrentModel_Click();
    void mnuEdit_Opening();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuStats_Click();
    void mnuWSVariables_Click();
    void mnuWSObjectives_Click();
    void mnuWSConstraints_Click();
    void mnuWSRegion_Click();
    void mnuWSPoints_Click();
    void mnuSetModelingSysPath_Click();
    void mnuSetSampling_Click();
    void mnuSetSnapDiscreteVariables_Click();
    void mnuSetHistShape_Click();
    void mnuSetHistFuncVal_Click();
    void mnuSetHistSlope_Click();
    void mnuSetHistLine_Click();
    void mnuWindowCascade_Click();
    void mnuFeedbackWebsite_Click();
    void mnuFeedbackBug_Click();
    void mnuHelpIndex_Click();
    void mnuHelpAbout_Click();

    // The splash timer's tick.
    void myTimer_Timer();
    QTimer* myTimer() const { return timer_; }

    // The control that Edit > Copy and Paste act on: the focused widget of the program, or
    // the one that had the focus before a menu took it.
    QWidget* activeControl() const;

    // A menu item by its name ("mnuFileExit"), or nullptr.
    QAction* menuItem(const QString& name) const;

signals:
    // The quit sequence has ended: the program ends.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void buildMenus();
    void installHooks();
    void buildStatusBar();
    void placeSplash();
    void showPanelText(int index, const QString& text);
    void showSimpleText(bool on, const QString& text);
    void keepOnScreen();
    void rebuildWindowMenu();
    QString runModelSourceCommand();
    QAction* addItem(QMenu* menu, const char* name, const char* caption,
                     const char* shortcut, void (frmMain::*handler)());

    QMdiArea* mdi_;
    QTimer* timer_;
    QMenu* windowMenu_ = nullptr;
    QAction* windowCascade_ = nullptr;
    std::array<QLabel*, kPanelCount> panels_{};
    QLabel* simpleText_ = nullptr;
    QPointer<QWidget> lastFocus_;
    bool unloading_ = false;
};

} // namespace varnix
