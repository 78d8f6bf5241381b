// The main window: start-up state, splash, menus with captions and shortcuts, the menu-state
// procedures, the status bar and its clicks, Edit > Copy and Paste, and the quit question.
#include "analysis/AnalysisSettings.h"
#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/Settings.h"
#include "points/PointStore.h"
#include "core/frmStatistics.h"
#include "app/frmTitle.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"

#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <fstream>

using namespace varnix;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::MainWindowFixture;
using testing_support::ScriptedPrompts;

namespace {

// Drives the main window through its menu items, event procedures and status panels, and checks
// the window, the engine's global state and the messages that result. The three name lists are
// groups of items that are switched together, so an item added to such a group in the program
// belongs in its list too. Messages and file dialogs are answered by ScriptedPrompts, and the
// answers have to be queued before the action that asks for them. The fixture supplies a window
// that is already built; a test that needs another start destroys it and builds a new one.
const char* const kModelItems[] = {"mnuStats",         "mnuWSVariables", "mnuWSObjectives",
                                   "mnuWSConstraints", "mnuWSRegion",    "mnuWSPoints",
                                   "mnuFileCloseCurrentModel"};
const char* const kSourceItems[] = {"mnuFileStartAmpl", "mnuFileStartGams", "mnuFileStartMPL",
                                    "mnuFileStartMPS"};
const char* const kTraceItems[] = {"mnuFileTraceOpen", "mnuFileTraceEnabled", "mnuFileTraceClose",
                                   "mnuFileTraceView"};

class frmMainTest : public MainWindowFixture {
protected:
    // Gives `w` the keyboard focus inside the main window.
    void focus(QWidget* w)
    {
        // A widget gets the focus only inside the active window, so the window is activated first.
        // The ASSERT leaves this helper alone: after a failure the calling test still goes on.
        QApplication::setActiveWindow(window.get());
        w->setFocus();
        ASSERT_EQ(window->activeControl(), w);
    }

    QString panelText(int i) const { return window->panel(i)->text(); }

    // Model and trace items off, model-source items on: the state without a model.
    void expectNoModelMenuState()
    {
    for (const char* name : kModelItems)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    for (const char* name : kTraceItems)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    for (const char* name : kSourceItems)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    }
};

} // namespace

TEST_F(frmMainTest, StartsWithItsCaptionMenusOffAndNothingSelected)
{
    EXPECT_EQ(window->windowTitle(), "Varnix 4.0");
    expectNoModelMenuState();
    EXPECT_FALSE(item("mnuSetSnapDiscreteVariables")->isChecked());
    EXPECT_FALSE(item("mnuFileTraceEnabled")->isChecked());
    EXPECT_FALSE(item("mnuEMailAddress")->isEnabled());

    // Panels count from 1 and this array from 0, so panel 3 is compared with texts[2], the
    // constraint text. The same shift applies to kPanelKeys.
    const char* texts[] = {"No model loaded.", "Variable: none.", "Constraint: none.",
                           "Objective: none.", "Point: none"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(panelText(i), texts[i - 1]);
        EXPECT_EQ(window->panel(i)->objectName(), frmMain::kPanelKeys[i - 1]);
    }
    // No selection is -1, because 0 is already the index of the first variable, constraint or
    // objective.
    EXPECT_EQ(CurrentVar, -1);
    EXPECT_EQ(CurrentCon, -1);
    EXPECT_EQ(CurrentObj, -1);
    EXPECT_EQ(SelectedPointTitle, "none");
    EXPECT_FALSE(ModelIsLoaded);
    EXPECT_FALSE(SnapDiscrete);
    EXPECT_EQ(TraceEnabled, 0);
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_EQ(QDir::currentPath(), home.path());
}

TEST_F(frmMainTest, StartUpSetsTheAnalysisDefaultsAndQuitReleasesTheHistograms)
{
    // The old window goes before the two globals are spoiled, so the 500 and 12 expected below can
    // only come from building the new one.
    window.reset();
    NumLineSegments = 7;
    NumShapeCells = 4;
    window = std::make_unique<frmMain>();
    EXPECT_EQ(NumLineSegments, 500);
    EXPECT_EQ(NumShapeCells, 12);

    ShapeHistogram = std::make_unique<Histogram>();
    SlopeHistogram = std::make_unique<Histogram>();
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Are you sure you wish to quit Varnix?");
    EXPECT_TRUE(window->close());
    // Both pointers must be empty: one histogram left behind makes the condition true and fails
    // the test.
    EXPECT_FALSE(ShapeHistogram || SlopeHistogram);
}

TEST_F(frmMainTest, TheSplashShowsUntilTheFirstTimerTick)
{
    ASSERT_TRUE(frmTitle::IsLoaded());
    frmTitle* splash = frmTitle::Current();
    EXPECT_TRUE(splash->isVisible());
    // The size is given in twips at 15 to the pixel: 7620 x 3735 twips make 508 x 249 pixels.
    EXPECT_EQ(splash->size(), QSize(7620 / 15, 3735 / 15));
    EXPECT_EQ(splash->lblVersion->text(), "Version 4.0");
    EXPECT_EQ(splash->Command1->text(), "Varnix");
    EXPECT_EQ(splash->Command1->font().family(), "Times New Roman");
    EXPECT_TRUE(window->myTimer()->isActive());
    EXPECT_EQ(window->myTimer()->interval(), 3000);
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);

    // Calling the timer procedure directly spares the test the 3000 ms wait. The deletes are
    // flushed before IsLoaded is asked, so that a splash still waiting for its deletion does not
    // count as loaded.
    window->myTimer_Timer();
    testing_support::flushDeletes();
    EXPECT_FALSE(frmTitle::IsLoaded());
    EXPECT_FALSE(window->myTimer()->isActive());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(frmMainTest, EveryMenuItemHasItsCaptionAndShortcut)
{
    // One expected menu item. The caption includes the & that marks the access key, and an empty
    // shortcut means that the item must have none.
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // Captions are compared character by character, so the double space in "Constrained  &Region"
    // and the space at the end of "&Shape " are part of what is expected.
    const Item items[] = {
        {"mnuFileStartAmpl", "Start &AMPL", "Ctrl+A"},
        {"mnuFileStartGams", "Retrieve GAMS Model", ""},
        {"mnuFileStartMPL", "Retrieve MPL Model", ""},
        {"mnuFileStartMPS", "Retrieve MPS Model", ""},
        {"mnuFileTraceFile", "Trace File...", ""},
        {"mnuFileTraceOpen", "Open", ""},
        {"mnuFileTraceEnabled", "Enabled", ""},
        {"mnuFileTraceClose", "Close", ""},
        {"mnuFileTraceView", "View", ""},
        {"mnuFileCloseCurrentModel", "Close Current Model", ""},
        {"mnuFileExit", "E&xit", ""},
        {"mnuEditCopy", "&Copy", ""},
        {"mnuEditPaste", "&Paste", ""},
        {"mnuStats", "&Statistics", ""},
        {"mnuWSVariables", "&Variables and Bounds", "Ctrl+V"},
        {"mnuWSObjectives", "O&bjectives", "Ctrl+O"},
        {"mnuWSConstraints", "&Constraints", "Ctrl+C"},
        {"mnuWSRegion", "Constrained  &Region", "Ctrl+R"},
        {"mnuWSPoints", "&Points", "Ctrl+P"},
        {"mnuSetModelingSysPath", "Set &Modeling System Path", ""},
        {"mnuSetSampling", "&Sampling", ""},
        {"mnuSetSnapDiscreteVariables", "Sna&p Discrete Variables", ""},
        {"mnuSetHist", "&Histograms...", ""},
        {"mnuSetHistShape", "&Shape ", ""},
        {"mnuSetHistFuncVal", "&Function Value ", ""},
        {"mnuSetHistSlope", "Slo&pe ", ""},
        {"mnuSetHistLine", "&Line Length", ""},
        {"mnuWindowCascade", "&Cascade", ""},
        {"mnuFeedbackWebsite", "Go to Varnix &Website", ""},
        {"mnuFeedbackBug", "Report a &Bug or Send Comments", ""},
        {"mnuHelpIndex", "&Index", ""},
        {"mnuHelpAbout", "&About...", ""},
        {"mnuEMailAddress", "Please give Feedback regarding bugs", ""},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        QAction* a = item(i.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), i.caption);
        // PortableText gives the same "Ctrl+A" on each platform and in each language; the native
        // form would not.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), i.shortcut);
    }
    QStringList bar;
    for (QAction* a : window->menuBar()->actions())
        bar << a->text();
    // The last entry is the caption of mnuEMailAddress, which stands in the bar itself beside the
    // menus.
    EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Statistics", "Wor&kshops", "Set&up", "&Window",
                                "Feed&back", "&Help", "Please give Feedback regarding bugs"}));
    // The File menu's order, separators included.
    QStringList file;
    // A separator is written as "-" so that its position is compared along with the captions. The
    // File menu is found as the first entry of the bar, whose order was checked just above.
    for (QAction* a : window->menuBar()->actions().first()->menu()->actions())
        file << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(file, QStringList({"Start &AMPL", "Retrieve GAMS Model", "Retrieve MPL Model",
                                 "Retrieve MPS Model", "Trace File...", "-", "Close Current Model",
                                 "-", "E&xit"}));
}

TEST_F(frmMainTest, MenuStateProceduresSwitchTheirGroups)
{
    // At start-up the model items are off and the source items on, so the first call for each
    // group has to change something. The second call then has to undo it.
    window->EnableMenus();
    for (const char* name : kModelItems)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    window->DisableMenus();
    for (const char* name : kModelItems)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    window->DisableGettingAModel();
    for (const char* name : kSourceItems)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    window->EnableGettingAModel();
    for (const char* name : kSourceItems)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
}

TEST_F(frmMainTest, SnapDiscreteVariablesTogglesTheOption)
{
    // The engine's option and the check mark are separate states that must move together. The
    // second trigger proves that the item toggles and does not merely switch on.
    item("mnuSetSnapDiscreteVariables")->trigger();
    EXPECT_TRUE(SnapDiscrete);
    EXPECT_TRUE(item("mnuSetSnapDiscreteVariables")->isChecked());
    item("mnuSetSnapDiscreteVariables")->trigger();
    EXPECT_FALSE(SnapDiscrete);
    EXPECT_FALSE(item("mnuSetSnapDiscreteVariables")->isChecked());
}

TEST_F(frmMainTest, StatusTextsWrittenByTheEngineShowInThePanels)
{
    // The engine names a panel by key and the window by number; SelConstraint is panel 3. The next
    // lines go the other way: a text set through the window must be readable by the engine.
    SetStatusPanelText("SelConstraint", "Constraint: c12");
    EXPECT_EQ(panelText(3), "Constraint: c12");
    window->setPanelText(1, "Model loaded.");
    EXPECT_EQ(StatusPanelText(1), "Model loaded.");
    EXPECT_EQ(panelText(1), "Model loaded.");

    window->setSimpleText(true, "Waiting for AMPL to end...");
    EXPECT_TRUE(window->simpleTextMode());
    EXPECT_EQ(window->simpleText(), "Waiting for AMPL to end...");
    // isHidden asks about the panel's own state. isVisible would also be false if only the window
    // around the panel were not shown.
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(window->panel(i)->isHidden());
    window->setSimpleText(false);
    EXPECT_FALSE(window->simpleTextMode());
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(window->panel(i)->isHidden());
    // The simple text covers the panels without replacing their texts, so panel 3 still holds what
    // was written before the switch.
    EXPECT_EQ(panelText(3), "Constraint: c12");
}

TEST_F(frmMainTest, APanelThatCutsItsTextShowsItWholeAsItsTooltip)
{
    // The panel needs a real width on screen, since the tooltip depends on whether the text fits
    // into it.
    window->resize(800, 600);
    window->show();
    QLabel* panel = window->panel(3);
    // Writes the text as the engine does, then sends the panel the event that a resting mouse
    // would cause. An empty result means that no tooltip came up.
    const auto tipOf = [&](const std::string& text) {
        SetStatusPanelText("SelConstraint", text);
        QToolTip::hideText(); // the tip goes after a moment
        // Waits at most 100 x 20 ms, two seconds. Without the wait a tip still showing from the
        // previous text could be taken for the new one.
        for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait)
            QTest::qWait(20);
        const QPoint at = panel->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Two names alike but for their ends.
    const std::string prefix = "Constraint: capacity_of_the_northern_distribution_centre_in_the_third_quarter_";
    for (const std::string& text : {prefix + "A", prefix + "B"}) {
        // Guards the test itself: if the text fitted, a missing tooltip would be correct and the
        // next check would fail for the wrong reason.
        ASSERT_GT(panel->fontMetrics().horizontalAdvance(QString::fromStdString(text)), panel->width());
        EXPECT_EQ(tipOf(text), QString::fromStdString(text));
    }
    EXPECT_EQ(tipOf("Constraint: c12"), "") << "a text shown whole has no tooltip";
}

TEST_F(frmMainTest, PanelClicksWithoutAModel)
{
    // The model panel runs the source's command whether or not a model is loaded.
    const char* sources[] = {"mnuFileStartAmpl", "mnuFileStartGams", "mnuFileStartMPL",
                             "mnuFileStartMPS"};
    // The answers stand in the order in which the loop below asks. For AMPL, GAMS and MPL a
    // cancelled file dialog is followed by a message; for MPS the cancelled dialog ends the matter
    // without one.
    ScriptedPrompts prompts;
    prompts.answerOpenFile(std::nullopt); // the AMPL road asks for the program
    prompts.answer(Answer::OK, "Cannot proceed without a path to AMPL.exe");
    prompts.answerOpenFile(std::nullopt); // the GAMS road asks for the program
    prompts.answer(Answer::OK, "Cannot proceed without a path to GAMSKEEP.exe");
    prompts.answerOpenFile(std::nullopt); // the MPL road's file dialog
    prompts.answer(Answer::OK, "Cannot proceed without an MPL model file.");
    prompts.answerOpenFile(std::nullopt); // the MPS road's file dialog
    // Relies on the source numbers running from 1 to 4 in the order of the array: kSysAmpl picks
    // sources[0] and kSysMps picks sources[3].
    for (std::int16_t sys = kSysAmpl; sys <= kSysMps; ++sys) {
        ModelingSys = sys;
        EXPECT_EQ(window->sbStatus_PanelClick("ModelLoaded"), sources[sys - 1]);
    }
    // The other four panels lead to workshops, which need a model; without one the click runs
    // nothing and returns an empty name.
    for (const char* key : {"SelVariable", "SelConstraint", "SelObjective", "SelPoint"})
        EXPECT_EQ(window->sbStatus_PanelClick(key), "") << key;
}

TEST_F(frmMainTest, TheModelPanelRunsTheSourceReadFromTheSettingsFile)
{
    window.reset();
    // The file must exist before the new window is built, because the source is read at start-up.
    // Binary mode keeps the \r\n as written; text mode on Windows would turn it into \r\r\n.
    std::ofstream(home.filePath("settings.vrx").toStdString(), std::ios::binary) << "4\r\n";
    window = std::make_unique<frmMain>();
    EXPECT_EQ(ModelingSys, kSysMps);
    ScriptedPrompts prompts;
    prompts.answerOpenFile(std::nullopt);
    EXPECT_EQ(window->sbStatus_PanelClick("ModelLoaded"), "mnuFileStartMPS");
}

TEST_F(frmMainTest, PanelClicksWithAModel)
{
    ModelIsLoaded = true;
    ModelingSys = kSysMps;
    ScriptedPrompts prompts;
    // Answering No keeps the model, so the clicks that follow still find one loaded.
    prompts.answer(Answer::No, "Starting MPS will unload the current model.\r\nAre you sure you want to do this?");
    // The store holds no constraints and no objectives: each workshop says so and closes.
    prompts.answer(Answer::OK, "No constraints in model.");
    prompts.answer(Answer::OK, "No objectives in model.");
    // The Points Workshop shows its first point, which is the first point shown at all.
    prompts.answer(Answer::OK, "This point has been made the point closest to feasibility.\r\n");
    // The returned name tells which command was run, not whether it succeeded: it is
    // mnuFileStartMPS although the start was declined.
    EXPECT_EQ(window->sbStatus_PanelClick("ModelLoaded"), "mnuFileStartMPS");
    EXPECT_EQ(window->sbStatus_PanelClick("SelVariable"), "mnuWSVariables");
    EXPECT_EQ(window->sbStatus_PanelClick("SelConstraint"), "mnuWSConstraints");
    EXPECT_EQ(window->sbStatus_PanelClick("SelObjective"), "mnuWSObjectives");
    EXPECT_EQ(window->sbStatus_PanelClick("SelPoint"), "mnuWSPoints");
}

TEST_F(frmMainTest, AClickOnTheModelPanelIsRefusedWhileBusy)
{
    ScriptedPrompts prompts;
    BusyScope busy("Something is running.");
    prompts.answer(Answer::OK, "Something is running.");
    // A real mouse click, not a call of sbStatus_PanelClick, so the way from the panel's mouse
    // event to the refusal is covered as well.
    QTest::mouseClick(window->panel(1), Qt::LeftButton);
    // Exactly one message: after the refusal the source's command must not go on to ask anything
    // of its own.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(frmMainTest, CopyTakesTheSelectedGridBlockWhicheverWayItWasSelected)
{
    // The outer row and column hold other letters, so a copy that reaches beyond the selected 2 x
    // 2 block shows up in the clipboard text.
    auto* model = new QStandardItemModel(3, 3, window.get());
    const char* cells[3][3] = {{"a", "b", "x"}, {"c", "d", "y"}, {"z", "w", "v"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            model->setItem(r, c, new QStandardItem(cells[r][c]));
    auto* grid = new QTableView;
    grid->setModel(model);
    window->showChild(grid);
    focus(grid);

    // A drag over the grid: the cell where it began and the cell where it ended, which becomes the
    // current one.
    struct Case {
        QModelIndex anchor;
        QModelIndex end;
    };
    const Case cases[] = {{model->index(0, 0), model->index(1, 1)},
                          {model->index(1, 1), model->index(0, 0)}};
    for (const Case& k : cases) {
        grid->setCurrentIndex(k.anchor);
        grid->selectionModel()->select(QItemSelection(k.anchor, k.end),
                                       QItemSelectionModel::ClearAndSelect);
        // Moves the current cell to the end of the drag. NoUpdate is needed, as an ordinary move
        // would reduce the selection to that single cell.
        grid->selectionModel()->setCurrentIndex(k.end, QItemSelectionModel::NoUpdate);
        window->mnuEditCopy_Click();
        // Each cell is followed by a comma and a space and each row by \r\n, the last ones
        // included. Both directions of the drag must give the same text, from the top left cell
        // on.
        EXPECT_EQ(QApplication::clipboard()->text(), "a, b, \r\nc, d, \r\n");
    }
    // One cell.
    grid->setCurrentIndex(model->index(2, 2));
    window->mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "v, \r\n");
}

TEST_F(frmMainTest, CopyTakesATextBoxsSelectionAndNothingFromOtherControls)
{
    auto* form = new QWidget;
    auto* box = new QLineEdit("hello world", form);
    auto* button = new QPushButton("Go", form);
    button->move(0, 40);
    window->showChild(form);

    focus(box);
    // Start 6 and length 5 pick "world" out of "hello world".
    box->setSelection(6, 5);
    window->mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "world");

    focus(button);
    window->mnuEditCopy_Click();
    // The clipboard held "world" from the step before, so an empty text shows that copying from a
    // button clears it and does not just leave it alone.
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

TEST_F(frmMainTest, EditMenuItemsFollowTheFocusedControl)
{
    auto* form = new QWidget;
    auto* box = new QLineEdit(form);
    auto* button = new QPushButton("Go", form);
    button->move(0, 40);
    window->showChild(form);

    // Paste depends on two things, text in the clipboard and a control that can take it. The test
    // removes one at a time; mnuEdit_Opening must be called after each change, since it is what
    // sets the items.
    QApplication::clipboard()->setText("pasted");
    focus(box);
    window->mnuEdit_Opening();
    EXPECT_TRUE(item("mnuEditCopy")->isEnabled());
    EXPECT_TRUE(item("mnuEditPaste")->isEnabled());

    QApplication::clipboard()->clear();
    window->mnuEdit_Opening();
    EXPECT_FALSE(item("mnuEditPaste")->isEnabled());

    QApplication::clipboard()->setText("pasted");
    focus(button);
    window->mnuEdit_Opening();
    // Copy follows the presence of a focused control and not its kind: it is on for a button, even
    // though copying from one yields nothing.
    EXPECT_TRUE(item("mnuEditCopy")->isEnabled());
    EXPECT_FALSE(item("mnuEditPaste")->isEnabled());

    button->clearFocus();
    // Makes sure that the focus is really gone and has not passed to another widget, which would
    // keep Copy enabled.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    window->mnuEdit_Opening();
    EXPECT_FALSE(item("mnuEditCopy")->isEnabled());
    EXPECT_FALSE(item("mnuEditPaste")->isEnabled());
}

TEST_F(frmMainTest, PasteReplacesTheWholeTextOfAnUnlockedBoxOnly)
{
    auto* form = new QWidget;
    auto* open = new QLineEdit("old text", form);
    auto* locked = new QLineEdit("kept", form);
    locked->setReadOnly(true);
    locked->move(0, 40);
    window->showChild(form);
    QApplication::clipboard()->setText("new");

    focus(open);
    // Only "old" is selected. Pasting over the selection would give "new text", so the plain "new"
    // expected below proves that the whole content is replaced.
    open->setSelection(0, 3);
    window->mnuEditPaste_Click();
    EXPECT_EQ(open->text(), "new");

    focus(locked);
    window->mnuEditPaste_Click();
    EXPECT_EQ(locked->text(), "kept");
}

TEST_F(frmMainTest, CancelAtTheQuitQuestionChangesNothing)
{
    ScriptedPrompts prompts;
    // The spy counts the signal that tells of the window's unloading, and has to be connected
    // before the question is asked.
    QSignalSpy unloaded(window.get(), &frmMain::unloaded);
    // A loaded model and an open child window give a wrongly continued quit something to destroy,
    // which the checks after the question would notice.
    ModelIsLoaded = true;
    window->showChild(frmStatistics::Get(), true);
    prompts.answer(Answer::Cancel, "Are you sure you wish to quit Varnix?");
    window->mnuFileExit_Click();
    EXPECT_EQ(prompts.last().title, "Quit...");
    EXPECT_EQ(prompts.last().buttons, Buttons::OKCancel);
    EXPECT_EQ(prompts.last().icon, Icon::None);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(frmStatistics::IsLoaded());
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(unloaded.count(), 0);
}

TEST_F(frmMainTest, OkAtTheQuitQuestionUnloadsEveryWindowAndEndsTheProgram)
{
    ScriptedPrompts prompts;
    QSignalSpy unloaded(window.get(), &frmMain::unloaded);
    window->showChild(frmStatistics::Get(), true);
    prompts.answer(Answer::OK, "Are you sure you wish to quit Varnix?");
    // close returns true only when the window accepts the close event, so this also covers the OK
    // answer being passed on.
    EXPECT_TRUE(window->close());
    // Quitting writes the settings file into the home folder.
    EXPECT_TRUE(QFile::exists(home.filePath("settings.vrx")));
    EXPECT_FALSE(frmStatistics::IsLoaded());
    EXPECT_FALSE(frmTitle::IsLoaded());
    EXPECT_EQ(unloaded.count(), 1);
}

TEST_F(frmMainTest, QuitIsRefusedWhileBusy)
{
    ScriptedPrompts prompts;
    QSignalSpy unloaded(window.get(), &frmMain::unloaded);
    // The busy text is the one message scripted here: the refusal comes before the quit question,
    // and close reports false.
    BusyScope busy("The trace viewer is still open. Close it first.");
    prompts.answer(Answer::OK, "The trace viewer is still open. Close it first.");
    EXPECT_FALSE(window->close());
    EXPECT_EQ(unloaded.count(), 0);
}

TEST_F(frmMainTest, CloseCurrentModelIsRefusedWhileBusyAndDoesNothingWithoutAModel)
{
    ScriptedPrompts prompts;
    window->mnuFileCloseCurrentModel_Click(); // no model: nothing, no prompt
    EXPECT_TRUE(prompts.shown().empty());

    ModelIsLoaded = true;
    window->showChild(frmStatistics::Get(), true);
    {
        // The busy state lasts as long as this object. The end of the block lifts it, so the same
        // command goes through further down.
        BusyScope busy("Busy.");
        prompts.answer(Answer::OK, "Busy.");
        window->mnuFileCloseCurrentModel_Click();
        EXPECT_TRUE(frmStatistics::IsLoaded());
    }
    // Switches the menus on and changes the panel text first, so that the final checks see the
    // command put them back and not merely the start-up state.
    window->EnableMenus();
    window->setPanelText(1, "Model loaded.");
    window->mnuFileCloseCurrentModel_Click();
    EXPECT_FALSE(ModelIsLoaded);
    EXPECT_EQ(window->panel(1)->text(), "No model loaded.");
    EXPECT_FALSE(frmStatistics::IsLoaded());
    expectNoModelMenuState();
}

TEST_F(frmMainTest, AboutShowsTheVersionAndDate)
{
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Varnix 4.0  February 27, 2003");
    window->mnuHelpAbout_Click();
    EXPECT_EQ(prompts.last().title, "About Varnix...");
    EXPECT_EQ(prompts.last().icon, Icon::Information);
}

TEST_F(frmMainTest, TheEngineReachesTheMenuStatesAndTheStatisticsWindow)
{
    // These free functions are how the engine reaches the window without knowing frmMain; the test
    // calls them and looks for the effect in the window's own items.
    main_window::EnableMenus();
    for (const char* name : kModelItems)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    main_window::DisableGettingAModel();
    for (const char* name : kSourceItems)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    main_window::EnableOpenTraceMenu();
    EXPECT_TRUE(item("mnuFileTraceOpen")->isEnabled());
    main_window::ShowStatistics();
    // Checked before Get is used, so that the comparison below cannot pass with a window that
    // ShowStatistics did not open.
    ASSERT_TRUE(frmStatistics::IsLoaded());
    EXPECT_EQ(window->activeChild(), frmStatistics::Get());
}

TEST_F(frmMainTest, AWindowMovedAboveTheScreenComesBackAtItsNormalSize)
{
    window->showNormal();
    window->move(0, -4);
    EXPECT_EQ(window->pos(), QPoint(0, -4)); // -60 twips: kept
    // At 15 twips to the pixel, 20 pixels above the screen are -300 twips, and this time the
    // window is put back. Both coordinates and the size are replaced, not only the y that was out
    // of range.
    window->move(10, -20);
    EXPECT_EQ(window->pos(), QPoint(-8, -8));
    EXPECT_EQ(window->size(), QSize(847, 720));
}

TEST_F(frmMainTest, TheWindowMenuListsTheOpenChildWindows)
{
    ModelIsLoaded = true;
    window->mnuStats_Click();
    QMenu* menu = window->findChild<QMenu*>("mnuWindow");
    ASSERT_NE(menu, nullptr);
    // The list of windows is brought up to date when the menu is about to open. Sending the signal
    // by hand does that without popping up a menu.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QString("-") : a->text());
    // Child windows follow a separator and are numbered, with the number as access key. The active
    // one carries the check mark.
    EXPECT_EQ(texts, QStringList({"&Cascade", "-", "&1 Statistics"}));
    EXPECT_TRUE(menu->actions().last()->isChecked());
}
