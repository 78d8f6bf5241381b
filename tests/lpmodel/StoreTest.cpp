// The store's life, and what removing rows, columns and elements leaves behind.
#include "lpmodel/LPModelErrors.h"
#include "lpmodel/LPModelFactory.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

using namespace quillet_test;
using quillet::InfiniteBound;
using quillet::LPModel;

namespace {
// Returns the number of the platform::Error that f throws, or 0 when f returns normally, so a call
// that wrongly succeeds shows up as 0 against the expected constant. Exceptions of other types are
// not caught here and end the test.
template <class F> std::int32_t errorNumberOf(F f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

// Reads in binary mode so that the CR LF pairs the log test compares arrive unchanged. A file that
// cannot be opened gives an empty string rather than an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(Factory, CreatesByClassOrProgrammaticIdentifierOnly)
{
    auto byClass = quillet::CreateObject("{72DBEE43-70CB-4D9C-9509-CBBB1C71FDEA}");
    ASSERT_NE(byClass, nullptr);
    EXPECT_EQ(byClass->NumberOfRows(), 0);
    EXPECT_NE(quillet::CreateObject("{72dbee43-70cb-4d9c-9509-cbbb1c71fdea}"), nullptr);
    EXPECT_NE(quillet::CreateObject("Quillet.LPModel"), nullptr);
    EXPECT_EQ(quillet::CreateObject("{00000000-0000-0000-0000-000000000000}"), nullptr);
    // byClass still holds the first object here, so a new object cannot turn up at the same
    // address by chance.
    EXPECT_NE(quillet::CreateObject(quillet::kLPModelClassId), byClass) << "each call makes a new object";
}

TEST(NewObject, IsEmpty)
{
    LPModel m;
    EXPECT_EQ(m.NumberOfRows(), 0);
    EXPECT_EQ(m.NumberOfColumns(), 0);
    EXPECT_EQ(m.NumberOfElements(), 0);
    EXPECT_EQ(m.NumberOfBindingRows(), 0);
    EXPECT_EQ(m.NumberOfNonBindingRows(), 0);
    EXPECT_EQ(m.ModelName(), "");
    EXPECT_EQ(m.FileLocation(), "");
    EXPECT_FALSE(m.ViewEquationsWindowIsShowing());
    EXPECT_EQ(m.ReadMPSFileErr(), 0);
}

TEST(MakeNewModel, EmptiesEverythingAndKeepsTheFlags)
{
    testing_support::ScriptedPrompts prompts;
    // One answer is scripted although two long names are added: LONGNAME9 uses it up, and
    // ANOTHERLONG after MakeNewModel must not ask again.
    prompts.answer(platform::Answer::OK); // the long-name warning, once in the object's life
    auto m = smallModel();
    m->SetModelName("model");
    m->SetModelDescription("line 1\r\nline 2");
    m->put_strMPSFile("/tmp/x.mps");
    m->SetDefaultToPlusMinusInfinity(true);
    m->AddRow("LONGNAME9");
    m->MakeNewModel();
    EXPECT_EQ(m->NumberOfRows(), 0);
    EXPECT_EQ(m->NumberOfColumns(), 0);
    EXPECT_EQ(m->NumberOfElements(), 0);
    EXPECT_EQ(m->NumberOfBindingRows(), 0);
    EXPECT_EQ(m->NumberOfNonBindingRows(), 0);
    EXPECT_EQ(m->ModelName(), "");
    EXPECT_EQ(m->ModelDescription(), "");
    EXPECT_EQ(m->FileLocation(), "");
    EXPECT_EQ(m->strMPSFile(), "");
    // The placeholder left by MakeNewModel is not a countable row: index 0 is out of range until
    // the first AddRow.
    EXPECT_EQ(errorNumberOf([&] { m->RowName(0); }), quillet::kErrRowRange);
    EXPECT_EQ(errorNumberOf([&] { m->ColName(0); }), quillet::kErrColumnRange);
    EXPECT_TRUE(m->DefaultToPlusMinusInfinity());
    m->AddRow("ANOTHERLONG"); // no second warning
}

TEST(MakeNewModel, FirstAddedRowTakesOverThePlaceholder)
{
    LPModel m;
    m.MakeNewModel();
    ASSERT_EQ(m.AddRow("FIRST"), -1);
    ASSERT_EQ(m.AddRow("SECOND"), -1);
    ASSERT_EQ(m.AddColumn("COL"), -1);
    EXPECT_EQ(m.RowName(0), "FIRST");
    // FIRST inherits type "L" and an open upper bound from the placeholder. SECOND is a plain new
    // row, with an empty type and both bounds 0.
    EXPECT_EQ(m.RowType(0), "L");
    EXPECT_EQ(m.RowLowerBound(0), 0);
    EXPECT_EQ(m.RowUpperBound(0), InfiniteBound);
    EXPECT_EQ(m.RowName(1), "SECOND");
    EXPECT_EQ(m.RowType(1), "");
    EXPECT_EQ(m.RowLowerBound(1), 0);
    EXPECT_EQ(m.RowUpperBound(1), 0);
    EXPECT_EQ(m.ColType(0), "R");
    EXPECT_EQ(m.ColLowerBound(0), 0);
    EXPECT_EQ(m.ColUpperBound(0), InfiniteBound);
    expectConsistent(m);
}

TEST(RowLists, EveryRowIsListedOnceWhateverTheOrderOfEdits)
{
    LPModel m;
    m.MakeNewModel();
    m.AddRow("A");           // placeholder row of type "L"
    expectConsistent(m);
    m.SetRowType(0, "G");    // L -> G: still listed once
    m.AddRow("B");
    m.AddRow("C");
    expectConsistent(m);
    m.SetRowType(2, "N");    // typed out of row order
    m.SetRowType(1, "N");
    expectConsistent(m);
    m.SetRowType(1, "E");
    // Row 2 is already "N"; setting the same type again must not list it twice.
    m.SetRowType(2, "N");
    m.AddColumn("X");
    m.AddElement(0, 0, 1);
    // B leaves and C moves from row 2 to row 1, so C's entry in the non-binding list has to be
    // renumbered to 1. A is then the one binding row.
    m.DeleteRow(1);
    expectConsistent(m);
    EXPECT_EQ(m.NumberOfBindingRows(), 1);
    EXPECT_EQ(m.NonBindingRowIndex(0), 1);
}

TEST(RemoveRow, RenumbersLaterRowsAndKeepsEmptiedColumns)
{
    // Five rows; X2 is used only by the second row.
    auto m = buildModel({"X1", "X2", "X3"},
                        {{"R1", "L", 0, 1}, {"R2", "N", 0, 0}, {"R3", "G", 0, 0}, {"R4", "E", 1, 1}, {"R5", "N", 0, 0}},
                        {{0, 0, 1}, {1, 1, 2}, {1, 0, 3}, {2, 0, 4}, {3, 2, 5}, {4, 0, 6}, {4, 2, 7}});
    // R2 takes its two elements along, 7 - 2 = 5. X2 loses its only element but stays as an empty
    // column, unlike a row emptied by RemoveColumn, which goes too.
    m->RemoveRow(1);
    EXPECT_EQ(rowNames(*m), (std::vector<std::string>{"R1", "R3", "R4", "R5"}));
    EXPECT_EQ(m->NumberOfElements(), 5);
    EXPECT_EQ(m->ColNumberElements(1), 0);
    EXPECT_EQ(m->NumberOfColumns(), 3);
    // Column X1 listed rows 0, 1, 2, 4; now 0, 1, 3 (old 2 and 4 moved down).
    ASSERT_EQ(m->ColNumberElements(0), 3);
    EXPECT_EQ(m->ColElementrow(0, 1), 1);
    EXPECT_EQ(m->ColElementvalue(0, 1), 4);
    EXPECT_EQ(m->ColElementrow(0, 2), 3);
    // The non-binding rows were R2 and R5, at 1 and 4; R5 alone is left, one place lower at 3.
    EXPECT_EQ(m->NumberOfNonBindingRows(), 1);
    EXPECT_EQ(m->NonBindingRowIndex(0), 3);
    expectConsistent(*m);
}

TEST(RemoveElement, OnlyElementTakesTheRowWithIt)
{
    auto m = smallModel();
    int rows = m->NumberOfRows();
    // The second argument is a place within the row, not a column. Once place 0 is gone, the
    // element of column 1 moves up into it, so the same call below removes the last element.
    m->RemoveElement(1, 0);              // LIM keeps one element
    EXPECT_EQ(m->NumberOfRows(), rows);
    EXPECT_EQ(m->RowNumberElements(1), 1);
    EXPECT_EQ(m->RowElementCol(1, 0), 1);
    m->RemoveElement(1, 0);              // its last one: the row goes
    EXPECT_EQ(m->NumberOfRows(), rows - 1);
    EXPECT_EQ(m->RowName(1), "LOW");
    expectConsistent(*m);
}

TEST(RemoveColumn, RemovesTheRowsItEmptiesAndLogsThemInOrder)
{
    // X2 is the only column of rows B and D.
    auto m = buildModel({"X1", "X2"}, {{"A", "L", 0, 1}, {"B", "G", 0, 0}, {"C", "N", 0, 0}, {"D", "E", 2, 2}},
                        {{0, 0, 1}, {0, 1, 1}, {3, 1, 4}, {1, 1, 2}, {2, 0, 3}});
    QTemporaryDir dir;
    std::string log = dir.filePath("simplify.log").toStdString();
    std::string failure;
    ASSERT_TRUE(m->OpenLog(log, 0, "Log", failure)) << failure;
    m->RemoveColumn(1);
    // The log is closed before it is read back, so that all its text is in the file.
    ASSERT_TRUE(m->CloseLog());
    // D's element was given before B's, yet B is logged first: the order is that of the rows, not
    // of the column's elements. A also loses an element but keeps the one in X1, so it is neither
    // removed nor logged.
    EXPECT_EQ(readFile(log), "Log\r\nRemoved empty row:  G B\r\nRemoved empty row:  E D\r\n");
    EXPECT_EQ(rowNames(*m), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(colNames(*m), (std::vector<std::string>{"X1"}));
    EXPECT_EQ(m->NumberOfElements(), 2);
    expectConsistent(*m);
}

// A row and column may meet in several elements, so the pair alone does not identify one. The nth
// occurrence in the row's list must match the nth in the column's list through every edit.
TEST(DuplicatePairs, StayPairedOccurrenceByOccurrence)
{
    // Row R holds (X1, 1), (X2, 5), (X1, 2); S holds (X1, 7).
    auto m = buildModel({"X1", "X2"}, {{"S", "L", 0, 1}, {"R", "L", 0, 1}},
                        {{1, 0, 1}, {1, 1, 5}, {0, 0, 7}, {1, 0, 2}});
    // X1 lists R's 1, S's 7 and R's 2 at places 0, 1 and 2. The change must reach place 2 and
    // leave the 1 at place 0 alone.
    m->SetRowElementValue(1, 2, 20.0); // the second (R, X1) entry
    EXPECT_EQ(m->ColElementvalue(0, 2), 20);
    EXPECT_EQ(m->ColElementvalue(0, 0), 1);
    expectConsistent(*m);
    // X1 now lists S's 7 and R's 20, so the 20 is found at place 1.
    m->RemoveElement(1, 0);            // the first (R, X1) entry
    EXPECT_EQ(m->ColNumberElements(0), 2);
    EXPECT_EQ(m->ColElementvalue(0, 1), 20);
    expectConsistent(*m);
    m->AddElement(1, 0, 3);
    // S held only X1 and goes with it. R keeps its X2 element and becomes row 0, while X2 becomes
    // column 0.
    m->RemoveColumn(0);                // all of X1's entries, from every row
    EXPECT_EQ(rowNames(*m), (std::vector<std::string>{"R"}));
    EXPECT_EQ(m->RowNumberElements(0), 1);
    expectConsistent(*m);
    m->AddColumn("X3");
    m->AddElement(0, 1, 1);
    m->AddElement(0, 1, 1);
    m->AddRow("T");
    m->AddElement(1, 1, 9);
    // R holds two equal X3 elements, and both must leave the column; only T's 9 remains.
    m->RemoveRow(0);
    EXPECT_EQ(m->ColNumberElements(1), 1);
    expectConsistent(*m);
}

TEST(ClearModel, EmptiesTheStoreAndTheRowLists)
{
    auto m = smallModel();
    m->SetModelName("x");
    m->SetDefaultToPlusMinusInfinity(true);
    m->ClearModel();
    EXPECT_EQ(m->NumberOfRows(), 0);
    EXPECT_EQ(m->NumberOfColumns(), 0);
    EXPECT_EQ(m->NumberOfElements(), 0);
    EXPECT_EQ(m->NumberOfBindingRows(), 0);
    EXPECT_EQ(m->ModelName(), "");
    EXPECT_TRUE(m->DefaultToPlusMinusInfinity());
    // Unlike after MakeNewModel, the first row added gets an empty type instead of "L".
    ASSERT_EQ(m->AddRow("NEW"), -1);
    EXPECT_EQ(m->RowType(0), "") << "no placeholder after a clear";
}
