// The Variables Workshop without its window: filters, the bound ratio, the cells, the current
// variable and the recorded column, the right button, the trace and the actions.
#include "workshops/VariablesWorkshop.h"

#include "access/ModelDerivations.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace varnix;
using engine_test::func;
using engine_test::var;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

// Counts the calls it gets from the workshop instead of drawing, so a test can tell whether the
// workshop told its view about a change.
struct RecordingView : WorkshopView {
    int controlsChanged = 0;
    int repaints = 0;
    void ControlsChanged() override { ++controlsChanged; }
    void Repaint() override { ++repaints; }
};

// Twelve variables with every property the filters test; constraint c0 holds x0, free3 and
// r7, constraint c1 n1; objective o0 holds b2 and up4.
void setTwelveVariables()
{
    // The position in this list is the variable's index, which each name ends in; the rows the
    // tests expect are these indices.
    std::vector<VarData> vars = {
        var("x0", c_Real, 0, 10),
        var("n1", c_Integer, 0, 100),
        var("b2", c_Binary, 0, 1),
        var("free3", c_Real, -kInfinity, kInfinity),
        var("up4", c_Real, 0, kInfinity),
        var("lo5", c_Integer, -kInfinity, 3),          // exactly -1E+10: unbounded
        var("near6", c_Real, -9.9999e9, 9.9999e9),     // large, but bounded
        var("r7", c_Real, 1, 2),
        var("w8", c_Real, 1, 2),
        var("n9", c_Real, 1, 2),
        var("tiny10", c_Real, 0.1, 0.3),
        var("same11", c_Real, 0.1, 0.3),
    };
    // Differs from the original 100, so the bounds-reset filter must list index 1.
    vars[1].TempUprBnd = 50;
    vars[4].TempUprBnd = 5;                             // narrowed, still "unbounded"
    // The smallest change a double can hold: a filter comparing with a tolerance, or by the shown
    // digits, would miss index 10.
    vars[10].TempLwrBnd = std::nextafter(0.1, 1.0);     // one bit away
    vars[11].TempLwrBnd = 0.1;                          // every bit the same
    // One redundant side is enough for the redundant-bounds filter, and weakly redundant counts
    // too: 7 qualifies by its lower bound, 8 by its upper. Index 9 has both sides set, but to
    // values that must not count.
    vars[7].LwrBndRedund = c_Redundant;
    vars[8].UprBndRedund = c_WeaklyRedundant;
    vars[9].LwrBndRedund = c_Necessary;
    vars[9].UprBndRedund = c_NotApplicable;
    // The functions must be in the store before the links between variables and functions are
    // built from them.
    engine_test::setStore(vars, {func("c0", {0, 3, 7}), func("c1", {1})}, {func("o0", {2, 4})});
    BuildVariableFunctionLinks();
    ModelIsLoaded = true;
}

// The indices 0 to n - 1 that are not in `rows`, in ascending order, because the tests compare the
// result with the grid's row order as well as its content.
std::vector<std::int32_t> complement(const std::vector<std::int32_t>& rows, std::int32_t n)
{
    std::vector<std::int32_t> others;
    for (std::int32_t i = 0; i < n; ++i)
        if (std::find(rows.begin(), rows.end(), i) == rows.end())
            others.push_back(i);
    return others;
}

class VariablesWorkshopTest : public analysis_test::AnalysisTest {
protected:
    // The hooks are shared by all workshops. Clearing them before each test gives it empty hooks,
    // and clearing them afterwards drops lambdas that hold references to the finished test's local
    // variables.
    VariablesWorkshopTest() { WorkshopWindows() = {}; }
    ~VariablesWorkshopTest() override { WorkshopWindows() = {}; }

    void show(VariablesWorkshop& w, std::int32_t filter, bool reverse = false)
    {
        // Both choices must be in place before the click, which is what applies them to the grid.
        w.ShowOnly = filter;
        w.Reverse = reverse;
        w.cmdShowOnly_Click();
    }
    // A click on a cell, as the grid makes it.
    void click(VariablesWorkshop& w, std::int32_t row, std::int32_t col)
    {
        // The cell is set first because Click takes its row and column from the grid's cursor.
        w.SetCell(row, col);
        w.Click();
    }
};

} // namespace

TEST_F(VariablesWorkshopTest, EveryFilterSelectsItsVariablesAndReverseTheOthers)
{
    setTwelveVariables();
    VariablesWorkshop w;
    namespace F = VariableShowOnly;
    // Each case names the current constraint and objective as well, since two of the filters
    // depend on them; -1 means that none is current.
    const struct {
        std::int32_t filter;
        std::int32_t currentCon, currentObj;
        std::vector<std::int32_t> rows;
    } cases[] = {
        {F::All, -1, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {F::TypeBinary, -1, -1, {2}},
        {F::TypeGeneralInteger, -1, -1, {1, 5}},
        {F::TypeReal, -1, -1, {0, 3, 4, 6, 7, 8, 9, 10, 11}},
        {F::BoundsReset, -1, -1, {1, 4, 10}},          // exact: one bit counts, none is none
        {F::Unbounded, -1, -1, {3, 4, 5}},             // the original bounds, the limits included
        {F::InSelectedConstraint, 0, -1, {0, 3, 7}},
        {F::InSelectedConstraint, 1, 0, {1}},
        {F::InSelectedConstraint, -1, 0, {}},          // no current constraint: nothing
        {F::InSelectedObjective, 0, 0, {2, 4}},
        {F::InSelectedObjective, 0, -1, {}},
        {F::RedundantBounds, -1, -1, {7, 8}},
    };
    // One workshop runs through all cases, so each refill must also replace whatever the case
    // before it left in the grid.
    for (const auto& c : cases) {
        const std::string label = std::string(F::kTexts[static_cast<std::size_t>(c.filter)]) + " " +
                                  std::to_string(c.currentCon) + " " + std::to_string(c.currentObj);
        CurrentCon = c.currentCon;
        CurrentObj = c.currentObj;
        show(w, c.filter);
        EXPECT_EQ(w.ShownItems(), c.rows) << label;
        EXPECT_EQ(w.CountLine(), std::to_string(c.rows.size()) + " of 12 variables visible") << label;
        show(w, c.filter, true);
        // The reversed list is the exact complement: binary shows only index 2, so its reverse
        // shows the other eleven. With no current constraint the plain list is empty and the
        // reversed one holds all twelve.
        EXPECT_EQ(w.ShownItems(), c.filter == F::All ? c.rows : complement(c.rows, 12)) << label;
        EXPECT_EQ(w.Reverse, c.filter != F::All) << label << ": \"all\" clears Reverse";
    }
}

TEST_F(VariablesWorkshopTest, ARefillThatShowsNothingLeavesNoCurrentVariable)
{
    setTwelveVariables();
    VariablesWorkshop w;
    // Set after the workshop is built, because opening it selects a variable itself.
    CurrentVar = 9;
    show(w, VariableShowOnly::Unbounded);
    EXPECT_EQ(CurrentVar, 9) << "kept although hidden";
    // The rows are 3, 4 and 5, so variable 9 has no row for the cursor to stand on, and the cursor
    // falls back to its default value.
    EXPECT_EQ(w.Cursor(), GridCursor{});
    CurrentCon = -1;
    show(w, VariableShowOnly::InSelectedConstraint);
    // Rows() counts the title row, so 1 means that no variable is shown.
    EXPECT_EQ(w.Rows(), 1);
    EXPECT_EQ(CurrentVar, -1);
    EXPECT_EQ(w.CountLine(), "0 of 12 variables visible");
    EXPECT_EQ(StatusPanelText("SelVariable"), "Variable: none.");
}

TEST_F(VariablesWorkshopTest, OpeningSelectsTheFirstVariableOnlyWhenThereIsOne)
{
    setTwelveVariables();
    {
        // The inner scope ends this workshop before the store under it is replaced.
        VariablesWorkshop w;
        EXPECT_EQ(CurrentVar, 0);
        // Row 0 holds the titles, so variable 0 of the unsorted grid is in row 1.
        EXPECT_EQ(w.Cursor().row, 1);
        EXPECT_EQ(w.LastClickedCol, 0);
        EXPECT_EQ(w.NumItems, 12);
        EXPECT_EQ(w.LastCol, 12);
        EXPECT_EQ(w.ActionItems().size(), 8u);
    }
    // A model without variables: an empty grid, and nothing selected.
    engine_test::setStore({}, {func("c0", {})}, {});
    // The first workshop left 0 here, which is no valid index in the empty model; from -1 the test
    // can see that opening selects nothing.
    CurrentVar = -1;
    VariablesWorkshop empty;
    EXPECT_EQ(CurrentVar, -1);
    EXPECT_EQ(empty.Rows(), 1);
    EXPECT_EQ(empty.CountLine(), "0 of 0 variables visible");
    empty.Action = VariableAction::ChangeBound;
    // One counter serves both dialogs, since neither may open: the first action has no current
    // variable and the second no visible rows to work on.
    int dialogs = 0;
    empty.Dialogs.changeABound = [&](std::int32_t) { ++dialogs; };
    empty.Dialogs.changeBounds = [&] { ++dialogs; };
    empty.cmdAction_Click();
    empty.Action = VariableAction::ChangeVisibleBounds;
    empty.cmdAction_Click();
    EXPECT_EQ(dialogs, 0);
}

TEST_F(VariablesWorkshopTest, BoundRatio)
{
    const struct {
        // The expected ratio is the temporary width divided by the original width: 2.5 to 5 within
        // 0 to 10 gives 2.5 / 10 = 0.25, and -1 to 1 within the infinite bounds gives 2 / 2E+10 =
        // 1E-10.
        double origLwr, origUpr, tempLwr, tempUpr;
        double ratio;
        const char* cell;
    } cases[] = {
        {3, 3, 3, 3, 0, "0.E+00"},          // equal original bounds: 0, not 0 / 0
        {3, 3, 1, 5, 0, "0.E+00"},          // whatever the temporary bounds
        {0, 10, 0, 10, 1, "1.E+00"},
        {0, 10, 2.5, 5, 0.25, "2.5E-01"},
        {-kInfinity, kInfinity, -1, 1, 1e-10, "1.E-10"},
        {0, 3, 0, 1, 1.0 / 3, "3.333333E-01"},
    };
    std::vector<VarData> vars;
    for (const auto& c : cases) {
        VarData v = var("v", c_Real, c.origLwr, c.origUpr);
        v.TempLwrBnd = c.tempLwr;
        v.TempUprBnd = c.tempUpr;
        // Compared exactly, without a tolerance; the cell texts below are checked separately
        // because they show at most seven digits.
        EXPECT_EQ(BoundRatio(v), c.ratio) << c.cell;
        vars.push_back(v);
    }
    engine_test::setStore(vars, {}, {});
    VariablesWorkshop w;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(w.CellText(static_cast<std::int32_t>(i) + 1, 8), cases[i].cell) << i;
}

TEST_F(VariablesWorkshopTest, CellsOfEveryColumnAndTheirRefresh)
{
    setTwelveVariables();
    // Set before the workshop is built, because the surface and redundancy columns show what the
    // store held at the last refresh.
    Vars[4].LwrBndSurface = 0.123456;
    Vars[4].UprBndRedund = c_Necessary;
    VariablesWorkshop w;
    std::vector<std::string> row;
    // Row 5 is variable 4. It is only in the objective, so its constraint count is 0, and its
    // ratio is 5 / 1E+10 = 5E-10. The surface value 0.123456 is cut to four decimals.
    for (std::int32_t col = 0; col <= w.LastCol; ++col)
        row.push_back(w.CellText(5, col));
    EXPECT_EQ(row, (std::vector<std::string>{"up4", "4", "Real", "0", "0.E+00", "0.E+00", "5.E+00", "1.E+10",
                                             "5.E-10", "?", "0.1235", "Necessary", "0."}));
    EXPECT_EQ(w.CellText(0, 0), "name                   ");
    EXPECT_EQ(w.CellText(0, 4), "    orig lwr bnd");
    EXPECT_EQ(w.CellText(0, 8), "          bound ratio");
    EXPECT_EQ(w.CellText(1, 3), "1") << "x0 is in one constraint";
    // Columns 4 and 7, the original bounds, are missing here: they are not shaded, although they
    // stand among the shaded bound columns.
    const std::vector<std::int32_t> shaded = {5, 6, 8, 9, 10, 11, 12};
    for (std::int32_t col = 0; col <= w.LastCol; ++col)
        EXPECT_EQ(w.Shaded(1, col), std::find(shaded.begin(), shaded.end(), col) != shaded.end()) << col;

    // The shaded columns show the store as at the last refresh, the others always.
    Vars[4].TempUprBnd = 2;
    Vars[4].UprBndSurface = 0.5;
    Vars[4].Name = "renamed";
    // The store already holds 2, but the cell keeps 5 until UpdateGrid; the new name in column 0
    // shows at once.
    EXPECT_EQ(w.CellText(5, 6), "5.E+00");
    EXPECT_EQ(w.CellText(5, 0), "renamed");
    w.UpdateGrid();
    EXPECT_EQ(w.CellText(5, 6), "2.E+00");
    // The ratio is refreshed along with the bound it depends on: 2 / 1E+10.
    EXPECT_EQ(w.CellText(5, 8), "2.E-10");
    EXPECT_EQ(w.CellText(5, 12), "0.5");
}

TEST_F(VariablesWorkshopTest, AClickSelectsTheRowsVariableAndRecordsItsColumn)
{
    setTwelveVariables();
    VariablesWorkshop w;
    w.SetCol(2);
    w.SortType = 1;
    w.cmdSort_Click(); // "type" descending: the rows' order is no longer the variables'
    // Taken after the sort, so that the click is checked against the order on screen.
    const std::vector<std::int32_t> order = w.ShownItems();
    click(w, 3, 6);
    // Grid row 3 is the third entry of the list, at index 2, because the title row takes row 0.
    EXPECT_EQ(CurrentVar, order[2]);
    EXPECT_EQ(w.LastClickedCol, 6);
    EXPECT_EQ(StatusPanelText("SelVariable"), "Variable: " + Vars[static_cast<std::size_t>(order[2])].Name);
    click(w, 0, 7);
    EXPECT_EQ(CurrentVar, -1) << "the title row";
    EXPECT_EQ(w.LastClickedCol, 6) << "only a click that selected a variable is recorded";
    // The title row clears the current variable but leaves the status text alone, so the panel
    // still names the variable selected before.
    EXPECT_EQ(StatusPanelText("SelVariable"), "Variable: " + Vars[static_cast<std::size_t>(order[2])].Name);
}

TEST_F(VariablesWorkshopTest, TheRightButtonChangesTheBoundAfterAClickInColumnFiveOrSeven)
{
    setTwelveVariables();
    VariablesWorkshop w;
    RecordingView view;
    w.SetView(&view);
    std::vector<std::int32_t> dialogs;
    w.Dialogs.changeABound = [&](std::int32_t v) { dialogs.push_back(v); };
    // Starts from another action, so the test can see that the right button switches to changing a
    // bound only when it really opens the dialog.
    w.Action = VariableAction::ResetOriginalBounds;
    w.fgrdVariables_MouseUp(2);
    EXPECT_TRUE(dialogs.empty()) << "LastClickedCol is 0 at opening";
    // Columns beside and beyond the two that count: each click selects a variable, yet the right
    // button must do nothing.
    for (std::int32_t col : {4, 6, 8, 12}) {
        click(w, 2, col);
        w.fgrdVariables_MouseUp(2);
    }
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(w.Action, VariableAction::ResetOriginalBounds);
    // Row 2 is variable 1, which becomes the first entry in `dialogs`. The left button is tried
    // first with the same cell recorded, so only the button differs.
    click(w, 2, 5);
    w.fgrdVariables_MouseUp(1);
    EXPECT_TRUE(dialogs.empty()) << "the left button";
    w.fgrdVariables_MouseUp(2);
    click(w, 4, 7);
    show(w, VariableShowOnly::All); // the recorded column outlives a refill
    // The dialog is opened for the current variable, and the refill may have changed that, so it
    // is set again here.
    CurrentVar = 3;
    w.fgrdVariables_MouseUp(2);
    EXPECT_EQ(dialogs, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(w.Action, VariableAction::ChangeBound);
    EXPECT_GE(view.controlsChanged, 1);

    // No current variable (a click on the title row): nothing, no message.
    click(w, 0, 3);
    // The title click did not replace the recorded column 7, so the missing current variable is
    // all that stops the dialog here and in the action below.
    w.fgrdVariables_MouseUp(2);
    w.cmdAction_Click();
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(VariablesWorkshopTest, TraceOfTwoRowsByThreeColumnsWritesSevenLines)
{
    setTwelveVariables();
    VariablesWorkshop w;
    // Leaves variables 3, 4 and 5 in rows 1 to 3, so the selection below covers free3 and up4 but
    // not lo5.
    show(w, VariableShowOnly::Unbounded, false);
    // Together with the next call this marks rows 1 to 2 and columns 0 to 2, the two by three
    // cells of the trace.
    w.SetCell(1, 0);
    w.ExtendSelection(2, 2);
    openTrace();
    w.cmdTrace_Click();
    // The seven lines are a blank, the title, its underline, the column titles, another blank and
    // the two rows. The column titles appear without the padding they have in the grid.
    const std::vector<std::string> lines = {"",
                                            "Sort Variables",
                                            "==============",
                                            "name | i.d. | type | ",
                                            "",
                                            "free3 | 3 | Real | ",
                                            "up4 | 4 | Real | "};
    EXPECT_EQ(w.TraceLines(), lines);
    // The trace file ends every line with CR LF, the last one included.
    std::string file;
    for (const std::string& line : lines)
        file += line + "\r\n";
    EXPECT_EQ(traceText(), file);
}

TEST_F(VariablesWorkshopTest, ResettingRestoresEveryVariableAlsoHiddenOnes)
{
    setTwelveVariables();
    VariablesWorkshop w;
    // Shows only index 2, while the narrowed variables 1, 4 and 10 are hidden, so a reset limited
    // to the visible rows would fail.
    show(w, VariableShowOnly::TypeBinary);
    w.Action = VariableAction::ResetOriginalBounds;
    w.cmdAction_Click();
    for (const VarData& v : Vars) {
        EXPECT_EQ(v.TempLwrBnd, v.OrigLwrBnd) << v.Name;
        EXPECT_EQ(v.TempUprBnd, v.OrigUprBnd) << v.Name;
    }
    // Checks the same through the filter: no variable differs from its original bounds, and only
    // the title row is left.
    show(w, VariableShowOnly::BoundsReset);
    EXPECT_EQ(w.Rows(), 1);
}

TEST_F(VariablesWorkshopTest, SampledExtremesOnlyEverMoveBoundsInwards)
{
    setTwelveVariables();
    InitDerivedModelFields(); // as a load: the sampled extremes are the temporary bounds
    // A full copy of the store, since the action writes into Vars itself.
    const std::vector<VarData> before = Vars;
    VariablesWorkshop w;
    show(w, VariableShowOnly::TypeBinary);
    w.Action = VariableAction::ReplaceWithSampled;
    w.cmdAction_Click();
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        EXPECT_EQ(Vars[j].TempLwrBnd, before[j].TempLwrBnd) << j;
        EXPECT_EQ(Vars[j].TempUprBnd, before[j].TempUprBnd) << j;
    }

    // After a region analysis: inwards to the extremes, never outwards; hidden rows too.
    Vars[0].MinSampled = 2;      // inside [0, 10]
    Vars[0].MaxSampled = 7;
    Vars[7].MinSampled = 0.5;    // outside [1, 2]
    Vars[7].MaxSampled = 3;
    Vars[3].MinSampled = -4;     // one side in, one out
    Vars[3].MaxSampled = 2e10;
    // The action chosen above is still set. It takes the larger lower and the smaller upper bound:
    // variable 7 gets max(1, 0.5) = 1 and min(2, 3) = 2, so it does not move.
    w.cmdAction_Click();
    EXPECT_EQ(Vars[0].TempLwrBnd, 2);
    EXPECT_EQ(Vars[0].TempUprBnd, 7);
    EXPECT_EQ(Vars[7].TempLwrBnd, 1);
    EXPECT_EQ(Vars[7].TempUprBnd, 2);
    EXPECT_EQ(Vars[3].TempLwrBnd, -4);
    // The sampled 2E+10 lies beyond the infinite bound of 1E+10, so only the lower side of
    // variable 3 moves.
    EXPECT_EQ(Vars[3].TempUprBnd, kInfinity);
    show(w, VariableShowOnly::All);
    EXPECT_EQ(w.CellText(1, 5), "2.E+00");
}

TEST_F(VariablesWorkshopTest, ActionsCallTheirDialogsAndWindowsAndRefresh)
{
    setTwelveVariables();
    VariablesWorkshop w;
    std::vector<std::string> calls;
    w.Dialogs.changeABound = [&](std::int32_t v) {
        calls.push_back("bound " + std::to_string(v));
        Vars[static_cast<std::size_t>(v)].TempUprBnd = 9;
    };
    w.Dialogs.changeBounds = [&] {
        calls.push_back("group");
        Vars[0].TempLwrBnd = 1;
    };
    // Empty hooks: the actions of windows not built do nothing.
    for (std::int32_t action : {3, 4, 6, 7, -1, 8}) {
        w.Action = action;
        w.cmdAction_Click();
    }
    EXPECT_TRUE(calls.empty());
    WorkshopWindows().showConstraintsOfVariable = [&] { calls.push_back("constraints"); };
    WorkshopWindows().showObjectivesOfVariable = [&] { calls.push_back("objectives"); };
    WorkshopWindows().tightenBounds = [&] { calls.push_back("tighten"); };
    WorkshopWindows().tightenBoundsByConsensus = [&] { calls.push_back("consensus"); };
    CurrentVar = 0;
    for (std::int32_t action = 0; action <= 7; ++action) {
        // These two rewrite the temporary bounds without a dialog. A reset here would turn the 9
        // stored for variable 0 back into 10 and spoil the cell check below.
        if (action == VariableAction::ResetOriginalBounds || action == VariableAction::ReplaceWithSampled)
            continue;
        w.Action = action;
        w.cmdAction_Click();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"bound 0", "group", "constraints", "objectives", "tighten",
                                               "consensus"}));
    EXPECT_EQ(w.CellText(1, 6), "9.E+00") << "refreshed after the dialog";
    EXPECT_EQ(w.CellText(1, 5), "1.E+00");
}

TEST_F(VariablesWorkshopTest, RequestsOfOtherWindowsChooseTheirFilter)
{
    setTwelveVariables();
    VariablesWorkshop w;
    RecordingView view;
    w.SetView(&view);
    w.ShowOnly = VariableShowOnly::TypeReal;
    w.Reverse = true;
    // The request must replace both the filter and the action, whatever the user had chosen
    // before.
    w.ShowUnboundedVariables();
    EXPECT_EQ(w.ShowOnly, VariableShowOnly::Unbounded);
    EXPECT_EQ(w.Action, VariableAction::ChangeVisibleBounds);
    EXPECT_EQ(view.repaints, 1);

    // Reverse is cleared by hand to get the plain list; the two other requests below are expected
    // to clear it themselves.
    w.Reverse = false;
    w.ShowUnboundedVariables();
    EXPECT_EQ(w.ShownItems(), (std::vector<std::int32_t>{3, 4, 5}));

    // The request names only the kind of function, so the current objective must be set
    // beforehand.
    CurrentObj = 0;
    w.Reverse = true;
    w.ShowVariablesOf(c_Obj);
    EXPECT_FALSE(w.Reverse);
    EXPECT_EQ(w.ShownItems(), (std::vector<std::int32_t>{2, 4}));
    CurrentCon = 0;
    w.ShowVariablesOf(c_Const);
    EXPECT_EQ(w.ShownItems(), (std::vector<std::int32_t>{0, 3, 7}));

    // After a tightening: the refreshed cells, and the variables whose bounds changed.
    Vars[0].TempUprBnd = 4;
    w.Reverse = true;
    w.ShowTightenedVariables();
    EXPECT_EQ(w.ShowOnly, VariableShowOnly::BoundsReset);
    EXPECT_FALSE(w.Reverse);
    // Variable 0 joins 1, 4 and 10, which were narrowed from the start.
    EXPECT_EQ(w.ShownItems(), (std::vector<std::int32_t>{0, 1, 4, 10}));
    EXPECT_EQ(w.CellText(1, 6), "4.E+00");
}

TEST_F(VariablesWorkshopTest, BoundColumnsSortByTheNumbersTheirCellsShow)
{
    // Temporary lower bounds whose cells tie at seven digits keep their order.
    const double lowers[] = {2, 1.00000012, 1.0000005, 1.0000001, -kInfinity, 1.00000049, 0.5};
    std::vector<VarData> vars;
    for (double lower : lowers) {
        // The original bounds and the temporary upper bound are alike for all seven, so only the
        // temporary lower bound can order them.
        vars.push_back(var("v" + std::to_string(vars.size()), c_Real, -kInfinity, 10));
        vars.back().TempLwrBnd = lower;
    }
    engine_test::setStore(vars, {}, {});
    VariablesWorkshop w;
    // At seven digits 1.00000012 shows as 1.000000, while 1.0000005 rounds up to 1.000001, so
    // variable 2 does not tie with 1, 3 and 5.
    EXPECT_EQ(w.CellText(2, 5), "1.E+00");
    EXPECT_EQ(w.CellText(3, 5), "1.000001E+00");
    w.SetCol(5);
    w.cmdSort_Click();
    // Sorting by the full values would put 3 before 1; by the shown values they tie and stay in
    // the order 1, 3, 5.
    EXPECT_EQ(w.ShownItems(), (std::vector<std::int32_t>{4, 6, 1, 3, 5, 2, 0}));
    w.SortType = 1;
    w.cmdSort_Click();
    // A descending sort keeps ties in their order as well: 1, 3, 5 is not turned round, so this is
    // not the ascending list read backwards.
    EXPECT_EQ(w.ShownItems(), (std::vector<std::int32_t>{0, 2, 1, 3, 5, 6, 4}));
    // Three columns: the original lower bounds all tie, then the temporary ones decide.
    w.SortType = 0;
    // Selecting columns 4 to 6 of the title row makes them the sort keys, from left to right.
    w.SetCell(0, 4);
    w.ExtendSelection(0, 6);
    w.cmdSort_Click();
    EXPECT_EQ(w.ShownItems(), (std::vector<std::int32_t>{4, 6, 1, 3, 5, 2, 0}));
}
