/*
 * Pins the text that CodeText gives for each model code, for the named constants and for codes
 * outside the table. The codes share one numbering from 0 to 52, so inserting a code in the middle
 * would shift all later texts.
 */
#include "core/ModelCode.h"

#include <gtest/gtest.h>

#include <array>

using namespace varnix;

TEST(CodeText, GivesTheTextOfEveryCode)
{
    // The position in the array is the code. Texts repeat, such as "Linear" at 9 and 13, so a text
    // does not identify its code.
    const std::array<const char*, 53> expected = {
        "Objective", "Constraint", "Less than a constant", "Greater than a constant", "Interval", "Equality",
        "Real", "Integer", "Binary", "Linear", "? General nonlinear", "General nonlinear, not quadratic",
        "Quadratic", "Linear", "Convex and concave, almost linear", "Convex", "Almost convex", "Concave",
        "Almost concave", "Not a function", "?", "Minimize", "Maximize", "Convex and concave", "Error",
        "Too many math errors", "Convex, almost linear", "Concave, almost linear", "Convex", "Almost convex",
        "Nonconvex", "?", "Not a function", "Shape errors", "Too many math errors", "Cannot determine",
        "Local optimum likely", "Global optimum possible", "Local, almost global", "Enclosure",
        "Enclosure (lower bound)", "Enclosure (upper bound)", "Analyze", "Ignore", "Necessary",
        "Weakly redundant", "Redundant", "", "", "", "n.a.", "lower", "upper"};
    for (std::int16_t code = 0; code < 53; ++code)
        EXPECT_EQ(CodeText(code), expected[static_cast<std::size_t>(code)]) << "code " << code;
}

TEST(CodeText, NamedConstantsMatchTheirTexts)
{
    EXPECT_EQ(CodeText(c_Obj), "Objective");
    EXPECT_EQ(CodeText(c_Const), "Constraint");
    EXPECT_EQ(CodeText(c_Unknown), "?");
    EXPECT_EQ(CodeText(c_EffUnknown), "?");
    EXPECT_EQ(CodeText(c_ShapeTooManyMathErrors), "Too many math errors");
    EXPECT_EQ(CodeText(c_EffTooManyMathErrors), "Too many math errors");
    EXPECT_EQ(CodeText(c_Linear), CodeText(c_ShapeLinear));
    EXPECT_EQ(CodeText(c_NotApplicable), "n.a.");
    EXPECT_EQ(CodeText(c_Upper), "upper");
    // Ties the last constant to the table's last index, as 53 entries end at 52.
    EXPECT_EQ(c_Upper, 52);
}

TEST(CodeText, CodesWithoutMeaningGiveTheEmptyText)
{
    // Covers the gap from 47 to 49, the neighbours of both ends of the table, and the limits of a
    // 16-bit code, where an unchecked index would read outside it.
    for (std::int16_t code : {47, 48, 49, -1, 53, -32768, 32767})
        EXPECT_EQ(CodeText(code), "") << "code " << code;
}
