// The four classification rules: shape from the deviation bands, region and optimum effect
// from the shape, and a constraint's effectiveness text from its samples.
#include "analysis/Classification.h"

#include "core/ModelCode.h"

#include <gtest/gtest.h>

using namespace varnix;

// The rules apply in a fixed order: too few deviations, too many math errors, then the bands. The
// minimum of 25 counts the five bands without the math errors, while the error fraction is taken
// over both together, so 5 errors beside 25 deviations give 5 / 30 = 16.7 %. A fraction of exactly
// 15 % is still accepted.
TEST(ClassifyShape, BandsThresholdsAndOrderOfRules)
{
    // The fields follow the argument order of ClassifyShape, where the strong pair runs negative,
    // positive but the slight pair positive, negative. Swapping two counts would still compile and
    // would turn convex into concave results. In the last row the counts add up to 7,000,000,000
    // with an error fraction of 14.3 %, so sums kept in 32 bits would go wrong.
    struct Case {
        const char* what;
        std::int64_t strongNeg, strongPos, slightPos, slightNeg, nearZero, mathErrors;
        std::int16_t shape;
    } cases[] = {
        {"24 deviations are too few", 0, 0, 0, 0, 24, 0, c_ShapeError},
        {"25 deviations suffice", 0, 0, 0, 0, 25, 0, c_ShapeLinear},
        {"no deviation at all", 0, 0, 0, 0, 0, 0, c_ShapeError},
        {"too few wins over too many errors", 0, 0, 0, 0, 10, 90, c_ShapeError},
        {"5 of 30 are math errors (above 15 %)", 0, 0, 0, 0, 25, 5, c_ShapeTooManyMathErrors},
        {"4 of 29 are math errors", 0, 0, 0, 0, 25, 4, c_ShapeLinear},
        {"exactly 15 %: 6 of 40", 0, 0, 0, 0, 34, 6, c_ShapeLinear},
        {"just above 15 %: 7 of 46", 0, 0, 0, 0, 39, 7, c_ShapeTooManyMathErrors},
        {"slightly positive only", 0, 0, 3, 0, 30, 0, c_ShapeConvexAlmostLinear},
        {"slightly negative only", 0, 0, 0, 3, 30, 0, c_ShapeConcaveAlmostLinear},
        {"both slight kinds", 0, 0, 3, 3, 30, 0, c_ShapeConvexConcaveAlmostLinear},
        {"strongly positive", 0, 10, 0, 0, 30, 0, c_ShapeConvex},
        {"strongly positive, one slightly negative", 0, 10, 5, 1, 30, 0, c_ShapeAlmostConvex},
        {"strongly negative", 10, 0, 0, 0, 30, 0, c_ShapeConcave},
        {"strongly negative, one slightly positive", 10, 0, 1, 5, 30, 0, c_ShapeAlmostConcave},
        {"one strong of each sign", 1, 1, 0, 0, 30, 0, c_ShapeConvexConcave},
        {"one strong of each sign, slight ones too", 1, 1, 7, 7, 30, 0, c_ShapeConvexConcave},
        {"counts beyond 32 bits", 0, 3'000'000'000, 0, 0, 3'000'000'000, 1'000'000'000, c_ShapeConvex},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyShape(c.strongNeg, c.strongPos, c.slightPos, c.slightNeg, c.nearZero, c.mathErrors), c.shape)
            << c.what;
}

// A convex function bounded from above gives a convex region, and so does a concave one bounded
// from below. The other relations bound the function from both sides or hold it at a value, so any
// real curvature makes the region nonconvex and only the linear shape stays fully convex.
TEST(RegionEffect, EveryShapeForEveryRelation)
{
    // The last two rows pass codes that are not shapes, which must end in c_EffCannotDetermine for
    // every relation instead of matching some shape by accident.
    struct Row {
        std::int16_t shape, lessThan, greaterThan, other;
    } rows[] = {
        {c_ShapeLinear, c_EffConvex, c_EffConvex, c_EffConvex},
        {c_ShapeConvexConcaveAlmostLinear, c_EffAlmostConvex, c_EffAlmostConvex, c_EffAlmostConvex},
        {c_ShapeConvex, c_EffConvex, c_EffNonconvex, c_EffNonconvex},
        {c_ShapeAlmostConvex, c_EffAlmostConvex, c_EffNonconvex, c_EffNonconvex},
        {c_ShapeConcave, c_EffNonconvex, c_EffConvex, c_EffNonconvex},
        {c_ShapeAlmostConcave, c_EffNonconvex, c_EffAlmostConvex, c_EffNonconvex},
        {c_ShapeConvexAlmostLinear, c_EffConvex, c_EffAlmostConvex, c_EffAlmostConvex},
        {c_ShapeConcaveAlmostLinear, c_EffAlmostConvex, c_EffConvex, c_EffAlmostConvex},
        {c_ShapeConvexConcave, c_EffNonconvex, c_EffNonconvex, c_EffNonconvex},
        {c_ShapeNotAFunction, c_EffNotAFunction, c_EffNotAFunction, c_EffNotAFunction},
        {c_Unknown, c_EffUnknown, c_EffUnknown, c_EffUnknown},
        {c_ShapeError, c_EffShapeErrors, c_EffShapeErrors, c_EffShapeErrors},
        {c_ShapeTooManyMathErrors, c_EffTooManyMathErrors, c_EffTooManyMathErrors, c_EffTooManyMathErrors},
        {c_Minimize, c_EffCannotDetermine, c_EffCannotDetermine, c_EffCannotDetermine},
        {-1, c_EffCannotDetermine, c_EffCannotDetermine, c_EffCannotDetermine},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(RegionEffect(r.shape, c_LessThan), r.lessThan) << r.shape;
        EXPECT_EQ(RegionEffect(r.shape, c_GreaterThan), r.greaterThan) << r.shape;
        // Relation 0 is expected to share the column of intervals and equalities. It is written as
        // std::int16_t{0} because a braced list in a range-for needs one element type.
        for (std::int16_t relation : {c_Interval, c_Equality, std::int16_t{0}})
            EXPECT_EQ(RegionEffect(r.shape, relation), r.other) << r.shape << " " << relation;
    }
}

// Minimizing a convex function or maximizing a concave one can reach a global optimum, so the two
// columns mirror each other when convex and concave are exchanged. Linear shapes suit both senses,
// and the codes for unknown shapes and errors give the same effect in either.
TEST(OptimumEffect, EveryShapeForBothSenses)
{
    struct Row {
        std::int16_t shape, minimize, maximize;
    } rows[] = {
        {c_ShapeLinear, c_GlobalOptPossible, c_GlobalOptPossible},
        {c_ShapeConvexConcaveAlmostLinear, c_LocalAlmostGlobal, c_LocalAlmostGlobal},
        {c_ShapeConvex, c_GlobalOptPossible, c_LocalOptLikely},
        {c_ShapeAlmostConvex, c_LocalAlmostGlobal, c_LocalOptLikely},
        {c_ShapeConcave, c_LocalOptLikely, c_GlobalOptPossible},
        {c_ShapeAlmostConcave, c_LocalOptLikely, c_LocalAlmostGlobal},
        {c_ShapeConvexAlmostLinear, c_GlobalOptPossible, c_LocalAlmostGlobal},
        {c_ShapeConcaveAlmostLinear, c_LocalAlmostGlobal, c_GlobalOptPossible},
        {c_ShapeConvexConcave, c_LocalOptLikely, c_LocalOptLikely},
        {c_ShapeNotAFunction, c_EffNotAFunction, c_EffNotAFunction},
        {c_Unknown, c_EffUnknown, c_EffUnknown},
        {c_ShapeError, c_EffShapeErrors, c_EffShapeErrors},
        {c_ShapeTooManyMathErrors, c_EffTooManyMathErrors, c_EffTooManyMathErrors},
        {c_EffConvex, c_EffCannotDetermine, c_EffCannotDetermine},
    };
    for (const Row& r : rows) {
        // Everything other than c_Maximize is treated as minimizing, even a relation code or 0, so
        // a caller with an unset sense gets the minimizing effect.
        for (std::int16_t sense : {c_Minimize, c_LessThan, std::int16_t{0}})
            EXPECT_EQ(OptimumEffect(r.shape, sense), r.minimize) << r.shape << " " << sense;
        EXPECT_EQ(OptimumEffect(r.shape, c_Maximize), r.maximize) << r.shape;
    }
}

// The number is the violated share of the valid samples, with four decimals: 29 satisfied and 5
// violated give 5 / 34 = 0.1471, the errors being left out of the divisor. The limits differ from
// those of ClassifyShape: more than 25 valid samples are needed here, and an error fraction of
// exactly 15 % is already too large.
TEST(EffectivenessText, InequalitiesAndIntervals)
{
    // The text "Too many errors" also stands for too few valid samples when no error occurred, as
    // with 2 satisfied and 1 violated. It covers the case without samples too, where a fraction
    // would divide by zero.
    struct Case {
        std::int64_t satisfied, violated, errors;
        const char* text;
    } cases[] = {
        {30, 10, 7, "0.2500"},                     // 7 / 47 < 15 %
        {30, 10, 8, "Error fraction too large"},   // 8 / 48 > 15 %
        {30, 4, 6, "Error fraction too large"},    // exactly 15 %: 6 / 40
        {29, 5, 5, "0.1471"},                      // 5 / 39
        {20, 6, 0, "0.2308"},                      // 26 valid samples suffice
        {20, 5, 0, "Too many errors"},             // 25 do not
        {0, 0, 0, "Too many errors"},
        {26, 0, 0, "0.0000"},
        {0, 26, 0, "1.0000"},
        {2, 1, 0, "Too many errors"},
        {2'000'000'000, 2'000'000'000, 0, "0.5000"},
    };
    // The three 99s fill the counts that only equalities use. Had they entered the sums, the
    // expected fractions would change.
    for (std::int16_t relation : {c_LessThan, c_GreaterThan, c_Interval})
        for (const Case& c : cases)
            EXPECT_EQ(EffectivenessText(relation, c.satisfied, c.violated, c.errors, 99, 99, 99), c.text)
                << relation << ": " << c.satisfied << " " << c.violated << " " << c.errors;
}

// When all valid samples lie on one side of the equality, the result is the plain 1.0000. Samples
// on both sides or within the equality give "Possible" with the three shares instead: 10 below, 5
// within and 25 above are 10 / 40, 5 / 40 and 25 / 40. Seven errors leave these shares unchanged,
// since 7 / 47 is under 15 %, while an eighth makes 8 / 48 and replaces the text.
TEST(EffectivenessText, Equalities)
{
    struct Case {
        std::int64_t within, below, above, errors;
        const char* text;
    } cases[] = {
        {0, 0, 26, 0, "1.0000"},
        {0, 0, 25, 0, "Too many errors"},
        {0, 30, 0, 0, "1.0000"},
        {0, 10, 20, 0, "Possible. LT:0.3333  EQ:0.0000  GT:0.6667"},
        {30, 0, 0, 0, "Possible. LT:0.0000  EQ:1.0000  GT:0.0000"},
        {5, 10, 25, 0, "Possible. LT:0.2500  EQ:0.1250  GT:0.6250"},
        {5, 10, 25, 7, "Possible. LT:0.2500  EQ:0.1250  GT:0.6250"},
        {5, 10, 25, 8, "Error fraction too large"},
    };
    // Here the satisfied and violated counts are the ignored ones, so they get the 99s. The errors
    // are shared by both kinds of constraint.
    for (const Case& c : cases)
        EXPECT_EQ(EffectivenessText(c_Equality, 99, 99, c.errors, c.within, c.below, c.above), c.text)
            << c.within << " " << c.below << " " << c.above << " " << c.errors;
}
