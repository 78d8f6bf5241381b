// A row's value and gradient at a point, and its equation text.
#include "platform/Error.h"
#include "tests/lpmodel/ModelBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace quillet_test;
using quillet::LPModel;

// Each sum is written out term by term: row 1 is 3*1 - 2.5*2 = -2. The starting answer of -1
// matches none of the results (14, -2, 5, -2, 4), so an answer left unwritten is noticed.
TEST(RowBodyValue, SumsTheRowAtThePoint)
{
    auto m = smallModel();
    std::vector<double> x{1, 2, 3};
    const double expected[] = {1 + 4 + 9, 3 - 5, 2 + 3, 1 - 3, 2 + 2};
    for (int r = 0; r < 5; ++r) {
        double answer = -1;
        EXPECT_EQ(m->RowBodyValue(r, x, answer), -1);
        EXPECT_DOUBLE_EQ(answer, expected[r]) << "row " << r;
    }
}

// The empty row must overwrite the 7 with 0 and still report success. In row D both entries for Y
// count: 0*100 + 2*10 + 3*10 = 50.
TEST(RowBodyValue, EmptyRowZeroCoefficientAndDuplicates)
{
    auto m = buildModel({"X", "Y"}, {{"E", "L", 0, 1}, {"D", "L", 0, 1}}, {{1, 0, 0.0}, {1, 1, 2}, {1, 1, 3}});
    std::vector<double> x{100, 10};
    double answer = 7;
    EXPECT_EQ(m->RowBodyValue(0, x, answer), -1);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(m->RowBodyValue(1, x, answer), -1);
    EXPECT_EQ(answer, 50);
}

// Subscript problems are thrown, not returned as 0.
TEST(RowBodyValue, BadRowAndShortPointRaiseTheSubscriptError)
{
    auto m = smallModel();
    std::vector<double> x{1, 2, 3};
    double answer = 5;
    try {
        m->RowBodyValue(5, x, answer);
        // Reached only if the call above did not throw.
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::kErrSubscript);
    }
    // The answer was 5 before the call, so it is cleared even when the call throws.
    EXPECT_EQ(answer, 0);
    // One entry short: fails only for rows that use the last column.
    std::vector<double> shortPoint{1, 2};
    EXPECT_EQ(m->RowBodyValue(1, shortPoint, answer), -1); // LIM uses X1, X2
    EXPECT_EQ(answer, -2);
    // Row 0 has an element in the third column, which a point of two entries does not cover. The
    // length matters only when an element needs a missing entry.
    EXPECT_THROW(m->RowBodyValue(0, shortPoint, answer), platform::Error);
    EXPECT_THROW(m->RowBodyValue(1, std::span<const double>(), answer), platform::Error);
}

// Unlike a bad subscript, a sum that is not finite is reported by the result 0, with the answer
// set to 0 and not to infinity or NaN. In the first point big + 2*big overflows; the other two
// bring NaN and infinity in through the point itself.
TEST(RowBodyValue, NonFiniteSumIsAMathError)
{
    auto m = smallModel();
    const double big = std::numeric_limits<double>::max();
    for (std::vector<double> x : {std::vector<double>{big, big, 0}, std::vector<double>{NAN, 0, 0},
                                  std::vector<double>{INFINITY, 0, 0}}) {
        double answer = 3;
        EXPECT_EQ(m->RowBodyValue(0, x, answer), 0);
        EXPECT_EQ(answer, 0);
    }
}

// Z appears twice in row D, so its gradient is 4 - 1.5 = 2.5. Y has no element and must still
// change from 9 to 0.
TEST(RowGradient, SpreadsCoefficientsAndSumsDuplicates)
{
    auto m = buildModel({"X", "Y", "Z"}, {{"D", "L", 0, 1}, {"E", "G", 0, 1}}, {{0, 2, 4}, {0, 0, 1}, {0, 2, -1.5}});
    std::vector<double> g{9, 9, 9, 42};
    EXPECT_EQ(m->RowGradient(0, g), -1);
    EXPECT_EQ(g, (std::vector<double>{1, 0, 2.5, 42})) << "entries past the columns keep their values";
    // An empty row clears what the previous call left in the first three entries.
    EXPECT_EQ(m->RowGradient(1, g), -1);
    EXPECT_EQ(g, (std::vector<double>{0, 0, 0, 42}));
}

// Two entries are too few for three columns. Both keep their 7, so the length must be checked
// before the first write, including the zeroing.
TEST(RowGradient, ShortGradientOrBadRowRaiseTheSubscriptError)
{
    auto m = smallModel();
    std::vector<double> shortG{7, 7};
    EXPECT_THROW(m->RowGradient(0, shortG), platform::Error);
    EXPECT_EQ(shortG, (std::vector<double>{7, 7})) << "nothing written outside or inside";
    std::vector<double> g{7, 7, 7};
    EXPECT_THROW(m->RowGradient(-1, g), platform::Error);
    EXPECT_THROW(m->RowGradient(5, g), platform::Error);
}

// The type decides which bounds appear: L only the upper, G only the lower, R both and N none.
// Each term carries its sign and a leading blank, even the first, and coefficients of 1 and 0 are
// written out.
TEST(RowEquation, TermsAndRelationByType)
{
    auto m = buildModel({"X1", "X2"},
                        {{"L", "L", -1e10, 10}, {"R", "R", 1, 5}, {"N", "N", 0, 0}, {"G", "G", 0.5, 1e10}, {"E", "E", 4, 4}},
                        {{0, 0, 3}, {0, 1, -2.5}, {1, 0, 3}, {1, 1, -2.5}, {2, 0, 3}, {2, 1, -2.5}, {3, 0, -1},
                         {3, 1, 0.0}, {4, 0, 1e15}});
    EXPECT_EQ(m->RowEquation(0), " + 3*X1 - 2.5*X2  <=  10");
    EXPECT_EQ(m->RowEquation(1), "1  <=   + 3*X1 - 2.5*X2  <=  5");
    EXPECT_EQ(m->RowEquation(2), " + 3*X1 - 2.5*X2  (non-binding/objective)");
    EXPECT_EQ(m->RowEquation(3), " - 1*X1 + 0*X2  >=  0.5");
    EXPECT_EQ(m->RowEquation(4), " + 1E+15*X1  =  4");
}

// AddRow gives no type, so there is no relation to print and the text ends after the last term.
TEST(RowEquation, RowWithoutTypeShowsTermsOnly)
{
    LPModel m;
    m.AddColumn("A");
    m.AddColumn("B");
    m.AddRow("NEW");
    m.AddElement(0, 0, 1);
    m.AddElement(0, 1, 2);
    EXPECT_EQ(m.RowEquation(0), " + 1*A + 2*B");
}

// As with terms, the type picks the bounds: row L has lower bound 0, which the sentence leaves
// out. Row T shows that an upper bound of 0 is printed like any other number.
TEST(RowEquation, EmptyRowSentences)
{
    auto m = buildModel({"X"},
                        {{"N", "N", 0, 0}, {"L", "L", 0, 7.5}, {"R", "R", -1, 2}, {"G", "G", 3, 0}, {"E", "E", 4, 4},
                         {"T", "L", 0, 0}},
                        {});
    // Added outside buildModel(), which sets a type on each row it adds; an empty type would be
    // refused with a message.
    m->AddRow("U"); // no type
    const char* expected[] = {
        "This row has no elements.  It is a non-binding/objective row.",
        "This row has no elements.  It is a less-than constraint row with upper bound 7.5.",
        "This row has no elements.  It is a ranged constraint row with lower bound -1 and upper bound 2.",
        "This row has no elements.  It is a greater-than constraint row with lower bound 3.",
        "This row has no elements.  It is an equality constraint row equal to 4.",
        "This row has no elements.  It is a less-than constraint row with upper bound 0.",
        "This row has no elements.  "};
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(m->RowEquation(r), expected[r]) << "row " << r;
}
