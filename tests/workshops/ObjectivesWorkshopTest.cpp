// The Objectives Workshop without its window: its filters, cells, trace, the actions and their
// notices, and the sense switch with what it does to the best points.
#include "workshops/ObjectivesWorkshop.h"

#include "access/ModelDerivations.h"
#include "analysis/FunctionAnalysis.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "core/TextEntryChecks.h"
#include "platform/NumberFormat.h"
#include "lpmodel/LPModel.h"
#include "points/PointStore.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// One line of the objective table below. The fields alg, emp and effect go into AlgShape, EmpShape
// and EmpEffect, stat into StatText and sense into BoundType. The strings must be numbers, plain
// text or "?", the mark the tests read as no value yet.
struct ObjectiveRow {
    const char* name;
    std::vector<std::int32_t> vars;
    std::int16_t alg, emp, effect;
    const char* stat;
    std::int16_t sense;
};

// Variables x0 real, x1 integer, x2 binary, x3 real; seven objectives with every property the
// filters test.
void setSevenObjectives()
{
    // The position in this table is the objective's index, so the row lists expected by the tests
    // depend on the order. o2 has no variables on purpose, and o5 is the one entry whose empirical
    // shape is unknown, which is what drops it from the Analyzed filter.
    const ObjectiveRow rows[] = {
        {"o0", {0}, c_Linear, c_ShapeLinear, c_GlobalOptPossible, "?", c_Minimize},
        {"o1", {2}, c_Linear, c_ShapeError, c_EffShapeErrors, "1E+10", c_Maximize},
        {"o2", {}, c_Quadratic, c_ShapeConvex, c_LocalOptLikely, "-1234.5", c_Minimize},
        {"o3", {0, 1}, c_GenNonlinear, c_ShapeAlmostConcave, c_EffUnknown, "abc", c_Maximize},
        {"o4", {1, 2}, c_NonlinearUnknown, c_ShapeConvexConcave, c_LocalAlmostGlobal, "0", c_Minimize},
        {"o5", {3}, c_Linear, c_Unknown, c_EffUnknown, "?", c_Maximize},
        {"o6", {3, 1}, c_Quadratic, c_ShapeConcave, c_GlobalOptPossible, "2.5", c_Minimize},
    };
    std::vector<FuncData> objs;
    for (const ObjectiveRow& r : rows) {
        // func supplies the name, the variables and the algebraic shape; the remaining properties
        // are overwritten from the table before the copy goes into the list.
        FuncData o = func(r.name, r.vars, r.alg);
        o.EmpShape = r.emp;
        o.EmpEffect = r.effect;
        o.StatText = r.stat;
        o.BoundType = r.sense;
        objs.push_back(o);
    }
    engine_test::setStore({var("x0", c_Real), var("x1", c_Integer), var("x2", c_Binary), var("x3", c_Real)},
                          {func("c0", {0, 1})}, objs);
    // The links are built from the store, so this has to follow setStore. Unlike
    // setAnalysedMpsStore, InitDerivedModelFields is not called here, and the empirical shapes and
    // effects stay those of the table.
    BuildVariableFunctionLinks();
    ModelIsLoaded = true;
}

// Loads the MPS model and brings it to the state that follows a load: derived fields first, then
// the links between variables and functions. No sampling has run at this point, and tests rely on
// StatText still being "?" afterwards.
void setAnalysedMpsStore()
{
    engine_test::setMpsStore();
    InitDerivedModelFields();
    BuildVariableFunctionLinks();
    ModelIsLoaded = true;
}

// Item indexes are zero-based positions in Objs, in the order shown. Grid rows are one higher
// because row 0 holds the titles, so without a filter item 6 is read with CellText(7, col).
std::vector<std::int32_t> shown(const WorkshopGrid& grid)
{
    return grid.ShownItems();
}

// Per-objective best points as a sampling run leaves them: objective 0's found point defined,
// its feasible point not; objective 1's both defined.
void setBestPoints()
{
    // Objs must be filled first, with at least two objectives: both lists take their size from it
    // and entries 0 and 1 are written below.
    BestPointsInitialized = true;
    BestFoundPoints.assign(Objs.size(), PointData{});
    BestFeasiblePoints.assign(Objs.size(), PointData{});
    for (PointData* p : {&BestFoundPoints[0], &BestFoundPoints[1], &BestFeasiblePoints[1]}) {
        p->Defined = true;
        p->Description = "found";
    }
    // This point stays undefined but gets a text of its own, so a test can tell whether switching
    // the sense rewrites the description of a point that was never defined.
    BestFeasiblePoints[0].Description = "not yet";
}

// Keeps the global window hooks from leaking between tests. They are cleared on the way in and
// again on the way out, because the lambdas installed by the tests capture locals by reference and
// would dangle once the test body has returned.
class ObjectivesWorkshopTest : public analysis_test::AnalysisTest {
protected:
    ObjectivesWorkshopTest() { WorkshopWindows() = {}; }
    ~ObjectivesWorkshopTest() override
    {
        WorkshopWindows() = {};
        SetAnalysisHourglass(c_Obj, nullptr);
        SetMainWindowHooks({});
    }

    // Sets the filter and its reversal, then refills through the click handler as the window
    // would. Assigning the two fields alone does not change the rows.
    void show(ObjectivesWorkshop& w, std::int32_t filter, bool reverse = false)
    {
        w.ShowOnly = filter;
        w.Reverse = reverse;
        w.cmdShowOnly_Click();
    }
};

} // namespace

TEST_F(ObjectivesWorkshopTest, EveryFilterSelectsItsObjectives)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    namespace F = ObjectiveShowOnly;
    // The literal numbers are positions in kTexts. A filter on the kind of variables accepts an
    // objective unless one of its variables is of another kind, so the empty o2 passes 9, 10 and
    // 11, but not 12, which needs both kinds: o3 has x0 and x1, o6 has x3 and x1.
    const struct {
        std::int32_t filter;
        std::vector<std::int32_t> rows;
    } cases[] = {
        {F::All, {0, 1, 2, 3, 4, 5, 6}},
        {F::Analyzed, {0, 1, 2, 3, 4, 6}},   // the empirical shape is known; "?" texts do not matter
        {2, {1}},                             // errors
        {3, {0, 1, 5}},                       // algebraic linear
        {4, {2, 6}},                          // quadratic
        {5, {3, 4}},                          // general nonlinear
        {6, {2}},                             // convex and almost convex
        {7, {3, 6}},                          // concave and almost concave
        {8, {4}},                             // convex and concave
        {9, {1, 2}},                          // only binary: o2 has no variables
        {10, {1, 2, 4}},                      // only binary or integer
        {11, {0, 2, 5}},                      // only real
        {12, {3, 6}},                         // mixed
        {F::GlobalOptimumPossible, {0, 6}},
        {F::SenseMaximize, {1, 3, 5}},
        {F::ContainingSelectedVariable, {3, 4, 6}},   // x1
    };
    // Ties the table to the list of filter texts: a filter added there without a case here stops
    // the test.
    ASSERT_EQ(std::size(cases), F::kTexts.size());
    CurrentVar = 1;
    for (const auto& c : cases) {
        const char* text = F::kTexts[static_cast<std::size_t>(c.filter)];
        show(w, c.filter);
        EXPECT_EQ(shown(w), c.rows) << text;
        if (c.filter == F::All)
            continue;
        // The reversed filter must show the remaining items in ascending order. For the quadratic
        // filter {2, 6} that is {0, 1, 3, 4, 5}.
        std::vector<std::int32_t> complement;
        for (std::int32_t i = 0; i < 7; ++i)
            if (std::find(c.rows.begin(), c.rows.end(), i) == c.rows.end())
                complement.push_back(i);
        show(w, c.filter, true);
        EXPECT_EQ(shown(w), complement) << "NOT " << text;
    }
    // With no current variable the filter matches nothing, so its reversal matches all seven. The
    // empty grid also clears the current objective and the status panel.
    CurrentVar = -1;
    show(w, F::ContainingSelectedVariable);
    EXPECT_EQ(w.CountLine(), "0 of 7 objectives visible") << "no current variable, no row";
    EXPECT_EQ(CurrentObj, -1);
    EXPECT_EQ(StatusPanelText(4), "Objective: none.");
    show(w, F::ContainingSelectedVariable, true);
    EXPECT_EQ(w.CountLine(), "7 of 7 objectives visible");
    // The filters are numbered 0 to 15, so 16 is the first index past the end. Reversal is asked
    // for as well and must be dropped: a reversed "all" would leave the grid empty.
    show(w, 16, true);
    EXPECT_EQ(w.CountLine(), "7 of 7 objectives visible") << "an index outside the list is \"all\"";
    EXPECT_FALSE(w.Reverse);
}

TEST_F(ObjectivesWorkshopTest, RightAfterALoadAnalyzedAndGlobalOptimumSelectTheLinearObjectives)
{
    engine_test::setStore({var("x", c_Real), var("y", c_Real)}, {},
                          {func("lin", {0}), func("quad", {0, 1}, c_Quadratic), func("lin2", {1}),
                           func("gen", {1}, c_GenNonlinear)});
    InitDerivedModelFields();
    ObjectivesWorkshop w;
    // Nothing has been sampled, so what both filters test for comes from InitDerivedModelFields.
    // It settles items 0 and 2, which are linear, while the quadratic and the general nonlinear
    // objective stay out.
    for (std::int32_t filter : {ObjectiveShowOnly::Analyzed, ObjectiveShowOnly::GlobalOptimumPossible}) {
        show(w, filter);
        EXPECT_EQ(shown(w), (std::vector<std::int32_t>{0, 2})) << filter;
    }
}

TEST_F(ObjectivesWorkshopTest, CellsOfEveryColumn)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    // LastCol is an index, so there are twelve columns and the loops run up to and including it.
    // NumItems counts objectives without the title row.
    EXPECT_EQ(w.LastCol, 11);
    EXPECT_EQ(w.NumItems, 7);
    std::vector<std::string> titles;
    for (std::int32_t col = 0; col <= w.LastCol; ++col)
        titles.push_back(w.CellText(0, col));
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "name                   ", "i.d. ", "sense            ", "alg. shape                  ",
                          "emp. shape                  ", "opt. effect                       ", "      best value",
                          "tot. var.", "real var.", "int+bin var.", "int. var.", "bin. var."}));
    std::vector<std::string> row;
    for (std::int32_t col = 0; col <= w.LastCol; ++col)
        row.push_back(w.CellText(7, col));
    // o6 uses x3, a real, and x1, an integer: two variables in total, one real, one integer or
    // binary, one integer and no binary.
    EXPECT_EQ(row, (std::vector<std::string>{"o6", "6", "Minimize", CodeText(c_Quadratic), CodeText(c_ShapeConcave),
                                             CodeText(c_GlobalOptPossible), "2.5E+00", "2", "1", "1", "1", "0"}));
    for (std::int32_t col = 0; col <= w.LastCol; ++col) {
        EXPECT_EQ(w.Shaded(1, col), col >= 4 && col <= 6) << col;
        EXPECT_EQ(w.Align(col), col == 1 || col >= 6 ? CellAlign::Right : CellAlign::Left) << col;
    }
    // The best value: numbers in the scientific format, other texts as they are.
    const std::vector<std::pair<std::int32_t, std::string>> best = {
        {0, "?"}, {1, "1.E+10"}, {2, "-1.2345E+03"}, {3, "abc"}, {4, "0.E+00"}};
    // The format keeps the decimal point even when no digit follows it, so "1E+10" becomes
    // "1.E+10" and "0" becomes "0.E+00", while "-1234.5" becomes "-1.2345E+03".
    for (const auto& [item, text] : best)
        EXPECT_EQ(w.CellText(item + 1, 6), text) << item;
}

TEST_F(ObjectivesWorkshopTest, UpdateGridRewritesSenseShapesEffectAndBestValue)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    // The window already exists, so these changes reach the store after the grid took its values.
    // The name is read from the store on each call, while columns 2 to 6 show the old values until
    // UpdateGrid copies them again.
    Objs[0].BoundType = c_Maximize;
    Objs[0].AlgShape = c_Quadratic;
    Objs[0].EmpShape = c_ShapeConvex;
    Objs[0].EmpEffect = c_LocalOptLikely;
    Objs[0].StatText = "12";
    Objs[0].Name = "renamed";
    EXPECT_EQ(w.CellText(1, 2), "Minimize") << "the store as at the last refill";
    EXPECT_EQ(w.CellText(1, 0), "renamed") << "only columns 2 to 6 keep their values";
    w.UpdateGrid();
    std::vector<std::string> cells;
    for (std::int32_t col = 2; col <= 6; ++col)
        cells.push_back(w.CellText(1, col));
    EXPECT_EQ(cells, (std::vector<std::string>{"Maximize", CodeText(c_Quadratic), CodeText(c_ShapeConvex),
                                               CodeText(c_LocalOptLikely), "1.2E+01"}));
}

TEST_F(ObjectivesWorkshopTest, TraceNamesTheWorkshopAndItsFilter)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    // The filter is only stored here; chkReverse_Click applies it together with the reversal.
    // Maximize selects items 1, 3 and 5, so the reversed grid holds 0, 2, 4 and 6, and its first
    // two rows are o0 and o2.
    w.ShowOnly = ObjectiveShowOnly::SenseMaximize;
    w.chkReverse_Click(true);
    // The selection runs from row 1, column 0 to row 2, column 1. The trace is limited to it: two
    // objectives with their name and i.d., below the titles of those two columns.
    w.SetCell(1, 0);
    w.ExtendSelection(2, 1);
    EXPECT_EQ(w.TraceLines(), (std::vector<std::string>{"", "Sort Objectives", "===============",
                                                         "Row selection criteria: NOT sense: maximize",
                                                         "name | i.d. | ", "", "o0 | 0 | ", "o2 | 2 | "}));
}

TEST_F(ObjectivesWorkshopTest, ActionsListedBySource)
{
    setSevenObjectives();
    for (std::int16_t sys : {kSysAmpl, kSysGams, kSysMpl, kSysMps}) {
        // The source is set before the window is built, since the list of actions depends on it.
        // MPS models get an eighth action, number 7, which goes to the library model.
        ModelingSys = sys;
        ObjectivesWorkshop w;
        EXPECT_EQ(w.ActionItems().size(), sys == kSysMps ? 8u : 7u) << sys;
        EXPECT_EQ(w.ActionItems().back(),
                  sys == kSysMps ? "show objective equations" : "open the objective sense-setting window");
    }
}

namespace {
// A library model that records the rows it is asked to show.
class RecordingModel : public quillet::LPModel {
public:
    // Records the call instead of displaying the row, so a test can check both the row number and
    // that editing was not requested.
    void ViewNonBindingRow(std::int32_t row, bool editing) override { shown.emplace_back(row, editing); }
    std::vector<std::pair<std::int32_t, bool>> shown;
};
} // namespace

TEST_F(ObjectivesWorkshopTest, ActionsThatNeedAnObjectiveGiveTheNoticeAndDoNothingElse)
{
    setAnalysedMpsStore();
    auto model = std::make_shared<RecordingModel>();
    MpsModel = model;
    ObjectivesWorkshop w;
    setBestPoints();
    int opened = 0;
    WorkshopWindows().showProfile = [&](std::int16_t, std::int32_t) { ++opened; };
    WorkshopWindows().showVariablesOf = [&](std::int16_t) { ++opened; };
    WorkshopWindows().showBestPointOfObjective = [&] { ++opened; };
    WorkshopWindows().showHistogramChoice = [&](const HistogramChoiceRequest&) { ++opened; };
    CurrentObj = -1;
    const std::int16_t sense = Objs[0].BoundType;
    // Actions 0 and 6 are left out because analyzing all objectives and opening the sense window
    // work without a current objective. The other six must stop at the notice, before a hook, the
    // model or the store is touched.
    for (std::int32_t action : {1, 2, 3, 4, 5, 7}) {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Please select an objective and try this option again");
        w.Action = action;
        w.cmdAction_Click();
        EXPECT_EQ(prompts.last().title, "Varnix") << action;
        EXPECT_EQ(prompts.last().icon, Icon::None) << action;
        EXPECT_EQ(prompts.last().buttons, Buttons::OK) << action;
    }
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(model->shown.empty());
    EXPECT_EQ(Objs[0].BoundType, sense);
    EXPECT_EQ(Objs[0].StatText, "?") << "nothing analysed";
    EXPECT_TRUE(BestFoundPoints[0].Defined);
    // Action numbers outside 0 to 7 are ignored. No answer is scripted for them, as no notice is
    // expected.
    for (std::int32_t action : {-1, 8, 99}) {
        w.Action = action;
        w.cmdAction_Click();
    }
}

TEST_F(ObjectivesWorkshopTest, ActionsOpenTheirWindowsForTheCurrentObjective)
{
    setAnalysedMpsStore();
    auto model = std::make_shared<RecordingModel>();
    MpsModel = model;
    ObjectivesWorkshop w;
    CurrentObj = 1;
    std::vector<std::string> calls;
    WorkshopWindows().showProfile = [&](std::int16_t kind, std::int32_t index) {
        calls.push_back("profile " + std::to_string(kind) + " " + std::to_string(index));
    };
    WorkshopWindows().showVariablesOf = [&](std::int16_t kind) { calls.push_back("variables " + std::to_string(kind)); };
    WorkshopWindows().showBestPointOfObjective = [&] { calls.push_back("best point " + std::to_string(CurrentObj)); };
    for (std::int32_t action : {2, 3, 4, 7}) {
        w.Action = action;
        w.cmdAction_Click();
    }
    // Three of the four actions go through the hooks, with kind 0 standing for objectives. Action
    // 7 bypasses them and calls the model with the objective's index as the row.
    EXPECT_EQ(calls, (std::vector<std::string>{"profile 0 1", "variables 0", "best point 1"}));
    EXPECT_EQ(model->shown, (std::vector<std::pair<std::int32_t, bool>>{{1, false}}));
}

TEST_F(ObjectivesWorkshopTest, AnalyzingTheSelectedObjectiveOpensTheHistogramChoice)
{
    setAnalysedMpsStore();
    // A marker value: analyzing a single objective must leave it alone, whereas analyzing all sets
    // the role to c_Analyze.
    Cons[0].SamplingRole = c_Enclosure;
    ObjectivesWorkshop w;
    CurrentObj = 1;
    int hourglasses = 0;
    // Counts the switches to busy and ignores those back, so 1 means that the hourglass came on
    // once during the run.
    SetAnalysisHourglass(c_Obj, [&](bool busy) { hourglasses += busy ? 1 : 0; });
    std::vector<HistogramChoiceRequest> requests;
    WorkshopWindows().showHistogramChoice = [&](const HistogramChoiceRequest& r) { requests.push_back(r); };
    w.Action = ObjectiveAction::AnalyzeSelected;
    w.cmdAction_Click();
    EXPECT_EQ(hourglasses, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (HistogramChoiceRequest{c_Obj, "PROF", GetMathErrors(), GetLineErrors()}));
    EXPECT_NE(Objs[1].StatText, "?");
    // The sampled value is not known in advance, so the cell is compared with the stored text put
    // through the same number format.
    double value = 0;
    ASSERT_TRUE(IsNumberText(Objs[1].StatText, value));
    EXPECT_EQ(w.CellText(2, 6), platform::Format(value, "#.#####E+00")) << "refreshed";
    EXPECT_EQ(Objs[0].StatText, "?") << "only the selected objective";
    EXPECT_EQ(Cons[0].SamplingRole, c_Enclosure) << "no region result is reset";
}

TEST_F(ObjectivesWorkshopTest, AnalyzingAllAlsoResetsTheConstraintsSamplingRoles)
{
    setAnalysedMpsStore();
    // Gives both constraints results as if left by an earlier region analysis, so the test can see
    // them being reset.
    for (FuncData& c : Cons) {
        c.SamplingRole = c_EnclosureLower;
        c.Redundancy = c_Necessary;
        c.Surface = 0.5;
    }
    ObjectivesWorkshop w;
    std::vector<std::int16_t> rolesWhileRunning;
    MainWindowHooks hooks;
    // The minimize hook is called while the analysis runs, which gives the test a look at the
    // roles at that moment. Two entries are expected, one for each constraint, so the hook must
    // also fire exactly once.
    hooks.minimize = [&] {
        for (const FuncData& c : Cons)
            rolesWhileRunning.push_back(c.SamplingRole);
    };
    SetMainWindowHooks(hooks);
    CurrentObj = -1;
    w.Action = ObjectiveAction::AnalyzeAll;
    w.cmdAction_Click();
    EXPECT_EQ(rolesWhileRunning, (std::vector<std::int16_t>{c_Analyze, c_Analyze}));
    for (const FuncData& c : Cons) {
        EXPECT_EQ(c.Redundancy, c_NotApplicable);
        EXPECT_EQ(c.Surface, 0);
    }
    // Rows() includes the title row, so the loop starts at 1 and covers each objective.
    for (std::int32_t row = 1; row < w.Rows(); ++row)
        EXPECT_NE(w.CellText(row, 6), "?") << "refreshed";
}

TEST_F(ObjectivesWorkshopTest, SwitchingTheSenseInvalidatesTheBestPointsForGood)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    setBestPoints();
    CurrentObj = 1;
    w.Action = ObjectiveAction::SwitchSense;
    w.cmdAction_Click();
    EXPECT_EQ(Objs[1].BoundType, c_Minimize);
    EXPECT_EQ(w.CellText(2, 2), "Minimize");
    for (const PointData* p : {&BestFoundPoints[1], &BestFeasiblePoints[1]}) {
        EXPECT_FALSE(p->Defined);
        EXPECT_EQ(p->Description,
                  "The sense of this objective has been changed since this point was found, so it has been invalidated.");
    }
    EXPECT_TRUE(BestFoundPoints[0].Defined) << "another objective's points stay";

    // Twice restores the sense; the points stay invalidated.
    w.cmdAction_Click();
    // o1 has gone from Maximize to Minimize and back. Invalidating clears Defined, and returning
    // to the old sense does not set it again.
    EXPECT_EQ(Objs[1].BoundType, c_Maximize);
    EXPECT_FALSE(BestFoundPoints[1].Defined);
    EXPECT_FALSE(BestFeasiblePoints[1].Defined);

    // An undefined entry keeps its description; a code other than the two senses becomes Maximize.
    CurrentObj = 0;
    // The switch turns Maximize into Minimize and any other code into Maximize. Objective 0 has a
    // defined found point, which is invalidated, and an undefined feasible point, which is skipped
    // along with its text.
    Objs[0].BoundType = c_Equality;
    w.cmdAction_Click();
    EXPECT_EQ(Objs[0].BoundType, c_Maximize);
    EXPECT_FALSE(BestFoundPoints[0].Defined);
    EXPECT_EQ(BestFeasiblePoints[0].Description, "not yet");
}

TEST_F(ObjectivesWorkshopTest, SwitchingBeforeAnySamplingChangesOnlyTheSense)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    // While this flag is false the switch must not look at the point lists; the defined entry
    // below would lose its mark if it did.
    BestPointsInitialized = false;
    BestFoundPoints.assign(Objs.size(), PointData{});
    BestFoundPoints[2].Defined = true;   // left over; not looked at before sampling
    const std::vector<FuncData> before = Objs;
    CurrentObj = 2;
    w.Action = ObjectiveAction::SwitchSense;
    w.cmdAction_Click();
    EXPECT_EQ(Objs[2].BoundType, c_Maximize);
    EXPECT_TRUE(BestFoundPoints[2].Defined);
    for (std::size_t i = 0; i < Objs.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(Objs[i].BoundType, before[i].BoundType);
        }
    }
    EXPECT_EQ(w.CellText(3, 2), "Maximize");
}

TEST_F(ObjectivesWorkshopTest, UnderSenseMaximizeASwitchedRowLeavesAtOnce)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    show(w, ObjectiveShowOnly::SenseMaximize);
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{1, 3, 5}));
    // o3 is a Maximize objective, so the switch makes it fail the active filter. The action
    // refills the grid, and the row disappears without another click on the filter.
    CurrentObj = 3;
    w.Action = ObjectiveAction::SwitchSense;
    w.cmdAction_Click();
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(w.CountLine(), "2 of 7 objectives visible");
    EXPECT_EQ(CurrentObj, 3) << "the current objective stays, hidden";
}

TEST_F(ObjectivesWorkshopTest, TheSenseWindowNeedsNoSelectionAndRefillsAfterIt)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    setBestPoints();
    show(w, ObjectiveShowOnly::SenseMaximize);
    CurrentObj = -1;
    int dialogs = 0;
    // Stands in for the modal window and edits the store directly. The grid must be refilled after
    // it returns: objective 0, now Maximize, then passes the filter and joins 1, 3 and 5.
    w.SenseDialog = [&] {
        ++dialogs;
        Objs[0].BoundType = c_Maximize;
    };
    w.Action = ObjectiveAction::OpenSenseWindow;
    w.cmdAction_Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{0, 1, 3, 5}));
    EXPECT_TRUE(BestFoundPoints[0].Defined) << "the best points are not touched here";
}

TEST_F(ObjectivesWorkshopTest, ShowingTheObjectivesOfTheCurrentVariable)
{
    setSevenObjectives();
    ObjectivesWorkshop w;
    // Leftover settings that the call has to replace. x3 occurs in o5 and o6; had the reversal
    // survived, the other five objectives would be shown instead.
    w.ShowOnly = 2; // errors
    w.Reverse = true;
    CurrentVar = 3;
    w.ShowObjectivesOfVariable();
    EXPECT_EQ(w.ShowOnly, ObjectiveShowOnly::ContainingSelectedVariable);
    EXPECT_FALSE(w.Reverse);
    EXPECT_EQ(shown(w), (std::vector<std::int32_t>{5, 6}));
}
