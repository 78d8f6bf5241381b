// The editing members: their refusals (a message or a 0 result, the store unchanged) and
// what they change when they accept.
#include "platform/Error.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillet_test;
using platform::Answer;
using quillet::LPModel;
using testing_support::ScriptedPrompts;

namespace {

// Everything the interface shows of a model, to see that a refusal changed nothing.
std::string snapshot(const LPModel& m)
{
    // Rows, columns, elements and the two list lengths are joined into one string, so a single
    // comparison covers names, types, bounds and entries. The description is not part of it.
    std::string s = m.ModelName() + "|" + std::to_string(m.NumberOfElements()) + "|";
    for (int r = 0; r < m.NumberOfRows(); ++r)
        s += m.RowName(r) + ":" + m.RowType(r) + ":" + std::to_string(m.RowLowerBound(r)) + ":"
             + std::to_string(m.RowUpperBound(r)) + ";";
    for (int c = 0; c < m.NumberOfColumns(); ++c)
        s += m.ColName(c) + ":" + m.ColType(c) + ":" + std::to_string(m.ColLowerBound(c)) + ":"
             + std::to_string(m.ColUpperBound(c)) + ";";
    // Elements are listed in row order and by position within the row, so an element that was
    // lost, added, revalued or moved within its row changes the string.
    for (auto [r, c, v] : entriesByRow(m))
        s += std::to_string(r) + "," + std::to_string(c) + "," + std::to_string(v) + ";";
    // The list lengths come last, so a row that moved between the binding and non-binding lists is
    // noticed even if nothing else changed.
    return s + std::to_string(m.NumberOfBindingRows()) + "/" + std::to_string(m.NumberOfNonBindingRows());
}

// One line of the refusal table. `name` serves both as failure text and, after cleaning, as the
// generated test's name, so the cleaned names must stay distinct.
struct Refusal {
    const char* name;
    std::function<int(LPModel&)> call; // the result, or 99 for members without one
    const char* message;               // nullptr: refused without a message
};

// Gives members that return nothing a result to put in the table. 99 is neither the 0 of a refusal
// nor the -1 of an accepted edit, so the check on the result can tell the three apart.
int none(std::function<void()> f)
{
    f();
    return 99;
}

} // namespace

// Empty on purpose: it only ties the parameter type to the test, and each case builds its own
// model, so no case sees another's edits.
class EditingRefusals : public ::testing::TestWithParam<Refusal> {};

// Runs one table entry: take a snapshot, script the expected message, make the call, then compare
// the snapshot and look at how the message was shown.
TEST_P(EditingRefusals, ShowTheirMessageAndChangeNothing)
{
    const Refusal& c = GetParam();
    auto m = smallModel(); // rows OBJ LIM LOW EQ RNG, columns X1 X2 X3
    std::string before = snapshot(*m);
    ScriptedPrompts prompts;
    // The answer must be scripted before the call, because the message appears while the member is
    // running. Entries with a null message script nothing.
    if (c.message)
        prompts.answer(Answer::OK, c.message);
    int result = c.call(*m);
    // An accepted edit returns -1 in this interface, so a member that wrongly accepts its input
    // fails here even when the snapshot happens to be equal.
    EXPECT_TRUE(result == 0 || result == 99) << c.name << " returned " << result;
    EXPECT_EQ(snapshot(*m), before) << c.name;
    if (c.message) {
        // ASSERT rather than EXPECT: last() below needs one shown prompt to look at, so the test
        // stops when there is none.
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.last().title, "Quillet");
        EXPECT_EQ(prompts.last().buttons, platform::Buttons::OK);
        EXPECT_EQ(prompts.last().icon, platform::Icon::None);
    }
}

// The indices sit just outside the ranges of smallModel(): rows are 0 to 4, columns 0 to 2, and
// row 1 has elements 0 and 1, so 5, 3, 2 and -1 are the nearest bad values. Some entries are wrong
// in two ways to fix the order of the checks: SetColName(3, "A B") must report the index and not
// the blank, and SetRowLowerBound(-1, "x") must report the index before the text is converted,
// which would throw instead.
INSTANTIATE_TEST_SUITE_P(
    AllMembers, EditingRefusals,
    ::testing::Values(
        Refusal{"SetColUpperBound", [](LPModel& m) { return none([&] { m.SetColUpperBound(3, 1.0); }); },
                "Invalid Column number when attempting to SetColUpperBound()"},
        Refusal{"SetColLowerBound", [](LPModel& m) { return none([&] { m.SetColLowerBound(-1, 1.0); }); },
                "Invalid Column number when attempting to SetColLowerBound()"},
        Refusal{"SetRowUpperBound", [](LPModel& m) { return none([&] { m.SetRowUpperBound(5, 1.0); }); },
                "Invalid Row number when attempting to SetRowUpperBound()"},
        Refusal{"SetRowLowerBound", [](LPModel& m) { return none([&] { m.SetRowLowerBound(-1, "x"); }); },
                "Invalid Row number when attempting to SetRowLowerBound()"},
        Refusal{"SetColName index", [](LPModel& m) { return none([&] { m.SetColName(3, "A B"); }); },
                "Invalid Column number when attempting to SetColName()"},
        Refusal{"SetColName blank", [](LPModel& m) { return none([&] { m.SetColName(0, "A B"); }); },
                "Spaces are not allowed in column names"},
        Refusal{"SetColName empty", [](LPModel& m) { return none([&] { m.SetColName(0, ""); }); }, "Invalid Name"},
        Refusal{"SetColName own name", [](LPModel& m) { return none([&] { m.SetColName(0, "X1"); }); },
                "That name is already in use"},
        Refusal{"SetColName row name is fine but column name is not", [](LPModel& m) { return none([&] { m.SetColName(0, "X2"); }); },
                "That name is already in use"},
        Refusal{"SetRowName index", [](LPModel& m) { return none([&] { m.SetRowName(5, "NEW"); }); },
                "Invalid Row number when attempting to SetRowName()"},
        Refusal{"SetRowName blank", [](LPModel& m) { return none([&] { m.SetRowName(0, " "); }); },
                "Spaces are not allowed in row names"},
        Refusal{"SetRowName empty", [](LPModel& m) { return none([&] { m.SetRowName(0, ""); }); }, "Invalid Name"},
        Refusal{"SetRowName own name", [](LPModel& m) { return none([&] { m.SetRowName(1, "LIM"); }); },
                "That name is already in use"},
        Refusal{"SetColType index", [](LPModel& m) { return none([&] { m.SetColType(3, "Z"); }); },
                "Invalid Column number when attempting to SetColType()"},
        Refusal{"SetColType B", [](LPModel& m) { return none([&] { m.SetColType(0, "B"); }); }, "Invalid Column Type"},
        Refusal{"SetColType lower case", [](LPModel& m) { return none([&] { m.SetColType(0, "i"); }); }, "Invalid Column Type"},
        Refusal{"SetRowType index", [](LPModel& m) { return none([&] { m.SetRowType(-1, "L"); }); },
                "Invalid Row number when attempting to SetRowType()"},
        Refusal{"SetRowType lower case", [](LPModel& m) { return none([&] { m.SetRowType(0, "l"); }); }, "Invalid Row Type"},
        Refusal{"SetRowType empty", [](LPModel& m) { return none([&] { m.SetRowType(0, ""); }); }, "Invalid Row Type"},
        Refusal{"SetRowElementValue row", [](LPModel& m) { return none([&] { m.SetRowElementValue(5, 0, 1.0); }); },
                "Invalid Row number when attempting to SetRowElementValue()"},
        Refusal{"SetRowElementValue element", [](LPModel& m) { return none([&] { m.SetRowElementValue(1, 2, 1.0); }); },
                "Invalid Element number when attempting to SetRowElementValue()"},
        Refusal{"AddRow blank", [](LPModel& m) { return m.AddRow("A B"); }, "Row not added:  spaces are not allowed in row names"},
        Refusal{"AddRow empty", [](LPModel& m) { return m.AddRow(""); }, "Row not added:  empty name given"},
        Refusal{"AddRow in use", [](LPModel& m) { return m.AddRow("EQ"); }, "Row not added:  that name is already in use"},
        Refusal{"AddColumn blank", [](LPModel& m) { return m.AddColumn("X 4"); },
                "Column not added:  spaces are not allowed in column names"},
        Refusal{"AddColumn empty", [](LPModel& m) { return m.AddColumn(""); }, "Column not added:  empty name given"},
        Refusal{"AddColumn in use", [](LPModel& m) { return m.AddColumn("X3"); }, "Column not added:  that name is already in use"},
        Refusal{"AddElement row", [](LPModel& m) { return none([&] { m.AddElement(5, 0, 1); }); },
                "Invalid row or column given when attempting to AddElement()"},
        Refusal{"AddElement column", [](LPModel& m) { return none([&] { m.AddElement(0, -1, 1); }); },
                "Invalid row or column given when attempting to AddElement()"},
        Refusal{"DeleteRow -1", [](LPModel& m) { return m.DeleteRow(-1); }, nullptr},
        Refusal{"DeleteRow count", [](LPModel& m) { return m.DeleteRow(5); }, nullptr},
        Refusal{"DeleteColumn count", [](LPModel& m) { return m.DeleteColumn(3); }, nullptr},
        Refusal{"DeleteElement row", [](LPModel& m) { return m.DeleteElement(5, 0); }, nullptr},
        Refusal{"DeleteElement element", [](LPModel& m) { return m.DeleteElement(1, 2); }, nullptr}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "DeleteRow -1" becomes "DeleteRow__1". The cast matters because isalnum is undefined for
        // a negative char.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The check for the last row or column comes before the check of the index. In a model with one
// row, DeleteRow(7) therefore shows the message, whereas a bad index in smallModel() is refused
// silently.
TEST(EditingRefusals, OnlyRowOrColumnIsRefusedWhateverTheIndex)
{
    auto m = buildModel({"X", "Y"}, {{"R", "L", 0, 1}}, {{0, 0, 1}, {0, 1, 1}});
    ScriptedPrompts prompts;
    // Scripted twice, once for each of the two DeleteRow calls below.
    prompts.answer(Answer::OK, "Cannot remove the only row.\r\nRename it instead of removing it and creating a new one.");
    prompts.answer(Answer::OK, "Cannot remove the only row.\r\nRename it instead of removing it and creating a new one.");
    EXPECT_EQ(m->DeleteRow(0), 0);
    EXPECT_EQ(m->DeleteRow(7), 0);
    EXPECT_EQ(m->NumberOfRows(), 1);
    // Two rows but a single column, so that only the column rule can apply to this model.
    auto one = buildModel({"X"}, {{"R", "L", 0, 1}, {"S", "L", 0, 1}}, {{0, 0, 1}, {1, 0, 1}});
    prompts.answer(Answer::OK,
                   "Cannot remove the only column.\r\nRename it instead of removing it and creating a new one.");
    EXPECT_EQ(one->DeleteColumn(-3), 0);
    EXPECT_EQ(one->NumberOfColumns(), 1);
}

// Unlike a bad index or name, text that cannot be converted raises platform::Error instead of
// showing a message. The indices used here are valid, so the text alone causes the failure, and a
// decimal comma as in "1,5" counts as no number.
TEST(EditingRefusals, TextThatIsNoNumberFailsBeforeAnythingIsStored)
{
    auto m = smallModel();
    std::string before = snapshot(*m);
    EXPECT_THROW(m->SetColUpperBound(0, "abc"), platform::Error);
    EXPECT_THROW(m->SetRowElementValue(1, 0, "1,5"), platform::Error);
    EXPECT_EQ(snapshot(*m), before);
}

// Bounds can be given as text or as a number, and both forms end up as the same kind of stored
// value: "7.5" reads back as 7.5.
TEST(Editing, AcceptedChangesKeepTheStoreConsistent)
{
    auto m = smallModel();
    m->SetColUpperBound(0, "7.5");
    m->SetColLowerBound(0, -2.0);
    m->SetRowUpperBound(1, 12.0);
    // The lower bound 20 now lies above the upper bound 12 set one line earlier, and it must still
    // read back as 20.
    m->SetRowLowerBound(1, 20.0); // bounds are not checked against each other
    m->SetColName(0, "Y1");
    m->SetRowName(1, "X1");       // a column's name is free for a row
    m->SetColType(1, "I");
    m->SetModelName("demo");
    m->SetModelDescription("first\r\nsecond");
    EXPECT_EQ(m->ColUpperBound(0), 7.5);
    EXPECT_EQ(m->ColLowerBound(0), -2);
    EXPECT_EQ(m->RowLowerBound(1), 20);
    EXPECT_EQ(m->ColName(0), "Y1");
    EXPECT_EQ(m->RowName(1), "X1");
    EXPECT_EQ(m->ColType(1), "I");
    EXPECT_EQ(m->ModelName(), "demo");
    EXPECT_EQ(m->ModelDescription(), "first\r\nsecond");
    // Column 0 was renamed to Y1, which released X1 among the columns. Row 1 is called X1 by now,
    // and that does not stand in the way, as row and column names are checked separately.
    EXPECT_EQ(m->AddColumn("X1"), -1) << "the old name is free again";
    // LIM was released in the same way when row 1 was renamed.
    EXPECT_EQ(m->AddRow("LIM"), -1);
    // By now the model also holds a column without elements and a row without type or elements;
    // the checks must hold for these too.
    expectConsistent(*m);
}

// smallModel() starts with four binding rows (1 to 4) and one non-binding row (0). Only a change
// to or from "N" moves a row, and both lists must stay in ascending row order.
TEST(Editing, SetRowTypeMovesRowsBetweenTheLists)
{
    auto m = smallModel();
    m->SetRowType(1, "G"); // L -> G: neither count changes
    EXPECT_EQ(m->NumberOfBindingRows(), 4);
    m->SetRowType(1, "N"); // L -> N
    EXPECT_EQ(m->NumberOfBindingRows(), 3);
    EXPECT_EQ(m->NumberOfNonBindingRows(), 2);
    // The non-binding list is now {0, 1}, so its entry at position 1 is row 1.
    EXPECT_EQ(m->NonBindingRowIndex(1), 1);
    expectConsistent(*m);
    // The new row gets index 5, after the five existing ones. ASSERT is used because the following
    // lines address that row.
    ASSERT_EQ(m->AddRow("NEW"), -1);
    m->SetRowType(5, "G");
    // Giving the untyped row type "G" must leave it in the binding list once, at the end: {2, 3,
    // 4, 5}.
    EXPECT_EQ(m->BindingRowIndex(m->NumberOfBindingRows() - 1), 5);
    expectConsistent(*m);
}

// AddElement neither merges with an entry for the same row and column nor drops a zero. Row 1 goes
// from 2 to 3 elements, column 0 from 4 to 5, and the model from 11 to 12.
TEST(Editing, AddElementOfAnExistingPairAddsASecondEntry)
{
    auto m = smallModel();
    m->AddElement(1, 0, 0.0);
    EXPECT_EQ(m->RowNumberElements(1), 3);
    EXPECT_EQ(m->ColNumberElements(0), 5);
    EXPECT_EQ(m->NumberOfElements(), 12);
    // Position 2 in row 1 is the new entry. To update the column side, the member has to count
    // occurrences: this is the second entry of column 0 in the row, so it belongs to the second
    // entry of row 1 in the column. Taking the first match would overwrite the 3 at position 1
    // instead of the entry at position 4.
    m->SetRowElementValue(1, 2, 9.0);
    EXPECT_EQ(m->ColElementvalue(0, 1), 3) << "the first entry keeps its value";
    EXPECT_EQ(m->ColElementvalue(0, 4), 9) << "the second entry is the mirror of the second occurrence";
    expectConsistent(*m);
}

// Follows one model through a chain of deletions, so each step relies on the indices left by the
// one before. A row that loses its last element through DeleteColumn or DeleteElement is removed
// with it, while a column that becomes empty stays.
TEST(Editing, DeletingMembers)
{
    auto m = buildModel({"X1", "X2", "X3"}, {{"A", "L", 0, 1}, {"B", "G", 0, 0}, {"C", "N", 0, 0}},
                        {{0, 0, 1}, {0, 1, 2}, {1, 2, 3}, {2, 0, 4}, {2, 2, 5}});
    EXPECT_EQ(m->DeleteColumn(2), -1); // B's only element: B goes
    EXPECT_EQ(rowNames(*m), (std::vector<std::string>{"A", "C"}));
    // With B gone, C moved from row 2 to row 1, so the row numbers held in the column lists must
    // have moved as well.
    expectConsistent(*m);
    EXPECT_EQ(m->DeleteElement(0, 0), -1); // A keeps X2
    EXPECT_EQ(m->RowNumberElements(0), 1);
    // Column X1 had entries from A and C; only C's value 4 is left.
    EXPECT_EQ(m->ColNumberElements(0), 1) << "the column stays";
    EXPECT_EQ(m->DeleteElement(0, 0), -1); // A's last element: A goes
    // Only C remains, now as row 0, and X2 has no elements any more.
    EXPECT_EQ(m->NumberOfRows(), 1);
    EXPECT_EQ(m->NumberOfColumns(), 2) << "DeleteRow and DeleteElement leave empty columns";
    expectConsistent(*m);
    // D is needed before the next deletion: C is the only row at this point, and DeleteRow would
    // refuse to remove it.
    m->AddRow("D");
    EXPECT_EQ(m->DeleteRow(0), -1);
    EXPECT_EQ(rowNames(*m), (std::vector<std::string>{"D"}));
    expectConsistent(*m);
}

// The limit is more than 8 characters: EIGHTCHR has exactly 8 and passes quietly, while NINECHARS
// has 9 and brings the warning. The warning informs but does not refuse, so AddColumn still
// returns -1.
TEST(LongNameWarning, ShownOnceInTheLifeOfTheObject)
{
    LPModel m;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK,
                   "The name you entered had more than 8 characters.  In a standard MPS file, names can be no "
                   "longer than 8 characters.  If you wish your model to be standard, please reset the name to "
                   "have 8 or fewer characters");
    EXPECT_EQ(m.AddColumn("EIGHTCHR"), -1);
    EXPECT_EQ(m.AddColumn("NINECHARS"), -1);
    EXPECT_EQ(m.ColName(1), "NINECHARS") << "the name is kept as given";
    EXPECT_EQ(m.AddRow("ANOTHERLONGNAME"), -1);
    // Starting a new model in the same object does not bring the warning back, so the two long
    // names after it pass quietly.
    m.MakeNewModel();
    EXPECT_EQ(m.AddRow("YETANOTHERLONG"), -1);
    m.SetRowName(0, "RENAMEDTOLONG");
    // Four long names were given after EIGHTCHR, through AddColumn, AddRow and SetRowName, and
    // together they showed one message.
    EXPECT_EQ(prompts.shown().size(), 1u);
}
