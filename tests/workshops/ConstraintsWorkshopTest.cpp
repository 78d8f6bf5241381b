// The Constraints Workshop without its window: filters, refill, Reverse, the count line, the
// current constraint, sorting, the refresh of result columns, the trace and the actions.
#include "workshops/ConstraintsWorkshop.h"

#include "access/ModelDerivations.h"
#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "core/Trace.h"
#include "lpmodel/LPModel.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varnix;
using engine_test::func;
using engine_test::var;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::ScriptedPrompts;

namespace {

// What the workshop asks of its window, counted.
struct RecordingView : WorkshopView {
    // Counts only the calls that hide the grid. A refill hides it once, so this is the number of
    // refills.
    int hides = 0;
    int controlsChanged = 0;
    int repaints = 0;
    int actionFocus = 0;
    void ControlsChanged() override { ++controlsChanged; }
    void SetGridVisible(bool visible) override { hides += visible ? 0 : 1; }
    void Repaint() override { ++repaints; }
    void FocusActionList() override { ++actionFocus; }
};

// One line of the table below. The members stand in the order of its braces, so a new one has to
// be added at the same place in every row.
struct ConstraintRow {
    const char* name;
    std::vector<std::int32_t> vars;
    std::int16_t alg, emp, effect;
    const char* stat;
    std::int16_t bound, role, redundancy;
};

// Variables x0 real, x1 integer, x2 binary, x3 real; nine constraints with every property
// the filters test.
void setNineConstraints()
{
    // The effectiveness texts are mixed on purpose: "0.0000" and "0", or "1.0000" and " 1 ", are
    // equal as numbers but not as texts, and "?" and "n.a." are no numbers at all. Changing a row
    // changes the expected lists of several tests, which name constraints by their index here.
    const ConstraintRow rows[] = {
        {"c0", {0}, c_Linear, c_ShapeLinear, c_EffConvex, "0.0000", c_LessThan, c_Analyze, c_Unknown},
        {"c1", {2}, c_Linear, c_ShapeError, c_EffShapeErrors, "1.0000", c_Equality, c_Enclosure, c_Necessary},
        {"c2", {}, c_Quadratic, c_ShapeConvex, c_EffConvex, "n.a.", c_GreaterThan, c_Ignore, c_Redundant},
        {"c3", {0, 1}, c_GenNonlinear, c_ShapeAlmostConcave, c_EffNonconvex, "?", c_Interval, c_EnclosureLower,
         c_WeaklyRedundant},
        {"c4", {1, 2}, c_NonlinearUnknown, c_ShapeConvexConcave, c_EffAlmostConvex, "0.5", c_Equality,
         c_EnclosureUpper, c_NotApplicable},
        {"c5", {3}, c_Linear, c_ShapeNotAFunction, c_EffConvex, "0", c_LessThan, c_Analyze, c_Necessary},
        {"c6", {0, 3}, c_Linear, c_ShapeAlmostConvex, c_EffConvex, " 1 ", c_Interval, c_Analyze, c_Unknown},
        {"c7", {1}, c_Quadratic, c_ShapeTooManyMathErrors, c_EffTooManyMathErrors, "0.25", c_GreaterThan, c_Analyze,
         c_Unknown},
        {"c8", {3, 1}, c_Linear, c_ShapeConcave, c_EffConvex, "?", c_LessThan, c_Analyze, c_Unknown},
    };
    std::vector<FuncData> cons;
    for (const ConstraintRow& r : rows) {
        FuncData c = func(r.name, r.vars, r.alg);
        c.EmpShape = r.emp;
        c.EmpEffect = r.effect;
        c.StatText = r.stat;
        c.BoundType = r.bound;
        c.SamplingRole = r.role;
        c.Redundancy = r.redundancy;
        cons.push_back(c);
    }
    // Constraints name their variables by position in this list, so {0, 1} of c3 means the real x0
    // and the integer x1.
    engine_test::setStore({var("x0", c_Real), var("x1", c_Integer), var("x2", c_Binary), var("x3", c_Real)},
                          cons, {});
    // The links are built from the stored constraints, so this has to come after the store is set.
    BuildVariableFunctionLinks();
    ModelIsLoaded = true;
}

// The small MPS store with the fields a load derives.
void setAnalysedMpsStore()
{
    // The order matters: the store is filled first, the derived fields and links are then worked
    // out from it, and only then does the model count as loaded.
    engine_test::setMpsStore();
    InitDerivedModelFields();
    BuildVariableFunctionLinks();
    ModelIsLoaded = true;
}

// The items of the data rows, top to bottom.
std::vector<std::int32_t> shown(const WorkshopGrid& grid)
{
    // Row 0 holds the titles and has no item, so the data rows start at 1.
    std::vector<std::int32_t> items;
    for (std::int32_t r = 1; r < grid.Rows(); ++r)
        items.push_back(grid.ItemOfRow(r));
    return items;
}

// Column 1's texts, the rows' own names for their items.
std::vector<std::int32_t> idColumn(const WorkshopGrid& grid)
{
    // Reads the identity back from the cell's text, while shown() asks the grid for the item.
    // Comparing the two proves that the texts and the items behind the rows moved together. A cell
    // that holds no number makes std::stoi throw and fails the test.
    std::vector<std::int32_t> ids;
    for (std::int32_t r = 1; r < grid.Rows(); ++r)
        ids.push_back(std::stoi(grid.CellText(r, 1)));
    return ids;
}

// The window hooks are global and outlive a test. They are emptied before and after each one,
// because the tests install lambdas that refer to their own local variables, which are gone once
// the test body ends.
class ConstraintsWorkshopTest : public analysis_test::AnalysisTest {
protected:
    ConstraintsWorkshopTest() { WorkshopWindows() = {}; }
    ~ConstraintsWorkshopTest() override
    {
        WorkshopWindows() = {};
        // The hourglass and main window hooks are global too, and some tests set them with lambdas
        // that refer to locals.
        SetAnalysisHourglass(c_Const, nullptr);
        SetMainWindowHooks({});
    }

    // Chooses a filter as a caller does and refills.
    void show(ConstraintsWorkshop& w, std::int32_t filter, bool reverse = false)
    {
        // Both members are set before the click, because the refill reads them together; setting
        // them alone leaves the grid as it was.
        w.ShowOnly = filter;
        w.Reverse = reverse;
        w.cmdShowOnly_Click();
    }
};

} // namespace

TEST_F(ConstraintsWorkshopTest, EveryFilterSelectsItsConstraints)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    namespace F = ConstraintShowOnly;
    // Some borders between the filters are easy to miss. An almost convex effect counts as
    // nonconvex (c4), an almost convex shape as convex (c6). Mixed needs a real variable beside a
    // discrete one: c3 has x0 and x1 and is in, c4 has the integer x1 and the binary x2 and is
    // out.
    const struct {
        std::int32_t filter;
        std::vector<std::int32_t> rows;
    } cases[] = {
        {F::All, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {F::Analyzed, {0, 1, 2, 4, 5, 6, 7}},           // "?" is not analyzed, "n.a." is
        {F::Errors, {1, 5, 7}},
        {F::AlgebraicLinear, {0, 1, 5, 6, 8}},
        {F::AlgebraicQuadratic, {2, 7}},
        {F::AlgebraicGeneralNonlinear, {3, 4}},
        {F::EmpiricalConvex, {2, 6}},
        {F::EmpiricalConcave, {3, 8}},
        {F::EmpiricalConvexConcave, {4}},
        {F::OnlyBinary, {1, 2}},                         // c2 has no variables
        {F::OnlyBinaryOrInteger, {1, 2, 4, 7}},
        {F::OnlyReal, {0, 2, 5, 6}},
        {F::Mixed, {3, 8}},                              // never c2
        {F::Effectiveness0, {0, 5}},                     // "0.0000" and "0"
        {F::Effectiveness100, {1, 6}},                   // "1.0000" and " 1 "
        {F::RegionConvex, {0, 2, 5, 6, 8}},
        {F::RegionConvexNot0Or100, {2, 5, 6, 8}},        // only the exact "0.0000"/"1.0000" go
        {F::RegionNonconvex, {3, 4}},
        {F::Equality, {1, 4}},
        {F::ContainingSelectedVariable, {3, 4, 7, 8}},   // x1
        {F::EnclosureRedundant, {2, 3}},
        {F::EnclosureIgnored, {2}},
        {F::EnclosurePartOf, {1, 3, 4}},
    };
    // A filter added to the workshop's list without a case here fails at once. It also keeps the
    // text lookup below inside the list.
    ASSERT_EQ(std::size(cases), F::kTexts.size());
    // Only the filter on the selected variable depends on this; x1 occurs in c3, c4, c7 and c8.
    CurrentVar = 1;
    for (const auto& c : cases) {
        show(w, c.filter);
        EXPECT_EQ(shown(w), c.rows) << F::kTexts[static_cast<std::size_t>(c.filter)];
        EXPECT_EQ(idColumn(w), c.rows);
    }
    // Without a current variable the filter matches nothing, and its reverse therefore matches all
    // nine.
    CurrentVar = -1;
    show(w, F::ContainingSelectedVariable);
    EXPECT_EQ(w.CountLine(), "0 of 9 constraints visible") << "no current variable, no row";
    show(w, F::ContainingSelectedVariable, true);
    EXPECT_EQ(w.CountLine(), "9 of 9 constraints visible");
}

TEST_F(ConstraintsWorkshopTest, ReverseShowsTheComplementAndAllClearsIt)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    RecordingView view;
    w.SetView(&view);
    w.ShowOnly = ConstraintShowOnly::Errors;
    // The click both stores the new state and refills. The errors are c1, c5 and c7, so the other
    // six remain.
    w.chkReverse_Click(true);
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{0, 2, 3, 4, 6, 8}));
    EXPECT_TRUE(w.Reverse);
    EXPECT_EQ(w.CountLine(), "6 of 9 constraints visible");
    EXPECT_EQ(view.hides, 1);

    // "all", and indexes outside the list, show everything and clear Reverse, with one refill
    // each: clearing the box starts no refill of its own.
    for (std::int32_t filter : {0, 23, -1, 1000}) {
        w.ShowOnly = ConstraintShowOnly::Errors;
        // Each round starts from a reversed filter that is really applied, so that there is
        // something to clear. The counters are reset only after this refill and see just the one
        // under test.
        w.Reverse = true;
        w.cmdShowOnly_Click();
        view = RecordingView();
        w.ShowOnly = filter;
        w.chkReverse_Click(true);
        EXPECT_EQ(shown(w).size(), 9u) << filter;
        EXPECT_FALSE(w.Reverse) << filter;
        EXPECT_EQ(view.hides, 1) << filter;
        EXPECT_EQ(view.controlsChanged, 1) << filter;
        EXPECT_EQ(view.repaints, 1) << filter;
    }
}

TEST_F(ConstraintsWorkshopTest, OpeningMakesTheFirstConstraintCurrentOnlyWhenNoneIs)
{
    setNineConstraints();
    {
        ConstraintsWorkshop w;
        // The store was set without a current constraint, so opening picks index 0, which is on
        // row 1 below the titles.
        EXPECT_EQ(CurrentCon, 0);
        EXPECT_EQ(w.Cursor().row, 1);
        EXPECT_EQ(w.CountLine(), "9 of 9 constraints visible");
        // The title cells carry trailing blanks, whereas ColTitles holds the bare names, as
        // checked at the end of this test.
        EXPECT_EQ(w.CellText(0, 0), "name                   ");
        EXPECT_EQ(w.CellText(0, 1), "i.d. ");
        EXPECT_EQ(w.CellText(1, 14), "0.");
    }
    CurrentCon = 5;
    ConstraintsWorkshop w;
    EXPECT_EQ(CurrentCon, 5);
    // A cursor is row, column, and the row and column where the selection ends. In store order
    // constraint 5 is on row 6, and equal ends mean a single cell.
    EXPECT_EQ(w.Cursor(), (GridCursor{6, 0, 6, 0})) << "the current constraint's row";
    EXPECT_EQ(w.NumItems, 9);
    EXPECT_EQ(w.LastCol, 14);
    EXPECT_EQ(w.ColTitles.front(), "name");
    EXPECT_EQ(w.ColTitles.back(), "surface");
}

TEST_F(ConstraintsWorkshopTest, ARefillKeepsTheCurrentConstraintUntilNoRowIsLeft)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    // Constraint 3 has no error, so the filter hides it; hiding alone must not change what is
    // current for the other windows.
    CurrentCon = 3;
    show(w, ConstraintShowOnly::Errors);
    EXPECT_EQ(CurrentCon, 3) << "kept although hidden";
    EXPECT_EQ(w.Cursor(), GridCursor{}) << "the title row's first cell, nothing selected";
    EXPECT_EQ(w.CountLine(), "3 of 9 constraints visible");

    w.SetCell(0, 4);
    w.Click();
    EXPECT_EQ(CurrentCon, -1) << "a click on the title row";

    // Two refills that still show rows come first: the reversed filter shows c2, the next one
    // shows only c4. It takes the last, empty one to clear the current constraint.
    CurrentCon = 2;
    show(w, ConstraintShowOnly::AlgebraicLinear, true);
    show(w, ConstraintShowOnly::EmpiricalConvexConcave);
    CurrentVar = -1;
    show(w, ConstraintShowOnly::ContainingSelectedVariable);
    EXPECT_EQ(w.Rows(), 1);
    EXPECT_EQ(CurrentCon, -1);
    EXPECT_EQ(w.CountLine(), "0 of 9 constraints visible");
    EXPECT_EQ(StatusPanelText("SelConstraint"), "Constraint: none.");
}

TEST_F(ConstraintsWorkshopTest, SortsOrderTheSelectedRowsByTheShownTexts)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    // The selection is kept to one row here, which makes the sort take every data row; only a
    // selection over several rows limits it. A second column extends the selection sideways and
    // becomes the second sort key.
    const auto sortOn = [&](std::int32_t col, std::int32_t type, std::int32_t toCol = -1) {
        w.SetCol(col); // as a caller chooses the column
        if (toCol >= 0)
            w.ExtendSelection(w.Cursor().row, toCol);
        w.SortType = type;
        w.cmdSort_Click();
        return shown(w);
    };
    // A mixed column: numbers by value before texts; equal values and texts keep their order.
    EXPECT_EQ(sortOn(6, 0), (std::vector<std::int32_t>{0, 5, 7, 4, 1, 6, 3, 8, 2}));
    // Descending puts the texts before the numbers, but ties are not turned round: c3 stays before
    // c8, both "?", and c0 before c5, both zero.
    EXPECT_EQ(sortOn(6, 1), (std::vector<std::int32_t>{2, 3, 8, 1, 6, 4, 7, 0, 5}));
    // Two columns, bound then alg. shape; the three equal rows keep the last order.
    EXPECT_EQ(sortOn(2, 0, 3), (std::vector<std::int32_t>{4, 1, 2, 7, 3, 6, 8, 0, 5}));
    // Sorting has to move the item behind a row along with its texts, or a click would pick the
    // wrong constraint.
    EXPECT_EQ(idColumn(w), shown(w));
    // Descending on "i.d." then ascending again.
    EXPECT_EQ(sortOn(1, 1), (std::vector<std::int32_t>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(sortOn(1, 0), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // Only the selection's rows move; a selection from the title row never moves that row.
    w.SetCell(3, 1);
    // Rows 3 to 6 hold 2, 3, 4, 5 and come out as 5, 4, 3, 2, while the rows around them stay.
    w.ExtendSelection(6, 1);
    w.SortType = 1;
    w.cmdSort_Click();
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{0, 1, 5, 4, 3, 2, 6, 7, 8}));
    w.SetCell(4, 1);
    // The selection runs upwards from row 4 into the title row. Data rows 1 to 4 hold 0, 1, 5, 4
    // and become 5, 4, 1, 0; the titles are left out of the sort.
    w.ExtendSelection(0, 1);
    w.cmdSort_Click();
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{5, 4, 1, 0, 3, 2, 6, 7, 8}));
    EXPECT_EQ(w.CellText(0, 1), "i.d. ");
    EXPECT_EQ((GridCursor{4, 1, 0, 1}), w.Cursor()) << "the block stays selected";
}

TEST_F(ConstraintsWorkshopTest, ASortedBlockStaysSelectedForTheNextSortAndTheTrace)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    w.SetCol(1);
    w.SortType = 1;
    w.cmdSort_Click(); // every row, descending on i.d.
    ASSERT_EQ(shown(w), (std::vector<std::int32_t>{8, 7, 6, 5, 4, 3, 2, 1, 0}));

    // Rows 3 to 6 of the i.d. column, with constraint 5 current among them.
    w.SetCell(4, 1);
    // It is the click that makes a constraint current. The SetCell calls that follow only move the
    // cell, so constraint 5 stays current while the block is selected.
    w.Click();
    w.SetCell(3, 1);
    w.ExtendSelection(6, 1);
    ASSERT_EQ(CurrentCon, 5);
    w.SortType = 0;
    w.cmdSort_Click();
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{8, 7, 3, 4, 5, 6, 2, 1, 0}));
    // Constraint 5 has moved from row 4 to row 5, but a block of several rows keeps its place
    // instead of following it. Otherwise the next sort would take all rows.
    EXPECT_EQ(w.Cursor(), (GridCursor{3, 1, 6, 1}));
    EXPECT_EQ(CurrentCon, 5);
    w.cmdSort_Click(); // again: only the block, which is in order already
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{8, 7, 3, 4, 5, 6, 2, 1, 0}));

    // A block of every row and two columns: the trace writes all nine.
    w.SetCell(1, 1);
    w.ExtendSelection(9, 2);
    w.cmdSort_Click();
    EXPECT_EQ(w.Cursor(), (GridCursor{1, 1, 9, 2}));
    // The selected rows are the last lines of the trace, so they are counted from the end: with
    // nine rows, row 1 is at size - 9 and row 9 at size - 1.
    const std::vector<std::string> lines = w.TraceLines();
    ASSERT_GE(lines.size(), 9u);
    for (std::int32_t row = 1; row <= 9; ++row)
        EXPECT_EQ(lines[lines.size() - 10 + static_cast<std::size_t>(row)],
                  w.CellText(row, 1) + " | " + w.CellText(row, 2) + " | ");
    EXPECT_EQ(lines[lines.size() - 10], "") << "the line before the rows";
}

TEST_F(ConstraintsWorkshopTest, TheCurrentCellFollowsTheCurrentConstraint)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    w.SetCell(3, 6);
    w.ExtendSelection(3, 7);
    // One row with two columns is selected, so the sort takes all rows and uses both columns as
    // keys. In descending order the text "n.a." of c2 comes before the numbers and takes it off
    // row 3.
    w.Click(); // constraint 2, effectiveness and tot. var. selected
    w.SortType = 1;
    w.cmdSort_Click(); // descending on effectiveness and tot. var.: c2 moves
    // ShownItems() has no entry for the title row, so index 2 is row 3, where c2 was before the
    // sort. Without this check the test could pass with nothing moved.
    ASSERT_NE(w.ShownItems()[2], 2);
    EXPECT_EQ(w.ItemOfRow(w.Cursor().row), 2);
    EXPECT_EQ(w.Cursor().rowSel, w.Cursor().row);
    EXPECT_EQ(w.Cursor().col, 6);
    EXPECT_EQ(w.Cursor().colSel, 7);
    w.SetCol(1);
    // Choosing a column has dropped the second one from the selection. With nine constraints in
    // descending order, 8 is on row 1 and 2 on row 7.
    w.cmdSort_Click(); // descending on i.d.: c2 on row 7
    EXPECT_EQ(w.Cursor(), (GridCursor{7, 1, 7, 1})) << "the columns kept, the row followed";

    // A block whose current cell is on the current row stays through a refresh.
    w.ExtendSelection(9, 3);
    w.UpdateGrid();
    EXPECT_EQ(w.Cursor(), (GridCursor{7, 1, 9, 3}));
    // Another window makes constraint 8 current: a refresh moves the current cell to row 1,
    // the block's columns kept.
    CurrentCon = 8;
    // The order is still descending, so constraint 8 is on row 1. The block shrinks to that row,
    // but its columns 1 to 3 remain.
    w.UpdateGrid();
    EXPECT_EQ(w.Cursor(), (GridCursor{1, 1, 1, 3}));

    // A refill that hides it leaves the title row's first cell current; one that shows it, its
    // first cell.
    show(w, ConstraintShowOnly::Errors);
    EXPECT_EQ(w.Cursor(), GridCursor{});
    show(w, ConstraintShowOnly::AlgebraicLinear);
    // A refill lists the constraints in store order again and forgets the sort, so 8 is last of
    // the five and not first.
    EXPECT_EQ(w.Cursor(), (GridCursor{5, 0, 5, 0})) << "rows c0, c1, c5, c6, c8";
    EXPECT_EQ(w.ItemOfRow(5), 8);
}

TEST_F(ConstraintsWorkshopTest, IdentitiesSortAsNumbers)
{
    std::vector<FuncData> cons;
    for (int i = 0; i < 12; ++i)
        cons.push_back(func("r" + std::to_string(i), {}));
    engine_test::setStore({}, cons, {});
    ConstraintsWorkshop w;
    w.SetCell(0, 1);
    // Sorted descending first, because the rows start in ascending order and a sort that did
    // nothing would pass otherwise.
    w.SortType = 1;
    w.cmdSort_Click();
    w.SortType = 0;
    w.cmdSort_Click();
    // Row 10 has identity 9 because identities start at 0. Compared as texts, 10 would come right
    // after 1 and stand on row 3, as "r10" does below.
    EXPECT_EQ(w.CellText(10, 1), "9");
    EXPECT_EQ(w.CellText(11, 1), "10") << "10 after 9";
    // Names are texts: "r10" comes before "r2".
    w.SetCell(0, 0);
    w.cmdSort_Click();
    EXPECT_EQ(w.CellText(3, 0), "r10");
}

TEST_F(ConstraintsWorkshopTest, AfterASortClicksAndRefreshesFindEachRowsOwnConstraint)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    // Sorted on effectiveness, descending, the order is 2, 3, 8, 1, 6, 4, 7, 0, 5, so a row no
    // longer tells the index of its constraint.
    w.SetCell(0, 6);
    w.SortType = 1;
    w.cmdSort_Click();
    const std::vector<std::int32_t> order = shown(w);

    for (std::int32_t row : {1, 4, 9}) {
        w.SetCell(row, 3);
        w.Click();
        // The order has no entry for the title row, hence row - 1: row 4 is entry 3, constraint 1.
        EXPECT_EQ(CurrentCon, order[static_cast<std::size_t>(row - 1)]);
        EXPECT_EQ(StatusPanelText("SelConstraint"), "Constraint: " + Cons[static_cast<std::size_t>(CurrentCon)].Name);
    }

    // The result columns show the store as it was at the last refresh.
    for (std::size_t i = 0; i < Cons.size(); ++i) {
        // The new values differ from row to row, so a refresh that read the constraint at the
        // row's position instead of the row's own would show.
        Cons[i].EmpShape = static_cast<std::int16_t>(c_ShapeLinear + i % 3);
        Cons[i].StatText = "0." + std::to_string(i);
        Cons[i].SamplingRole = c_Ignore;
        Cons[i].Surface = 0.123456 * static_cast<double>(i);
        Cons[i].Name = "renamed";
    }
    // Row 1 is constraint 2, whose stored text is already "0.2". Result columns keep their texts
    // until a refresh, so that they change together.
    EXPECT_EQ(w.CellText(1, 6), "n.a.") << "not before UpdateGrid";
    w.UpdateGrid();
    // The refresh changes the very column the rows were sorted on and still does not sort again.
    EXPECT_EQ(shown(w), order) << "the order stays";
    for (std::int32_t row = 1; row < w.Rows(); ++row) {
        const FuncData& c = Cons[static_cast<std::size_t>(w.ItemOfRow(row))];
        EXPECT_EQ(w.CellText(row, 4), CodeText(c.EmpShape));
        EXPECT_EQ(w.CellText(row, 6), c.StatText);
        EXPECT_EQ(w.CellText(row, 12), "Ignore");
    }
    EXPECT_EQ(w.CellText(2, 14), "0.3704") << "constraint 3 of the order, 0.370368";
    EXPECT_EQ(w.CellText(1, 0), "renamed") << "other columns always show the store";
}

TEST_F(ConstraintsWorkshopTest, CellsOfEveryColumn)
{
    setNineConstraints();
    // Set before the workshop opens, because the surface is a result column and is read when the
    // grid is filled.
    Cons[3].Surface = 0.5;
    ConstraintsWorkshop w;
    std::vector<std::string> row;
    for (std::int32_t col = 0; col <= w.LastCol; ++col)
        row.push_back(w.CellText(4, col));
    // Row 4 is constraint 3 in store order. Its total of 2 in column 7 stands for x0 and x1.
    EXPECT_EQ(row, (std::vector<std::string>{"c3", "3", "Interval", "General nonlinear, not quadratic", "Almost concave",
                                             "Nonconvex", "?", "2", "1", "1", "1", "0", "Enclosure (lower bound)",
                                             "Weakly redundant", "0.5"}));
    // These are the result columns, whose texts are taken from the store at a refill or refresh.
    const std::vector<std::int32_t> shaded = {4, 5, 6, 12, 13, 14};
    for (std::int32_t col = 0; col <= w.LastCol; ++col) {
        const bool expected = std::find(shaded.begin(), shaded.end(), col) != shaded.end();
        EXPECT_EQ(w.Shaded(1, col), expected) << col;
        EXPECT_FALSE(w.Shaded(0, col)) << "the title row";
    }
}

TEST_F(ConstraintsWorkshopTest, TraceWritesTheSelectedBlock)
{
    // The example: constraints c1 (index 0) and c4 (index 3) shown under NOT "errors".
    std::vector<FuncData> cons = {func("c1", {}), func("c2", {}), func("c3", {}), func("c4", {})};
    // Two of the four have errors, so the reversed filter leaves index 0 on row 1 and index 3 on
    // row 2.
    cons[1].EmpShape = c_ShapeError;
    cons[2].EmpShape = c_ShapeTooManyMathErrors;
    engine_test::setStore({}, cons, {});
    ConstraintsWorkshop w;
    w.ShowOnly = ConstraintShowOnly::Errors;
    w.chkReverse_Click(true);
    w.SetCell(2, 1);
    // The block is selected from its bottom right to its top left cell. The trace still has to
    // write it from top to bottom and left to right.
    w.ExtendSelection(1, 0);
    openTrace();
    w.cmdTrace_Click();
    const std::vector<std::string> lines = {"",
                                            "Sort Constraints",
                                            "================",
                                            "Row selection criteria: NOT errors: function, shape, math",
                                            "name | i.d. | ",
                                            "",
                                            "c1 | 0 | ",
                                            "c4 | 3 | "};
    EXPECT_EQ(w.TraceLines(), lines);
    std::string file;
    // The file holds the same lines as TraceLines(), each ended by a carriage return and a line
    // feed, the last one too.
    for (const std::string& line : lines)
        file += line + "\r\n";
    EXPECT_EQ(traceText(), file);

    // With the title row, whose cells keep their blanks.
    w.ShowOnly = ConstraintShowOnly::All;
    w.cmdShowOnly_Click();
    w.SetCell(0, 0);
    w.ExtendSelection(1, 1);
    const std::vector<std::string> titled = w.TraceLines();
    EXPECT_EQ(titled.at(3), "Row selection criteria: all");
    // The first five lines are the head and the sixth is blank, so the selected rows start at
    // index 6, here with the title row.
    EXPECT_EQ(titled.at(6), "name                    | i.d.  | ");
    EXPECT_EQ(titled.at(7), "c1 | 0 | ");
}

TEST_F(ConstraintsWorkshopTest, TraceOfOneCellOrWithoutATraceFileWritesNothing)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    openTrace();
    {
        ScriptedPrompts prompts;
        // A workshop that has just been opened has a single cell selected, which is too little to
        // trace.
        prompts.answer(Answer::OK, "Only one cell in grid has been selected!");
        w.cmdTrace_Click();
        EXPECT_EQ(prompts.last().title, "Trace Error");
        EXPECT_EQ(prompts.last().icon, Icon::None);
    }
    TraceEnabled = 0;
    w.SetCell(1, 0);
    // Two cells are selected, so that the notice about a single cell does not come first and the
    // disabled trace is what stops the action.
    w.ExtendSelection(2, 0);
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK,
                       "Tracing is currently disabled (by user, or the trace file may be open for viewing).");
        w.cmdTrace_Click();
    }
    EXPECT_EQ(traceText(), "");
}

TEST_F(ConstraintsWorkshopTest, ActionsListedBySource)
{
    setNineConstraints();
    for (std::int16_t sys : {kSysAmpl, kSysGams, kSysMpl, kSysMps}) {
        // Set before the workshop is created, so each round opens one for its own source. Only MPS
        // models have the seventh action, and being last it leaves the numbers of the others
        // unchanged.
        ModelingSys = sys;
        ConstraintsWorkshop w;
        EXPECT_EQ(w.ActionItems().size(), sys == kSysMps ? 7u : 6u) << sys;
        EXPECT_EQ(w.ActionItems().back(),
                  sys == kSysMps ? "show constraint equations" : "analyze all functions in convex sampling enclosure");
    }
}

TEST_F(ConstraintsWorkshopTest, ActionsThatNeedAConstraintGiveTheNoticeAndDoNothingElse)
{
    setNineConstraints();
    // With another source the list ends at index 5, and action 6 would be ignored instead of
    // giving the notice.
    ModelingSys = kSysMps;
    ConstraintsWorkshop w;
    int opened = 0;
    WorkshopWindows().showProfile = [&](std::int16_t, std::int32_t) { ++opened; };
    WorkshopWindows().showVariablesOf = [&](std::int16_t) { ++opened; };
    WorkshopWindows().changeSamplingEnclosure = [&] { ++opened; };
    WorkshopWindows().showHistogramChoice = [&](const HistogramChoiceRequest&) { ++opened; };
    // Cleared after opening, since opening makes the first constraint current.
    CurrentCon = -1;
    const std::vector<FuncData> before = Cons;
    // Actions 0 and 5 are left out: analyzing all constraints and analyzing the enclosure need no
    // current one.
    for (std::int32_t action : {1, 2, 3, 4, 6}) {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Please select a constraint and try this option again");
        w.Action = action;
        w.cmdAction_Click();
        EXPECT_EQ(prompts.last().title, "Varnix") << action;
        EXPECT_EQ(prompts.last().icon, Icon::None) << action;
        EXPECT_EQ(prompts.last().buttons, Buttons::OK) << action;
    }
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Please select a constraint and try this option again");
        // The right button chooses the enclosure action and runs it at once, so it gives the same
        // notice; the choice stays in the list afterwards.
        w.fgrdConstraints_MouseUp(2);
        EXPECT_EQ(w.Action, ConstraintAction::ChangeEnclosure);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Cons[1].SamplingRole, before[1].SamplingRole);

    // Indexes outside the list and other buttons do nothing.
    for (std::int32_t action : {-1, 7, 99}) {
        // With seven actions the valid indexes are 0 to 6, so 7 is the first one past the end.
        w.Action = action;
        w.cmdAction_Click();
    }
    w.Action = 0;
    w.fgrdConstraints_MouseUp(1);
    EXPECT_EQ(w.Action, 0);
}

TEST_F(ConstraintsWorkshopTest, ActionsOpenTheirWindowsForTheCurrentConstraint)
{
    setNineConstraints();
    ConstraintsWorkshop w;
    RecordingView view;
    w.SetView(&view);
    CurrentCon = 4;
    std::vector<std::string> calls;
    WorkshopWindows().showProfile = [&](std::int16_t kind, std::int32_t index) {
        calls.push_back("profile " + std::to_string(kind) + " " + std::to_string(index));
    };
    WorkshopWindows().showVariablesOf = [&](std::int16_t kind) { calls.push_back("variables " + std::to_string(kind)); };
    // Stands in for the dialog and changes the store before it returns, as a user's choice would.
    WorkshopWindows().changeSamplingEnclosure = [&] {
        calls.push_back("enclosure");
        Cons[4].SamplingRole = c_Ignore;
    };
    for (std::int32_t action : {2, 3, 4}) {
        w.Action = action;
        w.cmdAction_Click();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"profile 1 4", "variables 1", "enclosure"}));
    // Constraint 4 is on row 5. The new role shows only because the action refreshes the grid
    // after the dialog has returned.
    EXPECT_EQ(w.CellText(5, 12), "Ignore") << "the grid is refreshed when the dialog closes";
    w.fgrdConstraints_MouseUp(2);
    EXPECT_EQ(calls.back(), "enclosure");
    // Three calls from the loop and one from the right button.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(view.controlsChanged, 1) << "the right button chose action 4";
}

TEST_F(ConstraintsWorkshopTest, TheEnclosureAnalysisNeedsAnEnclosure)
{
    setNineConstraints();
    // Three of the nine constraints start as part of an enclosure, so every role is reset to leave
    // none.
    for (FuncData& c : Cons)
        c.SamplingRole = c_Analyze;
    ConstraintsWorkshop w;
    RecordingView view;
    w.SetView(&view);
    int analyses = 0;
    int results = 0;
    bool succeeds = false;
    WorkshopWindows().analyzeRegion = [&] {
        ++analyses;
        return succeeds;
    };
    WorkshopWindows().showEnclosureResults = [&] { ++results; };
    CurrentCon = -1;
    w.Action = ConstraintAction::AnalyzeEnclosure;
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "A convex sampling enclosure has not been set up. \r\n"
                                   "You need to have first performed the following Actions:\r\n"
                                   "'analyze all functions within temp variable bounds' \r\n"
                                   "'change convex sampling enclosure'");
        w.cmdAction_Click();
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        EXPECT_EQ(prompts.last().title, "Varnix");
    }
    // The notice is followed by choosing the action that has to come first, with the focus on the
    // list, but that action is not started.
    EXPECT_EQ(w.Action, ConstraintAction::AnalyzeAll);
    EXPECT_EQ(view.controlsChanged, 1);
    EXPECT_EQ(view.actionFocus, 1);
    EXPECT_EQ(analyses, 0);

    // One constraint of the enclosure, on either side, is enough; no current one is needed.
    for (std::int16_t role : {c_Enclosure, c_EnclosureLower, c_EnclosureUpper}) {
        Cons[7].SamplingRole = role;
        for (bool success : {false, true}) {
            succeeds = success;
            // Set again in each round, so that no round depends on the action an earlier one left.
            w.Action = ConstraintAction::AnalyzeEnclosure;
            w.cmdAction_Click();
        }
    }
    // Three roles, each tried once with a failing and once with a succeeding analysis, give six
    // analyses and three results windows.
    EXPECT_EQ(analyses, 6);
    EXPECT_EQ(results, 3) << "the results window only after a success";
}

TEST_F(ConstraintsWorkshopTest, AnalyzingTheSelectedConstraintOpensTheHistogramChoice)
{
    setAnalysedMpsStore();
    // Gives the constraint results of an earlier enclosure analysis. They no longer hold once it
    // is analyzed by itself, so the action has to clear them.
    Cons[1].SamplingRole = c_EnclosureUpper;
    Cons[1].Redundancy = c_Redundant;
    Cons[1].Surface = 0.75;
    ConstraintsWorkshop w;
    CurrentCon = 1;
    std::vector<std::int16_t> rolesDuringAnalysis;
    // The callback runs as the analysis turns the hourglass on, which makes it possible to see the
    // role at the start and not only at the end.
    SetAnalysisHourglass(c_Const, [&](bool busy) {
        if (busy)
            rolesDuringAnalysis.push_back(Cons[1].SamplingRole);
    });
    std::vector<HistogramChoiceRequest> requests;
    WorkshopWindows().showHistogramChoice = [&](const HistogramChoiceRequest& l) { requests.push_back(l); };
    w.Action = ConstraintAction::AnalyzeSelected;
    w.cmdAction_Click();

    EXPECT_EQ(rolesDuringAnalysis, std::vector<std::int16_t>{c_Analyze}) << "out of the enclosure first";
    EXPECT_EQ(Cons[1].Redundancy, c_NotApplicable);
    EXPECT_EQ(Cons[1].Surface, 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_GT(GetMathErrors(), 0) << "1E+308 X2 goes beyond 1E+10";
    // The request carries the kind, the constraint's name and the error counts of the analysis
    // just done, so it has to be made after the analysis.
    EXPECT_EQ(requests[0], (HistogramChoiceRequest{c_Const, "BIG", GetMathErrors(), GetLineErrors()}));
    EXPECT_EQ(w.CellText(2, 4), CodeText(Cons[1].EmpShape)) << "refreshed";
    EXPECT_NE(Cons[1].StatText, "?");
    EXPECT_EQ(w.CellText(2, 6), Cons[1].StatText);
    EXPECT_EQ(Cons[0].StatText, "?") << "only the selected constraint";
}

TEST_F(ConstraintsWorkshopTest, AnalyzingAllResetsEveryRegionResultFirst)
{
    setAnalysedMpsStore();
    for (FuncData& c : Cons) {
        c.SamplingRole = c_Enclosure;
        c.Redundancy = c_Necessary;
        c.Surface = 0.5;
    }
    ConstraintsWorkshop w;
    std::vector<std::int16_t> rolesWhileRunning;
    MainWindowHooks hooks;
    // The main window is minimized during the run. Recording the roles there shows that all of
    // them were reset before the analysis and not one by one along the way; two entries also mean
    // it was minimized once.
    hooks.minimize = [&] {
        for (const FuncData& c : Cons)
            rolesWhileRunning.push_back(c.SamplingRole);
    };
    SetMainWindowHooks(hooks);
    w.Action = ConstraintAction::AnalyzeAll;
    w.cmdAction_Click();
    EXPECT_EQ(rolesWhileRunning, (std::vector<std::int16_t>{c_Analyze, c_Analyze}));
    for (const FuncData& c : Cons) {
        EXPECT_EQ(c.Redundancy, c_NotApplicable);
        EXPECT_EQ(c.Surface, 0);
        EXPECT_NE(c.StatText, "?");
    }
    for (std::int32_t row = 1; row < w.Rows(); ++row) {
        EXPECT_EQ(w.CellText(row, 12), "Analyze");
        EXPECT_EQ(w.CellText(row, 13), "n.a.");
        EXPECT_EQ(w.CellText(row, 6), Cons[static_cast<std::size_t>(row - 1)].StatText);
    }
}

TEST_F(ConstraintsWorkshopTest, AnalysesAreRefusedWhileTheProgramIsBusy)
{
    setAnalysedMpsStore();
    Cons[0].SamplingRole = c_Enclosure;
    ConstraintsWorkshop w;
    int choices = 0;
    WorkshopWindows().showHistogramChoice = [&](const HistogramChoiceRequest&) { ++choices; };
    // The program counts as busy until this object is destroyed at the end of the test. Its text
    // is the one the refused actions show.
    BusyScope busy("The trace viewer is still open. Close it first.");
    for (std::int32_t action : {0, 1}) {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "The trace viewer is still open. Close it first.");
        w.Action = action;
        w.cmdAction_Click();
    }
    // Both actions begin by taking constraints out of the enclosure, so the refusal has to come
    // before that reset. A role changed without a new analysis would lose the user's setup.
    EXPECT_EQ(Cons[0].SamplingRole, c_Enclosure);
    EXPECT_EQ(Cons[0].StatText, "?");
    EXPECT_EQ(choices, 0);
}

namespace {
// A library model that records the rows it is asked to show.
class RecordingModel : public quillet::LPModel {
public:
    // Overrides the library's view so that the request is only noted, with the row and whether
    // editing was asked for.
    void ViewBindingRow(std::int32_t row, bool editing) override { shown.emplace_back(row, editing); }
    std::vector<std::pair<std::int32_t, bool>> shown;
};
} // namespace

TEST_F(ConstraintsWorkshopTest, ShowingEquationsViewsTheCurrentConstraintsRow)
{
    setAnalysedMpsStore();
    // Kept under its own type as well as in the store, because the recorded rows are not reachable
    // through the library's base class.
    auto model = std::make_shared<RecordingModel>();
    MpsModel = model;
    ConstraintsWorkshop w;
    CurrentCon = 1;
    w.Action = ConstraintAction::ShowEquations;
    w.cmdAction_Click();
    // The row passed on is the constraint's index, counted from 0, and not its grid row, which
    // would be 2. The view is opened without editing.
    EXPECT_EQ(model->shown, (std::vector<std::pair<std::int32_t, bool>>{{1, false}}));
}
