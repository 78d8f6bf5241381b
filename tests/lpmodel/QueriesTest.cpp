// The queries: what they return, and every numbered error with its text and the order in
// which the indexes are checked.
#include "lpmodel/LPModelErrors.h"
#include "tests/lpmodel/ModelBuilders.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillet_test;
using quillet::LPModel;

namespace {

// The default values stand for "nothing was raised": number 0 and two empty texts. A query that
// should fail but returns thus shows up as a mismatch in each of the fields.
struct Raised {
    std::int32_t number = 0;
    std::string source;
    std::string description;
};

// Runs `f` and turns the error it raises into plain values that outlive the handler. Only
// platform::Error is caught; an exception of another type passes through to the test framework,
// which fails the test.
Raised raisedBy(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return Raised{e.number(), e.source(), e.description()};
    }
    // Reached only when `f` came back normally.
    return {};
}

} // namespace

// Indexes are zero-based throughout. The column's type and lower bound are set first, so that the
// queries are also checked on values changed after the model was built.
TEST(Queries, ReturnTheStoredFields)
{
    auto m = smallModel();
    m->SetColType(2, "I");
    m->SetColLowerBound(2, -3.0);
    EXPECT_EQ(m->NumberOfRows(), 5);
    EXPECT_EQ(m->NumberOfColumns(), 3);
    EXPECT_EQ(m->NumberOfElements(), 11);
    EXPECT_EQ(m->RowName(4), "RNG");
    EXPECT_EQ(m->RowType(4), "R");
    EXPECT_EQ(m->RowLowerBound(4), 1);
    EXPECT_EQ(m->RowUpperBound(4), 5);
    EXPECT_EQ(m->RowNumberElements(0), 3);
    // The second argument is a position within the row, the result a column index; here both
    // happen to be 1.
    EXPECT_EQ(m->RowElementCol(1, 1), 1);
    EXPECT_EQ(m->RowElementValue(1, 1), -2.5);
    EXPECT_EQ(m->ColName(2), "X3");
    EXPECT_EQ(m->ColType(2), "I");
    EXPECT_EQ(m->ColLowerBound(2), -3);
    EXPECT_EQ(m->ColNumberElements(0), 4);
    EXPECT_EQ(m->ColElementrow(0, 3), 4);
    EXPECT_EQ(m->ColElementvalue(0, 3), 2);
    EXPECT_EQ(m->ElementValue(3, 2), -1);
    // A valid row and column without a stored entry give 0, which is no error; only indexes out of
    // range raise one.
    EXPECT_EQ(m->ElementValue(2, 0), 0) << "a column the row does not touch";
    // Of the five rows four are binding, and row 0 is the only other one. Both index queries take
    // a position in their own list and return a row index of the model: position 0 of the binding
    // list is row 1.
    EXPECT_EQ(m->NumberOfBindingRows(), 4);
    EXPECT_EQ(m->BindingRowIndex(0), 1);
    EXPECT_EQ(m->NonBindingRowIndex(0), 0);
}

TEST(Queries, ElementValueGivesTheFirstOfTwoEntries)
{
    // Both entries lie at row 0, column 0. The result is 2, neither the later value 5 nor the sum
    // 7.
    auto m = buildModel({"X"}, {{"R", "L", 0, 1}}, {{0, 0, 2}, {0, 0, 5}});
    EXPECT_EQ(m->ElementValue(0, 0), 2);
}

// One failing query and the error expected from it. `call` gets a const model, so a case can use
// only const methods; `name` also becomes part of the test's name, as the instantiation below
// shows.
struct ErrorCase {
    const char* name;
    std::function<void(const LPModel&)> call;
    std::int32_t number;
    const char* source;
    const char* description;
};

class QueryErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(QueryErrors, RaiseTheirNumberSourceAndText)
{
    auto m = smallModel(); // 5 rows, 3 columns; row 1 has 2 elements, column 1 has 4
    const ErrorCase& c = GetParam();
    Raised r = raisedBy([&] { c.call(*m); });
    // Number, source and text are checked separately, so one failure shows all that differ. The
    // texts are std::string on the left side, so they are compared by content and not by pointer.
    EXPECT_EQ(r.number, c.number) << c.name;
    EXPECT_EQ(r.source, c.source) << c.name;
    EXPECT_EQ(r.description, c.description) << c.name;
}

// The upper ends 4 and 2 are the counts of smallModel() less one, 5 rows and 3 columns; a change
// to that model needs a change here. The texts are compared character by character, including the
// two spaces before the line break.
const char* const kRowRange5 = "Quillet.dll error: row 5 is out of range.  \r\nRows range from 0 to 4.";
const char* const kRowRangeMinus1 = "Quillet.dll error: row -1 is out of range.  \r\nRows range from 0 to 4.";
const char* const kColRange3 = "Quillet.dll error: column 3 is out of range.  \r\nColumns range from 0 to 2.";
const char* const kRowSource = "LPModel.PropertyGetRow()";
const char* const kColSource = "LPModel.PropertyGetColumn()";

// The indexes are the nearest invalid ones: -1, or the count itself, such as 5 for the rows and 3
// for the columns. ElementValue has shorter texts without the index, and checks the row before the
// column. The two binding-list queries raise the column range's number, but under their own source
// and text.
INSTANTIATE_TEST_SUITE_P(
    AllQueries, QueryErrors,
    ::testing::Values(
        ErrorCase{"RowName -1", [](const LPModel& m) { m.RowName(-1); }, quillet::kErrRowRange, kRowSource, kRowRangeMinus1},
        ErrorCase{"RowName count", [](const LPModel& m) { m.RowName(5); }, quillet::kErrRowRange, kRowSource, kRowRange5},
        ErrorCase{"RowType", [](const LPModel& m) { m.RowType(5); }, quillet::kErrRowRange, kRowSource, kRowRange5},
        ErrorCase{"RowLowerBound", [](const LPModel& m) { m.RowLowerBound(5); }, quillet::kErrRowRange, kRowSource, kRowRange5},
        ErrorCase{"RowUpperBound", [](const LPModel& m) { m.RowUpperBound(5); }, quillet::kErrRowRange, kRowSource, kRowRange5},
        ErrorCase{"RowNumberElements", [](const LPModel& m) { m.RowNumberElements(5); }, quillet::kErrRowRange, kRowSource, kRowRange5},
        ErrorCase{"RowEquation", [](const LPModel& m) { m.RowEquation(5); }, quillet::kErrRowRange, kRowSource, kRowRange5},
        ErrorCase{"ColName", [](const LPModel& m) { m.ColName(3); }, quillet::kErrColumnRange, kColSource, kColRange3},
        ErrorCase{"ColType", [](const LPModel& m) { m.ColType(3); }, quillet::kErrColumnRange, kColSource, kColRange3},
        ErrorCase{"ColLowerBound", [](const LPModel& m) { m.ColLowerBound(3); }, quillet::kErrColumnRange, kColSource, kColRange3},
        ErrorCase{"ColUpperBound", [](const LPModel& m) { m.ColUpperBound(3); }, quillet::kErrColumnRange, kColSource, kColRange3},
        ErrorCase{"ColNumberElements", [](const LPModel& m) { m.ColNumberElements(3); }, quillet::kErrColumnRange, kColSource, kColRange3},
        // The row is checked before the element, whatever the element number.
        ErrorCase{"RowElementCol bad row", [](const LPModel& m) { m.RowElementCol(5, 99); }, quillet::kErrRowRange, kRowSource, kRowRange5},
        ErrorCase{"RowElementCol k = count", [](const LPModel& m) { m.RowElementCol(1, 2); }, quillet::kErrRowElementRange, kRowSource,
                  "Quillet.dll error: element 2 is out of range.  \r\nElements in this row range from 0 to 1."},
        ErrorCase{"RowElementValue k = -1", [](const LPModel& m) { m.RowElementValue(1, -1); }, quillet::kErrRowElementRange, kRowSource,
                  "Quillet.dll error: element -1 is out of range.  \r\nElements in this row range from 0 to 1."},
        ErrorCase{"ColElementrow bad column", [](const LPModel& m) { m.ColElementrow(-1, 0); }, quillet::kErrColumnRange, kColSource,
                  "Quillet.dll error: column -1 is out of range.  \r\nColumns range from 0 to 2."},
        ErrorCase{"ColElementvalue k = count", [](const LPModel& m) { m.ColElementvalue(0, 4); }, quillet::kErrColumnElementRange, kColSource,
                  "Quillet.dll error: element 4 is out of range.  \r\nElements in this column range from 0 to 3."},
        ErrorCase{"ElementValue bad row and column", [](const LPModel& m) { m.ElementValue(5, 3); }, quillet::kErrRowRange, kRowSource,
                  "Quillet.dll error: row out of range."},
        ErrorCase{"ElementValue bad column", [](const LPModel& m) { m.ElementValue(0, 3); }, quillet::kErrColumnRange, kColSource,
                  "Quillet.dll error: column out of range."},
        ErrorCase{"BindingRowIndex count", [](const LPModel& m) { m.BindingRowIndex(4); }, quillet::kErrColumnRange, "LPModel.BindingRowIndex()",
                  "Quillet.dll error: binding row index 4 is out of range.\r\nThe valid range for BindnigRowIndex is from 0 to 3."},
        ErrorCase{"NonBindingRowIndex -1", [](const LPModel& m) { m.NonBindingRowIndex(-1); }, quillet::kErrColumnRange,
                  "LPModel.NonBindingRowIndex()",
                  "Quillet.dll error: non-binding row index -1 is out of range.\r\nThe valid range for NonBindnigRowIndex is from 0 to 0."}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
        // The framework accepts only letters, digits and underscores in these names, and no two
        // may be equal. "RowName -1" becomes "RowName__1"; a new case has to stay distinct after
        // this replacement.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// For rows the range text is still formed when the count is 0, which gives "0 to -1". The two
// binding-list queries instead have a text of their own for an empty list.
TEST(QueryErrors, EmptyModelAndMissingRowLists)
{
    LPModel empty;
    Raised r = raisedBy([&] { empty.RowName(0); });
    EXPECT_EQ(r.description, "Quillet.dll error: row 0 is out of range.  \r\nRows range from 0 to -1.");
    r = raisedBy([&] { empty.BindingRowIndex(0); });
    EXPECT_EQ(r.number, static_cast<std::int32_t>(0x80040212u));
    EXPECT_EQ(r.description, "Quillet.dll error: There are no Binding Rows");
    // Index 5 gives the same kind of answer as index 0 above: an empty list is reported as such,
    // without a range.
    r = raisedBy([&] { empty.NonBindingRowIndex(5); });
    EXPECT_EQ(r.source, "LPModel.NonBindingRowIndex()");
    EXPECT_EQ(r.description, "Quillet.dll error: There are no Non-Binding Rows");

    // Both rows are of type N, so the binding list is empty although the model has rows, and the
    // other list holds rows 0 and 1.
    auto allFree = buildModel({"X"}, {{"A", "N", 0, 0}, {"B", "N", 0, 0}}, {{0, 0, 1}, {1, 0, 1}});
    r = raisedBy([&] { allFree->BindingRowIndex(0); });
    EXPECT_EQ(r.description, "Quillet.dll error: There are no Binding Rows");
    EXPECT_EQ(allFree->NonBindingRowIndex(1), 1);
}

// The cases above name the constants and would follow a change of their values; the literals here
// would not. The top bit is set in each literal, so as signed 32-bit numbers they are negative,
// hence the casts.
TEST(QueryErrors, NumbersAreTheComponentBasePlusOffsets)
{
    EXPECT_EQ(quillet::kErrRowRange, static_cast<std::int32_t>(0x80040214u));
    EXPECT_EQ(quillet::kErrRowElementRange, static_cast<std::int32_t>(0x80040215u));
    EXPECT_EQ(quillet::kErrColumnRange, static_cast<std::int32_t>(0x80040212u));
    EXPECT_EQ(quillet::kErrColumnElementRange, static_cast<std::int32_t>(0x80040213u));
}
