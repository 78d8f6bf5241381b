// The model window's editing commands: File and Edit, their questions, checks and messages,
// and the lines they leave current.
#include "lpmodel/editor/frmViewEquations.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/lpmodel/WindowSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/ModalActions.h"

#include "platform/TextViewer.h"

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <clocale>
#include <filesystem>

using namespace quillet_test;
using platform::Answer;
using quillet::frmViewEquations;
using quillet::InfiniteBound;
using quillet::LPModel;
using testing_support::ModalActions;
using testing_support::readFile;

namespace {

// Stands for the open side of a bound: an L row has -kInf below, a G row has kInf above and an N
// row has both. The tests compare with it exactly, so an open side has to hold precisely this
// value.
const double kInf = InfiniteBound;
const char* const kConfirm = "Confirm Deletion";
const char* const kClickRowElement = "Please first click on a row and an element in that row";
const char* const kLongName = "The name you entered had more than 8 characters.  In a standard MPS file, names can "
                              "be no longer than 8 characters.  If you wish your model to be standard, please reset "
                              "the name to have 8 or fewer characters";
// The tests pin the limit from both sides: "-123456.1234" with 12 characters is stored silently,
// "1234567.1234567" with 15 brings this warning. It is a warning and not a refusal, so the long
// value is stored all the same.
const char* const kLongValue = "The value entered is longer than is allowed in a standard MPS file.\r\nThis model can "
                               "still be saved, but other programs which read MPS files may not be able to read it.";

// Ten rows R0..R9 over X and Y; rows 4 and 9 are equalities, the others less-than rows.
std::shared_ptr<LPModel> tenRows()
{
    std::vector<RowSpec> rows;
    std::vector<Entry> entries;
    for (int i = 0; i < 10; ++i) {
        // The equalities sit at rows 4 and 9 so that the equality filter lists two lines, 0 and 1,
        // whose numbers differ from their model rows. A command that took a line number for a row
        // index would then hit R0 or R1.
        const bool equality = i == 4 || i == 9;
        // An equality needs the same value on both sides, here 3 and 3, while a less-than row is
        // open below. With the entries that follow, R9 reads 10 X - Y = 3 and R0 reads X - Y <= 3.
        rows.push_back({"R" + std::to_string(i), equality ? "E" : "L", equality ? 3.0 : -kInf, 3.0});
        entries.push_back({i, 0, 1.0 + i});
        entries.push_back({i, 1, -1.0});
    }
    return buildModel({"X", "Y"}, rows, entries);
}

// OBJ (N) and two constraints over X (bounds 0 and 10), Y and Z.
std::shared_ptr<LPModel> small()
{
    // OBJ is X + Y, R1 is 2 X + 3 Y + 4 Z <= 4 and R2 is 5 X + 6 Z >= 1. The tests count on these
    // gaps: R2 lacks Y, so Y is the one column that can be added to it, and X occurs in all three
    // rows.
    auto m = buildModel({"X", "Y", "Z"}, {{"OBJ", "N", -kInf, kInf}, {"R1", "L", -kInf, 4}, {"R2", "G", 1, kInf}},
                        {{0, 0, 1}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}, {1, 2, 4}, {2, 0, 5}, {2, 2, 6}});
    // buildModel leaves each column at 0 to 1E+10. The narrow range lets an ordinary number such
    // as 12 fall outside it when a coefficient is checked against the bounds of X.
    m->SetColUpperBound(0, 10);
    return m;
}

// Each test opens the window on a model, queues the answers to the coming questions in the order
// they will be asked, and then triggers a menu item or presses a key. The command runs to its end
// inside that call, dialogs included, so answers and dialog handlers have to be in place
// beforehand and the model can be checked straight afterwards.
class ModelWindowCommands : public ModelWindowTest {
protected:
    // Tab 0 holds the columns and tab 1 the rows. Row tests work on the window as it opens, while
    // column tests switch here first.
    void toColumns() { child<QTabWidget>("sstViewEqns")->setCurrentIndex(0); }
    // The name has to be that of a radio button inside the given dialog: findChild returns null
    // for any other, and the callers use the result directly.
    QRadioButton* option(QWidget* dialog, const char* name) { return dialog->findChild<QRadioButton*>(name); }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Rows and columns

TEST_F(ModelWindowCommands, CommandsActOnTheModelRowOfTheListedLine)
{
    auto m = tenRows();
    open(*m, true);
    choose(child<QComboBox>("cboRowsShowOnly"), 6); // equalities: R4, R9
    clickLine(grid("fgrdRows"), 1);
    EXPECT_EQ(window().shownRow(1), 9);
    // The same question is answered No and then Yes. The first round proves that declining leaves
    // all ten rows, and also that the selection survives, since the second round asks about R9
    // again without another click.
    prompts.answer(Answer::No, "Are you sure you want delete row R9?");
    item("mnuEditRowDel")->trigger();
    EXPECT_EQ(prompts.last().title, kConfirm);
    EXPECT_EQ(prompts.last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(m->NumberOfRows(), 10);
    prompts.answer(Answer::Yes, "Are you sure you want delete row R9?");
    item("mnuEditRowDel")->trigger();
    EXPECT_EQ(rowNames(*m), (std::vector<std::string>{"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"}));
    // The filter stays; the first line is current.
    EXPECT_EQ(columnTexts(grid("fgrdRows")), (std::vector<std::string>{"R4"}));
    EXPECT_EQ(currentLine(grid("fgrdRows")), 0);
    expectConsistent(*m);
}

TEST_F(ModelWindowCommands, AddNewAsksForANameWithoutBlanksAndOpensTheDialog)
{
    auto m = tenRows();
    open(*m, true);
    // The new row will be a less-than row, which this filter would hide. That is why the test
    // later expects the filter back at entry 0, with all 11 rows listed and the new one current.
    choose(child<QComboBox>("cboRowsShowOnly"), 6);
    const char* prompt = "Enter a name for the new row.  Names cannot contain spaces.";
    // One trigger uses these three answers: the name with a blank is refused with a message, the
    // box comes up again, and the second name is accepted.
    prompts.answerInput("NEW ROW");
    prompts.answer(Answer::OK, "Spaces are not allowed in row names");
    prompts.answerInput("NEWROW");
    ModalActions user;
    // The handler is registered before the trigger because the dialog is modal and blocks until
    // something inside it closes it. The row is already of type L at this point, so filling in the
    // upper bound alone gives the range from -kInf to 7.
    user.when("frmSetRowBounds", [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "NEWROW");
        EXPECT_TRUE(option(dialog, "optLT")->isChecked());
        dialog->findChild<QLineEdit*>("txtUprBnd")->setText("7");
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    item("mnuEditRowAdd")->trigger();
    EXPECT_EQ(prompts.shown()[0].text, prompt);
    EXPECT_EQ(prompts.shown()[0].title, "Quillet");
    EXPECT_EQ(prompts.shown()[0].defaultText, "");
    ASSERT_EQ(m->NumberOfRows(), 11);
    EXPECT_EQ(m->RowName(10), "NEWROW");
    EXPECT_EQ(m->RowType(10), "L");
    EXPECT_EQ(m->RowUpperBound(10), 7);
    EXPECT_EQ(m->RowLowerBound(10), -kInf);
    // A less-than row counts as a binding row, so adding one must also extend the separate list of
    // binding rows. The new row has the highest index, 10, and is expected in the last place
    // there.
    EXPECT_EQ(m->BindingRowIndex(m->NumberOfBindingRows() - 1), 10);
    // All rows again, the new one current.
    EXPECT_EQ(child<QComboBox>("cboRowsShowOnly")->currentIndex(), 0);
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 11);
    EXPECT_EQ(currentLine(grid("fgrdRows")), 10);
    EXPECT_EQ(title("fraVars"), "Variables in NEWROW (0):");

    // A cancelled box hands the empty name to the model, which refuses it.
    prompts.answerInput(std::nullopt);
    prompts.answer(Answer::OK, "Row not added:  empty name given");
    item("mnuEditRowAdd")->trigger();
    EXPECT_EQ(m->NumberOfRows(), 11);
}

TEST_F(ModelWindowCommands, AddNewColumnIsRealWithItsDialog)
{
    auto m = small();
    open(*m, true);
    toColumns();
    choose(child<QComboBox>("cboColsShowOnly"), 2); // integer: none
    prompts.answerInput("W");
    ModalActions user;
    user.when("frmSetColBounds", [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "W");
        EXPECT_TRUE(option(dialog, "optR")->isChecked());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtUprBnd")->text(), "10000000000");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtLwrBnd")->text(), "0");
        // Cancelling gives up the change of bounds, not the column: it is in the model before the
        // dialog opens, so four columns are expected afterwards and W keeps type R.
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    item("mnuEditColAdd")->trigger();
    EXPECT_EQ(prompts.shown()[0].text, "Enter a name for the new column.  Names cannot contain spaces.");
    ASSERT_EQ(m->NumberOfColumns(), 4);
    EXPECT_EQ(m->ColType(3), "R");
    EXPECT_EQ(child<QComboBox>("cboColsShowOnly")->currentIndex(), 0);
    EXPECT_EQ(currentLine(grid("fgrdCols")), 3);
    // A name in use: the model's message, no dialog.
    prompts.answerInput("X");
    prompts.answer(Answer::OK, "Column not added:  that name is already in use");
    item("mnuEditColAdd")->trigger();
    // A blank in the name leads to a message and a new question, so a second input has to be
    // queued for the same trigger. Cancelling that one hands on an empty name, which ends the
    // command with the model's refusal.
    prompts.answerInput("A B");
    prompts.answer(Answer::OK, "Spaces are not allowed in column names");
    prompts.answerInput(std::nullopt);
    prompts.answer(Answer::OK, "Column not added:  empty name given");
    item("mnuEditColAdd")->trigger();
    EXPECT_EQ(m->NumberOfColumns(), 4);
}

TEST_F(ModelWindowCommands, DeletingColumnsKeepsALineCurrent)
{
    auto m = small();
    open(*m, true);
    toColumns();
    clickLine(grid("fgrdCols"), 2);
    prompts.answer(Answer::Yes, "Are you sure you want delete column Z?");
    item("mnuEditColDel")->trigger();
    EXPECT_EQ(colNames(*m), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(currentLine(grid("fgrdCols")), 1) << "the new last line";
    // The Delete key does the same; the model refuses to delete the only column.
    prompts.answer(Answer::Yes, "Are you sure you want delete column Y?");
    pressKey(grid("fgrdCols"), Qt::Key_Delete);
    EXPECT_EQ(currentLine(grid("fgrdCols")), 0);
    // The confirmation comes first and the refusal afterwards, so one key press takes two answers.
    // Saying Yes still leaves X in the model.
    prompts.answer(Answer::Yes, "Are you sure you want delete column X?");
    prompts.answer(Answer::OK, "Cannot remove the only column.\r\nRename it instead of removing it and creating a new one.");
    pressKey(grid("fgrdCols"), Qt::Key_Delete);
    EXPECT_EQ(colNames(*m), (std::vector<std::string>{"X"}));
    expectConsistent(*m);
}

TEST_F(ModelWindowCommands, CommandsWithoutASelectionSaySo)
{
    auto m = small();
    open(*m, true);
    // The model has no range row, so the list is empty and no line can be current. The menu item
    // is disabled in that state, but the Delete key still reaches the command, which then has to
    // report the missing selection itself.
    choose(child<QComboBox>("cboRowsShowOnly"), 5); // ranges: none
    EXPECT_FALSE(item("mnuEditRowDel")->isEnabled());
    prompts.answer(Answer::OK, "No Row Selected");
    pressKey(grid("fgrdRows"), Qt::Key_Delete);
    toColumns();
    choose(child<QComboBox>("cboColsShowOnly"), 2);
    prompts.answer(Answer::OK, "No Column Selected");
    pressKey(grid("fgrdCols"), Qt::Key_Delete);
    // A row is selected, but none of its elements.
    choose(child<QComboBox>("cboColsShowOnly"), 0);
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(1);
    // With all rows listed again a row is current, but no line of its element grid has been
    // clicked. The element commands must tell these two apart and ask for the element instead of
    // taking the first one.
    choose(child<QComboBox>("cboRowsShowOnly"), 0);
    prompts.answer(Answer::OK, kClickRowElement);
    item("mnuEditRowDelEle")->trigger();
    prompts.answer(Answer::OK, kClickRowElement);
    item("mnuEditRowChangeEle")->trigger();
    toColumns();
    prompts.answer(Answer::OK, "Please first click on a column and a row that column is in");
    item("mnuEditColDelEle")->trigger();
    prompts.answer(Answer::OK, kClickRowElement);
    item("mnuEditColChangeEle")->trigger();
    // A message that was not shown would leave its answer in the queue, so an empty queue confirms
    // that each command above really spoke up.
    EXPECT_EQ(prompts.pending(), 0u);
}

TEST_F(ModelWindowCommands, RenamingWarnsOnceAboutLongNames)
{
    auto m = small();
    open(*m, true);
    clickLine(grid("fgrdRows"), 2);
    // Nine characters, one more than the limit of 8. The name is stored in spite of the warning,
    // as the checks on the model and on the frame title show.
    prompts.answerInput("LONGNAME9");
    prompts.answer(Answer::OK, kLongName);
    item("mnuEditRowRename")->trigger();
    EXPECT_EQ(prompts.shown()[0].text, "Enter a name for this row");
    EXPECT_EQ(prompts.shown()[0].defaultText, "R2");
    EXPECT_EQ(m->RowName(2), "LONGNAME9");
    EXPECT_EQ(currentLine(grid("fgrdRows")), 2) << "the same line again";
    EXPECT_EQ(title("fraVars"), "Variables in LONGNAME9 (2):");
    // One warning for rows and columns together.
    toColumns();
    clickLine(grid("fgrdCols"), 1);
    // Ten characters, yet no answer to a warning is queued: the row rename above has used up the
    // single warning, and rows and columns share it.
    prompts.answerInput("LONGNAME10");
    item("mnuEditColRename")->trigger();
    EXPECT_EQ(prompts.last().text, "Enter a name for this column");
    EXPECT_EQ(m->ColName(1), "LONGNAME10");
    EXPECT_EQ(currentLine(grid("fgrdCols")), 1);
    // The model refuses what it refuses, with its own messages.
    prompts.answerInput(std::nullopt);
    prompts.answer(Answer::OK, "Invalid Name");
    item("mnuEditColRename")->trigger();
    // This is the name the column already has. The check for duplicates does not exempt the column
    // being renamed, so entering the same name again is refused, not taken as no change.
    prompts.answerInput("LONGNAME10");
    prompts.answer(Answer::OK, "That name is already in use");
    item("mnuEditColRename")->trigger();
    EXPECT_EQ(m->ColName(1), "LONGNAME10");
}

TEST_F(ModelWindowCommands, ChangingABoundKeepsTheLineOrTakesTheLast)
{
    auto m = tenRows();
    open(*m, true);
    choose(child<QComboBox>("cboRowsShowOnly"), 6); // R4, R9
    clickLine(grid("fgrdRows"), 1);
    ModalActions user;
    user.when("frmSetRowBounds", [&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "R9");
        EXPECT_TRUE(option(dialog, "optE")->isChecked());
        option(dialog, "optGT")->setChecked(true);
        dialog->findChild<QLineEdit*>("txtLwrBnd")->setText("2");
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    item("mnuEditRowChangeBnd")->trigger();
    EXPECT_EQ(m->RowType(9), "G");
    EXPECT_EQ(m->RowLowerBound(9), 2);
    EXPECT_EQ(m->RowUpperBound(9), kInf);
    EXPECT_EQ(columnTexts(grid("fgrdRows")), (std::vector<std::string>{"R4"}));
    EXPECT_EQ(currentLine(grid("fgrdRows")), 0);

    toColumns();
    clickLine(grid("fgrdCols"), 1);
    user.when("frmSetColBounds", [&](QWidget* dialog) {
        option(dialog, "optI")->setChecked(true);
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    item("mnuEditColChangeTypeBnd")->trigger();
    EXPECT_EQ(m->ColType(1), "I");
    EXPECT_EQ(currentLine(grid("fgrdCols")), 1);
    EXPECT_EQ(cellText(grid("fgrdCols"), 1, 1), "integer");
}

// ---------------------------------------------------------------------------------------
// Elements

TEST_F(ModelWindowCommands, AddElementAddsTheChosenColumn)
{
    auto m = small();
    open(*m, true);
    clickLine(grid("fgrdRows"), 2); // R2: X, Z
    ModalActions user;
    user.when("frmAddElementsToRow", [&](QWidget* dialog) {
        clickLine(dialog->findChild<QTableView*>("fgrdCols"), 0); // Y, the only free column
        // The value is asked for after OK is pressed, while the click is still running, so the
        // answer is queued just before the click.
        prompts.answerInput("2.5");
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    item("mnuEditRowAddEle")->trigger();
    EXPECT_EQ(prompts.last().text, "Enter a coefficient value for the element at column Y, row R2");
    EXPECT_EQ(m->RowNumberElements(2), 3);
    // A new element goes to the end of the row's list, at position 2, and is not sorted in by
    // column. The grid therefore shows X, Z, Y.
    EXPECT_EQ(m->RowElementValue(2, 2), 2.5);
    EXPECT_EQ(title("fraVars"), "Variables in R2 (3):");
    EXPECT_EQ(columnTexts(grid("fgrdRowsVars")), (std::vector<std::string>{"X", "Z", "Y"}));
}

TEST_F(ModelWindowCommands, DeletingARowElementKeepsTheElementLineInTheGrid)
{
    auto m = small();
    open(*m, true);
    clickLine(grid("fgrdRows"), 1); // R1: X, Y, Z
    clickLine(grid("fgrdRowsVars"), 2);
    prompts.answer(Answer::Yes, "Are you sure you want delete element Z from row R1?");
    item("mnuEditRowDelEle")->trigger();
    EXPECT_EQ(prompts.last().title, kConfirm);
    EXPECT_EQ(m->RowNumberElements(1), 2);
    // The lists start again at their first lines; the element grid stays on a line it has.
    EXPECT_EQ(currentLine(grid("fgrdRows")), 0);
    EXPECT_EQ(currentLine(grid("fgrdRowsVars")), 1);
    expectConsistent(*m);
}

TEST_F(ModelWindowCommands, DeletingAColumnElementNamesTheRowAsTheElement)
{
    auto m = small();
    open(*m, true);
    toColumns();
    clickLine(grid("fgrdCols"), 0);      // X: OBJ, R1, R2
    clickLine(grid("fgrdColsEqns"), 2); // R2
    prompts.answer(Answer::No, "Are you sure you want delete element R2 from column X?");
    item("mnuEditColDelEle")->trigger();
    EXPECT_EQ(m->ColNumberElements(0), 3);
    prompts.answer(Answer::Yes, "Are you sure you want delete element R2 from column X?");
    item("mnuEditColDelEle")->trigger();
    EXPECT_EQ(m->ColNumberElements(0), 2);
    // The element is stored in the column's list and in the row's list, and deleting it from the
    // column side has to remove both. R2 had X and Z, so one element remains.
    EXPECT_EQ(m->RowNumberElements(2), 1);
    EXPECT_EQ(currentLine(grid("fgrdColsEqns")), 1) << "the last line left";
    expectConsistent(*m);
}

TEST_F(ModelWindowCommands, RowElementValueIsCheckedWarnedOrDeleted)
{
    auto m = small();
    open(*m, true);
    clickLine(grid("fgrdRows"), 1); // R1: 2 X, 3 Y, 4 Z
    clickLine(grid("fgrdRowsVars"), 1);
    const char* prompt = "Enter a new value for element Y in row R1?  Entering 0 will delete this element from the row.";
    // One trigger takes all four answers: the text is refused, the box returns, and the long
    // number is then accepted with a warning. The prompts shown are thus the box at index 0, the
    // error at 1, the box again at 2 and the warning at 3.
    prompts.answerInput("abc");
    prompts.answer(Answer::OK, "Error: Please enter a numeric value");
    prompts.answerInput("1234567.1234567"); // "1234567.1234567" has 15 characters
    prompts.answer(Answer::OK, kLongValue);
    item("mnuEditRowChangeEle")->trigger();
    EXPECT_EQ(prompts.shown()[0].text, prompt);
    EXPECT_EQ(prompts.shown()[0].title, "Change Element Value");
    EXPECT_EQ(prompts.shown()[0].defaultText, "3");
    // The second box again offers the stored coefficient 3, not the rejected "abc".
    EXPECT_EQ(prompts.shown()[2].defaultText, "3") << "asked again with the coefficient";
    EXPECT_EQ(m->RowElementValue(1, 1), 1234567.1234567);
    EXPECT_EQ(window().equationText(), "R1:   + 2*X + 1234567.1234567*Y + 4*Z  <=  4");
    EXPECT_EQ(cellText(grid("fgrdRowsVars"), 1, 1), "1234567.1234567");

    // A value of 12 characters is no warning; 0 asks to delete the element.
    clickLine(grid("fgrdRowsVars"), 0);
    prompts.answerInput("-123456.1234");
    item("mnuEditRowChangeEle")->trigger();
    EXPECT_EQ(m->RowElementValue(1, 0), -123456.1234);
    clickLine(grid("fgrdRowsVars"), 0);
    // Zero is not stored as a coefficient. It turns the change into a deletion, with the same
    // confirmation as the delete command.
    prompts.answerInput("0");
    prompts.answer(Answer::Yes, "Are you sure you want delete element X from row R1?");
    item("mnuEditRowChangeEle")->trigger();
    EXPECT_EQ(m->RowNumberElements(1), 2);
    // An empty answer changes nothing.
    clickLine(grid("fgrdRows"), 1);
    clickLine(grid("fgrdRowsVars"), 0);
    prompts.answerInput("");
    item("mnuEditRowChangeEle")->trigger();
    // X has been deleted, so position 0 of R1 now holds Y with the value entered for it earlier.
    EXPECT_EQ(m->RowElementValue(1, 0), 1234567.1234567);
}

TEST_F(ModelWindowCommands, ColumnElementValueMustLieWithinTheColumnsBounds)
{
    auto m = small();
    open(*m, true);
    toColumns();
    clickLine(grid("fgrdCols"), 0);      // X, bounds 0 and 10
    clickLine(grid("fgrdColsEqns"), 1); // R1, coefficient 2
    // The column's bounds also limit the coefficient typed here. 12 lies above 10 and "ten" is no
    // number; both bring the same range message and a new question, until 5 is accepted.
    prompts.answerInput("12");
    prompts.answer(Answer::OK, "Please enter a number between 0 and 10.");
    prompts.answerInput("ten");
    prompts.answer(Answer::OK, "Please enter a number between 0 and 10.");
    prompts.answerInput("5");
    item("mnuEditColChangeEle")->trigger();
    EXPECT_EQ(prompts.shown()[0].text, "Enter a new value for element X in row R1?");
    EXPECT_EQ(prompts.shown()[0].title, "Change Element Value");
    EXPECT_EQ(prompts.shown()[0].defaultText, "2");
    EXPECT_EQ(m->RowElementValue(1, 0), 5);
    // Row 1 is the second entry of column X, and its value must match the one in the row's list.
    // Reading the value from both sides shows that the edit reached both copies.
    EXPECT_EQ(m->ColElementvalue(0, 1), 5);
    EXPECT_EQ(window().equationText(), "R1:   + 5*X + 3*Y + 4*Z  <=  4");
}

TEST_F(ModelWindowCommands, ColumnCommandsTakeTheEntryOfTheLineChosen)
{
    // Row R holds column X twice (2 and 3); the column's second line is the second entry.
    auto m = buildModel({"X", "Y"}, {{"R", "L", -kInf, 9}}, {{0, 0, 2}, {0, 1, 1}, {0, 0, 3}});
    m->SetColLowerBound(0, -100);
    open(*m, true);
    toColumns();
    clickLine(grid("fgrdColsEqns"), 1);
    prompts.answerInput("7");
    item("mnuEditColChangeEle")->trigger();
    EXPECT_EQ(prompts.last().defaultText, "3");
    EXPECT_EQ(m->RowElementValue(0, 0), 2);
    EXPECT_EQ(m->RowElementValue(0, 2), 7);
    clickLine(grid("fgrdColsEqns"), 1);
    prompts.answer(Answer::Yes, "Are you sure you want delete element R from column X?");
    item("mnuEditColDelEle")->trigger();
    ASSERT_EQ(m->RowNumberElements(0), 2);
    EXPECT_EQ(m->RowElementValue(0, 0), 2);
    // With the second X gone, X 2 and Y 1 remain in their old order. Had the first X been deleted,
    // Y would have moved to position 0.
    EXPECT_EQ(m->RowElementValue(0, 1), 1);
    expectConsistent(*m);
}

TEST_F(ModelWindowCommands, ValuesLeftAsShownKeepTheirExactValue)
{
    const double third = 1.0 / 3.0;
    // In doubles 0.1 + 0.2 is 0.30000000000000004, which differs from 0.3 but is displayed as
    // "0.3". The test needs a value whose displayed text does not lead back to it.
    auto m = buildModel({"X"}, {{"R", "L", -kInf, third}}, {{0, 0, 0.1 + 0.2}});
    open(*m, true);
    clickLine(grid("fgrdRowsVars"), 0);
    prompts.answerInput("0.3"); // as shown
    item("mnuEditRowChangeEle")->trigger();
    EXPECT_EQ(m->RowElementValue(0, 0), 0.1 + 0.2);
    ModalActions user;
    // OK is pressed with the bound's text untouched. One third has no finite decimal form, so
    // reading the displayed text back could alter it; the stored bound must come through
    // unchanged.
    user.click("frmSetRowBounds", "cmdOK");
    item("mnuEditRowChangeBnd")->trigger();
    EXPECT_EQ(m->RowUpperBound(0), third);
    // A number typed anew is the number typed.
    clickLine(grid("fgrdRowsVars"), 0);
    // This is the same number but not the text on display, so it counts as typed and is parsed.
    // The coefficient becomes the double 0.3 and loses its former last digits.
    prompts.answerInput("0.30");
    item("mnuEditRowChangeEle")->trigger();
    EXPECT_EQ(m->RowElementValue(0, 0), 0.3);
}

TEST_F(ModelWindowCommands, TypedNumbersFollowOneRuleInADecimalCommaLocale)
{
    // A default-constructed QLocale is a copy of the current default, so it has to be taken before
    // the next line replaces that default.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With a null argument setlocale merely reports the current setting. The result is copied into
    // a string because a later setlocale call may overwrite the buffer it points to.
    const std::string cLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where the system has it
    auto m = small();
    open(*m, true);
    clickLine(grid("fgrdRows"), 1);
    EXPECT_EQ(cellText(grid("fgrdRowsType"), 0, 0), "<=  4");
    clickLine(grid("fgrdRowsVars"), 0);
    // Each refused text brings the message and then the box again, so a single trigger works
    // through all five and the valid one after them. The list covers a decimal comma, infinity, a
    // number too large for a double, not-a-number and hexadecimal.
    for (const char* refused : {"1,5", "inf", "1e999", "nan", "0x10"}) {
        prompts.answerInput(refused);
        prompts.answer(Answer::OK, "Error: Please enter a numeric value");
    }
    // Blanks around the number and an exponent are allowed, and the point is the decimal sign even
    // under German settings: 1.5E+1 is stored as 15.
    prompts.answerInput(" 1.5E+1 ");
    item("mnuEditRowChangeEle")->trigger();
    EXPECT_EQ(m->RowElementValue(1, 0), 15);
    // This value goes to the model directly, past the window, so the row is clicked again before
    // its grid is read. The expected text has a point, which shows that output ignores the locale
    // as well.
    m->SetRowElementValue(1, 1, 2.5);
    clickLine(grid("fgrdRows"), 1);
    EXPECT_EQ(cellText(grid("fgrdRowsVars"), 1, 1), "2.5");
    // Both settings apply to the whole process, so they are put back for the tests that run after
    // this one.
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    QLocale::setDefault(previous);
}

// ---------------------------------------------------------------------------------------
// File

TEST_F(ModelWindowCommands, SaveOfANewModelCopiesTheBoxesAndAsksForAFile)
{
    LPModel m;
    m.MakeNewModel();
    open(m, true);
    // AddColumn and AddRow return -1 on success, not the new index. ASSERT stops the test here
    // because the element added next needs row 0 and column 0 to exist.
    ASSERT_EQ(m.AddColumn("X"), -1);
    ASSERT_EQ(m.AddRow("R"), -1);
    m.AddElement(0, 0, 1);
    child<QLineEdit>("txtName")->setText("FRESH");
    child<QPlainTextEdit>("txtDescription")->setPlainText("line one\nline two");
    const std::string path = home.filePath("fresh.mps").toStdString();
    // Saving asks about simplification first and about the file second. The answers have to be
    // queued in that order.
    prompts.answer(Answer::No, kSimplifyQuestion);
    prompts.answerSaveFile(path);
    item("mnuFileSave")->trigger();
    EXPECT_EQ(prompts.last().title, "Save As...");
    EXPECT_EQ(m.ModelName(), "FRESH");
    // The text box separates lines with a bare line feed, the model keeps them with carriage
    // return and line feed. In the file each line of the description becomes a comment starting
    // with an asterisk.
    EXPECT_EQ(m.ModelDescription(), "line one\r\nline two");
    EXPECT_EQ(m.FileLocation(), path);
    EXPECT_NE(readFile(path).find("* line two\r\n"), std::string::npos);

    // Saved again: over its file, asking no file name.
    m.SetRowUpperBound(0, 8);
    prompts.answer(Answer::No, kSimplifyQuestion);
    item("mnuFileSave")->trigger();
    EXPECT_NE(readFile(path).find("8."), std::string::npos);
}

TEST_F(ModelWindowCommands, SaveAsReportsWhatWasNotSaved)
{
    LPModel m;
    m.MakeNewModel();
    open(m, true);
    // A model without elements is turned away before the questions about simplification and the
    // file, so one answer is enough for each of the two commands.
    prompts.answer(Answer::OK, "There are no elements in the model yet.  Save aborted");
    item("mnuFileSaveAs")->trigger();
    prompts.answer(Answer::OK, "There are no elements in the model yet.  Save aborted");
    item("mnuFileSave")->trigger();
    auto model = small();
    open(*model, true);
    prompts.answer(Answer::No, kSimplifyQuestion);
    prompts.answerSaveFile(std::nullopt);
    prompts.answer(Answer::OK, "Model could not be saved");
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompts.beeps(), 1);
    EXPECT_EQ(model->FileLocation(), "");
}

TEST_F(ModelWindowCommands, NewAsksToSaveThenEmptiesTheModel)
{
    auto m = small();
    open(*m, true);
    prompts.answer(Answer::Cancel, kSaveQuestion);
    item("mnuFileNew")->trigger();
    EXPECT_EQ(m->NumberOfRows(), 3);
    prompts.answer(Answer::No, kSaveQuestion);
    // The shortcut takes the place of the menu item here, so its binding is tested together with
    // the answer No, which lets the command go on without saving.
    QTest::keySequence(&window(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(m->NumberOfRows(), 0);
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 0);
    EXPECT_EQ(title("fraCols"), "Columns (0)");
    // An empty model is replaced without a question.
    item("mnuFileNew")->trigger();
}

TEST_F(ModelWindowCommands, OpenReadsTheFileIntoTheWindow)
{
    TextFile file("NAME PLAN\n* the plan\nROWS\n N OBJ\n L CAP\nCOLUMNS\n X OBJ 1 CAP 2\n Y CAP 1\nRHS\n B CAP 4\n"
                  "ENDATA\n");
    LPModel m;
    m.MakeNewModel();
    open(m, true);
    prompts.answerOpenFile(file.path());
    prompts.answer(Answer::No, kSimplifyQuestion);
    ModalActions user;
    // Reading the file also opens the dialog for default bounds, in the course of the same key
    // press, so the click has to be arranged beforehand.
    user.click("frmSetDefaultBounds", "cmdOK");
    QTest::keySequence(&window(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(columnTexts(grid("fgrdRows")), (std::vector<std::string>{"OBJ", "CAP"}));
    EXPECT_EQ(columnTexts(grid("fgrdCols")), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "PLAN");
    EXPECT_EQ(child<QPlainTextEdit>("txtDescription")->toPlainText(), "the plan");
    EXPECT_EQ(currentLine(grid("fgrdRows")), 0);
    for (const char* name : {"mnuEdit", "mnuFileSave", "mnuFileSaveAs"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QTabWidget>("sstViewEqns")->isEnabled());
}

TEST_F(ModelWindowCommands, OpenCancelledLeavesEditingAndSavingOff)
{
    auto m = small();
    m->SetModelName("KEPT");
    open(*m, true);
    prompts.answer(Answer::No, kSaveQuestion);
    prompts.answerOpenFile(std::nullopt);
    item("mnuFileOpen")->trigger();
    for (const char* name : {"mnuEdit", "mnuFileSave", "mnuFileSaveAs"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_FALSE(child<QTabWidget>("sstViewEqns")->isEnabled());
    // The lists and the boxes still show the model, which stays.
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 3);
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "KEPT");
}

TEST_F(ModelWindowCommands, SimplifyModelRefreshesTheWindow)
{
    // R2 holds only Z: it becomes Z's lower bound.
    auto m = buildModel({"X", "Z"}, {{"R1", "L", -kInf, 4}, {"R2", "G", 2, kInf}},
                        {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}});
    open(*m, true);
    // The menu is not really opened in this test, so its signal is sent by hand before the state
    // of the item is read.
    emit child<QMenu>("mnuEditMenu")->aboutToShow();
    EXPECT_TRUE(item("mnuEditSimplify")->isEnabled());
    prompts.answer(Answer::Yes, kSimplifyQuestion);
    prompts.answer(Answer::No, "Model had simplifications.  Do you wish to see the log file?  If not, it can be "
                               "viewed later in the same directory as the MPS file.");
    item("mnuEditSimplify")->trigger();
    EXPECT_EQ(columnTexts(grid("fgrdRows")), (std::vector<std::string>{"R1"}));
    EXPECT_EQ(title("fraRows"), "Rows (1)");
    EXPECT_EQ(m->ColLowerBound(1), 2);
}

TEST_F(ModelWindowCommands, TheSimplificationLogOpensAsAWindowOfTheModelWindow)
{
    auto m = buildModel({"X", "Z"}, {{"R1", "L", -kInf, 4}, {"R2", "G", 2, kInf}},
                        {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}});
    frmViewEquations& w = open(*m, true);
    prompts.answer(Answer::Yes, kSimplifyQuestion);
    prompts.answer(Answer::Yes, "Model had simplifications.  Do you wish to see the log file?  If not, it can be "
                                "viewed later in the same directory as the MPS file.");
    item("mnuEditSimplify")->trigger();
    // The viewer is looked up among the window's children, which ties its lifetime to the window,
    // and yet it must be a top-level window of its own. It does not block either: the trigger has
    // returned while it is still visible.
    auto* viewer = w.findChild<platform::TextViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->text().contains("Converted row R2 into variable bound"));
}

// ---------------------------------------------------------------------------------------
// Faults

TEST_F(ModelWindowCommands, ARefusedOpenNeverOverwritesTheFile)
{
    // Line 9 names a row the file does not have; the user stops there.
    const std::string text = "NAME DAMAGED\nROWS\n N OBJ\n L CAP\nCOLUMNS\n X OBJ 1 CAP 2\n Y CAP 1\nRHS\n"
                             " B NOSUCH 4\nENDATA\n";
    TextFile file(text);
    LPModel m;
    m.MakeNewModel();
    frmViewEquations& w = open(m, true);
    prompts.answerOpenFile(file.path());
    prompts.answer(Answer::No, "MPS file read error: no match for row name (line 9)\r\nWould you like to continue "
                               "reading this MPS file?");
    ModalActions user;
    user.click("frmSetDefaultBounds", "cmdOK");
    item("mnuFileOpen")->trigger();
    // The model remembers the file but holds a part of it: the three elements from COLUMNS and no
    // right-hand side. Saving to the remembered location would replace the whole file with that
    // part, so the save that follows has to ask for a name.
    EXPECT_EQ(m.FileLocation(), file.path());
    EXPECT_EQ(m.NumberOfElements(), 3);
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "DAMAGED") << "the boxes show what the model holds";
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 2);

    // Closing, Yes: the save asks for a file name; cancelled, nothing is written and the
    // window stays.
    prompts.answer(Answer::Yes, kSaveQuestion);
    prompts.answer(Answer::No, kSimplifyQuestion);
    prompts.answerSaveFile(std::nullopt);
    w.close();
    EXPECT_EQ(prompts.last().title, "Save As...");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(readFile(file.path()), text);
    // A save can leave a .bkp file next to the original, so its absence shows that the save
    // stopped before touching anything in that place.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file.path()).replace_extension("bkp")));

    // Saved under another name, the model's own saves go there.
    const std::string other = home.filePath("part.mps").toStdString();
    prompts.answer(Answer::Yes, kSaveQuestion);
    prompts.answer(Answer::No, kSimplifyQuestion);
    prompts.answerSaveFile(other);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(readFile(file.path()), text);
    EXPECT_NE(readFile(other).find("NAME          DAMAGED"), std::string::npos);
}

TEST_F(ModelWindowCommands, ASaveThatDidNotWriteStopsNewOpenAndClosing)
{
    struct Case {
        const char* command;
        // The window is a parameter because each pass of the loop opens a new one, and the table
        // is built before any of them exists.
        std::function<void(frmViewEquations&)> run;
    } cases[] = {
        {"New", [](frmViewEquations& w) { w.menuItem("mnuFileNew")->trigger(); }},
        {"Open", [](frmViewEquations& w) { w.menuItem("mnuFileOpen")->trigger(); }},
        {"closing", [](frmViewEquations& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto m = small();
        const std::string before = dump(*m);
        frmViewEquations& w = open(*m, true);
        // These three answers are all the command may use. If Open went on after the cancelled
        // save, it would ask for a file to read, for which nothing is queued.
        prompts.answer(Answer::Yes, kSaveQuestion);
        prompts.answer(Answer::No, kSimplifyQuestion);
        prompts.answerSaveFile(std::nullopt); // the new model has no file: Save As, cancelled
        c.run(w);
        EXPECT_EQ(dump(*m), before);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 3);
        EXPECT_EQ(prompts.pending(), 0u);
        // The window goes before m, which is released at the end of the pass.
        closeWindow();
    }
}

TEST_F(ModelWindowCommands, AnErrorInACommandIsShownAndEndsIt)
{
    auto m = small();
    const std::string before = dump(*m);
    frmViewEquations& w = open(*m, true);
    // Nothing can be created under /proc, so writing the simplification log is bound to fail. The
    // model has no file yet, which is why the log is named newmodel.log.
    setenv("VARNIX_HOME", "/proc/varnix-cannot-be-here", 1);
    prompts.answer(Answer::Yes, kSimplifyQuestion);
    // No text is given because the wording of the error may depend on the system. Its title and
    // the path it names are checked afterwards.
    prompts.answer(Answer::OK);
    item("mnuEditSimplify")->trigger();
    EXPECT_EQ(prompts.last().title, "Quillet");
    EXPECT_NE(prompts.last().text.find("/proc/varnix-cannot-be-here/newmodel.log"), std::string::npos);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dump(*m), before);
    // Within Save the error ends the save: nothing is written, closing stops.
    prompts.answer(Answer::Yes, kSaveQuestion);
    prompts.answer(Answer::Yes, kSimplifyQuestion);
    prompts.answer(Answer::OK);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(prompts.last().title, "Quillet");
}

namespace {
// Prompts that repaint the model window before each question, as a real message box does.
class RepaintingPrompts : public testing_support::ScriptedPrompts {
public:
    // The window is not owned and has to outlive this object, since each message draws it.
    explicit RepaintingPrompts(QWidget* window) : window_(window) {}
    platform::Answer message(const platform::MessageRequest& request) override
    {
        // grab() draws the window and its children at once, and the picture itself is thrown away.
        // This makes the lists read the model in whatever state it has when the question is asked,
        // before the window has been refreshed.
        window_->grab();
        ++repaints;
        return ScriptedPrompts::message(request);
    }
    int repaints = 0;

private:
    QWidget* window_;
};
} // namespace

TEST_F(ModelWindowCommands, SimplifyingUnderTheListsRepaintsThemSafely)
{
    // E1 (4 x = 8 with x in [0, 1]) asks its question after R1 and R3, singleton rows before
    // it, have gone; the rows listed last no longer exist then.
    auto m = buildModel({"X", "Y", "Z"},
                        {{"R1", "G", 1, kInf}, {"R3", "L", -kInf, 5}, {"E1", "E", 8, 8}, {"KEEP", "L", -kInf, 9},
                         {"LAST", "L", -kInf, 7}},
                        {{0, 1, 1}, {1, 2, 1}, {2, 0, 4}, {3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {4, 0, 1}, {4, 2, 2}});
    m->SetColUpperBound(0, 1);
    frmViewEquations& w = open(*m, true);
    // The last line is made current so that the selection, too, points past the end of the
    // shortened model when the repaint comes.
    clickLine(grid("fgrdRows"), 4);
    RepaintingPrompts painting(&w);
    // The questions now go to this object instead of the fixture's prompts, so the answers are
    // queued here.
    painting.answer(Answer::Yes, kSimplifyQuestion);
    painting.answer(Answer::Yes);
    painting.answer(Answer::No);
    item("mnuEditSimplify")->trigger();
    EXPECT_EQ(painting.shown()[1].title, "Equality violates bounds");
    // One repaint for each of the three answers, so the lists were drawn before, during and after
    // the removal of rows. R1, R3 and E1 are gone at the end, and KEEP and LAST keep their order.
    EXPECT_EQ(painting.repaints, 3);
    EXPECT_EQ(columnTexts(grid("fgrdRows")), (std::vector<std::string>{"KEEP", "LAST"}));
}
