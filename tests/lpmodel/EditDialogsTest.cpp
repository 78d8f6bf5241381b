// The edit dialogs of the model window: a row's type and bounds, a column's type and bounds,
// and a new element of a row.
#include "lpmodel/editor/frmAddElementsToRow.h"
#include "lpmodel/editor/frmSetColBounds.h"
#include "lpmodel/editor/frmSetRowBounds.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/lpmodel/WindowSupport.h"
#include "tests/support/ModalActions.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace quillet_test;
using platform::Answer;
using quillet::frmAddElementsToRow;
using quillet::frmSetColBounds;
using quillet::frmSetRowBounds;
using quillet::InfiniteBound;
using quillet::LPModel;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

// The value that stands for no bound. It equals the limit of 1E+10 named in the dialogs' messages:
// an entry of 1E+12 is cut to that limit and then compares equal to this.
const double kInf = InfiniteBound;

// One row of the given type and limits over X and Y.
std::shared_ptr<LPModel> oneRow(const std::string& type, double lower, double upper)
{
    // An element is given as row, column, value: X is in the row with coefficient 1, and Y is in
    // no row.
    return buildModel({"X", "Y"}, {{"ROW", type, lower, upper}}, {{0, 0, 1}});
}

QRadioButton* option(QWidget* dialog, const char* name)
{
    // Finds the button by its object name; a name the dialog does not have gives null, and the
    // caller's next use of it would crash.
    return dialog->findChild<QRadioButton*>(name);
}

QLineEdit* box(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(name);
}

void ok(QWidget* dialog)
{
    // The click runs the dialog's handler before it returns, so a test can check the result on the
    // next line, but must script the answers to the expected messages beforehand. A disabled
    // button ignores click().
    dialog->findChild<QPushButton*>("cmdOK")->click();
}

// The dialog's state as seen: the options checked and the boxes shown with their texts.
std::string seen(QWidget* dialog)
{
    // Each item ends with a space, so the expected texts do too. The upper box comes before the
    // lower one, whatever their places in the dialog. Visibility holds only while the dialog is
    // shown, so this is of use inside a ModalActions callback and not after it.
    std::string s;
    for (QRadioButton* o : dialog->findChildren<QRadioButton*>())
        if (o->isChecked())
            s += o->objectName().toStdString() + " ";
    for (const char* name : {"txtUprBnd", "txtLwrBnd"})
        if (box(dialog, name)->isVisible())
            s += std::string(name) + "=" + box(dialog, name)->text().toStdString() + " ";
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Rows

TEST(RowBoundsDialog, OpensOnTheRowsTypeWithItsBoxes)
{
    // One-sided types show only the box they use, and an equality shows its single value in the
    // upper box. A free row shows neither box, and the frame around them is hidden as well.
    struct Case {
        const char* type;
        double lower, upper;
        const char* seen;
    } cases[] = {
        {"L", -kInf, 5, "optLT txtUprBnd=5 "},
        {"G", 2, kInf, "optGT txtLwrBnd=2 "},
        {"E", 4, 4, "optE txtUprBnd=4 "},
        {"R", 1, 3.5, "optR txtUprBnd=3.5 txtLwrBnd=1 "},
        {"N", -kInf, kInf, "optN "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto m = oneRow(c.type, c.lower, c.upper);
        ModalActions user;
        // The callback is registered before ShowBounds, which opens the dialog and comes back when
        // it is closed. Each callback therefore has to end by closing the dialog, here with
        // Cancel.
        user.when("frmSetRowBounds", [&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "ROW");
            EXPECT_EQ(seen(d), c.seen);
            EXPECT_EQ(d->findChild<QGroupBox*>("fraValues")->isVisible(), std::string(c.type) != "N");
            d->findChild<QPushButton*>("cmdCancel")->click();
        });
        frmSetRowBounds::ShowBounds(*m, 0, nullptr);
    }
}

TEST(RowBoundsDialog, OkStoresTheTypeWithItsBounds)
{
    // Each case starts from a row of type `from` with both bounds 0, picks an option and fills
    // both boxes. An equality takes the upper box for both sides, so 6 and -1 give [6, 6]; a
    // one-sided type puts the infinite bound on its open side.
    struct Case {
        const char* from;
        const char* option;
        const char* upper;
        const char* lower;
        std::vector<std::string> messages;
        const char* type;
        double storedLower, storedUpper;
    } cases[] = {
        {"L", "optLT", "5", "3", {}, "L", -kInf, 5}, // the hidden lower box is replaced
        {"L", "optGT", "9", "2", {}, "G", 2, kInf},
        {"G", "optE", "6", "-1", {}, "E", 6, 6},
        {"G", "optR", "8", "-1.5", {}, "R", -1.5, 8},
        {"E", "optN", "1", "0", {}, "N", 0, 1}, // the boxes as they stand
        // The limits come first, before the type's rules and the range's checks.
        {"L", "optLT", "1E+12", "0", {"Upper Bound set to limit of 1E+10"}, "L", -kInf, kInf},
        {"L", "optGT", "0", "-5E+11", {"Lower Bound set to limit of -1E+10"}, "G", -kInf, kInf},
        // An equality beyond the limit is the limit on both sides, never [3E+10, 1E+10].
        {"L", "optE", "3E+10", "0", {"Upper Bound set to limit of 1E+10"}, "E", kInf, kInf},
        {"L", "optR", "2E+10", "-2E+10", {"Upper Bound set to limit of 1E+10", "Lower Bound set to limit of -1E+10"},
         "R", -kInf, kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.upper);
        auto m = oneRow(c.from, 0, 0);
        ScriptedPrompts prompts;
        // The answers are scripted in the order of the messages, the upper limit's before the
        // lower one's.
        for (const std::string& text : c.messages)
            prompts.answer(Answer::OK, text);
        ModalActions user;
        user.when("frmSetRowBounds", [&](QWidget* d) {
            option(d, c.option)->setChecked(true);
            // Both boxes are filled even where the chosen type hides one, to show that a hidden
            // text does not reach the bound the type leaves open.
            box(d, "txtUprBnd")->setText(c.upper);
            box(d, "txtLwrBnd")->setText(c.lower);
            ok(d);
        });
        frmSetRowBounds::ShowBounds(*m, 0, nullptr);
        EXPECT_EQ(m->RowType(0), c.type);
        EXPECT_EQ(m->RowLowerBound(0), c.storedLower);
        EXPECT_EQ(m->RowUpperBound(0), c.storedUpper);
    }
}

TEST(RowBoundsDialog, RangeChecksKeepTheDialogOpen)
{
    auto m = oneRow("R", 1, 2);
    ScriptedPrompts prompts;
    ModalActions user;
    user.when("frmSetRowBounds", [&](QWidget* d) {
        // A lower bound of 7 over an upper bound of 3 is exchanged in the boxes only. OK has to be
        // pressed again before anything is stored, which lets the user see the corrected values.
        box(d, "txtLwrBnd")->setText("7");
        box(d, "txtUprBnd")->setText("3");
        prompts.answer(Answer::OK, "Bounds were reversed");
        ok(d);
        EXPECT_EQ(seen(d), "optR txtUprBnd=7 txtLwrBnd=3 ");
        EXPECT_EQ(m->RowLowerBound(0), 1) << "nothing stored yet";
        // The exchange left 3 in the lower box, so an upper bound of 3 makes the two equal. The
        // dialog then switches to the equality option and hides the lower box, again without
        // storing.
        box(d, "txtUprBnd")->setText("3");
        prompts.answer(Answer::OK, "Bounds were identical.  Bound type changed to equality");
        ok(d);
        EXPECT_EQ(seen(d), "optE txtUprBnd=3 ");
        // Only the option in the dialog has changed so far; the third OK stores the equality.
        EXPECT_EQ(m->RowType(0), "R");
        ok(d);
    });
    frmSetRowBounds::ShowBounds(*m, 0, nullptr);
    EXPECT_EQ(m->RowType(0), "E");
    EXPECT_EQ(m->RowLowerBound(0), 3);
    EXPECT_EQ(m->RowUpperBound(0), 3);
    EXPECT_EQ(prompts.shown()[0].title, "Quillet");
}

TEST(RowBoundsDialog, EveryBoxMustHoldANumber)
{
    // Besides plain words, these are texts that a lenient parser might let through: a decimal
    // comma, a named infinity, a number too large for a double and an empty box.
    for (const char* text : {"abc", "1,5", "inf", "1e999", ""}) {
        SCOPED_TRACE(text);
        auto m = oneRow("E", 6, 6);
        ScriptedPrompts prompts;
        ModalActions user;
        user.when("frmSetRowBounds", [&](QWidget* d) {
            box(d, "txtLwrBnd")->setText(text); // hidden, and checked all the same
            prompts.answer(Answer::OK, "Invalid Input");
            ok(d);
            // The rejected box is emptied while the other keeps its text, and the dialog stays
            // open with the model untouched.
            EXPECT_EQ(box(d, "txtLwrBnd")->text(), "");
            EXPECT_EQ(box(d, "txtUprBnd")->text(), "6");
            EXPECT_TRUE(d->isVisible());
            d->close();
        });
        frmSetRowBounds::ShowBounds(*m, 0, nullptr);
        EXPECT_EQ(m->RowLowerBound(0), 6);
    }
}

TEST(RowBoundsDialog, ARangeBeyondTheLimitIsNeverStoredReversed)
{
    auto m = oneRow("R", 1, 2);
    ScriptedPrompts prompts;
    ModalActions user;
    user.when("frmSetRowBounds", [&](QWidget* d) {
        // The upper bound is cut from 3E+10 to 1E+10 first, which puts it below the lower bound of
        // 2E+10. The exchange then leaves 2E+10 in the upper box and 1E+10 in the lower one.
        box(d, "txtLwrBnd")->setText("2E+10");
        box(d, "txtUprBnd")->setText("3E+10");
        prompts.answer(Answer::OK, "Upper Bound set to limit of 1E+10");
        prompts.answer(Answer::OK, "Bounds were reversed");
        ok(d);
        EXPECT_EQ(m->RowLowerBound(0), 1) << "nothing stored";
        // The second OK cuts the upper box from 2E+10 to 1E+10, equal to the lower one, so the
        // range becomes an equality. Only the third OK stores it.
        prompts.answer(Answer::OK, "Upper Bound set to limit of 1E+10");
        prompts.answer(Answer::OK, "Bounds were identical.  Bound type changed to equality");
        ok(d);
        ok(d);
    });
    frmSetRowBounds::ShowBounds(*m, 0, nullptr);
    EXPECT_EQ(m->RowType(0), "E");
    EXPECT_EQ(m->RowLowerBound(0), kInf);
    EXPECT_EQ(m->RowUpperBound(0), kInf);
}

TEST(RowBoundsDialog, ARowWithoutATypeIsReportedAndKeepsIt)
{
    auto m = buildModel({"X"}, {}, {});
    // AddRow returns -1 on success. The new row has an empty type and bounds of 0, which no option
    // stands for, so the dialog opens with none checked and both boxes shown.
    ASSERT_EQ(m->AddRow("FRESH"), -1);
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Invalid Bound Type specified");
    ModalActions user;
    user.when("frmSetRowBounds", [&](QWidget* d) {
        EXPECT_EQ(seen(d), "txtUprBnd=0 txtLwrBnd=0 ");
        box(d, "txtUprBnd")->setText("4");
        ok(d);
    });
    frmSetRowBounds::ShowBounds(*m, 0, nullptr);
    EXPECT_EQ(m->RowType(0), "");
    // The missing type does not hold back the bounds: the 4 is stored although the type stays
    // empty.
    EXPECT_EQ(m->RowUpperBound(0), 4);
}

TEST(RowBoundsDialog, CancelAndTheCloseBoxChangeNothing)
{
    for (bool cancel : {true, false}) {
        auto m = oneRow("L", -kInf, 5);
        ModalActions user;
        user.when("frmSetRowBounds", [&](QWidget* d) {
            // The type and a bound are changed first, so that a dialog which stored its state on
            // closing would be noticed.
            option(d, "optGT")->setChecked(true);
            box(d, "txtLwrBnd")->setText("1");
            if (cancel)
                d->findChild<QPushButton*>("cmdCancel")->click();
            else
                d->close();
        });
        frmSetRowBounds::ShowBounds(*m, 0, nullptr);
        EXPECT_EQ(m->RowType(0), "L");
        EXPECT_EQ(m->RowLowerBound(0), -kInf);
    }
}

// ---------------------------------------------------------------------------------------
// Columns

TEST(ColumnBoundsDialog, StoresBoundsAndType)
{
    auto m = oneRow("L", -kInf, 5);
    // Column 1 is Y. Its lower bound is set away from the default to show that the dialog reads
    // this column; the upper bound seen below is the infinite one, written out in full.
    m->SetColLowerBound(1, 0.5);
    ModalActions user;
    user.when("frmSetColBounds", [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Y");
        EXPECT_EQ(seen(d), "optR txtUprBnd=10000000000 txtLwrBnd=0.5 ");
        option(d, "optI")->setChecked(true);
        box(d, "txtUprBnd")->setText("4");
        box(d, "txtLwrBnd")->setText("4"); // equal bounds are accepted
        ok(d);
    });
    frmSetColBounds::ShowBounds(*m, 1, nullptr);
    EXPECT_EQ(m->ColType(1), "I");
    EXPECT_EQ(m->ColLowerBound(1), 4);
    EXPECT_EQ(m->ColUpperBound(1), 4);
}

TEST(ColumnBoundsDialog, ReversedBoundsAreExchangedAfterTheLimits)
{
    auto m = oneRow("L", -kInf, 5);
    ScriptedPrompts prompts;
    ModalActions user;
    user.when("frmSetColBounds", [&](QWidget* d) {
        // The limit is applied before the comparison: the upper bound drops from 1E+12 to 1E+10
        // and is then below the lower bound of 3E+10, so the two are exchanged. The upper box now
        // holds a value beyond the limit, which is harmless as nothing is stored until the next
        // OK.
        box(d, "txtUprBnd")->setText("1E+12");
        box(d, "txtLwrBnd")->setText("3E+10");
        prompts.answer(Answer::OK, "Upper Bound set to limit of 1E+10");
        prompts.answer(Answer::OK, "Bounds were reversed");
        ok(d);
        EXPECT_EQ(seen(d), "optR txtUprBnd=30000000000 txtLwrBnd=10000000000 ");
        EXPECT_EQ(m->ColUpperBound(0), kInf);
        // With 7 over -1E+12 only the lower limit applies, and the order is right, so this OK
        // stores the bounds and closes the dialog.
        box(d, "txtUprBnd")->setText("7");
        box(d, "txtLwrBnd")->setText("-1E+12");
        prompts.answer(Answer::OK, "Lower Bound set to limit of -1E+10");
        ok(d);
    });
    frmSetColBounds::ShowBounds(*m, 0, nullptr);
    EXPECT_EQ(m->ColLowerBound(0), -kInf);
    EXPECT_EQ(m->ColUpperBound(0), 7);
}

TEST(ColumnBoundsDialog, ABinaryColumnStaysBinaryUnlessATypeIsChosen)
{
    for (const char* chosen : {"", "optR"}) {
        SCOPED_TRACE(chosen);
        auto m = std::make_shared<LPModel>();
        // An integer column between the markers with an upper bound of 1 is read as binary. The
        // model is read from text here because that is how it gets the type B.
        ASSERT_EQ(readText(*m, "ROWS\n N OBJ\nCOLUMNS\n M 'MARKER' 'INTORG'\n B OBJ 1\n M 'MARKER' 'INTEND'\n"
                               "BOUNDS\n UP BND B 1\nENDATA\n"),
                  quillet::ReadEnd::Normal);
        ASSERT_EQ(m->ColType(0), "B");
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Invalid Column Type specified");
        ModalActions user;
        user.when("frmSetColBounds", [&](QWidget* d) {
            // No option is checked for a binary column. Unless one is chosen the type has to
            // survive OK, while the new upper bound of 3 is stored in both runs.
            EXPECT_EQ(seen(d), "txtUprBnd=1 txtLwrBnd=0 ");
            if (*chosen)
                option(d, chosen)->setChecked(true);
            box(d, "txtUprBnd")->setText("3");
            ok(d);
        });
        frmSetColBounds::ShowBounds(*m, 0, nullptr);
        EXPECT_EQ(m->ColType(0), *chosen ? "R" : "B");
        EXPECT_EQ(m->ColUpperBound(0), 3);
    }
}

// ---------------------------------------------------------------------------------------
// Adding an element

TEST(AddElementDialog, ListsTheColumnsTheRowDoesNotHold)
{
    // Row R holds B twice and D once.
    auto m = buildModel({"A", "B", "C", "D"}, {{"R", "L", -kInf, 1}}, {{0, 1, 1}, {0, 3, 1}, {0, 1, 2}});
    // Column C is made an integer so that the type column of the list shows two different values.
    m->SetColType(2, "I");
    ModalActions user;
    user.when("frmAddElementsToRow", [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "R");
        auto* grid = d->findChild<QTableView*>("fgrdCols");
        // A and C are left, with their indexes in the model, 0 and 2, and not their places in the
        // list. B must be missing although the row holds it twice.
        EXPECT_EQ(columnTexts(grid, 0), (std::vector<std::string>{"R", "I"}));
        EXPECT_EQ(columnTexts(grid, 1), (std::vector<std::string>{"0", "2"}));
        EXPECT_EQ(columnTexts(grid, 2), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "type");
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "  i.d.");
        EXPECT_TRUE(grid->model()->headerData(2, Qt::Horizontal).toString().startsWith("name "));
        // OK is for a column line only.
        auto* okButton = d->findChild<QPushButton*>("cmdOK");
        EXPECT_FALSE(okButton->isEnabled());
        clickLine(grid, 1);
        EXPECT_TRUE(okButton->isEnabled());
        d->findChild<QPushButton*>("cmdCancel")->click();
    });
    frmAddElementsToRow::Begin(0, *m, nullptr);
    // Cancel adds nothing; the count of 3 includes both elements of B.
    EXPECT_EQ(m->RowNumberElements(0), 3);
}

TEST(AddElementDialog, ARowWithEveryColumnLeavesNothingToChoose)
{
    auto m = buildModel({"A", "B"}, {{"R", "L", -kInf, 1}}, {{0, 0, 1}, {0, 1, 1}});
    ModalActions user;
    user.when("frmAddElementsToRow", [&](QWidget* d) {
        auto* grid = d->findChild<QTableView*>("fgrdCols");
        EXPECT_EQ(grid->model()->rowCount(), 0);
        grid->setFocus();
        EXPECT_FALSE(d->findChild<QPushButton*>("cmdOK")->isEnabled());
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Please select a column");
        // The button is disabled and would ignore a click, so the handler is called directly to
        // reach its own check for a chosen column.
        static_cast<frmAddElementsToRow*>(d)->cmdOK_Click();
        d->close();
    });
    frmAddElementsToRow::Begin(0, *m, nullptr);
}

TEST(AddElementDialog, AModelWithoutColumnsOpensNothing)
{
    LPModel m;
    ASSERT_EQ(m.AddRow("R"), -1);
    ScriptedPrompts prompts;
    // No callback is registered, since the message is expected in place of the dialog.
    prompts.answer(Answer::OK, "Error: No column has been added yet. Please add columns first");
    frmAddElementsToRow::Begin(0, m, nullptr);
}

TEST(AddElementDialog, TheCoefficientIsAskedUntilItIsAllowed)
{
    auto m = buildModel({"A", "B"}, {{"R", "L", -kInf, 1}}, {{0, 0, 1}});
    ScriptedPrompts prompts;
    const std::string prompt = "Enter a coefficient value for the element at column B, row R";
    ModalActions user;
    user.when("frmAddElementsToRow", [&](QWidget* d) {
        // The row already holds A, so the first line of the list is B, column 1 of the model.
        clickLine(d->findChild<QTableView*>("fgrdCols"), 0);
        // An empty answer ends OK; the dialog stays.
        prompts.answerInput("");
        ok(d);
        EXPECT_TRUE(d->isVisible());
        // One OK goes through all of these answers: 0 and a value beyond the limit of 1E+10 are
        // refused with a message, and the question is put again each time.
        prompts.answerInput("0");
        prompts.answer(Answer::OK, "Cannot have an element with coefficient 0");
        prompts.answerInput("2E+10");
        prompts.answer(Answer::OK, "Invalid input");
        prompts.answerInput("many"); // asked again, without a message
        // Its 15 characters do not fit the 12 of a number field in fixed MPS format. This brings a
        // warning only: the value is accepted and the dialog closes.
        prompts.answerInput("1234567.1234567");
        prompts.answer(Answer::OK, "The value entered is longer than is allowed in a standard MPS file.\r\nThis model "
                                   "can still be saved, but other programs which read MPS files may not be able to "
                                   "read it.");
        ok(d);
    });
    frmAddElementsToRow::Begin(0, *m, nullptr);
    // The first prompt shown is the one answered with an empty text; it offers 1 as the default
    // coefficient.
    EXPECT_EQ(prompts.shown()[0].text, prompt);
    EXPECT_EQ(prompts.shown()[0].title, "Quillet");
    EXPECT_EQ(prompts.shown()[0].defaultText, "1");
    ASSERT_EQ(m->RowNumberElements(0), 2);
    // The new element comes after the one for A and keeps all digits entered, despite the warning
    // about its length.
    EXPECT_EQ(m->RowElementCol(0, 1), 1);
    EXPECT_EQ(m->RowElementValue(0, 1), 1234567.1234567);
}
