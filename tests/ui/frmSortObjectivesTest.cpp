// The Objectives Workshop window, offscreen: opening from the menu and the status bar, its lists
// and shading, the Variables Workshop's "show objectives containing selected variable" and its
// own "show variables", the sense window, the analysis and profile actions with the real
// windows, a model without objectives, Help and Exit.
#include "workshops/frmSortObjectives.h"

#include "access/frmSetObjectiveSense.h"
#include "analysis/frmHistogramChoice.h"
#include "core/frmHelp.h"
#include "points/Profiler.h"
#include "points/frmProfile.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ModalActions.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

using namespace varnix;
using platform::Answer;
using platform::Icon;
using testing_support::MainWindowFixture;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

class frmSortObjectivesTest : public MainWindowFixture {
protected:
    // Resets the one hook these tests replace and leaves the others as they are. Its lambda
    // captures a local counter by reference, so it must not outlive the test.
    void TearDown() override
    {
        WorkshopWindows().showBestPointOfObjective = nullptr;
        MainWindowFixture::TearDown();
    }

    void load(const char* name)
    {
        engine_test::loadMpsFile(std::string(VARNIX_FIXTURES) + "/mps/" + name);
        window->EnableMenus();
    }

    // Goes through the menu action as a user would. Null comes back when the window did not load,
    // for instance because the item was disabled.
    frmSortObjectives* open()
    {
        item("mnuWSObjectives")->trigger();
        EXPECT_TRUE(frmSortObjectives::IsLoaded());
        return frmSortObjectives::IsLoaded() ? frmSortObjectives::Get() : nullptr;
    }

    // Gives null when no sub-window is active, as after setActiveSubWindow(nullptr), so a
    // comparison fails where a dereference would crash.
    QWidget* activeChild() const
    {
        QMdiSubWindow* sub = window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // Row 0 is the title row and Rows() counts it, so the loop starts at 1: with two objectives
    // visible it reads rows 1 and 2. The result is empty when the filter lets nothing through.
    static std::vector<std::string> names(WorkshopGrid& w)
    {
        std::vector<std::string> n;
        for (std::int32_t r = 1; r < w.Rows(); ++r)
            n.push_back(w.CellText(r, 0));
        return n;
    }
};

} // namespace

TEST_F(frmSortObjectivesTest, OpensFromTheMenuAndTheStatusBar)
{
    load("two_objectives.mps");
    EXPECT_EQ(item("mnuWSObjectives")->shortcut(), QKeySequence("Ctrl+O"));
    frmSortObjectives* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Objectives Workshop");
    EXPECT_EQ(activeChild(), w);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->width(), static_cast<int>(0.9 * window->width()));
    EXPECT_EQ(w->fgrdObjectives->objectName(), "fgrdObjectives");
    EXPECT_EQ(w->fgrdObjectives->mainView()->model()->rowCount(), 2);
    EXPECT_EQ(w->fgrdObjectives->mainView()->model()->columnCount(), 12);
    EXPECT_EQ(w->lblNumVisible->text(), "2 of 2 objectives visible");
    EXPECT_EQ(w->cboShowOnly->count(), 16);
    EXPECT_EQ(w->cboShowOnly->itemText(15), "containing selected variable");
    EXPECT_EQ(w->cboAction->count(), 8) << "a model from an MPS file";
    EXPECT_EQ(w->cboAction->itemText(7), "show objective equations");
    // findChild() searches the whole child tree by object name, so null shows that this workshop
    // has no freeze box at any depth.
    EXPECT_EQ(w->findChild<QCheckBox*>("chkFreezeTitles"), nullptr);
    EXPECT_EQ(w->findChild<QLabel*>("Label1"), nullptr);
    EXPECT_EQ(CurrentObj, 0);
    EXPECT_EQ(window->panel(4)->text(), "Objective: COST");
    QAbstractItemModel* m = w->fgrdObjectives->mainView()->model();
    // The selected cell would report the highlight colour even in an unshaded column, so the
    // cursor is moved off the data rows first.
    w->workshop().SetCell(0, 0);
    for (int col = 0; col < 12; ++col)
        EXPECT_EQ(m->data(m->index(0, col), Qt::BackgroundRole).isValid(), col >= 4 && col <= 6) << col;

    window->mdiArea()->setActiveSubWindow(nullptr);
    EXPECT_EQ(window->sbStatus_PanelClick("SelObjective"), "mnuWSObjectives");
    EXPECT_EQ(frmSortObjectives::Get(), w);
    EXPECT_EQ(activeChild(), w);
}

TEST_F(frmSortObjectivesTest, TheVariablesAndObjectivesWorkshopsShowEachOthersItems)
{
    load("two_objectives.mps");
    // Variables Workshop, "show objectives containing selected variable": Z is only in COST.
    frmSortVariables* v = frmSortVariables::Open();
    // SetCell() moves the cursor and Click() then makes its row current, in that order, as a mouse
    // click would: grid row 3 gives CurrentVar 2.
    v->workshop().SetCell(3, 0);
    v->workshop().Click();
    ASSERT_EQ(CurrentVar, 2);
    v->cboAction->setCurrentIndex(VariableAction::ShowObjectives);
    v->cmdAction->click();
    ASSERT_TRUE(frmSortObjectives::IsLoaded());
    frmSortObjectives* o = frmSortObjectives::Get();
    EXPECT_EQ(activeChild(), o);
    // The request travels through the objectives window's own list: the action selects this entry
    // and refills, with CurrentVar as the variable to look for.
    EXPECT_EQ(o->cboShowOnly->currentIndex(), ObjectiveShowOnly::ContainingSelectedVariable);
    EXPECT_FALSE(o->chkReverse->isChecked());
    EXPECT_EQ(names(o->workshop()), std::vector<std::string>{"COST"});
    EXPECT_EQ(o->lblNumVisible->text(), "1 of 2 objectives visible");

    // Again with Reverse checked in the meantime: cleared.
    o->chkReverse->setChecked(true);
    // The Variables Workshop still has its action and variable selected, so a second click repeats
    // the request. It has to clear Reverse, or a setting left over from other work would change
    // the answer.
    v->cmdAction->click();
    EXPECT_FALSE(o->chkReverse->isChecked());
    EXPECT_EQ(names(o->workshop()), std::vector<std::string>{"COST"});

    // Objectives Workshop, "show variables in selected objective": PROFIT holds X.
    o->cboShowOnly->setCurrentIndex(0);
    // With the filter still on, the grid holds COST alone and has no row 2. Showing all again puts
    // PROFIT there, and row 2 gives CurrentObj 1.
    o->cmdShowOnly->click();
    o->workshop().SetCell(2, 0);
    o->workshop().Click();
    ASSERT_EQ(CurrentObj, 1);
    o->cboAction->setCurrentIndex(ObjectiveAction::ShowVariables);
    o->cmdAction->click();
    // The Variables Workshop that is already open is reused, so the pointer taken at the start
    // still matches.
    EXPECT_EQ(activeChild(), v);
    EXPECT_EQ(v->cboShowOnly->currentIndex(), VariableShowOnly::InSelectedObjective);
    EXPECT_EQ(names(v->workshop()), std::vector<std::string>{"X"});
}

TEST_F(frmSortObjectivesTest, TheSenseWindowOpensModalAndTheGridIsRefilledAfterIt)
{
    load("two_objectives.mps");
    frmSortObjectives* w = open();
    w->cboShowOnly->setCurrentIndex(ObjectiveShowOnly::SenseMaximize);
    w->cmdShowOnly->click();
    // No objective is maximized yet; the empty grid is the starting point that the refill after
    // the sense window has to change.
    EXPECT_EQ(w->lblNumVisible->text(), "0 of 2 objectives visible");
    ModalActions user;
    // The modal window holds up the click further down until it closes, so the user's part is
    // registered beforehand. List row 1 is PROFIT: the double click changes its sense, and Done
    // ends the window.
    user.when("frmSetObjectiveSense", [](QWidget* d) {
        auto* list = d->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(1);
        static_cast<frmSetObjectiveSense*>(d)->lstObjs_DblClick();
        static_cast<frmSetObjectiveSense*>(d)->cmdDone_Click();
    });
    w->cboAction->setCurrentIndex(ObjectiveAction::OpenSenseWindow);
    w->cmdAction->click();
    EXPECT_EQ(Objs[1].BoundType, c_Maximize);
    // The filter is still SenseMaximize and the test itself starts no refill, so PROFIT appears
    // because the action refilled the grid. It is now in grid row 1 as the single visible row; the
    // full list has it in row 2.
    EXPECT_EQ(names(w->workshop()), std::vector<std::string>{"PROFIT"});
    EXPECT_EQ(w->workshop().CellText(1, 2), "Maximize");
}

TEST_F(frmSortObjectivesTest, AnalysingAndProfilingOpenTheirWindowsForTheObjective)
{
    load("two_objectives.mps");
    frmSortObjectives* w = open();
    // Grid row 2 is PROFIT, so both actions below have to work on index 1 and not on the 0 that is
    // current after opening.
    w->workshop().SetCell(2, 0);
    w->workshop().Click();
    w->cboAction->setCurrentIndex(ObjectiveAction::AnalyzeSelected);
    w->cmdAction->click();
    ASSERT_TRUE(frmHistogramChoice::IsLoaded());
    EXPECT_EQ(frmHistogramChoice::Get()->lblConOrObj->text(), "Objective:");
    EXPECT_EQ(frmHistogramChoice::Get()->lblFunctionName->text(), "PROFIT");
    EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor)) << "the hourglass is gone again";
    // The value is in the grid without the workshop being activated again, so the analysis itself
    // updates the row.
    EXPECT_NE(w->workshop().CellText(2, 6), "?") << "the best value shows";

    w->cboAction->setCurrentIndex(ObjectiveAction::Profile);
    w->cmdAction->click();
    ASSERT_TRUE(frmProfile::IsLoaded());
    EXPECT_EQ(ProfileFuncKind, c_Obj);
    EXPECT_EQ(ProfileFuncIndex, 1);
    EXPECT_EQ(activeChild(), frmProfile::Get());
}

TEST_F(frmSortObjectivesTest, TheBestPointActionAsksThePointsWorkshop)
{
    load("two_objectives.mps");
    frmSortObjectives* w = open();
    int shown = 0;
    // Counts the calls in place of opening a window; one click must ask exactly once.
    WorkshopWindows().showBestPointOfObjective = [&] { ++shown; };
    w->cboAction->setCurrentIndex(ObjectiveAction::ShowBestPoint);
    w->cmdAction->click();
    EXPECT_EQ(shown, 1);
}

TEST_F(frmSortObjectivesTest, AModelWithoutObjectivesWarnsOnceAndClosesTheWindow)
{
    load("no_objective.mps");
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "No objectives in model.");
    // Called directly because the helper open() expects a loaded window. Null tells the caller
    // that the window closed itself after the warning, so the result must be checked before use.
    EXPECT_EQ(frmSortObjectives::Open(), nullptr);
    EXPECT_FALSE(frmSortObjectives::IsLoaded());
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    // The closed sub-window can stay in the list until its deferred deletion is delivered.
    testing_support::flushDeletes();
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
}

TEST_F(frmSortObjectivesTest, HelpShowsItsPageAndExitUnloads)
{
    load("two_objectives.mps");
    frmSortObjectives* w = open();
    w->cmdHelp->click();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 230);
    // Exit is pressed with the help window still open, which must not keep the workshop loaded.
    w->cmdExit->click();
    EXPECT_FALSE(frmSortObjectives::IsLoaded());
}
