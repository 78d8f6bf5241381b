// The summary of the constrained region: the counts by role, effectiveness, redundancy and
// region effect, the verdicts, which list buttons show, the enclosure statistics and the trace.
#include "analysis/RegionSummary.h"

#include "core/ModelStore.h"
#include "core/Trace.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"
#include "workshops/WorkshopLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varnix;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::ScriptedPrompts;

namespace {

// Builds a row with a fixed name whose role, result text, effect, redundancy and relation come
// from the arguments. The defaults make it a one-sided row with no known redundancy, so a case
// that leaves them out is decided by its role, text and effect alone.
FuncData constraint(std::int16_t role, const char* stat, std::int16_t effect, std::int16_t redundancy = c_Unknown,
                    std::int16_t bound = c_LessThan)
{
    FuncData c = engine_test::func("c", {});
    c.SamplingRole = role;
    c.StatText = stat;
    c.EmpEffect = effect;
    c.Redundancy = redundancy;
    c.BoundType = bound;
    return c;
}

// The two arguments are redundancy codes of the lower and upper bound, not the values of the
// bounds. The tests use them to make a variable add 0, 1 or 2 to NumRedundantBounds.
VarData variable(std::int16_t lower, std::int16_t upper)
{
    VarData v = engine_test::var("x", c_Real);
    v.LwrBndRedund = lower;
    v.UprBndRedund = upper;
    return v;
}

using Count = std::int32_t RegionCounts::*;

class RegionSummaryTest : public analysis_test::AnalysisTest {};

} // namespace

// Stores one row per case and compares the whole RegionCounts, so a row that lands in a second
// category fails the test just as one in the wrong category does.
TEST_F(RegionSummaryTest, EachConstraintCountsOnceByItsRoleOrItsRegionEffect)
{
    // The cases fix the order of the decisions. The ignored role comes first, even with the text
    // "1" and a nonconvex effect. Next comes redundancy, which counts for enclosure roles but not
    // for an analysed row. For analysed rows a text equal to 0 or 1 then beats the effect. The
    // necessary c_EnclosureUpper row has the text "1" too, yet it counts as nonconvex and not as
    // 100% effective.
    const struct {
        const char* what;
        FuncData c;
        Count count; // nullptr: NumOther
    } cases[] = {
        {"linear after loading", constraint(c_Analyze, "?", c_EffConvex), &RegionCounts::NumConvex},
        {"0", constraint(c_Analyze, "0", c_EffConvex), &RegionCounts::Num0PctEffect},
        {"0.0000", constraint(c_Analyze, "0.0000", c_EffNonconvex), &RegionCounts::Num0PctEffect},
        {"1", constraint(c_Analyze, "1", c_EffConvex), &RegionCounts::Num100PctEffect},
        {"1.0000", constraint(c_Analyze, "1.0000", c_EffAlmostConvex), &RegionCounts::Num100PctEffect},
        {"0.5 counts by its effect", constraint(c_Analyze, "0.5", c_EffAlmostConvex), &RegionCounts::NumAlmost},
        {"1.0001 by its effect", constraint(c_Analyze, "1.0001", c_EffNonconvex), &RegionCounts::NumNonconvex},
        {"1,0 is no number in the C locale", constraint(c_Analyze, "1,0", c_EffConvex), &RegionCounts::NumConvex},
        {"not yet analysed", constraint(c_Analyze, "?", c_EffUnknown), &RegionCounts::NumNYA},
        {"not a function", constraint(c_Analyze, "?", c_EffNotAFunction), &RegionCounts::NumNAF},
        {"shape errors", constraint(c_Analyze, "Too many errors", c_EffShapeErrors), &RegionCounts::NumShapeErrors},
        {"math errors", constraint(c_Analyze, "?", c_EffTooManyMathErrors), &RegionCounts::NumTooManyMathErrors},
        {"cannot determine", constraint(c_Analyze, "0.3", c_EffCannotDetermine), nullptr},
        {"a code outside the effects", constraint(c_Analyze, "0.3", c_Unknown), nullptr},
        {"ignored, whatever its effect", constraint(c_Ignore, "1", c_EffNonconvex), &RegionCounts::NumIgnored},
        {"weakly redundant enclosure row", constraint(c_Enclosure, "n.a.", c_EffConvex, c_WeaklyRedundant),
         &RegionCounts::NumRedundantCons},
        {"redundant lower side", constraint(c_EnclosureLower, "0", c_EffNonconvex, c_Redundant),
         &RegionCounts::NumRedundantCons},
        {"necessary enclosure row, by its effect", constraint(c_EnclosureUpper, "1", c_EffNonconvex, c_Necessary),
         &RegionCounts::NumNonconvex},
        {"enclosure row, no pass made", constraint(c_Enclosure, "n.a.", c_EffConvex, c_ShapeError),
         &RegionCounts::NumConvex},
        {"a redundancy on an analysed row does not count", constraint(c_Analyze, "?", c_EffUnknown, c_Redundant),
         &RegionCounts::NumNYA},
    };
    for (const auto& c : cases) {
        // With no variables in the store NumRedundantBounds stays at 0, so the comparison below
        // depends on the single row.
        engine_test::setStore({}, {c.c}, {});
        RegionCounts expected;
        // A null member pointer must not be dereferenced, so it is replaced by NumOther before the
        // increment. The text "0.5" with c_EffAlmostConvex, for example, expects NumAlmost at 1
        // and the other counts at their defaults.
        ++(expected.*(c.count ? c.count : &RegionCounts::NumOther));
        EXPECT_EQ(CountRegion(), expected) << c.what;
    }
}

// Bounds are counted one by one, not per variable, and weakly redundant ones count as well. The
// necessary, unknown, shape error and not applicable codes add nothing.
TEST_F(RegionSummaryTest, EveryRedundantBoundCountsByItself)
{
    // The four variables contribute 2, 1, 0 and 1 redundant bounds, which gives the 4 expected
    // below.
    engine_test::setStore({variable(c_Redundant, c_WeaklyRedundant), variable(c_Necessary, c_Redundant),
                           variable(c_Unknown, c_ShapeError), variable(c_WeaklyRedundant, c_NotApplicable)},
                          {constraint(c_Analyze, "?", c_EffConvex)}, {});
    EXPECT_EQ(CountRegion().NumRedundantBounds, 4);
    // The row keeps its own count: redundant bounds are added beside the row categories and take
    // nothing from them.
    EXPECT_EQ(CountRegion().NumConvex, 1);
}

// Passes the counts straight to SummarizeRegion, so combinations can be tested without building
// rows that produce them.
TEST_F(RegionSummaryTest, VerdictsFollowTheCounts)
{
    const char* const kFeasible =
        "Constrained region is potentially feasible, but all non-enclosure constraints must be feasible "
        "simultaneously.";
    const char* const kInfeasible = "Constrained region appears to be infeasible.";
    const char* const kRedundant =
        "Model can be simplified by removing redundant constraints or bounds. [note: redundant constraints and "
        "bounds are part of the sampling enclosure, 0% effective constraints were sampled inside the enclosure]";
    const char* const kNoRedundancy = "No redundancies found.";
    // The space at the end belongs to the sentence. The region text then ends with either one more
    // space or "Note warnings below. ", which is why the expected texts without warnings end in
    // two spaces and those with warnings do not.
    const char* const kNoShapes = "No function shapes known. Unable to analyze the shape of the constrained region. ";
    // One nonconvex row outweighs five convex ones and an almost convex one, and one almost convex
    // row outweighs a convex one. A 100% effective row turns the feasibility verdict but leaves
    // the shape to the remaining rows. The sentence "Analysis for remaining constraints" appears
    // when 0% or 100% effective rows were left out, not when redundant rows were the only ones.
    const struct {
        const char* what;
        // Counts a case does not name keep their default values. Designated initializers must
        // follow the declaration order of RegionCounts, so reordering its members can stop this
        // table from compiling.
        RegionCounts n;
        // Owns its text because some cases join kNoShapes with other pieces. A plain pointer into
        // such a temporary string would dangle once the table is built.
        std::string region;
        const char* feasibility;
        const char* redundancy;
    } cases[] = {
        {"all linear after loading", {.NumConvex = 3}, "Region is convex.  ", kFeasible, kNoRedundancy},
        {"nothing known", {}, std::string(kNoShapes) + " ", kFeasible, kNoRedundancy},
        {"almost and convex", {.NumConvex = 1, .NumAlmost = 1}, "Region is almost convex.  ", kFeasible,
         kNoRedundancy},
        {"almost only", {.NumAlmost = 2}, "Region is almost convex.  ", kFeasible, kNoRedundancy},
        {"any nonconvex", {.NumConvex = 5, .NumAlmost = 1, .NumNonconvex = 1}, "Region is nonconvex.  ", kFeasible,
         kNoRedundancy},
        {"one 100% effective", {.NumConvex = 2, .Num100PctEffect = 1},
         "100% effective constraints have been ignored. Analysis for remaining constraints: Region is convex.  ",
         kInfeasible, kNoRedundancy},
        {"0% effective, redundant rows and a warning",
         {.NumNYA = 1, .Num0PctEffect = 2, .NumRedundantCons = 1},
         "0% effective constraints have been ignored. Redundant constraints have been ignored. Analysis for "
         "remaining constraints: " + std::string(kNoShapes) + "Note warnings below. ",
         kFeasible, kRedundant},
        {"redundant rows alone need no analysis sentence", {.NumConvex = 1, .NumRedundantCons = 1},
         "Redundant constraints have been ignored. Region is convex.  ", kFeasible, kRedundant},
        {"a redundant bound", {.NumConvex = 1, .NumRedundantBounds = 1}, "Region is convex.  ", kFeasible,
         kRedundant},
        {"other problems warn", {.NumConvex = 1, .NumOther = 1}, "Region is convex. Note warnings below. ", kFeasible,
         kNoRedundancy},
        {"ignored rows warn", {.NumConvex = 1, .NumIgnored = 1}, "Region is convex. Note warnings below. ",
         kFeasible, kNoRedundancy},
    };
    for (const auto& c : cases) {
        const RegionSummary s = SummarizeRegion(c.n);
        EXPECT_EQ(s.RegionText(), c.region) << c.what;
        EXPECT_EQ(s.FeasibilityText, c.feasibility) << c.what;
        EXPECT_EQ(s.RedundancyText, c.redundancy) << c.what;
    }
}

// Sets one count at a time to 1 and collects the names of the buttons whose count function is then
// above zero.
TEST_F(RegionSummaryTest, EachListButtonShowsWhileItsCategoryHasMembers)
{
    // Several categories share a button: almost convex and nonconvex rows use cmdShowNonconvex,
    // and the three error counts use cmdShowErrors. NumOther has no button, so its list is empty.
    const struct {
        Count count;
        std::vector<std::string> visible;
    } cases[] = {
        {&RegionCounts::NumConvex, {"cmdShowConvex"}},
        {&RegionCounts::NumAlmost, {"cmdShowNonconvex"}},
        {&RegionCounts::NumNonconvex, {"cmdShowNonconvex"}},
        {&RegionCounts::NumNYA, {"cmdShowNYA"}},
        {&RegionCounts::NumNAF, {"cmdShowErrors"}},
        {&RegionCounts::NumShapeErrors, {"cmdShowErrors"}},
        {&RegionCounts::NumTooManyMathErrors, {"cmdShowErrors"}},
        {&RegionCounts::NumOther, {}},
        {&RegionCounts::Num0PctEffect, {"cmdShow0pct"}},
        {&RegionCounts::Num100PctEffect, {"cmdShow100pct"}},
        {&RegionCounts::NumRedundantCons, {"cmdShowRedundantConstraints"}},
        {&RegionCounts::NumIgnored, {"cmdShowIgnoredConstraints"}},
        {&RegionCounts::NumRedundantBounds, {"cmdShowRedundantBounds"}},
    };
    for (const auto& c : cases) {
        RegionCounts n;
        // The dot binds tighter than the member pointer operator, so this reads as n.*(c.count)
        // and sets the category of the case.
        n.*c.count = 1;
        std::vector<std::string> visible;
        for (const RegionListButton& b : kRegionListButtons)
            if (b.count(n) > 0)
                visible.push_back(b.name);
        // Comparing the full list also catches a button that shows without members in its
        // category.
        EXPECT_EQ(visible, c.visible);
    }
}

// Checks the message text and its buttons together with the return value, which is true when the
// user answers Yes to the question about the list.
TEST_F(RegionSummaryTest, EnclosureStatisticsAskOnlyWithEnclosureConstraints)
{
    // In the first case the interval has both sides in the enclosure and counts 2, the analysed
    // row adds 1 to the total, and four variables give 8 bounds. In the second the lower side of
    // the interval and the row with relation 0 make the 2 enclosure constraints. Without enclosure
    // rows the type is a box, and both the constraint line and the question are left out.
    const struct {
        const char* what;
        std::vector<FuncData> cons;
        std::int32_t vars;
        std::string text;
    } cases[] = {
        {"an interval in the enclosure and an analysed row: 2, 3, 8 of 8",
         {constraint(c_Enclosure, "n.a.", c_EffConvex, c_Unknown, c_Interval),
          constraint(c_Analyze, "?", c_EffConvex, c_Unknown, c_LessThan)},
         4,
         "Enclosure type: general convex\r\nEnclosure constraints: 2 of 3\r\nEnclosure bounds: 8 of 8\r\n\r\n"
         "[interval constraints count as 2 constraints]\r\n\r\n"
         "Would you like to see a list of the sampling enclosure constraints?"},
        {"one side of an interval counts once; an equality and an unknown relation",
         {constraint(c_EnclosureLower, "0.3", c_EffNonconvex, c_Unknown, c_Interval),
          constraint(c_Analyze, "?", c_EffConvex, c_Unknown, c_Equality),
          constraint(c_Enclosure, "n.a.", c_EffConvex, c_Unknown, 0)},
         1,
         "Enclosure type: general convex\r\nEnclosure constraints: 2 of 3\r\nEnclosure bounds: 2 of 2\r\n\r\n"
         "[interval constraints count as 2 constraints]\r\n\r\n"
         "Would you like to see a list of the sampling enclosure constraints?"},
        {"a box", {constraint(c_Analyze, "?", c_EffConvex, c_Unknown, c_GreaterThan)}, 3,
         "Enclosure type: box\r\nEnclosure bounds: 6 of 6\r\n"},
    };
    for (const auto& c : cases) {
        // The variables are identical copies, since the bound figures follow from their number:
        // two per variable, even though their redundancy is unknown.
        engine_test::setStore(std::vector<VarData>(static_cast<std::size_t>(c.vars), variable(c_Unknown, c_Unknown)),
                              c.cons, {});
        // Read before the message is shown, because the scripted answer has to fit the buttons:
        // Yes or No for the question, OK for the plain box text.
        const bool asks = CountEnclosure().asks;
        // Where there is a question, both answers are run, so a function that returned the same
        // value for Yes and No would fail.
        for (const Answer answer : asks ? std::vector{Answer::Yes, Answer::No} : std::vector{Answer::OK}) {
            ScriptedPrompts prompts;
            prompts.answer(answer, c.text);
            EXPECT_EQ(ShowEnclosureStatistics(), answer == Answer::Yes) << c.what;
            EXPECT_EQ(prompts.last().title, "Varnix: Enclosure Statistics");
            EXPECT_EQ(prompts.last().icon, Icon::None);
            EXPECT_EQ(prompts.last().buttons, asks ? Buttons::YesNo : Buttons::OK) << c.what;
        }
    }
}

// Goes from the store to the summary, its lines and the trace file, and then checks that disabled
// tracing leaves the file as it was.
TEST_F(RegionSummaryTest, TraceWritesTheBlockByteForByte)
{
    // The rows give three convex ones, the one with "0.25" among them because a share between 0
    // and 1 counts by its effect. The remaining rows give one 100% effective, one ignored and one
    // other problem, and the single variable gives two redundant bounds.
    engine_test::setStore({variable(c_Redundant, c_Redundant)},
                          {constraint(c_Analyze, "?", c_EffConvex), constraint(c_Analyze, "0.25", c_EffConvex),
                           constraint(c_Analyze, "?", c_EffConvex), constraint(c_Analyze, "1", c_EffConvex),
                           constraint(c_Ignore, "?", c_EffUnknown), constraint(c_Analyze, "?", c_EffCannotDetermine)},
                          {});
    const RegionSummary s = SummarizeRegion();
    // The empty strings at both ends are blank lines of the block. Neighbouring literals without a
    // comma between them form one long line, so a comma added there would change the expected
    // trace.
    const std::vector<std::string> lines = {
        "",
        "CONSTRAINED REGION ANALYSIS:",
        "============================",
        "Number of constraint functions in each category are shown below.",
        "",
        "ESTIMATED SHAPE OF FEASIBLE REGION",
        "100% effective constraints have been ignored. Analysis for remaining constraints: Region is convex. Note "
        "warnings below. ",
        "  3 convex region",
        "  0 almost convex region",
        "  0 nonconvex region",
        "FEASIBILITY ANALYSIS",
        "Constrained region appears to be infeasible.",
        "  1 100% effective constraints",
        "REDUNDANCY ANALYSIS",
        "Model can be simplified by removing redundant constraints or bounds. [note: redundant constraints and "
        "bounds are part of the sampling enclosure, 0% effective constraints were sampled inside the enclosure]",
        "  0 redundant constraints",
        "  0 0% effective constraints",
        "  2 redundant bounds",
        "WARNINGS",
        "  0 not yet analyzed",
        "  0 not a function",
        "  0 shape errors",
        "  0 math errors in shape evaluation",
        "  1 constraints ignored",
        "  1 other problems",
        "",
    };
    EXPECT_EQ(RegionTraceLines(s), lines);
    openTrace();
    TraceRegion(s);
    // Every line ends in a carriage return and line feed, the final empty one too. The comparison
    // covers the entire file, so text before or after the block would fail it.
    std::string file;
    for (const std::string& line : lines)
        file += line + "\r\n";
    EXPECT_EQ(traceText(), file);

    // With tracing off the same call must show the message instead of writing. The file is
    // compared with the same string as before, so a second block appended to it would be noticed.
    TraceEnabled = 0;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Tracing is currently disabled (by user, or the trace file may be open for viewing).");
    TraceRegion(s);
    EXPECT_EQ(traceText(), file);
}
