/*
 * Runs the main window: menus, the MDI area, the splash, and quitting. The constructor builds the
 * menus before Form_Load, which finds items by object name to set their state. installHooks then
 * registers callbacks through which other parts drive this window without knowing its class; the
 * destructor takes them back. Menu handlers mostly test for a busy program or a loaded model and
 * pass the work on. Closing goes through closeEvent, which asks the user, unloads the child
 * windows and calls Form_Unload for the final steps.
 */
#include "app/frmMain.h"

#include "access/AmplRoad.h"
#include "access/GamsRoad.h"
#include "access/MplRoad.h"
#include "access/MpsRoad.h"
#include "access/frmGetLanguagePath.h"

#include "access/Unload.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/RegionAnalysis.h"
#include "analysis/ShrinkBox.h"
#include "analysis/frmChangeSamplingBehavior.h"
#include "analysis/frmConvexEnclosureResults.h"
#include "analysis/frmRegion.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "analysis/frmFeasible.h"
#include "analysis/frmHistSetup.h"
#include "analysis/frmHistogramChoice.h"
#include "analysis/frmSample.h"
#include "analysis/frmShape.h"
#include "app/AppInfo.h"
#include "core/Busy.h"
#include "core/MainIcon.h"
#include "core/MainWindowHooks.h"
#include "app/MainStartup.h"
#include "core/MdiChild.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "core/StatusSimpleText.h"
#include "core/Windows.h"
#include "core/Trace.h"
#include "core/frmHelp.h"
#include "core/frmProgress.h"
#include "core/frmStatistics.h"
#include "app/frmTitle.h"
#include "core/frmTrace.h"
#include "platform/Prompts.h"
#include "platform/TextViewer.h"
#include "platform/WindowPlacement.h"
#include "points/PointsWorkshop.h"
#include "points/frmPointsWorkshop.h"
#include "points/frmProfile.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/frmSortConstraints.h"
#include "workshops/frmSortObjectives.h"
#include "workshops/frmSortVariables.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace varnix {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Points to the window without owning it. The constructor sets it and the destructor clears it, so
// it is null before and after the window's life.
frmMain* mainInstance = nullptr;

constexpr int kSplashMs = 3000;
// Twips as pixels (15 twips to a pixel): the window's top limit and its normal size.
constexpr int kTopLimit = -120 / 15;
// Adding 7 makes the integer division round to the nearest pixel: 12700 / 15 is 846.67 and would
// be cut to 846, while 12707 / 15 gives 847.
constexpr int kNormalWidth = (12700 + 7) / 15;
// Divides evenly to 720, so no rounding term is needed.
constexpr int kNormalHeight = 10800 / 15;

// Names of the items of each group switched on and off together.
const char* const kModelItems[] = {"mnuStats",         "mnuWSVariables",  "mnuWSObjectives",
                                   "mnuWSConstraints", "mnuWSRegion",     "mnuWSPoints",
                                   "mnuFileCloseCurrentModel"};
// These names must match those given to addItem in buildMenus, because the loops that use them
// call setEnabled on the result of menuItem without a null test.
const char* const kSourceItems[] = {"mnuFileStartAmpl", "mnuFileStartGams", "mnuFileStartMPL",
                                    "mnuFileStartMPS"};

} // namespace

const std::array<const char*, frmMain::kPanelCount> frmMain::kPanelKeys = {
    "ModelLoaded", "SelVariable", "SelConstraint", "SelObjective", "SelPoint"};

frmMain* frmMain::instance()
{
    return mainInstance;
}

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), mdi_(new QMdiArea(this)), timer_(new QTimer(this))
{
    // Set first, so code that runs during the rest of the construction can already reach the
    // window through instance().
    mainInstance = this;
    setObjectName("frmMain");
    // Every window and message box of the program carries the program's icon.
    QApplication::setWindowIcon(MainIcon());
    setWindowIcon(MainIcon());
    setCentralWidget(mdi_);
    mdi_->setObjectName("mdiArea");
    // When the active child window closes, the one in front of the others becomes active: the
    // rest keep their places in the stacking order.
    mdi_->setActivationOrder(QMdiArea::StackingOrder);
    resize(kNormalWidth, kNormalHeight);
    // Both must exist before Form_Load, which disables menu items by name and fills the status
    // panels.
    buildMenus();
    buildStatusBar();
    connect(timer_, &QTimer::timeout, this, &frmMain::myTimer_Timer);
    // Opening a menu can move the focus to it, and leaving the program reports a null widget.
    // Skipping these keeps lastFocus_ on the control the user was last working in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !qobject_cast<QMenu*>(now) && !qobject_cast<QMenuBar*>(now))
            lastFocus_ = now;
    });
    Form_Load();
}

// Takes back what installHooks registered. Several callbacks capture this, and the child window
// area is a child of this window, so a call through them after destruction would reach a dead
// object.
frmMain::~frmMain()
{
    SetMainWindowHooks({});
    SetProgressDisplay(nullptr);
    SetFeasibleDialogHooks({});
    SetStatusBarCallbacks({}, {});
    SetStatusSimpleTextCallback({});
    SetCenterActiveFormHandler({});
    SetFocusNextHandler({});
    SetChildWindowArea(nullptr);
    platform::SetMainWindow(nullptr);
    WorkshopWindows().showHistogramChoice = nullptr;
    WorkshopWindows().analyzeRegion = nullptr;
    WorkshopWindows().showVariablesOf = nullptr;
    WorkshopWindows().showUnboundedVariables = nullptr;
    WorkshopWindows().showConstraintsOfVariable = nullptr;
    WorkshopWindows().showObjectivesOfVariable = nullptr;
    WorkshopWindows().showBestPointOfObjective = nullptr;
    WorkshopWindows().tightenBounds = nullptr;
    WorkshopWindows().tightenBoundsByConsensus = nullptr;
    SetVariablesWorkshopHooks({});
    WorkshopWindows().showProfile = nullptr;
    WorkshopWindows().changeSamplingEnclosure = nullptr;
    WorkshopWindows().showEnclosureResults = nullptr;
    WorkshopWindows().showPointChoice = nullptr;
    // Cleared only when it still points here, so a window created later keeps its own entry.
    if (mainInstance == this)
        mainInstance = nullptr;
}

// ---------------------------------------------------------------------------------------
// Start-up and the splash

void frmMain::Form_Load()
{
    setWindowTitle(QString::fromStdString(MainCaption()));
    // The splash must be loaded before placeSplash, which does nothing when there is no current
    // splash.
    frmTitle::Load(this);
    placeSplash();
    timer_->setInterval(kSplashMs);
    // Takes the splash down after 3000 ms; until then the wait cursor stays on.
    timer_->start();
    setCursor(Qt::WaitCursor);
    // The help lives in the program itself (frmHelp), so there is no help file to name.
    DisableMenus();
    DisableAllTrace();
    // The hooks are in place before RunStartupSequence, so a callback made during start-up already
    // finds this window.
    installHooks();
    // The callback reports later changes; the texts that exist already are fetched here. Panels
    // are numbered from 1.
    for (int i = 1; i <= kPanelCount; ++i)
        showPanelText(i, QString::fromStdString(StatusPanelText(i)));
    RunStartupSequence();
    // Both marks are cleared to agree with the state just set, where SnapDiscrete is false and
    // tracing is off.
    menuItem("mnuSetSnapDiscreteVariables")->setChecked(false);
    menuItem("mnuFileTraceEnabled")->setChecked(false);
}

// What the engine reaches of this window: its menu-state procedures, its window state, the
// statistics window, the progress window, the status bar, centring and Enter as Tab.
void frmMain::installHooks()
{
    MainWindowHooks hooks;
    hooks.enableMenus = [this] { EnableMenus(); };
    hooks.disableMenus = [this] { DisableMenus(); };
    hooks.enableGettingAModel = [this] { EnableGettingAModel(); };
    hooks.disableGettingAModel = [this] { DisableGettingAModel(); };
    hooks.enableOpenTraceMenu = [this] { EnableOpenTraceMenu(); };
    hooks.disableOpenTraceMenu = [this] { DisableOpenTraceMenu(); };
    hooks.disableAllTrace = [this] { DisableAllTrace(); };
    hooks.openTraceDialog = [this] { mnuFileTraceOpen_Click(); };
    hooks.minimize = [this] { showMinimized(); };
    hooks.restoreMaximized = [this] { showMaximized(); };
    hooks.showStatistics = [this] {
        showChild(frmStatistics::Get(), true);
        CenterActiveForm();
    };
    SetMainWindowHooks(std::move(hooks));
    SetProgressDisplay(&frmProgressDisplay());
    frmFeasible::InstallHooks();
    // The second callback uses repaint, which draws at once, so a new text is visible even while a
    // long computation keeps the event loop waiting.
    SetStatusBarCallbacks(
        [this](int index, const std::string& text) { showPanelText(index, QString::fromStdString(text)); },
        [this] { statusBar()->repaint(); });
    SetStatusSimpleTextCallback([this](bool on, const std::string& text) {
        showSimpleText(on, QString::fromStdString(text));
    });
    SetCenterActiveFormHandler([this] { centerActiveChild(); });
    // Gives ShowChildWindow the area for its sub-windows, so it has to be set before the first
    // child window opens.
    SetChildWindowArea(mdi_);
    platform::SetMainWindow(this);
    InstallHistogramWindows();
    WorkshopWindows().showHistogramChoice = [](const HistogramChoiceRequest& r) {
        frmHistogramChoice::ShowAnalysisOf(r.kind, r.functionName);
    };
    WorkshopWindows().analyzeRegion = [] { return AnalyzeRegion(); };
    WorkshopWindows().showVariablesOf = [](std::int16_t kind) { frmSortVariables::ShowVariablesOf(kind); };
    WorkshopWindows().showUnboundedVariables = [] { frmSortVariables::ShowUnboundedVariables(); };
    WorkshopWindows().showConstraintsOfVariable = [] { frmSortConstraints::ShowConstraintsOfVariable(); };
    WorkshopWindows().showObjectivesOfVariable = [] { frmSortObjectives::ShowObjectivesOfVariable(); };
    WorkshopWindows().showBestPointOfObjective = [] { frmPointsWorkshop::ShowPointChoice(PointChoice::BestFound); };
    WorkshopWindows().tightenBounds = [] { TightenCurrentBoundsOnAllVariables(); };
    WorkshopWindows().tightenBoundsByConsensus = [] { TightenCurrentBoundsViaConsensus(); };
    VariablesWorkshopHooks variables;
    // IsLoaded is tested first because Get would create the workshop. An update from the engine
    // should refresh an open window, not open one.
    variables.showTightenedVariables = [] {
        if (frmSortVariables::IsLoaded())
            frmSortVariables::Get()->ShowTightenedVariables();
    };
    variables.updateGrid = [] {
        if (frmSortVariables::IsLoaded())
            frmSortVariables::Get()->UpdateGrid();
    };
    SetVariablesWorkshopHooks(std::move(variables));
    WorkshopWindows().showProfile = frmProfile::Open;
    WorkshopWindows().changeSamplingEnclosure = frmChangeSamplingBehavior::Show;
    WorkshopWindows().showEnclosureResults = frmConvexEnclosureResults::Show;
    WorkshopWindows().showPointChoice = frmPointsWorkshop::ShowPointChoice;
    // Does nothing without a focused widget. sendEvent delivers the event before it returns and
    // does not take ownership, so the key event can live on the stack.
    SetFocusNextHandler([] {
        if (QWidget* w = QApplication::focusWidget()) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(w, &tab);
        }
    });
}

void frmMain::placeSplash()
{
    // Resizing calls this method throughout the window's life, also after the splash has gone.
    frmTitle* splash = frmTitle::Current();
    if (!splash)
        return;
    // Inside the main window's client area: 0.4 of the way down, centred across.
    QWidget* area = centralWidget();
    // The splash is moved in the main window's coordinates, so the offset of the central area,
    // below the menu bar, has to be added.
    QPoint origin = area->mapTo(this, QPoint(0, 0));
    // For an area 600 high starting at y 20 and a splash 200 high, this gives 240 - 100 + 20 =
    // 160.
    int top = static_cast<int>(area->height() * 0.4) - splash->height() / 2 + origin.y();
    int left = area->width() / 2 - splash->width() / 2 + origin.x();
    // In a low window the computed top can lie above the area: with height 200 in the same example
    // it is 80 - 100 + 20 = 0. The maximum then puts the splash at 20, clear of the menu bar.
    splash->move(left, std::max(top, origin.y()));
    splash->raise();
}

void frmMain::myTimer_Timer()
{
    // A QTimer repeats until it is stopped, and the splash has to be removed only once.
    timer_->stop();
    frmTitle::Unload();
    unsetCursor();
}

// ---------------------------------------------------------------------------------------
// Menus

QAction* frmMain::addItem(QMenu* menu, const char* name, const char* caption,
                          const char* shortcut, void (frmMain::*handler)())
{
    // The window owns the action, not the menu, and the object name is the key by which menuItem
    // finds it. A null shortcut or handler simply leaves that part out.
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(name);
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    // Whether the item is checkable is tested at the click, because callers set that only after
    // addItem has returned. The handler sees the mark from before the click: Qt turns an unchecked
    // item on, this turns it off again, and the handler then decides.
    if (handler)
        connect(action, &QAction::triggered, this, [this, action, handler] {
            // A check item's mark is the handler's to set: undo the automatic toggle.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            (this->*handler)();
        });
    menu->addAction(action);
    return action;
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("menuBar");

    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    addItem(file, "mnuFileStartAmpl", "Start &AMPL", "Ctrl+A", &frmMain::mnuFileStartAmpl_Click);
    addItem(file, "mnuFileStartGams", "Retrieve GAMS Model", nullptr,
            &frmMain::mnuFileStartGams_Click);
    addItem(file, "mnuFileStartMPL", "Retrieve MPL Model", nullptr, &frmMain::mnuFileStartMPL_Click);
    addItem(file, "mnuFileStartMPS", "Retrieve MPS Model", nullptr, &frmMain::mnuFileStartMPS_Click);
    QMenu* trace = file->addMenu("Trace File...");
    trace->setObjectName("mnuFileTraceFileMenu");
    // menuItem searches for actions, so the submenu's item name goes on its menuAction, while the
    // QMenu itself gets a different name.
    trace->menuAction()->setObjectName("mnuFileTraceFile");
    addItem(trace, "mnuFileTraceOpen", "Open", nullptr, &frmMain::mnuFileTraceOpen_Click);
    addItem(trace, "mnuFileTraceEnabled", "Enabled", nullptr, &frmMain::mnuFileTraceEnabled_Click)
        ->setCheckable(true);
    addItem(trace, "mnuFileTraceClose", "Close", nullptr, &frmMain::mnuFileTraceClose_Click);
    addItem(trace, "mnuFileTraceView", "View", nullptr, &frmMain::mnuFileTraceView_Click);
    file->addSeparator()->setObjectName("mnuLine10");
    addItem(file, "mnuFileCloseCurrentModel", "Close Current Model", nullptr,
            &frmMain::mnuFileCloseCurrentModel_Click);
    file->addSeparator()->setObjectName("mnuLine1");
    addItem(file, "mnuFileExit", "E&xit", nullptr, &frmMain::mnuFileExit_Click);

    QMenu* edit = bar->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    addItem(edit, "mnuEditCopy", "&Copy", nullptr, &frmMain::mnuEditCopy_Click);
    addItem(edit, "mnuEditPaste", "&Paste", nullptr, &frmMain::mnuEditPaste_Click);
    connect(edit, &QMenu::aboutToShow, this, &frmMain::mnuEdit_Opening);

    // Stands directly on the menu bar as a command, so it is made by hand; addItem needs a menu to
    // put its item in.
    auto* stats = new QAction("&Statistics", this);
    stats->setObjectName("mnuStats");
    connect(stats, &QAction::triggered, this, &frmMain::mnuStats_Click);
    bar->addAction(stats);

    QMenu* ws = bar->addMenu("Wor&kshops");
    ws->setObjectName("mnuWS");
    addItem(ws, "mnuWSVariables", "&Variables and Bounds", "Ctrl+V", &frmMain::mnuWSVariables_Click);
    addItem(ws, "mnuWSObjectives", "O&bjectives", "Ctrl+O", &frmMain::mnuWSObjectives_Click);
    addItem(ws, "mnuWSConstraints", "&Constraints", "Ctrl+C", &frmMain::mnuWSConstraints_Click);
    addItem(ws, "mnuWSRegion", "Constrained  &Region", "Ctrl+R", &frmMain::mnuWSRegion_Click);
    addItem(ws, "mnuWSPoints", "&Points", "Ctrl+P", &frmMain::mnuWSPoints_Click);

    QMenu* setup = bar->addMenu("Set&up");
    setup->setObjectName("mnuSet");
    addItem(setup, "mnuSetModelingSysPath", "Set &Modeling System Path", nullptr,
            &frmMain::mnuSetModelingSysPath_Click);
    addItem(setup, "mnuSetSampling", "&Sampling", nullptr, &frmMain::mnuSetSampling_Click);
    addItem(setup, "mnuSetSnapDiscreteVariables", "Sna&p Discrete Variables", nullptr,
            &frmMain::mnuSetSnapDiscreteVariables_Click)
        ->setCheckable(true);
    QMenu* hist = setup->addMenu("&Histograms...");
    hist->setObjectName("mnuSetHistMenu");
    hist->menuAction()->setObjectName("mnuSetHist");
    addItem(hist, "mnuSetHistShape", "&Shape ", nullptr, &frmMain::mnuSetHistShape_Click);
    addItem(hist, "mnuSetHistFuncVal", "&Function Value ", nullptr, &frmMain::mnuSetHistFuncVal_Click);
    addItem(hist, "mnuSetHistSlope", "Slo&pe ", nullptr, &frmMain::mnuSetHistSlope_Click);
    addItem(hist, "mnuSetHistLine", "&Line Length", nullptr, &frmMain::mnuSetHistLine_Click);

    windowMenu_ = bar->addMenu("&Window");
    windowMenu_->setObjectName("mnuWindow");
    // Kept in a member because rebuildWindowMenu empties this menu and puts the item back each
    // time.
    windowCascade_ = addItem(windowMenu_, "mnuWindowCascade", "&Cascade", nullptr,
                             &frmMain::mnuWindowCascade_Click);
    connect(windowMenu_, &QMenu::aboutToShow, this, &frmMain::rebuildWindowMenu);

    QMenu* feedback = bar->addMenu("Feed&back");
    feedback->setObjectName("mnuFeedback");
    addItem(feedback, "mnuFeedbackWebsite", "Go to Varnix &Website", nullptr,
            &frmMain::mnuFeedbackWebsite_Click);
    addItem(feedback, "mnuFeedbackBug", "Report a &Bug or Send Comments", nullptr,
            &frmMain::mnuFeedbackBug_Click);

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    addItem(help, "mnuHelpIndex", "&Index", nullptr, &frmMain::mnuHelpIndex_Click);
    help->addSeparator()->setObjectName("mnuLine2");
    addItem(help, "mnuHelpAbout", "&About...", nullptr, &frmMain::mnuHelpAbout_Click);

    // Disabled and without a handler, it serves as plain text on the menu bar.
    auto* email = new QAction("Please give Feedback regarding bugs", this);
    email->setObjectName("mnuEMailAddress");
    email->setEnabled(false);
    bar->addAction(email);
}

// Searches through the nested children as well, and gives nullptr for an unknown name. Callers use
// the result directly, so renaming an item means changing its lookups too.
QAction* frmMain::menuItem(const QString& name) const
{
    return findChild<QAction*>(name);
}

void frmMain::rebuildWindowMenu()
{
    // clear() deletes the actions that the menu itself owns, which are the window entries from the
    // last opening. windowCascade_ belongs to the main window, so it survives and can be added
    // again.
    windowMenu_->clear();
    windowMenu_->addAction(windowCascade_);
    // Creation order keeps a window's number the same when another one becomes active.
    const QList<QMdiSubWindow*> children = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (!children.isEmpty())
        windowMenu_->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : children) {
        // n is raised before use, so the first child reads "&1" followed by its title, and the
        // digit is its access key.
        QAction* a = windowMenu_->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        // The captured pointer comes from the list taken at this opening; the next opening
        // replaces the entry.
        connect(a, &QAction::triggered, this, [this, sub] {
            mdi_->setActiveSubWindow(sub);
        });
    }
}

// Menu-state procedures -------------------------------------------------------------------

void frmMain::EnableOpenTraceMenu()
{
    // The state without an open trace file: Open can be chosen, and the three items that need a
    // file cannot.
    menuItem("mnuFileTraceOpen")->setEnabled(true);
    menuItem("mnuFileTraceEnabled")->setEnabled(false);
    menuItem("mnuFileTraceClose")->setEnabled(false);
    menuItem("mnuFileTraceView")->setEnabled(false);
}

// The state with an open trace file: the reverse of EnableOpenTraceMenu, with the Enabled mark
// taken from TraceEnabled so that menu and setting agree.
void frmMain::DisableOpenTraceMenu()
{
    menuItem("mnuFileTraceOpen")->setEnabled(false);
    QAction* enabled = menuItem("mnuFileTraceEnabled");
    enabled->setEnabled(true);
    enabled->setChecked(TraceEnabled == 1);
    menuItem("mnuFileTraceClose")->setEnabled(true);
    menuItem("mnuFileTraceView")->setEnabled(true);
}

// Neither of the two trace states above: used at start-up, when the model is closed, and while the
// trace dialog or viewer is in use.
void frmMain::DisableAllTrace()
{
    for (const char* name :
         {"mnuFileTraceOpen", "mnuFileTraceClose", "mnuFileTraceView", "mnuFileTraceEnabled"})
        menuItem(name)->setEnabled(false);
}

// Covers the items that work on a model, including the one that closes it. The items that fetch a
// model are switched separately, so both groups can be set independently.
void frmMain::DisableMenus()
{
    for (const char* name : kModelItems)
        menuItem(name)->setEnabled(false);
}

void frmMain::EnableMenus()
{
    for (const char* name : kModelItems)
        menuItem(name)->setEnabled(true);
}

void frmMain::EnableGettingAModel()
{
    for (const char* name : kSourceItems)
        menuItem(name)->setEnabled(true);
}

void frmMain::DisableGettingAModel()
{
    for (const char* name : kSourceItems)
        menuItem(name)->setEnabled(false);
}

// File menu ---------------------------------------------------------------------------------

// Each model road refuses to start while the program is busy.
void frmMain::mnuFileStartAmpl_Click()
{
    if (RefuseWhileBusy())
        return;
    StartAmpl();
}

void frmMain::mnuFileStartGams_Click()
{
    if (RefuseWhileBusy())
        return;
    LoadGamsModel();
}

void frmMain::mnuFileStartMPL_Click()
{
    if (RefuseWhileBusy())
        return;
    LoadMplModel();
}

void frmMain::mnuFileStartMPS_Click()
{
    if (RefuseWhileBusy())
        return;
    LoadMpsModel();
}

void frmMain::mnuFileTraceOpen_Click()
{
    frmTrace* dialog = frmTrace::Get();
    showChild(dialog, true);
    CenterActiveForm();
    // Keeps the trace items from being chosen while the dialog is open.
    DisableAllTrace();
}

void frmMain::mnuFileTraceEnabled_Click()
{
    QAction* item = menuItem("mnuFileTraceEnabled");
    // addItem has undone Qt's own toggle, so isChecked() still gives the old state and its
    // opposite is the wanted one. Mark and TraceEnabled change together.
    const bool on = !item->isChecked();
    item->setChecked(on);
    TraceEnabled = on ? 1 : 0;
}

void frmMain::mnuFileTraceClose_Click()
{
    CloseTraceFile();
}

void frmMain::mnuFileTraceView_Click()
{
    // Without a file name there is no trace to show.
    if (TraceFileName.empty())
        return;
    // Holds the busy state until this method returns, so commands that call RefuseWhileBusy are
    // refused while the viewer is open.
    BusyScope busy("The trace viewer is still open. Close it first.");
    DisableAllTrace();
    TraceEnabled = 0;
    platform::MsgBox("Tracing will be suspended until the trace viewer is closed", Buttons::OK,
                     Icon::Exclamation, "Varnix");
    // The trace is suspended before the viewer opens the file. A failure to show it is only
    // reported, so ResumeTraceAfterViewing runs in that case too.
    SuspendTraceForViewing();
    std::string error;
    if (!platform::ViewTextFileAndWait(TraceFilePath(), &error))
        platform::MsgBox("Cannot show the trace file " + TraceFilePath() + ": " + error,
                         Buttons::OK, Icon::Exclamation, "Varnix");
    ResumeTraceAfterViewing();
}

void frmMain::mnuFileCloseCurrentModel_Click()
{
    if (RefuseWhileBusy())
        return;
    if (!ModelIsLoaded)
        return;
    // The child windows go first, because they show the model's data; the model itself is released
    // last.
    UnloadAllForms();
    if (!TraceFileName.empty())
        CloseTraceFile();
    // Comes after CloseTraceFile, so the trace items end up disabled whatever closing the file
    // does to them.
    DisableAllTrace();
    DisableMenus();
    EnableGettingAModel();
    UnloadModel();
}

void frmMain::mnuFileExit_Click()
{
    // Leads to closeEvent, so Exit asks the same question as the window's own close button.
    close();
}

// Statistics, Workshops, Setup ----------------------------------------------------------------

void frmMain::mnuStats_Click()
{
    if (!ModelIsLoaded)
        return;
    showChild(frmStatistics::Get(), true);
    CenterActiveForm();
    frmStatistics::Get()->setFocus();
}

// The workshops and the region window open here as they are built.
void frmMain::mnuWSVariables_Click()
{
    // The workshop items are disabled without a model; the test here and in the handlers below
    // also covers a call that does not come from the menu.
    if (ModelIsLoaded)
        frmSortVariables::Open();
}
void frmMain::mnuWSObjectives_Click()
{
    if (ModelIsLoaded)
        frmSortObjectives::Open();
}
void frmMain::mnuWSConstraints_Click()
{
    if (ModelIsLoaded)
        frmSortConstraints::Open();
}
void frmMain::mnuWSRegion_Click()
{
    // A loaded model may still have no constraints. Open handles that itself with a warning, so
    // its null result needs no attention here.
    if (ModelIsLoaded)
        frmRegion::Open();
}
void frmMain::mnuWSPoints_Click()
{
    if (ModelIsLoaded)
        frmPointsWorkshop::Open();
}

void frmMain::mnuSetSampling_Click()
{
    frmSample::Show();
}

void frmMain::mnuSetHistShape_Click()
{
    frmShape::Show();
}

void frmMain::mnuSetHistFuncVal_Click()
{
    ShowValueHistSetup();
}

void frmMain::mnuSetHistSlope_Click()
{
    ShowSlopeHistSetup();
}

void frmMain::mnuSetHistLine_Click()
{
    ShowLineHistSetup();
}

void frmMain::mnuSetModelingSysPath_Click()
{
    frmGetLanguagePath::Show();
}

void frmMain::mnuSetSnapDiscreteVariables_Click()
{
    QAction* item = menuItem("mnuSetSnapDiscreteVariables");
    // As with the trace mark, isChecked() is still the state before the click, so the handler
    // flips it and copies the result to SnapDiscrete.
    const bool on = !item->isChecked();
    item->setChecked(on);
    SnapDiscrete = on;
}

void frmMain::mnuWindowCascade_Click()
{
    mdi_->cascadeSubWindows();
}

// Feedback and Help --------------------------------------------------------------------------

void frmMain::mnuFeedbackWebsite_Click()
{
    // openUrl returns false when the address could not be handed to the desktop; the message then
    // gives it to the user to open by hand.
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(kWebSiteAddress))))
        platform::MsgBox(std::string("Couldn't find Internet Explorer.") + "\r\n\r\n" +
                             "Please go to:" + "\r\n\r\n" + kWebSiteAddress,
                         Buttons::OK, Icon::Exclamation, "Varnix");
}

void frmMain::mnuFeedbackBug_Click()
{
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString("mailto:" + kFeedbackMailAddress))))
        platform::MsgBox(std::string("Couldn't find Internet Explorer.") + "\r\n\r\n" +
                             "Please go to:" + "\r\n\r\n" + kWebSiteAddress,
                         Buttons::OK, Icon::Exclamation, "Varnix");
}

void frmMain::mnuHelpIndex_Click()
{
    frmHelp::ShowMyHelp(kHelpContents);
}

void frmMain::mnuHelpAbout_Click()
{
    platform::MsgBox(kProductName + " " + kVersion + "  " + "February 27, 2003", Buttons::OK,
                     Icon::Information, "About Varnix...");
}

// ---------------------------------------------------------------------------------------
// Child windows

QMdiSubWindow* frmMain::showChild(QWidget* w, bool dialog)
{
    return ShowChildWindow(w, dialog);
}

// Returns the window inside the active sub-window, not its frame, and nullptr when no child is
// active.
QWidget* frmMain::activeChild() const
{
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void frmMain::centerActiveChild()
{
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub)
        return;
    // A maximized sub-window fills the area, so its size says nothing about where to centre it. It
    // returns to its normal size before width and height are read.
    if (sub->isMaximized())
        sub->showNormal();
    // The MDI area stands for the screen, so the window lands in the visible part.
    const QSize area = mdi_->viewport()->size();
    const FormPosition at = CenteredPosition(area.width(), area.height(), sub->width(), sub->height());
    PlaceChildWindow(sub, QPoint(at.left, at.top));
}

// ---------------------------------------------------------------------------------------
// Resizing and quitting

void frmMain::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the central area first; placeSplash measures that area.
    QMainWindow::resizeEvent(event);
    placeSplash();
    keepOnScreen();
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    keepOnScreen();
}

// Brings the window back when its top lies above kTopLimit, which is -8. At y -8 nothing happens;
// at -9 it moves to (-8, -8) and takes the size 847 x 720. The move causes another moveEvent, but
// y is then at the limit and the method returns, so the calls do not go on.
void frmMain::keepOnScreen()
{
    if (windowState() != Qt::WindowNoState || y() >= kTopLimit)
        return;
    move(kTopLimit, kTopLimit);
    resize(kNormalWidth, kNormalHeight);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // After Form_Unload a further close request is accepted without asking or releasing things
    // again.
    if (unloading_) {
        event->accept();
        return;
    }
    // Tested before the question, so the user is not asked about a quit that would be refused
    // anyway.
    if (RefuseWhileBusy()) {
        event->ignore();
        return;
    }
    // Only OK goes on; with another answer the event is ignored and the window stays open.
    if (platform::MsgBox("Are you sure you wish to quit Varnix?", Buttons::OKCancel, Icon::None,
                         "Quit...") != Answer::OK) {
        event->ignore();
        return;
    }
    // Child windows are unloaded before Form_Unload, because its shutdown sequence releases the
    // model and histograms they may still show.
    UnloadAllForms();
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload()
{
    // Set first, so a close event that arrives during the steps below is accepted at once.
    unloading_ = true;
    // On a quit within the first three seconds the timer is still running and the splash still up,
    // so both are ended here.
    timer_->stop();
    frmTitle::Unload();
    RunShutdownSequence();
    // Closed after the shutdown sequence, so the trace file stays open while the model and
    // histograms are released.
    CloseTraceFile();
    // Sent last, so receivers find the model unloaded and the settings written.
    emit unloaded();
}

} // namespace varnix
