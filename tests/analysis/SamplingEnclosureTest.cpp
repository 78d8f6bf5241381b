// The roles of the sampling enclosure: which constraints may bound it, which count as 100%
// effective, what Save and Exit writes or refuses, and what the two resets give every
// constraint.
#include "analysis/SamplingEnclosure.h"

#include "analysis/RegionState.h"
#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varnix;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::ScriptedPrompts;

namespace {

// These three texts are scripted as the message a save must show, so they have to follow the
// wording in the code under test, double spaces included.
const char* const kNotAppropriate =
    "Constraint cannot be part of sampling enclosure (equality, or does not have a convex region effect).";
const char* const kInterval100 =
    "This interval constraint is 100% effective.  The bound selected for the enclosure may cause the 100% "
    "effectiveness. If so, the sampling enclosure will itself be infeasible. Consider omitting this constraint "
    "from the enclosure set.";
const char* const kExcluded100 =
    "This constraint is 100% effective. The sampling enclosure will be infeasible if this constraint is part of "
    "it, so it is excluded.";

// Builds a row from just the fields the role rules look at. The defaults stand for a row whose
// effectiveness is not known yet ("?") and whose role is Analyze, so a table entry spells out only
// what matters to its case.
FuncData constraint(std::int16_t bound, std::int16_t shape, std::int16_t effect, const char* stat = "?",
                    std::int16_t role = c_Analyze)
{
    FuncData c = engine_test::func("c", {});
    c.BoundType = bound;
    c.EmpShape = shape;
    c.EmpEffect = effect;
    c.StatText = stat;
    c.SamplingRole = role;
    return c;
}

class SamplingEnclosureTest : public ::testing::Test {
protected:
    // EnclosurePointState is global and the tests below set it to 1 or 2, so it goes back to 0
    // after each of them.
    ~SamplingEnclosureTest() override { EnclosurePointState = 0; }
    engine_test::FreshStore store;
};

} // namespace

TEST_F(SamplingEnclosureTest, AppropriateConstraintsAndTheirRoles)
{
    // Role 0 means the row cannot bound the enclosure. A convex effect gives c_Enclosure unless
    // the row is an equality. An interval without that effect can still lend one side: a convex
    // function held below its upper bound gives a convex region, a concave one held above its
    // lower bound does too. A one-sided row has no other side to fall back on, and the almost
    // convex and almost concave shapes and effects do not qualify.
    const struct {
        const char* what;
        std::int16_t bound, shape, effect, role;
    } cases[] = {
        {"a freshly loaded linear inequality", c_LessThan, c_ShapeLinear, c_EffConvex, c_Enclosure},
        {"greater than, convex effect", c_GreaterThan, c_ShapeConcave, c_EffConvex, c_Enclosure},
        {"an interval with a convex effect", c_Interval, c_ShapeLinear, c_EffConvex, c_Enclosure},
        {"an equality, even with effect 28", c_Equality, c_ShapeLinear, c_EffConvex, 0},
        {"an interval of shape convex", c_Interval, c_ShapeConvex, c_EffNonconvex, c_EnclosureUpper},
        {"an interval of shape concave", c_Interval, c_ShapeConcave, c_EffNonconvex, c_EnclosureLower},
        {"an interval not analysed yet", c_Interval, c_Unknown, c_EffUnknown, 0},
        {"an interval almost convex", c_Interval, c_ShapeAlmostConvex, c_EffNonconvex, 0},
        {"a one-sided nonconvex row", c_LessThan, c_ShapeConvex, c_EffNonconvex, 0},
        {"a one-sided almost convex effect", c_GreaterThan, c_ShapeAlmostConcave, c_EffAlmostConvex, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnclosureRoleOf(constraint(c.bound, c.shape, c.effect)), c.role) << c.what;
}

TEST_F(SamplingEnclosureTest, HundredPercentEffectiveIsANumberEqualToOne)
{
    // The whole text has to read as a number equal to 1. Outer blanks, trailing zeros and
    // exponents are accepted, but nothing is rounded: 0.99999999 and 1.0001 both fail. Text that
    // holds numbers among words, as in the "Possible." entry, is no number at all.
    const struct {
        const char* stat;
        bool full;
    } cases[] = {
        {"1", true},        {"1.0000", true},  {" 1 ", true},      {"1E0", true},      {"0.5", false},
        {"0.99999999", false}, {"1.0001", false}, {"?", false},    {"n.a.", false},    {"", false},
        {"1,0", false},     // the C locale's decimal point only, whatever the user's locale
        {"Possible. LT:0.2000  EQ:0.5000  GT:0.3000", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHundredPercentEffective(constraint(c_LessThan, c_ShapeLinear, c_EffConvex, c.stat)), c.full)
            << c.stat;
}

TEST_F(SamplingEnclosureTest, ACurrentConstraintOutsideTheModelIsNone)
{
    // With two rows in the store only 0 and 1 are valid. Index 2, just past the end, catches a
    // check that is off by one, and the negative values catch one that tests the upper end alone.
    engine_test::setStore({}, {constraint(c_LessThan, 0, 0), constraint(c_LessThan, 0, 0)}, {});
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, -1}, {0, 0}, {1, 1}, {2, -1}, {100, -1}, {-5, -1}};
    for (const auto& [current, expected] : cases) {
        CurrentCon = current;
        EXPECT_EQ(CurrentConstraint(), expected) << current;
    }
    // The same range rule guards a save: index 2 returns false even for Ignore, a choice that
    // needs nothing from the row's shape or effect.
    EXPECT_FALSE(SaveSamplingRole(2, RoleChoice::Ignore));
}

TEST_F(SamplingEnclosureTest, SaveWritesTheRoleOrRefuses)
{
    // Only the Enclosure choice looks at the row: Analyze is accepted for an equality, and Ignore
    // shows no message at 100%. A refusal changes neither the role nor the point state. A save
    // turns state 2 into 1 and leaves 0 and 1 alone. At 100% effectiveness an interval keeps its
    // enclosure role with a warning, while a one-sided row is saved as Analyze instead, which
    // still counts as saved.
    const struct {
        const char* what;
        FuncData c;
        RoleChoice choice;
        std::int16_t stateBefore;
        bool saved;
        std::int16_t role;
        const char* message;
        std::int16_t stateAfter;
    } cases[] = {
        {"fresh linear inequality", constraint(c_LessThan, c_ShapeLinear, c_EffConvex, "?", c_Ignore),
         RoleChoice::Enclosure, 2, true, c_Enclosure, nullptr, 1},
        {"an equality is refused", constraint(c_Equality, c_ShapeLinear, c_EffConvex, "0.2", c_Ignore),
         RoleChoice::Enclosure, 2, false, c_Ignore, kNotAppropriate, 2},
        {"an interval not analysed is refused", constraint(c_Interval, c_Unknown, c_EffUnknown, "?", c_Analyze),
         RoleChoice::Enclosure, 2, false, c_Analyze, kNotAppropriate, 2},
        {"a 100% effective interval keeps its side",
         constraint(c_Interval, c_ShapeConvex, c_EffNonconvex, "1.0000", c_Analyze), RoleChoice::Enclosure, 1, true,
         c_EnclosureUpper, kInterval100, 1},
        {"a 100% effective interval of effect 28",
         constraint(c_Interval, c_ShapeLinear, c_EffConvex, "1", c_Analyze), RoleChoice::Enclosure, 2, true,
         c_Enclosure, kInterval100, 1},
        {"any other 100% effective row drops to Analyze",
         constraint(c_GreaterThan, c_ShapeLinear, c_EffConvex, "1.0000", c_Ignore), RoleChoice::Enclosure, 2, true,
         c_Analyze, kExcluded100, 1},
        {"Analyze", constraint(c_Equality, c_ShapeLinear, c_EffConvex, "?", c_Enclosure), RoleChoice::Analyze, 0,
         true, c_Analyze, nullptr, 0},
        {"Ignore", constraint(c_LessThan, c_ShapeLinear, c_EffConvex, "1", c_EnclosureLower), RoleChoice::Ignore, 2,
         true, c_Ignore, nullptr, 1},
    };
    for (const auto& c : cases) {
        // The row under test sits at index 1 behind an eligible neighbour with role Analyze, so a
        // save that writes to the wrong row shows up in the check of Cons[0].
        engine_test::setStore({}, {constraint(c_LessThan, c_ShapeLinear, c_EffConvex), c.c}, {});
        EnclosurePointState = c.stateBefore;
        ScriptedPrompts prompts;
        // A null message means that no prompt is scripted, and the later look at the last prompt
        // is skipped for the same reason.
        if (c.message)
            prompts.answer(Answer::OK, c.message);
        EXPECT_EQ(SaveSamplingRole(1, c.choice), c.saved) << c.what;
        EXPECT_EQ(Cons[1].SamplingRole, c.role) << c.what;
        EXPECT_EQ(Cons[0].SamplingRole, c_Analyze) << c.what;
        EXPECT_EQ(EnclosurePointState, c.stateAfter) << c.what;
        if (c.message) {
            EXPECT_EQ(prompts.last().title, "Varnix");
            EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
            EXPECT_EQ(prompts.last().buttons, Buttons::OK);
        }
    }
}

TEST_F(SamplingEnclosureTest, ResetsGiveEveryConstraintItsRole)
{
    // Rows that can bound the enclosure get the same role from both resets. The others differ:
    // Maximum gives them Analyze, Minimum gives Ignore once the analysis has settled them and
    // Analyze while it has not. An equality at "0.2500" is settled, one at "?" or "Possible." is
    // not. The role held before does not matter, as the two rows that start with c_Ignore show.
    const struct {
        const char* what;
        FuncData c;
        std::int16_t maximum, minimum;
    } cases[] = {
        {"equality not analysed", constraint(c_Equality, c_Unknown, c_EffUnknown, "?"), c_Analyze, c_Analyze},
        {"equality analysed, effectiveness a number", constraint(c_Equality, c_ShapeLinear, c_EffConvex, "0.2500"),
         c_Analyze, c_Ignore},
        {"equality analysed, effectiveness not a number",
         constraint(c_Equality, c_ShapeLinear, c_EffConvex, "Possible. LT:0.2000  EQ:0.5000  GT:0.3000"), c_Analyze,
         c_Analyze},
        {"linear inequality", constraint(c_LessThan, c_ShapeLinear, c_EffConvex, "?", c_Ignore), c_Enclosure,
         c_Enclosure},
        {"interval, lower side", constraint(c_Interval, c_ShapeConcave, c_EffNonconvex, "0.3"), c_EnclosureLower,
         c_EnclosureLower},
        {"interval, upper side", constraint(c_Interval, c_ShapeConvex, c_EffNonconvex, "0.3"), c_EnclosureUpper,
         c_EnclosureUpper},
        {"interval not analysed", constraint(c_Interval, c_Unknown, c_EffUnknown, "?"), c_Analyze, c_Analyze},
        {"one-sided nonconvex", constraint(c_LessThan, c_ShapeAlmostConcave, c_EffNonconvex, "0.1"), c_Analyze,
         c_Ignore},
        {"ignored, not analysed", constraint(c_GreaterThan, c_Unknown, c_EffUnknown, "?", c_Ignore), c_Analyze,
         c_Analyze},
    };
    for (const EnclosureReset kind : {EnclosureReset::Maximum, EnclosureReset::Minimum}) {
        std::vector<FuncData> cons;
        for (const auto& c : cases)
            cons.push_back(c.c);
        // The store is filled once for each kind but reset twice, so the second reset works on the
        // roles the first one wrote. The role check after the loop therefore also proves that
        // repeating a reset changes nothing.
        engine_test::setStore({}, cons, {});
        for (const std::int16_t state : {0, 2}) {
            EnclosurePointState = state;
            ScriptedPrompts prompts; // no 100% effective enclosure row: no message
            EXPECT_EQ(ResetSamplingRoles(kind), 0);
            // As with a save, only state 2 drops to 1; with state 0 there is nothing to mark.
            EXPECT_EQ(EnclosurePointState, state == 2 ? 1 : 0);
        }
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(Cons[i].SamplingRole,
                      kind == EnclosureReset::Maximum ? cases[i].maximum : cases[i].minimum)
                << cases[i].what << (kind == EnclosureReset::Maximum ? " (Maximum)" : " (Minimum)");
    }
}

TEST_F(SamplingEnclosureTest, ResetsCountHundredPercentEnclosureRowsAndWarnOnce)
{
    // Four of the five rows are 100% effective, but only rows 0 and 2 also receive an enclosure
    // role, so the expected count is 2.
    const std::vector<FuncData> cons = {
        constraint(c_LessThan, c_ShapeLinear, c_EffConvex, "1.0000"),
        constraint(c_Equality, c_ShapeLinear, c_EffConvex, "1"),          // no enclosure role: not counted
        constraint(c_Interval, c_ShapeConvex, c_EffNonconvex, "1"),
        constraint(c_GreaterThan, c_ShapeLinear, c_EffConvex, "0.5"),
        constraint(c_LessThan, c_ShapeConvex, c_EffNonconvex, "1"),        // not appropriate: not counted
    };
    const struct {
        EnclosureReset kind;
        const char* message;
    } cases[] = {
        {EnclosureReset::Maximum,
         "Some enclosure constraints are 100% effective.  If these are inequalities, or the wrong half of an "
         "interval constraint, then the sampling enclosure will be infeasible.  Inspect and remove problem "
         "constraints from the sampling enclosure. List of 100% effective constraints coming up next..."},
        {EnclosureReset::Minimum,
         "Some enclosure constraints are 100% effective, so the sampling enclosure will also be infeasible. Inspect "
         "and remove problem constraints from the sampling enclosure. List of 100% effective constraints coming up "
         "next..."},
    };
    for (const auto& c : cases) {
        // A reset rewrites the roles in the store, so each kind starts again from fresh rows.
        engine_test::setStore({}, cons, {});
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, c.message);
        EXPECT_EQ(ResetSamplingRoles(c.kind), 2);
        // Two rows are counted but one message is shown. The assertion stops the test before
        // last() is asked for a prompt that may not be there.
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.last().title, "Varnix");
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        // The 100% effective rows keep their enclosure roles.
        EXPECT_EQ(Cons[0].SamplingRole, c_Enclosure);
        // This differs from a save, which turns a 100% effective one-sided row into Analyze: a
        // reset only warns, and row 0 stays c_Enclosure.
        EXPECT_EQ(Cons[2].SamplingRole, c_EnclosureUpper);
    }
}
