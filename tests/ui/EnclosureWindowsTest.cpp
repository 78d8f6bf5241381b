// The sampling enclosure dialog, the Constrained Region Workshop and the convex enclosure
// results window inside the main window, offscreen: what each button does to the store and to
// the workshops it drives.
#include "analysis/RegionState.h"
#include "analysis/frmChangeSamplingBehavior.h"
#include "analysis/frmConvexEnclosureResults.h"
#include "analysis/frmRegion.h"
#include "core/Busy.h"
#include "core/frmHelp.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ModalActions.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"
#include "workshops/frmSortObjectives.h"
#include "workshops/frmSortVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace varnix;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::MainWindowFixture;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

// Builds on engine_test::func and sets the fields these tests look at. `stat` is the effectiveness
// as text, so a number can be spelled in more than one way ("1" and "1.0000" both stand for 100%),
// and "?" or "n.a." take the place of a number. Without the last two arguments the row is analysed
// and has no redundancy result.
FuncData constraint(const char* name, std::int16_t bound, std::int16_t shape, std::int16_t effect, const char* stat,
                    std::int16_t role = c_Analyze, std::int16_t redundancy = c_NotApplicable)
{
    FuncData c = engine_test::func(name, {0});
    c.BoundType = bound;
    c.EmpShape = shape;
    c.EmpEffect = effect;
    c.StatText = stat;
    c.SamplingRole = role;
    c.Redundancy = redundancy;
    return c;
}

// The upper bound is fixed at c_Necessary, so one variable adds at most one redundant bound to a
// count. In loadEveryCategory x has a redundant lower bound and y has none, which gives the "1 of
// 2 variables visible" expected for the bounds list.
VarData variable(const char* name, std::int16_t lowerRedundancy)
{
    VarData v = engine_test::var(name, c_Real);
    v.LwrBndRedund = lowerRedundancy;
    v.UprBndRedund = c_Necessary;
    return v;
}

// Closes any modal window that shows while it lives and notes that one did, so that a dialog
// that must not open fails the test instead of waiting for a user.
class NoModalWindow {
public:
    // The timer needs a running event loop, and a modal dialog supplies one through its own nested
    // loop, so the lambda still runs while the test's code is blocked inside a click. The guard
    // must therefore exist before the action it watches. The connection ends with timer_, a
    // member, so the captured `this` cannot outlive the guard.
    NoModalWindow()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Closing the window ends its nested loop and lets the blocked call return. `shown`
            // stays true afterwards, so the test can check it at its end.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        timer_.start();
    }
    bool shown = false;

private:
    QTimer timer_;
};

// Notes whether the region workshop was still loaded when a message came.
struct WatchingPrompts : ScriptedPrompts {
    Answer message(const platform::MessageRequest& request) override
    {
        // Recorded before the scripted answer is given, so each entry is the state at the moment
        // the message arrives. The vector's length also tells how many messages came.
        regionLoaded.push_back(frmRegion::IsLoaded());
        return ScriptedPrompts::message(request);
    }
    std::vector<bool> regionLoaded;
};

class EnclosureWindowsTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        // A global that outlives the fixture. It is put back so that a value set by one test does
        // not reach the next.
        EnclosurePointState = 0;
        MainWindowFixture::TearDown();
    }

    // Replaces the whole store: the given constraints and variables, and one objective, COST.
    // Without a second argument the model has one variable with no redundant bound. ModelIsLoaded
    // is set before EnableMenus so that the menus are refreshed for a loaded model; region()
    // depends on this because it goes through a menu item.
    void load(std::vector<FuncData> cons, std::vector<VarData> vars = {variable("x", c_Necessary)})
    {
        engine_test::setStore(std::move(vars), std::move(cons), {engine_test::func("COST", {0})});
        ModelIsLoaded = true;
        window->EnableMenus();
    }

    // Every category of the region workshop has a member.
    void loadEveryCategory()
    {
        // The lists overlap: the counts expected from the eight constraint buttons are 2, 2, 4, 1,
        // 1, 1, 1 and 1, which is 13 for 8 rows. Changing one row here can therefore move several
        // counts in the table of EachListButtonShowsItsCategoryInItsWorkshop.
        load({constraint("convex", c_LessThan, c_ShapeLinear, c_EffConvex, "?"),
              constraint("almost", c_LessThan, c_ShapeAlmostConvex, c_EffAlmostConvex, "0.3"),
              constraint("nya", c_GreaterThan, c_Unknown, c_EffUnknown, "?"),
              constraint("naf", c_GreaterThan, c_ShapeNotAFunction, c_EffNotAFunction, "?"),
              constraint("zero", c_LessThan, c_ShapeLinear, c_EffConvex, "0.0000"),
              constraint("full", c_LessThan, c_ShapeLinear, c_EffConvex, "1.0000"),
              constraint("redundant", c_LessThan, c_ShapeLinear, c_EffConvex, "n.a.", c_Enclosure, c_WeaklyRedundant),
              constraint("ignored", c_Equality, c_ShapeConvex, c_EffNonconvex, "?", c_Ignore)},
             {variable("x", c_Redundant), variable("y", c_Necessary)});
    }

    // Uses EXPECT_NE because gtest's ASSERT macros need a function returning void, and this one
    // hands back the window.
    frmSortConstraints* workshop()
    {
        frmSortConstraints* w = frmSortConstraints::Open();
        EXPECT_NE(w, nullptr);
        return w;
    }

    // Opens the window through the menu, as a user does. A window that closed itself while opening
    // gives a failed expectation and a null pointer, so that Get() is not called without a window;
    // callers can stop on the null with ASSERT_NE.
    frmRegion* region()
    {
        item("mnuWSRegion")->trigger();
        EXPECT_TRUE(frmRegion::IsLoaded());
        return frmRegion::IsLoaded() ? frmRegion::Get() : nullptr;
    }

    // Gives the widget inside the active MDI frame, not the frame itself, so the result can be
    // compared directly with a workshop pointer. It is null when no child window is active.
    QWidget* activeChild() const
    {
        QMdiSubWindow* sub = window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // Runs action 4 of the Constraints Workshop, the dialog handled by `inDialog`.
    void changeEnclosure(frmSortConstraints* w, std::function<void(frmChangeSamplingBehavior*)> inDialog)
    {
        // The handler is registered before the click, because the click does not return until the
        // modal dialog has closed. That is also why `inDialog` can be captured by reference. The
        // callback has to close the dialog itself, through Save, Cancel or a reset button.
        ModalActions user;
        user.when("frmChangeSamplingBehavior",
                  [&](QWidget* d) { inDialog(static_cast<frmChangeSamplingBehavior*>(d)); });
        w->cboAction->setCurrentIndex(ConstraintAction::ChangeEnclosure);
        w->cmdAction->click();
    }

    // Row 1 is the first constraint listed, so with the store's own order Cons[0] is at row 1 and
    // Cons[1] at row 2. Column 12 holds the sampling role.
    static std::string cell(frmSortConstraints* w, int row, int col)
    {
        return w->workshop().CellText(row, col);
    }
};

} // namespace

TEST_F(EnclosureWindowsTest, TheDialogSavesTheRoleOfTheCurrentConstraint)
{
    load({constraint("LIM", c_LessThan, c_ShapeLinear, c_EffConvex, "?"),
          constraint("BAL", c_Equality, c_ShapeLinear, c_EffConvex, "0.4", c_Ignore)});
    frmSortConstraints* w = workshop();
    CurrentCon = 0;
    // A value other than 1, so that the check after the save proves that saving a changed role
    // sets the state to 1.
    EnclosurePointState = 2;
    changeEnclosure(w, [&](frmChangeSamplingBehavior* d) {
        EXPECT_EQ(d->windowTitle(), "Change Sampling Enclosure");
        EXPECT_EQ(d->lblConstraintName->text(), "Constraint: LIM");
        EXPECT_TRUE(d->optAnalyze->isChecked());
        EXPECT_FALSE(d->windowIcon().isNull());
        d->optEnclosure->click();
        d->cmdSaveAndExit->click();
    });
    EXPECT_EQ(Cons[0].SamplingRole, c_Enclosure);
    EXPECT_EQ(EnclosurePointState, 1);
    EXPECT_EQ(cell(w, 1, 12), "Enclosure") << "the workshop's grid is updated when the dialog closes";

    // An equality cannot bound the enclosure: the message, the role kept, the dialog open.
    CurrentCon = 1;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Constraint cannot be part of sampling enclosure (equality, or does not have a "
                               "convex region effect).");
    // The refused save leaves the dialog open with Enclosure chosen. Analyze is then picked before
    // Cancel, so the choice at closing differs from the stored Ignore, and a Cancel that wrote
    // anything would show up in Cons[1].
    changeEnclosure(w, [&](frmChangeSamplingBehavior* d) {
        EXPECT_TRUE(d->optIgnore->isChecked());
        d->optEnclosure->click();
        d->cmdSaveAndExit->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        EXPECT_EQ(prompts.last().title, "Varnix");
        d->optAnalyze->click();
        d->cmdCancel->click();
    });
    EXPECT_EQ(Cons[1].SamplingRole, c_Ignore) << "Cancel changes nothing";

    // The same equality accepts Analyze: the refusal concerns the enclosure role, not every change
    // to the row. Help is opened while the dialog is still up, and the dialog must go on working
    // after it.
    changeEnclosure(w, [&](frmChangeSamplingBehavior* d) {
        d->cmdHelp->click();
        ASSERT_TRUE(frmHelp::IsLoaded());
        EXPECT_EQ(frmHelp::Get()->contextShown(), 30);
        d->optAnalyze->click();
        d->cmdSaveAndExit->click();
    });
    EXPECT_EQ(Cons[1].SamplingRole, c_Analyze);
    EXPECT_EQ(cell(w, 2, 12), "Analyze");
}

TEST_F(EnclosureWindowsTest, AResetWithHundredPercentRowsListsThemInTheWorkshop)
{
    // Four rows are 100% effective (c0, c1, c2, c4), written as "1.0000" and as "1" so that the
    // comparison has to be by number and not by text. c3 at 0.5 is the one that must drop out of
    // the list.
    load({constraint("c0", c_LessThan, c_ShapeLinear, c_EffConvex, "1.0000"),
          constraint("c1", c_Equality, c_ShapeLinear, c_EffConvex, "1"),
          constraint("c2", c_Interval, c_ShapeConvex, c_EffNonconvex, "1"),
          constraint("c3", c_GreaterThan, c_ShapeLinear, c_EffConvex, "0.5"),
          constraint("c4", c_LessThan, c_ShapeConvex, c_EffNonconvex, "1")});
    frmSortConstraints* w = workshop();
    // Left from the user's last list: the constraints that are not equalities.
    w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::Equality);
    w->cmdShowOnly_Click();
    // Ticking the box lists again by itself. The Equality filter matches c1 alone; reversed, it
    // gives the other four rows, which is the size checked next. The reset then has to change both
    // the filter and this tick.
    w->chkReverse->setChecked(true);
    ASSERT_EQ(w->workshop().ShownItems().size(), 4u);
    CurrentCon = 3;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK,
                   "Some enclosure constraints are 100% effective.  If these are inequalities, or the wrong half "
                   "of an interval constraint, then the sampling enclosure will be infeasible.  Inspect and remove "
                   "problem constraints from the sampling enclosure. List of 100% effective constraints coming up "
                   "next...");
    bool listedAfterTheMessage = false;
    // The filter's index changes when the reset sets up the new list. At that moment one message
    // must already have been shown, which proves the order. The dialog is the connection's
    // context, so the lambda is disconnected when the dialog is destroyed.
    changeEnclosure(w, [&](frmChangeSamplingBehavior* d) {
        QObject::connect(w->cboShowOnly, &QComboBox::currentIndexChanged, d,
                         [&] { listedAfterTheMessage = prompts.shown().size() == 1; });
        d->cmdResetMaximum->click();
    });
    EXPECT_TRUE(listedAfterTheMessage);
    EXPECT_EQ(w->cboShowOnly->currentIndex(), ConstraintShowOnly::Effectiveness100);
    EXPECT_FALSE(w->chkReverse->isChecked());
    EXPECT_EQ(w->cboSortType->currentIndex(), 1);
    EXPECT_EQ(w->workshop().Cursor().col, 12);
    // The 100% effective rows, the enclosure roles first.
    EXPECT_EQ(w->workshop().ShownItems(), (std::vector<std::int32_t>{2, 0, 1, 4}));
    // Row 1 is now c2, not c0, because the list is sorted by role. c2 is an interval constraint,
    // and only its upper half joins the enclosure.
    EXPECT_EQ(cell(w, 1, 12), "Enclosure (upper bound)");
    EXPECT_EQ(activeChild(), w);

    // Minimum Analysis without 100% effective enclosure rows: no message, filter and sort kept.
    Cons[0].StatText = "0.2";
    // c0 and c2 are the 100% effective rows that were in the enclosure. c1 and c4 keep "1", yet no
    // message may come, since neither belongs to the enclosure after Minimum Analysis: c1 is an
    // equality and c4 becomes Ignore. The warning thus depends on the enclosure's rows, not on the
    // whole model.
    Cons[2].StatText = "0.2";
    changeEnclosure(w, [&](frmChangeSamplingBehavior* d) { d->cmdResetMinimum->click(); });
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(Cons[3].SamplingRole, c_Enclosure);
    EXPECT_EQ(Cons[4].SamplingRole, c_Ignore);
    EXPECT_EQ(w->cboShowOnly->currentIndex(), ConstraintShowOnly::Effectiveness100);
}

TEST_F(EnclosureWindowsTest, WithoutACurrentConstraintTheDialogNeverShows)
{
    load({constraint("LIM", c_LessThan, c_ShapeLinear, c_EffConvex, "?")});
    frmSortConstraints* w = workshop();
    NoModalWindow guard;
    // The store has one row, so 0 is the only valid index. The values cover no selection, the
    // first index past the end and one far past it.
    for (const std::int32_t current : {-1, 1, 7}) {
        CurrentCon = current;
        // Two ways in are tried. The direct call comes before this round's prompts exist and must
        // return without a dialog; the workshop's action must answer with a message instead. The
        // prompts are made anew in each round, so each has one answer to give.
        frmChangeSamplingBehavior::Show();
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Please select a constraint and try this option again");
        w->cboAction->setCurrentIndex(ConstraintAction::ChangeEnclosure);
        w->cmdAction->click();
    }
    EXPECT_FALSE(guard.shown);
    EXPECT_EQ(Cons[0].SamplingRole, c_Analyze);
}

TEST_F(EnclosureWindowsTest, TheEnclosureCannotChangeWhileTheProgramIsBusy)
{
    load({constraint("LIM", c_LessThan, c_ShapeLinear, c_EffConvex, "?")});
    frmSortConstraints* w = workshop();
    CurrentCon = 0;
    // The current constraint is valid here, so being busy is the only reason left to refuse. The
    // text given to the scope is the same text the user must see in the message.
    BusyScope busy("A region analysis is running. Wait until it ends.");
    NoModalWindow guard;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "A region analysis is running. Wait until it ends.");
    w->cboAction->setCurrentIndex(ConstraintAction::ChangeEnclosure);
    w->cmdAction->click();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_FALSE(guard.shown);
}

TEST_F(EnclosureWindowsTest, EachListButtonShowsItsCategoryInItsWorkshop)
{
    loadEveryCategory();
    frmRegion* r = region();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(activeChild(), r);
    // `filter` is the plain index in the combo box of the workshop named by `variables`, so the
    // same number means different things in the two workshops. cmdShowNYA is the one case that
    // works by reversal: it picks filter 1 and shows the rows that do not match it, 4 of 8.
    const struct {
        const char* button;
        bool variables;
        int filter;
        bool reverse;
        const char* count;
    } cases[] = {
        {"cmdShowConvex", false, 16, false, "2 of 8 constraints visible"},
        {"cmdShowNonconvex", false, 17, false, "2 of 8 constraints visible"},
        {"cmdShowNYA", false, 1, true, "4 of 8 constraints visible"},
        {"cmdShowErrors", false, 2, false, "1 of 8 constraints visible"},
        {"cmdShow0pct", false, 13, false, "1 of 8 constraints visible"},
        {"cmdShow100pct", false, 14, false, "1 of 8 constraints visible"},
        {"cmdShowRedundantConstraints", false, 20, false, "1 of 8 constraints visible"},
        {"cmdShowIgnoredConstraints", false, 21, false, "1 of 8 constraints visible"},
        {"cmdShowRedundantBounds", true, 8, false, "1 of 2 variables visible"},
    };
    for (const auto& c : cases) {
        // The previous click left a workshop in front. Without going back to the region window
        // first, the activeChild() check below could pass although the button raised nothing. The
        // MDI area activates frames, so the parent of `r` is passed and not `r` itself.
        window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(r->parentWidget()));
        auto* button = r->findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        // A list button is hidden while its category is empty, which is why this test loads a
        // member for every category.
        EXPECT_TRUE(button->isVisible()) << c.button;
        EXPECT_TRUE(button->text().isEmpty());
        button->click();
        // The workshops are looked up after the click, because the click may be what opens them.
        QComboBox* filter = c.variables ? frmSortVariables::Get()->cboShowOnly : frmSortConstraints::Get()->cboShowOnly;
        QCheckBox* reverse = c.variables ? frmSortVariables::Get()->chkReverse : frmSortConstraints::Get()->chkReverse;
        QLabel* count = c.variables ? frmSortVariables::Get()->lblNumVisible : frmSortConstraints::Get()->lblNumVisible;
        EXPECT_EQ(filter->currentIndex(), c.filter) << c.button;
        EXPECT_EQ(reverse->isChecked(), c.reverse) << c.button;
        EXPECT_EQ(count->text().toStdString(), c.count) << c.button;
        EXPECT_EQ(activeChild(), c.variables ? static_cast<QWidget*>(frmSortVariables::Get())
                                             : static_cast<QWidget*>(frmSortConstraints::Get()))
            << c.button;
    }
    // Nine clicks leave the region window, one Constraints Workshop and one Variables Workshop.
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 3) << "one window each";
}

TEST_F(EnclosureWindowsTest, TheWorkshopShowsTheCountsAndCountsAgainOnActivation)
{
    load({constraint("a", c_LessThan, c_ShapeLinear, c_EffConvex, "?"),
          constraint("b", c_GreaterThan, c_ShapeLinear, c_EffConvex, "?")});
    frmRegion* r = region();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Constrained Region Workshop");
    EXPECT_EQ(r->txtNumConvex->text(), "2");
    EXPECT_EQ(r->txtNumNYA->text(), "0");
    EXPECT_EQ(r->lblRegionAnalysis->text(), "Region is convex.  ");
    EXPECT_EQ(r->lblRedundancyAnalysis->text(), "No redundancies found.");
    // Both constraints are convex and nothing else is found, so index 0, the convex list, is the
    // one button with something to show.
    for (std::size_t i = 0; i < kRegionListButtons.size(); ++i)
        EXPECT_EQ(r->listButtons[i]->isVisible(), i == 0) << kRegionListButtons[i].name << ": only the convex list";
    for (QLabel* warning : {r->lblNYAwarning, r->lblNAFwarning, r->lblShapeErrorsWarning, r->lblMathErrorsWarning,
                            r->lblIgnoredWarning})
        EXPECT_FALSE(warning->isVisible());

    // The store changes while another window is active; coming back counts again.
    frmSortConstraints* w = workshop();
    // The store is written directly, which tells no window about it; the count read next is still
    // the old 2. After activation both rows have left the convex count: b goes to the
    // not-yet-analysed count, and a, now 100% effective, to the other. A 100% effective inequality
    // is also what brings up the infeasibility text.
    Cons[1].EmpEffect = c_EffUnknown;
    Cons[0].StatText = "1";
    EXPECT_EQ(r->txtNumConvex->text(), "2");
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(r->parentWidget()));
    EXPECT_NE(activeChild(), w);
    EXPECT_EQ(r->txtNumConvex->text(), "0");
    EXPECT_EQ(r->txtNumNYA->text(), "1");
    EXPECT_EQ(r->txt100PctEffect->text(), "1");
    EXPECT_TRUE(r->lblNYAwarning->isVisible());
    EXPECT_EQ(r->lblFeasibilityAnalysis->text(), "Constrained region appears to be infeasible.");

    r->cmdHelp->click();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 260);
    r->cmdClose->click();
    // Closed windows are deleted later through the event loop, so the pending deletes are run
    // before asking whether the window is gone.
    testing_support::flushDeletes();
    EXPECT_FALSE(frmRegion::IsLoaded());
}

TEST_F(EnclosureWindowsTest, EnclosureStatisticsWithYesListTheEnclosure)
{
    FuncData interval = constraint("rng", c_Interval, c_ShapeLinear, c_EffConvex, "n.a.", c_Enclosure, c_Necessary);
    load({interval, constraint("lim", c_LessThan, c_ShapeLinear, c_EffConvex, "?")},
         {variable("a", c_Necessary), variable("b", c_Necessary), variable("c", c_Necessary),
          variable("d", c_Necessary)});
    frmRegion* r = region();
    ScriptedPrompts prompts;
    // The interval constraint counts twice and lim once, which makes 3 in all, with the interval's
    // 2 in the enclosure. The four variables have two bounds each, hence 8.
    prompts.answer(Answer::Yes,
                   "Enclosure type: general convex\r\nEnclosure constraints: 2 of 3\r\nEnclosure bounds: 8 of 8\r\n"
                   "\r\n[interval constraints count as 2 constraints]\r\n\r\n"
                   "Would you like to see a list of the sampling enclosure constraints?");
    r->cmdEnclosureStats->click();
    EXPECT_EQ(prompts.last().buttons, Buttons::YesNo);
    ASSERT_TRUE(frmSortConstraints::IsLoaded());
    frmSortConstraints* w = frmSortConstraints::Get();
    EXPECT_EQ(w->cboShowOnly->currentIndex(), ConstraintShowOnly::EnclosurePartOf);
    EXPECT_FALSE(w->chkReverse->isChecked());
    // The list shows rows, not halves: the interval that counted as 2 in the message appears once.
    EXPECT_EQ(w->workshop().ShownItems(), std::vector<std::int32_t>{0});
    EXPECT_EQ(activeChild(), w);
}

TEST_F(EnclosureWindowsTest, AModelWithoutConstraintsClosesTheWorkshopThenWarnsOnce)
{
    load({});
    {
        WatchingPrompts prompts;
        prompts.answer(Answer::OK, "No constraints in model.");
        // The item is triggered directly, because region() expects a window that stays open.
        item("mnuWSRegion")->trigger();
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        EXPECT_EQ(prompts.last().title, "Varnix");
        EXPECT_EQ(prompts.regionLoaded, std::vector<bool>{false}) << "closed first, then the message";
    }
    EXPECT_FALSE(frmRegion::IsLoaded());
    testing_support::flushDeletes();
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());

    // The constraints gone while the window is open: its next activation closes it, then warns
    // once; the message's return counts nothing again.
    load({constraint("a", c_LessThan, c_ShapeLinear, c_EffConvex, "?")});
    frmRegion* r = region();
    ASSERT_NE(r, nullptr);
    // The second window takes the activation away from the region window, so that activating it
    // again below is a real change. It is also the one window left at the end.
    frmSortVariables::Open();
    Cons.clear();
    WatchingPrompts prompts;
    prompts.answer(Answer::OK, "No constraints in model.");
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(r->parentWidget()));
    // Several rounds let queued activations and the effects of the closed message run out. A
    // second warning caused by them would add another entry to regionLoaded. `r` must not be used
    // from here on, as its window has closed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    testing_support::flushDeletes();
    EXPECT_EQ(prompts.regionLoaded, std::vector<bool>{false});
    EXPECT_FALSE(frmRegion::IsLoaded());
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
}

TEST_F(EnclosureWindowsTest, TheResultsWindowRaisesOpenWorkshopsWithoutASecondOne)
{
    loadEveryCategory();
    // This workshop is opened before the results window, so the first button has an existing
    // window to raise, while the region and objectives buttons have to open theirs.
    frmSortConstraints* w = workshop();
    WorkshopWindows().showEnclosureResults();
    ASSERT_TRUE(frmConvexEnclosureResults::IsLoaded());
    frmConvexEnclosureResults* results = frmConvexEnclosureResults::Get();
    EXPECT_EQ(results->windowTitle(), "Convex Enclosure Analysis Results");
    EXPECT_EQ(activeChild(), results);
    EXPECT_EQ(results->findChild<QPushButton*>("cmdHelp"), nullptr);

    results->cmdConWorkshop->click();
    EXPECT_EQ(activeChild(), w);
    results->cmdConRegionWorkshop->click();
    ASSERT_TRUE(frmRegion::IsLoaded());
    EXPECT_EQ(activeChild(), frmRegion::Get());
    results->cmdObjWorkshop->click();
    ASSERT_TRUE(frmSortObjectives::IsLoaded());
    EXPECT_EQ(activeChild(), frmSortObjectives::Get());
    results->cmdVarWorkshop->click();
    EXPECT_EQ(activeChild(), frmSortVariables::Get());
    const int windows = window->mdiArea()->subWindowList().size();
    // The Constraints Workshop, the results window, the region, objectives and variables windows.
    EXPECT_EQ(windows, 5);
    // Every button is pressed again with its window already open. The variables button comes last,
    // so that workshop must be in front afterwards.
    for (QPushButton* b : {results->cmdConWorkshop, results->cmdConRegionWorkshop, results->cmdObjWorkshop,
                           results->cmdVarWorkshop})
        b->click();
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), windows) << "no second window";
    EXPECT_EQ(activeChild(), frmSortVariables::Get());
    EXPECT_TRUE(frmConvexEnclosureResults::IsLoaded()) << "the results window stays";

    results->cmdExit->click();
    testing_support::flushDeletes();
    EXPECT_FALSE(frmConvexEnclosureResults::IsLoaded());
}

TEST_F(EnclosureWindowsTest, AMessageBoxClosingIsNoActivation)
{
    load({constraint("a", c_LessThan, c_ShapeLinear, c_EffConvex, "?")});
    frmRegion* r = region();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->txtNumConvex->text(), "1");
    // Makes a recount visible: if closing the box counted as an activation, the convex count would
    // fall from 1 to 0.
    Cons[0].EmpEffect = c_EffNonconvex;
    // A real modal box over the main window, closed as the user closes it.
    QMessageBox box(QMessageBox::Warning, "Varnix", "a message", QMessageBox::Ok, window.get());
    bool boxWasActive = false;
    // Scheduled before exec(), which blocks until the box closes; the timer fires inside the box's
    // own loop. Recording whether the box was the active window shows that the focus really left
    // the main window, without which the final check would prove nothing.
    QTimer::singleShot(50, &box, [&] {
        boxWasActive = QApplication::activeWindow() == &box;
        box.accept();
    });
    box.exec();
    EXPECT_TRUE(boxWasActive);
    QApplication::setActiveWindow(window.get());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(activeChild(), r);
    EXPECT_EQ(r->txtNumConvex->text(), "1") << "the focus coming back is no activation";
}

TEST_F(EnclosureWindowsTest, TheRightButtonOverTheGridOpensTheDialog)
{
    load({constraint("LIM", c_LessThan, c_ShapeLinear, c_EffConvex, "?", c_Ignore)});
    frmSortConstraints* w = workshop();
    CurrentCon = 0;
    QTableView* grid = w->fgrdConstraints->mainView();
    // Set up before the mouse click, since the dialog opens and closes while that click is being
    // handled.
    ModalActions user;
    user.when("frmChangeSamplingBehavior", [](QWidget* d) {
        auto* dialog = static_cast<frmChangeSamplingBehavior*>(d);
        EXPECT_TRUE(dialog->optIgnore->isChecked());
        dialog->optEnclosure->click();
        dialog->cmdSaveAndExit->click();
    });
    // The event goes to the viewport, which receives a table view's mouse input, and visualRect
    // gives positions in the viewport's coordinates. Row 0 of this model is the first constraint,
    // the same one that cell() reads as row 1.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                      grid->visualRect(grid->model()->index(0, 3)).center());
    EXPECT_EQ(Cons[0].SamplingRole, c_Enclosure);
    EXPECT_EQ(cell(w, 1, 12), "Enclosure");
}

TEST_F(EnclosureWindowsTest, ADialogShownWithoutACurrentConstraintClosesItself)
{
    load({constraint("LIM", c_LessThan, c_ShapeLinear, c_EffConvex, "?")});
    CurrentCon = 3;
    // Built directly, past the static Show(), so the dialog's own handling of an invalid
    // CurrentCon is what gets tested: index 3 with one constraint in the store.
    frmChangeSamplingBehavior dialog(window.get());
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Turns a dialog that hangs into a failed test after five seconds. The code 99 differs from
    // QDialog::Rejected, so an end forced by the watchdog cannot pass for the dialog closing
    // itself.
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&] {
        dialog.show(); // a hidden dialog cannot end its loop
        dialog.done(99);
    });
    watchdog.start(5000);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected) << "the dialog never waits for a user";
    EXPECT_EQ(Cons[0].SamplingRole, c_Analyze);
}
