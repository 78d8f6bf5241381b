// The model window's editing commands: File (New, Open, Save, Save As), Edit (rows,
// columns, elements, Simplify Model). Every change goes through the model's editing members;
// rows and columns handed to the model are model numbers taken through the lists' maps.
#include "lpmodel/LPModel.h"
#include "lpmodel/NameText.h"
#include "lpmodel/editor/TypedNumbers.h"
#include "lpmodel/editor/frmAddElementsToRow.h"
#include "lpmodel/editor/frmSetColBounds.h"
#include "lpmodel/editor/frmSetRowBounds.h"
#include "lpmodel/editor/frmViewEquations.h"

#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace quillet {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

const char* const kTitle = "Quillet";
const char* const kConfirmDeletion = "Confirm Deletion";
const char* const kChangeElementValue = "Change Element Value";
const char* const kClickRowElement = "Please first click on a row and an element in that row";

// Once warned about a long name, the user is not warned again while the library is loaded.
bool mRenameWarned = false;

void message(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::None, kTitle);
}

// Only an explicit Yes lets a deletion go ahead; whatever else the box returns counts as a
// refusal.
bool confirmDeletion(const std::string& text)
{
    return platform::MsgBox(text, Buttons::YesNo, Icon::None, kConfirmDeletion) == Answer::Yes;
}

// The text entered, "" when the box is cancelled.
std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    return platform::prompts().input({prompt, title, defaultText}).value_or("");
}

} // namespace

// ---------------------------------------------------------------------------------------
// Selections

std::int32_t frmViewEquations::selectedRow() const
{
    // The map turns the current list line into a model number, and the check below refuses one
    // past the model's end: with 5 rows, 4 comes back as 4 but 5 becomes -1. A negative number
    // passes through unchanged, so callers test for below zero.
    const std::int32_t row = rowList_->modelNumber(currentLine(fgrdRows));
    return row < Parent.NumRows() ? row : -1;
}

std::int32_t frmViewEquations::selectedColumn() const
{
    const std::int32_t column = colList_->modelNumber(currentLine(fgrdCols));
    return column < Parent.NumCols() ? column : -1;
}

std::int32_t frmViewEquations::selectedRowElement(std::int32_t row) const
{
    const std::int32_t element = currentLine(fgrdRowsVars);
    // The elements grid may still hold another row's entries, so its vector must match the row
    // before the line counts. The row is tested first because rowCount needs a valid one. A line
    // that passes indexes rowColumns and rowValues of that row directly.
    if (row < 0 || rowElements_->vector() != row || element < 0 || element >= Parent.rowCount(row))
        return -1;
    return element;
}

bool frmViewEquations::selectedColumnElement(std::int32_t column, std::int32_t& row, std::int32_t& place) const
{
    const std::int32_t element = currentLine(fgrdColsEqns);
    // On failure row and place are left untouched, so callers must look at the result before they
    // use them. A column of -1 from selectedColumn is accepted and simply gives false.
    if (column < 0 || colElements_->vector() != column || element < 0 || element >= Parent.colCount(column))
        return false;
    // The element's own entry in its row: a row may hold the column more than once.
    row = Parent.colRows(column)[element];
    place = Parent.colPlace(column, element);
    return true;
}

void frmViewEquations::reselect(QTableView* view, std::int32_t line)
{
    const std::int32_t lines = view->model()->rowCount();
    if (lines > 0 && line >= 0)
        makeCurrent(view, std::min(line, lines - 1));
}

// ---------------------------------------------------------------------------------------
// File

bool frmViewEquations::askToSave()
{
    // A model without elements is given up without a question, even if it has rows or columns.
    // Save refuses such a model, so a Yes here could not succeed.
    if (Parent.NumberOfElements() == 0)
        return true;
    switch (platform::MsgBox("Do you want to save the current model?", Buttons::YesNoCancel, Icon::Exclamation, kTitle)) {
    case Answer::Yes: return mnuFileSave_Click(); // a save that did not write keeps the model
    case Answer::No: return true;
    // Cancel gives false, and New and Open then stop before they touch the model.
    default: return false;
    }
}

void frmViewEquations::mnuFileNew_Click()
{
    if (!askToSave())
        return;
    Parent.MakeNewModel();
    RefreshForm();
}

void frmViewEquations::mnuFileOpen_Click()
{
    if (!askToSave())
        return;
    // The form is emptied before the read and refilled after it whatever the result, so the lists
    // show what the model holds now and not the lines of the previous one.
    ClearForm();
    const bool read = Parent.ReadMPSFile() == kStatusOK;
    FillBothLists();
    showModelText();
    // A model that was not read whole is not the file it names.
    mSaveNeedsDialog = !read;
    // After a failed read the tabs, the Edit menu and both save items are switched off together.
    // New and Open are not in the list, so this step does not take away the way to another model;
    // a later successful Open switches everything back on.
    sstViewEqns->setEnabled(read);
    setItems({"mnuEdit", "mnuFileSave", "mnuFileSaveAs"}, read);
}

bool frmViewEquations::mnuFileSave_Click()
{
    if (Parent.NumberOfElements() == 0) {
        message("There are no elements in the model yet.  Save aborted");
        return false;
    }
    // The model takes its name and description from the text boxes before it is written. The box
    // separates lines with a bare line feed and the model is given carriage return and line feed,
    // so a two-line description gains one character.
    Parent.SetModelName(txtName->text().toStdString());
    Parent.SetModelDescription(txtDescription->toPlainText().replace('\n', "\r\n").toStdString());
    // This asks its own question. A No there only skips the simplification, and the save goes on
    // with the model as it is.
    mnuEditSimplify_Click();
    // With the flag set, the condition stops at its first half and the file at FileLocation is not
    // written. A failed write to that file also falls through to the Save As dialog, so true is
    // returned only once one of the two has reported success.
    if (!mSaveNeedsDialog && Parent.SaveMPSFile(Parent.FileLocation()) == kStatusOK)
        return true;
    if (Parent.SaveAsMPSFile() != kStatusOK)
        return false;
    mSaveNeedsDialog = false;
    return true;
}

void frmViewEquations::mnuFileSaveAs_Click()
{
    if (Parent.NumberOfElements() == 0) {
        message("There are no elements in the model yet.  Save aborted");
        return;
    }
    mnuEditSimplify_Click();
    // A save that does not succeed leaves mSaveNeedsDialog as it was, so a plain Save keeps going
    // through the dialog if it had to before.
    if (Parent.SaveAsMPSFile() != kStatusOK) {
        message("Model could not be saved");
        return;
    }
    mSaveNeedsDialog = false;
}

void frmViewEquations::mnuEditSimplify_Click()
{
    if (platform::MsgBox("Do you want to simplify the model?\r\nThis will remove empty rows and columns, and will "
                         "convert any rows with just one element into equivalent column bounds",
                         Buttons::YesNo, Icon::None, kTitle)
        != Answer::Yes)
        return;
    Parent.SimplifyMPSModel();
    // The lists' maps still hold row and column numbers from before the simplification, so the
    // window is reloaded before another command can use them.
    RefreshForm();
}

// ---------------------------------------------------------------------------------------
// Rows and columns

void frmViewEquations::addNew(Side side)
{
    const bool rows = side == Side::Rows;
    std::string name;
    for (;;) {
        name = inputBox(rows ? "Enter a name for the new row.  Names cannot contain spaces."
                             : "Enter a name for the new column.  Names cannot contain spaces.",
                        kTitle, "");
        // A name with a space is refused and the question comes again with an empty box: "x 1" is
        // asked for again, "x1" is accepted.
        if (name.find(' ') == std::string::npos)
            break;
        message(rows ? "Spaces are not allowed in row names" : "Spaces are not allowed in column names");
    }
    if (rows) {
        if (Parent.AddRow(name) != kStatusOK)
            return;
        // The new row is taken to be the last one: a model that had 4 rows now has 5, and the new
        // one is number 4. The column branch below relies on the same order.
        const std::int32_t row = Parent.NumRows() - 1;
        // The type is set first, so the row already has one when the bounds dialog opens on it.
        Parent.SetRowType(row, "L");
        frmSetRowBounds::ShowBounds(Parent, row, this);
        // The filter is reset before the selection because it could hide the new row, and the last
        // line of the list would then be some other row.
        ResetRowsFilter();
        reselect(fgrdRows, rowList_->lines() - 1);
        return;
    }
    if (Parent.AddColumn(name) != kStatusOK)
        return;
    const std::int32_t column = Parent.NumCols() - 1;
    Parent.SetColType(column, "R");
    frmSetColBounds::ShowBounds(Parent, column, this);
    ResetColumnsFilter();
    reselect(fgrdCols, colList_->lines() - 1);
}

void frmViewEquations::mnuEditRowAdd_Click()
{
    addNew(Side::Rows);
}

void frmViewEquations::mnuEditColAdd_Click()
{
    addNew(Side::Columns);
}

void frmViewEquations::mnuEditRowDel_Click()
{
    const std::int32_t row = selectedRow();
    // The message helper returns nothing, so returning its call reports the problem and leaves the
    // handler in one statement.
    if (row < 0)
        return message("No Row Selected");
    if (!confirmDeletion("Are you sure you want delete row " + Parent.RowName(row) + "?"))
        return;
    Parent.DeleteRow(row);
    // Both lists are refilled, since their maps were built before the deletion and a removed row
    // also takes its elements out of the columns.
    FillBothLists();
}

void frmViewEquations::mnuEditColDel_Click()
{
    const std::int32_t column = selectedColumn();
    if (column < 0)
        return message("No Column Selected");
    if (!confirmDeletion("Are you sure you want delete column " + Parent.ColName(column) + "?"))
        return;
    // The line is read before the refill replaces the list, and reselect then brings the selection
    // back to the same place or to the new last line.
    const std::int32_t line = currentLine(fgrdCols);
    Parent.DeleteColumn(column);
    FillBothLists();
    reselect(fgrdCols, line);
}

void frmViewEquations::rename(Side side)
{
    const bool rows = side == Side::Rows;
    QTableView* list = rows ? fgrdRows : fgrdCols;
    const std::int32_t number = rows ? selectedRow() : selectedColumn();
    if (number < 0)
        return message(rows ? "No Row Selected" : "No Column Selected");
    const std::int32_t line = currentLine(list);
    const std::string name = inputBox(rows ? "Enter a name for this row" : "Enter a name for this column", kTitle,
                                      rows ? Parent.RowName(number) : Parent.ColName(number));
    // The warning does not stop the rename: the long name is stored all the same. Rows and columns
    // share the flag, so a warning for one silences the other.
    if (!fitsNameField(name) && !mRenameWarned) {
        message("The name you entered had more than 8 characters.  In a standard MPS file, names can be no longer "
                "than 8 characters.  If you wish your model to be standard, please reset the name to have 8 or "
                "fewer characters");
        mRenameWarned = true;
    }
    if (rows)
        Parent.SetRowName(number, name);
    else
        Parent.SetColName(number, name);
    FillBothLists();
    reselect(list, line);
}

void frmViewEquations::mnuEditRowRename_Click()
{
    rename(Side::Rows);
}

void frmViewEquations::mnuEditColRename_Click()
{
    rename(Side::Columns);
}

void frmViewEquations::changeBounds(Side side)
{
    const bool rows = side == Side::Rows;
    const std::int32_t number = rows ? selectedRow() : selectedColumn();
    if (number < 0)
        return;
    QTableView* list = rows ? fgrdRows : fgrdCols;
    // What is kept is the line and not the model number. If the refilled list no longer shows this
    // row or column, the selection lands on whatever now stands at that line.
    const std::int32_t line = currentLine(list);
    if (rows)
        frmSetRowBounds::ShowBounds(Parent, number, this);
    else
        frmSetColBounds::ShowBounds(Parent, number, this);
    FillBothLists();
    reselect(list, line);
}

void frmViewEquations::mnuEditRowChangeBnd_Click()
{
    changeBounds(Side::Rows);
}

void frmViewEquations::mnuEditColChangeTypeBnd_Click()
{
    changeBounds(Side::Columns);
}

// ---------------------------------------------------------------------------------------
// Elements

void frmViewEquations::mnuEditRowAddEle_Click()
{
    const std::int32_t row = selectedRow();
    if (row < 0)
        return;
    frmAddElementsToRow::Begin(row, Parent, this);
    fgrdRows_Click();
}

// Both the delete command and a new value of 0 end here, so a typed 0 is confirmed like any other
// deletion. The caller must pass an element that selectedRowElement has accepted, because it
// indexes the row without a further check.
void frmViewEquations::deleteRowElement(std::int32_t row, std::int32_t element)
{
    const std::string column = std::string(Parent.colName(Parent.rowColumns(row)[element]));
    if (!confirmDeletion("Are you sure you want delete element " + column + " from row " + Parent.RowName(row) + "?"))
        return;
    Parent.DeleteElement(row, element);
    FillBothLists();
    reselect(fgrdRowsVars, element);
}

void frmViewEquations::mnuEditRowDelEle_Click()
{
    const std::int32_t row = selectedRow();
    const std::int32_t element = selectedRowElement(row);
    if (element < 0)
        return message(kClickRowElement);
    deleteRowElement(row, element);
}

void frmViewEquations::mnuEditColDelEle_Click()
{
    const std::int32_t column = selectedColumn();
    std::int32_t row = -1, place = -1;
    if (!selectedColumnElement(column, row, place))
        return message("Please first click on a column and a row that column is in");
    if (!confirmDeletion("Are you sure you want delete element " + Parent.RowName(row) + " from column "
                         + Parent.ColName(column) + "?"))
        return;
    // Two positions are in play: place finds the element within its row for the model, while line
    // is where it stood in the column's grid and serves only the reselection.
    const std::int32_t line = currentLine(fgrdColsEqns);
    Parent.DeleteElement(row, place);
    FillBothLists();
    reselect(fgrdColsEqns, line);
}

void frmViewEquations::mnuEditRowChangeEle_Click()
{
    const std::int32_t row = selectedRow();
    const std::int32_t element = selectedRowElement(row);
    if (element < 0)
        return message(kClickRowElement);
    const ShownNumber shown(Parent.rowValues(row)[element]);
    const std::string column = std::string(Parent.colName(Parent.rowColumns(row)[element]));
    const std::string prompt = "Enter a new value for element " + column + " in row " + Parent.RowName(row)
                               + "?  Entering 0 will delete this element from the row.";
    double value = 0;
    for (;;) {
        const std::string answer = inputBox(prompt, kChangeElementValue, shown.text());
        // A cancelled box and an emptied one both arrive as an empty text, and both leave the
        // element as it was.
        if (answer.empty())
            return;
        if (shown.read(answer, value))
            break;
        message("Error: Please enter a numeric value");
    }
    // Zero is handled before anything is stored, so this command does not write a zero into the
    // row.
    if (value == 0)
        return deleteRowElement(row, element);
    // This is only a warning; the value is stored in full afterwards.
    if (TooLongForMpsField(value))
        message(kLongValueWarning);
    Parent.SetRowElementValue(row, element, value);
    showRowLabel(row);
    refreshRowDetails();
}

void frmViewEquations::mnuEditColChangeEle_Click()
{
    const std::int32_t column = selectedColumn();
    std::int32_t row = -1, place = -1;
    if (!selectedColumnElement(column, row, place))
        return message(kClickRowElement);
    // The value is read through the row, with the same row and place that the store below uses, so
    // the number shown is that of the very entry that changes.
    const ShownNumber shown(Parent.rowValues(row)[place]);
    const double lower = Parent.colLower(column), upper = Parent.colUpper(column);
    const std::string prompt = "Enter a new value for element " + Parent.ColName(column) + " in row "
                               + Parent.RowName(row) + "?";
    for (;;) {
        const std::string answer = inputBox(prompt, kChangeElementValue, shown.text());
        if (answer.empty())
            return;
        double value = 0;
        if (shown.read(answer, value) && lower <= value && value <= upper) {
            Parent.SetRowElementValue(row, place, value);
            showRowLabel(row);
            refreshRowDetails();
            return;
        }
        message("Please enter a number between " + platform::Text(lower) + " and " + platform::Text(upper) + ".");
    }
}

void frmViewEquations::refreshRowDetails()
{
    // The Rows tab's details, whichever tab is current.
    mCurrentTab = Tab::Rows;
    fgrdRows_Click();
    // The real tab is read back from the tab widget, where index 0 is Columns and any other index
    // counts as Rows. Without this step the window would go on acting as if the Rows tab were
    // current after an edit made on the Columns tab.
    mCurrentTab = sstViewEqns->currentIndex() == 0 ? Tab::Columns : Tab::Rows;
}

} // namespace quillet
