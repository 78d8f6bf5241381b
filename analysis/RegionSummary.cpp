/*
 * Tallies the constraints and variable bounds in the store by category, then turns the tally into
 * verdicts, list button counts and trace lines. CountRegion reads the store. SummarizeRegion, the
 * button count functions and RegionTraceLines work only from the counts they are handed, so their
 * results agree with each other even if the store has changed since the count. The enclosure
 * statistics make their own pass over the store and share nothing with RegionCounts.
 */
#include "analysis/RegionSummary.h"

#include "core/ModelStore.h"
#include "core/TextEntryChecks.h"
#include "core/Trace.h"
#include "platform/Prompts.h"
#include "workshops/WorkshopLists.h"

namespace varnix {

namespace {
// Serves constraints and both bounds of a variable, so the two kinds of redundancy are judged by
// the same two codes.
bool isRedundant(std::int16_t redundancy)
{
    return redundancy == c_Redundant || redundancy == c_WeaklyRedundant;
}

// Raises exactly one counter per call. A code without a case goes to NumOther, so no constraint
// drops out of the totals.
void countEffect(std::int16_t effect, RegionCounts& n)
{
    switch (effect) {
    case c_EffConvex: ++n.NumConvex; break;
    case c_EffAlmostConvex: ++n.NumAlmost; break;
    case c_EffNonconvex: ++n.NumNonconvex; break;
    case c_EffUnknown: ++n.NumNYA; break;
    case c_EffNotAFunction: ++n.NumNAF; break;
    case c_EffShapeErrors: ++n.NumShapeErrors; break;
    case c_EffTooManyMathErrors: ++n.NumTooManyMathErrors; break;
    default: ++n.NumOther; break;
    }
}

// Counts the constraint by its role; false when it goes on to be counted by its region effect.
bool countRole(const FuncData& c, RegionCounts& n)
{
    switch (c.SamplingRole) {
    case c_Analyze: {
        double value = 0;
        // Text that is no number leaves the constraint to its region effect instead of counting it
        // as 0% effective.
        if (!IsNumberText(c.StatText, value))
            return false;
        // The comparisons are exact: "0" and "1" are taken here, while "0.5" or "0.999" returns
        // false and CountRegion then counts the constraint by its region effect.
        if (value == 0.0)
            ++n.Num0PctEffect;
        else if (value == 1.0)
            ++n.Num100PctEffect;
        else
            return false;
        return true;
    }
    case c_Ignore:
        ++n.NumIgnored;
        return true;
    // Takes every role other than Analyze and Ignore, including codes that are no role at all.
    // Redundancy is looked at only here, so a redundant constraint with the role Analyze is never
    // counted in NumRedundantCons.
    default:
        if (!isRedundant(c.Redundancy))
            return false;
        ++n.NumRedundantCons;
        return true;
    }
}

// Each sentence ends in a space because RegionText joins the note, the verdict and the warning
// note without separators.
std::string effectivenessNote(const RegionCounts& n)
{
    std::string note;
    if (n.Num100PctEffect > 0)
        note += "100% effective constraints have been ignored. ";
    if (n.Num0PctEffect > 0)
        note += "0% effective constraints have been ignored. ";
    if (n.NumRedundantCons > 0)
        note += "Redundant constraints have been ignored. ";
    // The lead-in to the verdict depends on the 0% and 100% counts only; redundant constraints
    // alone do not bring it.
    if (n.Num100PctEffect + n.Num0PctEffect > 0)
        note += "Analysis for remaining constraints: ";
    return note;
}

// The order of the tests matters: a single nonconvex constraint decides the verdict, whatever the
// other counts. With 5 convex, 1 almost convex and 0 nonconvex the result is "almost convex".
std::string shapeVerdict(const RegionCounts& n)
{
    if (n.NumConvex + n.NumAlmost + n.NumNonconvex == 0)
        return "No function shapes known. Unable to analyze the shape of the constrained region. ";
    if (n.NumNonconvex > 0)
        return "Region is nonconvex. ";
    if (n.NumConvex > 0 && n.NumAlmost == 0)
        return "Region is convex. ";
    // Reached only with NumAlmost above 0, since the tests before it have dealt with every other
    // combination.
    return "Region is almost convex. ";
}

std::string countLine(std::int32_t count, const char* text)
{
    return "  " + std::to_string(count) + text;
}
} // namespace

// Each constraint raises one counter, so all the counters but NumRedundantBounds add up to the
// size of Cons. A variable adds 0, 1 or 2 to NumRedundantBounds.
RegionCounts CountRegion()
{
    RegionCounts n;
    for (const FuncData& c : Cons)
        if (!countRole(c, n))
            countEffect(c.EmpEffect, n);
    for (const VarData& v : Vars)
        n.NumRedundantBounds += (isRedundant(v.LwrBndRedund) ? 1 : 0) + (isRedundant(v.UprBndRedund) ? 1 : 0);
    return n;
}

RegionSummary SummarizeRegion(const RegionCounts& n)
{
    RegionSummary s;
    s.counts = n;
    s.EffectivenessNote = effectivenessNote(n);
    s.ShapeVerdict = shapeVerdict(n);
    // The first operand is widened to 64 bits, which makes the whole sum 64-bit and keeps large
    // counts from overflowing. Ignored constraints count as warnings too.
    const std::int64_t warnings = std::int64_t{n.NumNYA} + n.NumNAF + n.NumShapeErrors + n.NumTooManyMathErrors +
                                  n.NumOther + n.NumIgnored;
    s.WarningNote = warnings > 0 ? "Note warnings below. " : " ";
    // One 100% effective constraint is enough for the infeasible verdict.
    s.FeasibilityText = n.Num100PctEffect >= 1 ? "Constrained region appears to be infeasible."
                                               : "Constrained region is potentially feasible, "
                                                 "but all non-enclosure constraints must be feasible simultaneously.";
    // 0% effective constraints count as a possible simplification, although they are kept apart
    // from the redundant ones in the counts.
    s.RedundancyText = std::int64_t{n.NumRedundantBounds} + n.NumRedundantCons + n.Num0PctEffect >= 1
                           ? "Model can be simplified by removing redundant constraints or bounds. "
                             "[note: redundant constraints and bounds are part of the sampling enclosure, "
                             "0% effective constraints were sampled inside the enclosure]"
                           : "No redundancies found.";
    return s;
}

// The filter has to come from the ShowOnly set that fits the target, because only its number is
// stored. Some buttons join several counts: with 2 almost convex and 1 nonconvex constraint,
// cmdShowNonconvex counts 3. The lambdas capture nothing, which lets them convert to the plain
// function pointer in RegionListButton.
const std::array<RegionListButton, 9> kRegionListButtons = {{
    {"cmdShowConvex", ListTarget::Constraints, ConstraintShowOnly::RegionConvexNot0Or100, false,
     [](const RegionCounts& n) { return n.NumConvex; }},
    {"cmdShowNonconvex", ListTarget::Constraints, ConstraintShowOnly::RegionNonconvex, false,
     [](const RegionCounts& n) { return n.NumAlmost + n.NumNonconvex; }},
    {"cmdShowNYA", ListTarget::Constraints, ConstraintShowOnly::Analyzed, true,
     [](const RegionCounts& n) { return n.NumNYA; }},
    {"cmdShowErrors", ListTarget::Constraints, ConstraintShowOnly::Errors, false,
     [](const RegionCounts& n) { return n.NumNAF + n.NumShapeErrors + n.NumTooManyMathErrors; }},
    {"cmdShow0pct", ListTarget::Constraints, ConstraintShowOnly::Effectiveness0, false,
     [](const RegionCounts& n) { return n.Num0PctEffect; }},
    {"cmdShow100pct", ListTarget::Constraints, ConstraintShowOnly::Effectiveness100, false,
     [](const RegionCounts& n) { return n.Num100PctEffect; }},
    {"cmdShowRedundantConstraints", ListTarget::Constraints, ConstraintShowOnly::EnclosureRedundant, false,
     [](const RegionCounts& n) { return n.NumRedundantCons; }},
    {"cmdShowIgnoredConstraints", ListTarget::Constraints, ConstraintShowOnly::EnclosureIgnored, false,
     [](const RegionCounts& n) { return n.NumIgnored; }},
    {"cmdShowRedundantBounds", ListTarget::Variables, VariableShowOnly::RedundantBounds, false,
     [](const RegionCounts& n) { return n.NumRedundantBounds; }},
}};

EnclosureStatistics CountEnclosure()
{
    EnclosureStatistics s;
    for (const FuncData& c : Cons) {
        // An interval with the full enclosure role adds 2 here and 2 to the total; with only its
        // lower or upper side in the enclosure it adds 1 here and still 2 to the total.
        if (c.SamplingRole == c_Enclosure)
            s.enclosureCount += c.BoundType == c_Interval ? 2 : 1;
        else if (c.SamplingRole == c_EnclosureLower || c.SamplingRole == c_EnclosureUpper)
            s.enclosureCount += 1;
        if (c.BoundType == c_LessThan || c.BoundType == c_GreaterThan || c.BoundType == c_Equality)
            s.total += 1;
        else if (c.BoundType == c_Interval)
            s.total += 2;
    }
    // Both bounds of every variable are counted as enclosure bounds, so 3 variables give "6 of 6".
    s.bounds = 2 * static_cast<std::int64_t>(Vars.size());
    const std::string bounds = std::to_string(s.bounds);
    // Besides choosing the buttons, this flag selects the enclosure type and the extra lines of
    // the text, so question and buttons cannot disagree.
    s.asks = s.enclosureCount > 0;
    s.text = std::string("Enclosure type: ") + (s.asks ? "general convex" : "box") + "\r\n";
    if (s.asks)
        s.text += "Enclosure constraints: " + std::to_string(s.enclosureCount) + " of " + std::to_string(s.total) +
                  "\r\n";
    s.text += "Enclosure bounds: " + bounds + " of " + bounds + "\r\n";
    if (s.asks)
        s.text += "\r\n[interval constraints count as 2 constraints]\r\n\r\n"
                  "Would you like to see a list of the sampling enclosure constraints?";
    return s;
}

bool ShowEnclosureStatistics()
{
    const EnclosureStatistics s = CountEnclosure();
    const platform::Answer answer =
        platform::MsgBox(s.text, s.asks ? platform::Buttons::YesNo : platform::Buttons::OK, platform::Icon::None,
                         "Varnix: Enclosure Statistics");
    // Testing asks as well keeps the plain OK form of the message from ever returning true.
    return s.asks && answer == platform::Answer::Yes;
}

// Builds the lines without writing them, so the block can be had whether or not tracing is on. The
// empty first and last lines set it off from its surroundings.
std::vector<std::string> RegionTraceLines(const RegionSummary& s)
{
    const RegionCounts& n = s.counts;
    return {"",
            "CONSTRAINED REGION ANALYSIS:",
            "============================",
            "Number of constraint functions in each category are shown below.",
            "",
            "ESTIMATED SHAPE OF FEASIBLE REGION",
            s.RegionText(),
            countLine(n.NumConvex, " convex region"),
            countLine(n.NumAlmost, " almost convex region"),
            countLine(n.NumNonconvex, " nonconvex region"),
            "FEASIBILITY ANALYSIS",
            s.FeasibilityText,
            countLine(n.Num100PctEffect, " 100% effective constraints"),
            "REDUNDANCY ANALYSIS",
            s.RedundancyText,
            countLine(n.NumRedundantCons, " redundant constraints"),
            countLine(n.Num0PctEffect, " 0% effective constraints"),
            countLine(n.NumRedundantBounds, " redundant bounds"),
            "WARNINGS",
            countLine(n.NumNYA, " not yet analyzed"),
            countLine(n.NumNAF, " not a function"),
            countLine(n.NumShapeErrors, " shape errors"),
            countLine(n.NumTooManyMathErrors, " math errors in shape evaluation"),
            countLine(n.NumIgnored, " constraints ignored"),
            countLine(n.NumOther, " other problems"),
            ""};
}

void TraceRegion(const RegionSummary& summary)
{
    // Tested first so that the lines are not built for nothing.
    if (!TracingIsOn())
        return;
    // Lives until the function returns, so every line is written within its lifetime.
    TraceBlock block;
    for (const std::string& line : RegionTraceLines(summary))
        TraceLine(line);
}

} // namespace varnix
