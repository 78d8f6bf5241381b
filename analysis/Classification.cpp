/*
 * Turns the counts gathered by sampling into verdicts. ClassifyShape reduces the deviation counts
 * to a shape code, which RegionEffect combines with a constraint's relation and OptimumEffect with
 * an objective's sense. EffectivenessText works separately, from counts of satisfied and violated
 * samples. Both counting rules first make sure there are enough samples and few enough errors.
 * Nothing is stored between calls.
 */
#include "analysis/Classification.h"

#include "core/ModelCode.h"
#include "platform/NumberFormat.h"

namespace varnix {

namespace {

// 15 % as the fraction 3 / 20, compared in whole numbers so that exactly 15 % is exact.
bool aboveFifteenPercent(std::int64_t part, std::int64_t whole)
{
    // 15 of 100 gives 300 > 300, which is false; 16 of 100 gives 320 > 300, which is true.
    return part * 20 > whole * 3;
}

bool atLeastFifteenPercent(std::int64_t part, std::int64_t whole)
{
    return part * 20 >= whole * 3;
}

std::string fraction(std::int64_t part, std::int64_t whole)
{
    // The whole must not be 0; the callers ensure this by returning on a sample shortage first.
    return platform::Format(static_cast<double>(part) / static_cast<double>(whole), "0.0000");
}

// The common start of both effectiveness rules; "" when the samples suffice.
std::string sampleShortage(std::int64_t valid, std::int64_t errors)
{
    // 26 valid samples are the fewest accepted, whereas ClassifyShape is content with 25.
    if (valid <= 25)
        return "Too many errors";
    // Exactly 15 % is refused here: 85 valid samples and 15 errors give 300 >= 300. ClassifyShape
    // lets the same share pass.
    if (atLeastFifteenPercent(errors, valid + errors))
        return "Error fraction too large";
    return "";
}

} // namespace

// The slightly positive count comes before the slightly negative one, the reverse of the strong
// pair. All counts have the same type, so swapped arguments would compile and exchange convex with
// concave.
std::int16_t ClassifyShape(std::int64_t stronglyNegative, std::int64_t stronglyPositive,
                           std::int64_t slightlyPositive, std::int64_t slightlyNegative, std::int64_t nearZero,
                           std::int64_t mathErrors)
{
    // Math errors are left out of the total and enter only the error share below.
    const std::int64_t total = stronglyNegative + stronglyPositive + slightlyPositive + slightlyNegative + nearZero;
    if (total < 25)
        return c_ShapeError;
    if (aboveFifteenPercent(mathErrors, total + mathErrors))
        return c_ShapeTooManyMathErrors;
    if (stronglyNegative == 0 && stronglyPositive == 0 && slightlyPositive == 0 && slightlyNegative == 0)
        return c_ShapeLinear;
    // The linear case is gone by now, so at least one slight count is above 0. If one of them is
    // 0, the other decides the side.
    if (stronglyNegative == 0 && stronglyPositive == 0) {
        if (slightlyNegative == 0)
            return c_ShapeConvexAlmostLinear;
        if (slightlyPositive == 0)
            return c_ShapeConcaveAlmostLinear;
        return c_ShapeConvexConcaveAlmostLinear;
    }
    // Some strong count is above 0 from here on, so with no strongly negative sample there are
    // strongly positive ones. A single slightly negative sample is enough to turn convex into
    // almost convex.
    if (stronglyNegative == 0)
        return slightlyNegative == 0 ? c_ShapeConvex : c_ShapeAlmostConvex;
    if (stronglyPositive == 0)
        return slightlyPositive == 0 ? c_ShapeConcave : c_ShapeAlmostConcave;
    return c_ShapeConvexConcave;
}

// A convex function bounded above, or a concave one bounded below, encloses a convex region. Any
// relation other than these two, equality included, leaves both flags false: a convex function
// then gives a nonconvex effect, while a linear one still gives a convex effect.
std::int16_t RegionEffect(std::int16_t shape, std::int16_t relation)
{
    const bool lessThan = relation == c_LessThan;
    const bool greaterThan = relation == c_GreaterThan;
    switch (shape) {
    case c_ShapeLinear: return c_EffConvex;
    case c_ShapeConvexConcaveAlmostLinear: return c_EffAlmostConvex;
    case c_ShapeConvex: return lessThan ? c_EffConvex : c_EffNonconvex;
    case c_ShapeAlmostConvex: return lessThan ? c_EffAlmostConvex : c_EffNonconvex;
    case c_ShapeConcave: return greaterThan ? c_EffConvex : c_EffNonconvex;
    case c_ShapeAlmostConcave: return greaterThan ? c_EffAlmostConvex : c_EffNonconvex;
    // The deviations are only slight here, so the unfavourable relation costs no more than the
    // step to almost convex.
    case c_ShapeConvexAlmostLinear: return lessThan ? c_EffConvex : c_EffAlmostConvex;
    case c_ShapeConcaveAlmostLinear: return greaterThan ? c_EffConvex : c_EffAlmostConvex;
    case c_ShapeConvexConcave: return c_EffNonconvex;
    case c_ShapeNotAFunction: return c_EffNotAFunction;
    case c_Unknown: return c_EffUnknown;
    // Shapes that record trouble keep their reason as an effect code of their own.
    case c_ShapeError: return c_EffShapeErrors;
    case c_ShapeTooManyMathErrors: return c_EffTooManyMathErrors;
    default: return c_EffCannotDetermine;
    }
}

// Minimizing a convex function or maximizing a concave one makes a local optimum global. Every
// sense other than c_Maximize is treated as minimizing.
std::int16_t OptimumEffect(std::int16_t shape, std::int16_t sense)
{
    const bool maximize = sense == c_Maximize;
    switch (shape) {
    case c_ShapeLinear: return c_GlobalOptPossible;
    case c_ShapeConvexConcaveAlmostLinear: return c_LocalAlmostGlobal;
    case c_ShapeConvex: return maximize ? c_LocalOptLikely : c_GlobalOptPossible;
    case c_ShapeAlmostConvex: return maximize ? c_LocalOptLikely : c_LocalAlmostGlobal;
    case c_ShapeConcave: return maximize ? c_GlobalOptPossible : c_LocalOptLikely;
    case c_ShapeAlmostConcave: return maximize ? c_LocalAlmostGlobal : c_LocalOptLikely;
    case c_ShapeConvexAlmostLinear: return maximize ? c_LocalAlmostGlobal : c_GlobalOptPossible;
    case c_ShapeConcaveAlmostLinear: return maximize ? c_GlobalOptPossible : c_LocalAlmostGlobal;
    case c_ShapeConvexConcave: return c_LocalOptLikely;
    // From here on the codes come from the region effect family, so a caller must expect both
    // families in the result.
    case c_ShapeNotAFunction: return c_EffNotAFunction;
    case c_Unknown: return c_EffUnknown;
    case c_ShapeError: return c_EffShapeErrors;
    case c_ShapeTooManyMathErrors: return c_EffTooManyMathErrors;
    default: return c_EffCannotDetermine;
    }
}

std::string EffectivenessText(std::int16_t relation, std::int64_t satisfied, std::int64_t violated,
                              std::int64_t errors, std::int64_t eqWithin, std::int64_t eqBelow,
                              std::int64_t eqAbove)
{
    // An equality uses only the three eq counts; other relations use only satisfied and violated.
    if (relation == c_Equality) {
        const std::int64_t valid = eqWithin + eqBelow + eqAbove;
        std::string shortage = sampleShortage(valid, errors);
        if (!shortage.empty())
            return shortage;
        // No sample was within the band and all lay on one side, for example 0 below, 0 within and
        // 200 above, so every sample violates the equality.
        if (eqBelow + eqWithin == 0 || eqAbove + eqWithin == 0)
            return "1.0000";
        // 30 below, 10 within and 60 above give the shares 0.3000, 0.1000 and 0.6000.
        return "Possible. LT:" + fraction(eqBelow, valid) + "  EQ:" + fraction(eqWithin, valid) +
               "  GT:" + fraction(eqAbove, valid);
    }
    const std::int64_t valid = satisfied + violated;
    std::string shortage = sampleShortage(valid, errors);
    if (!shortage.empty())
        return shortage;
    // The share of samples the constraint cuts off: 30 violated and 90 satisfied give 0.2500.
    return fraction(violated, valid);
}

} // namespace varnix
