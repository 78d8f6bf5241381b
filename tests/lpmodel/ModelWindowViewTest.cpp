// The model window as a viewer: the viewing members, loading, the filters, the lists and
// their details, navigation between the tabs, view mode, Help, About and closing.
#include "lpmodel/editor/ViewTables.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/WindowSupport.h"
#include "tests/support/ModalActions.h"

#include "platform/ColumnWidths.h"
#include "platform/HelpBrowser.h"
#include "tests/lpmodel/ReaderSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

using namespace quillet_test;
using platform::Answer;
using quillet::frmViewEquations;
using quillet::InfiniteBound;
using quillet::LPModel;
using testing_support::ModalActions;

namespace {

// Stands for a bound that is not there: an L row has -kInf below, a G row kInf above, an N row
// both.
const double kInf = InfiniteBound;

// Rows of the types N, L, G, E over X1 and X2.
std::shared_ptr<LPModel> fourRows()
{
    // The lists are the column names, the rows as name, type, lower and upper bound, and the
    // elements as row, column, value. So {1, 0, 3} puts 3*X1 into CAP.
    return buildModel({"X1", "X2"},
                      {{"COST", "N", -kInf, kInf}, {"CAP", "L", -kInf, 10}, {"DEM", "G", 2, kInf}, {"BAL", "E", 4, 4}},
                      {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {2, 1, 1}, {3, 0, 1}, {3, 1, -1}});
}

// A model whose filtered lists differ from the model numbers: rows N, L, E, G, E, L, N, and
// the columns R, I, R, I.
std::shared_ptr<LPModel> mixedModel()
{
    auto m = buildModel({"A", "B", "C", "D"},
                        {{"OBJ", "N", -kInf, kInf},
                         {"L1", "L", -kInf, 8},
                         {"E1", "E", 3, 3},
                         {"G1", "G", 1, kInf},
                         {"E2", "E", 6, 6},
                         {"L2", "L", -kInf, 9},
                         {"OBJ2", "N", -kInf, kInf}},
                        {{0, 0, 1}, {0, 1, 1}, {1, 1, 2}, {2, 0, 1}, {2, 3, 4}, {3, 2, 1}, {4, 1, 1}, {4, 3, 5},
                         {5, 2, 7}, {6, 3, 1}});
    m->SetColType(1, "I");
    m->SetColType(3, "I");
    m->SetColLowerBound(3, -2);
    m->SetColUpperBound(3, 12.5);
    return m;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The viewing members

TEST(ViewingMembers, NumbersOutOfRangeShowTheirMessageAndOpenNothing)
{
    // The highest number in each message is the count less one: 4 rows give "0 to 3", 3 binding
    // rows give "0 to 2", and the single non-binding row gives "0 to 0".
    auto m = fourRows(); // 4 rows: 1 non-binding, 3 binding; 2 columns
    struct Case {
        const char* member;
        std::function<void(LPModel&)> call;
        const char* text;
    } cases[] = {
        {"ViewRow", [](LPModel& x) { x.ViewRow(4, false); },
         "Quillet.dll error: row 4 is out of range.  \r\nRows range from 0 to 3."},
        {"ViewRow", [](LPModel& x) { x.ViewRow(-1, false); },
         "Quillet.dll error: row -1 is out of range.  \r\nRows range from 0 to 3."},
        {"ViewCol", [](LPModel& x) { x.ViewCol(-1, false); },
         "Quillet.dll error: column -1 is out of range.  \r\nColumns range from 0 to 1."},
        {"ViewCol", [](LPModel& x) { x.ViewCol(2, true); },
         "Quillet.dll error: column 2 is out of range.  \r\nColumns range from 0 to 1."},
        {"ViewNonBindingRow", [](LPModel& x) { x.ViewNonBindingRow(1, false); },
         "Quillet.dll error: row 1 is out of range.  \r\nNon-Binding Rows range from 0 to 0."},
        {"ViewBindingRow", [](LPModel& x) { x.ViewBindingRow(3, false); },
         "Quillet.dll error: row 3 is out of range.  \r\nBinding rows range from 0 to 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Each case gets prompts of its own, so last() can only be the message that this case's
        // call brought up.
        testing_support::ScriptedPrompts prompts;
        prompts.answer(Answer::OK, c.text);
        c.call(*m);
        EXPECT_EQ(prompts.last().title, "Quillet");
        EXPECT_EQ(prompts.last().icon, platform::Icon::None);
        EXPECT_FALSE(m->frmViewEquationsIsShowing());
    }
    // A model without rows of a kind: the range ends at -1.
    LPModel empty;
    testing_support::ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Quillet.dll error: row 0 is out of range.  \r\nBinding rows range from 0 to -1.");
    empty.ViewBindingRow(0, false);
}

TEST(ViewingMembers, EachOpensTheWindowModallyAtItsLine)
{
    auto m = fourRows();
    struct Case {
        std::function<void(LPModel&)> call;
        int tab; // 0 Columns, 1 Rows
        const char* list;
        int line;
    } cases[] = {
        {[](LPModel& x) { x.ViewEquations(false); }, 1, "fgrdRows", 0},
        {[](LPModel& x) { x.ViewRow(0, false); }, 1, "fgrdRows", 0},
        {[](LPModel& x) { x.ViewRow(2, false); }, 1, "fgrdRows", 2},
        {[](LPModel& x) { x.ViewCol(1, false); }, 0, "fgrdCols", 1},
        {[](LPModel& x) { x.ViewBindingRow(2, false); }, 1, "fgrdRows", 3}, // the E row
        {[](LPModel& x) { x.ViewNonBindingRow(0, false); }, 1, "fgrdRows", 0},
    };
    for (const Case& c : cases) {
        ModalActions user;
        // The checks inside the handler run only if the window opens. Without this flag a call
        // that opened nothing would pass unnoticed.
        bool seen = false;
        user.when("frmViewEquations", [&](QWidget* w) {
            seen = true;
            EXPECT_TRUE(m->frmViewEquationsIsShowing());
            EXPECT_EQ(m->viewWindow(), w);
            EXPECT_EQ(w->findChild<QTabWidget*>("sstViewEqns")->currentIndex(), c.tab);
            EXPECT_EQ(currentLine(w->findChild<QTableView*>(c.list)), c.line);
            // The call below is still waiting at this point, which is why the model reports its
            // window as showing; closing it lets the call return.
            w->close();
        });
        c.call(*m);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(m->frmViewEquationsIsShowing());
        EXPECT_EQ(m->viewWindow(), nullptr) << "the window is gone once closed";
    }
}

// ---------------------------------------------------------------------------------------
// Loading and the lists

class ModelWindowView : public ModelWindowTest {};

TEST_F(ModelWindowView, LoadsOnTheRowsTabWithBothListsFilled)
{
    auto m = mixedModel();
    m->SetModelName("MIX");
    m->SetModelDescription("first line\r\nsecond line");
    frmViewEquations& w = open(*m, false);
    EXPECT_EQ(w.windowTitle(), "Quillet");
    EXPECT_EQ(child<QTabWidget>("sstViewEqns")->currentIndex(), 1);
    EXPECT_EQ(child<QTabWidget>("sstViewEqns")->tabText(0), "Columns");
    EXPECT_EQ(child<QTabWidget>("sstViewEqns")->tabText(1), "Rows");
    EXPECT_EQ(w.currentTab(), frmViewEquations::Tab::Rows);
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "MIX");
    // The model keeps "\r\n" between the lines, while the text box hands its line breaks back as a
    // plain "\n".
    EXPECT_EQ(child<QPlainTextEdit>("txtDescription")->toPlainText(), "first line\nsecond line");
    EXPECT_EQ(columnTexts(grid("fgrdRows")),
              (std::vector<std::string>{"OBJ", "L1", "E1", "G1", "E2", "L2", "OBJ2"}));
    EXPECT_EQ(columnTexts(grid("fgrdRows"), 1),
              (std::vector<std::string>{"objective", "less than", "equality", "greater than", "equality", "less than",
                                        "objective"}));
    EXPECT_EQ(columnTexts(grid("fgrdCols"), 1), (std::vector<std::string>{"real", "integer", "real", "integer"}));
    EXPECT_EQ(currentLine(grid("fgrdRows")), 0);
    EXPECT_EQ(currentLine(grid("fgrdCols")), 0);
    EXPECT_EQ(title("fraRows"), "Rows (7)");
    EXPECT_EQ(title("fraCols"), "Columns (4)");
    // The first row is current after loading, so its details are filled without a click: OBJ has
    // elements in columns 0 and 1, which are A and B.
    EXPECT_EQ(title("fraVars"), "Variables in OBJ (2):");
    EXPECT_EQ(columnTexts(grid("fgrdRowsVars")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(grid("fgrdRowsVars")->model()->headerData(0, Qt::Horizontal).toString(), "Variable");
    EXPECT_EQ(grid("fgrdRowsVars")->model()->headerData(1, Qt::Horizontal).toString(), "Coefficient");
    EXPECT_EQ(cellText(grid("fgrdRowsType"), 0, 0), "Objective");
    EXPECT_EQ(child<QLabel>("Label2")->text(), "Loading...");
    // The filters, in their fixed order.
    QComboBox* rows = child<QComboBox>("cboRowsShowOnly");
    // The other tests choose filters by their index, so this order is what they rest on: 1 is
    // non-binding, 3 less than, 5 ranges and 6 equalities.
    std::vector<std::string> items;
    for (int i = 0; i < rows->count(); ++i)
        items.push_back(rows->itemText(i).toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"show all", "non-binding/objectives", "constraints", "less than",
                                               "greater than", "ranges", "equalities"}));
    QComboBox* cols = child<QComboBox>("cboColsShowOnly");
    ASSERT_EQ(cols->count(), 3);
    EXPECT_EQ(cols->itemText(1), "real");
    EXPECT_EQ(cols->itemText(2), "integer");
    // The Edit submenus follow the tab.
    EXPECT_TRUE(item("mnuEditRow")->isEnabled());
    EXPECT_FALSE(item("mnuEditCol")->isEnabled());
}

TEST_F(ModelWindowView, RowFiltersShowTheirRowsInRowOrder)
{
    auto m = mixedModel();
    open(*m, false);
    QComboBox* filter = child<QComboBox>("cboRowsShowOnly");
    QCheckBox* invert = child<QCheckBox>("chkRowsInvert");
    // The filter is an index into cboRowsShowOnly, and invert shows the rows the filter would
    // hide, still in model order. Filter 3 gives L1 and L2, and inverted the other five; filter 5
    // finds no range here, so inverted it gives all seven.
    struct Case {
        int filter;
        bool invert;
        std::vector<std::string> rows;
    } cases[] = {
        {1, false, {"OBJ", "OBJ2"}},
        {2, false, {"L1", "E1", "G1", "E2", "L2"}},
        {3, false, {"L1", "L2"}},
        {4, false, {"G1"}},
        {5, false, {}},
        {6, false, {"E1", "E2"}},
        {3, true, {"OBJ", "E1", "G1", "E2", "OBJ2"}},
        {1, true, {"L1", "E1", "G1", "E2", "L2"}},
        {5, true, {"OBJ", "L1", "E1", "G1", "E2", "L2", "OBJ2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        choose(filter, 0); // clears "Invert Selection"
        choose(filter, c.filter);
        // A click toggles the box, so it sets the inversion only because choosing "show all" above
        // has cleared what the previous case left.
        if (c.invert)
            invert->click();
        EXPECT_EQ(columnTexts(grid("fgrdRows")), c.rows);
        EXPECT_EQ(title("fraRows"), "Rows (7)") << "the model's count, not the list's";
        // A list without lines has no current line, which currentLine reports as -1.
        EXPECT_EQ(currentLine(grid("fgrdRows")), c.rows.empty() ? -1 : 0);
    }
    // "show all" clears "Invert Selection"; checking it under "show all" clears it at once.
    ASSERT_TRUE(invert->isChecked());
    choose(filter, 0);
    EXPECT_FALSE(invert->isChecked());
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 7);
    invert->click();
    EXPECT_FALSE(invert->isChecked());
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 7);
    // Typed characters do not choose a filter.
    pressKey(filter, Qt::Key_C);
    // A combo box normally jumps to the entry that starts with the typed letter, which for C would
    // be "constraints"; here the choice must stay on "show all".
    EXPECT_EQ(filter->currentIndex(), 0);
}

TEST_F(ModelWindowView, ColumnFilterShowsItsColumnsWithTheirOwnDetails)
{
    auto m = mixedModel();
    open(*m, false);
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    EXPECT_EQ(window().currentTab(), frmViewEquations::Tab::Columns);
    EXPECT_TRUE(item("mnuEditCol")->isEnabled());
    EXPECT_FALSE(item("mnuEditRow")->isEnabled());
    choose(child<QComboBox>("cboColsShowOnly"), 2); // integer
    EXPECT_EQ(columnTexts(grid("fgrdCols")), (std::vector<std::string>{"B", "D"}));
    clickLine(grid("fgrdCols"), 1);
    EXPECT_EQ(window().shownColumn(1), 3);
    EXPECT_EQ(title("fraEqns"), "Rows that D appears in (3):");
    // D has elements in the model rows 2, 4 and 6, listed here by name in that order.
    EXPECT_EQ(columnTexts(grid("fgrdColsEqns")), (std::vector<std::string>{"E1", "E2", "OBJ2"}));
    EXPECT_EQ(grid("fgrdColsEqns")->model()->headerData(0, Qt::Horizontal).toString(), "Row Name");
    EXPECT_EQ(cellText(grid("fgrdColsBounds"), 0, 0), "-2");
    EXPECT_EQ(cellText(grid("fgrdColsBounds"), 0, 1), "<= D <=");
    EXPECT_EQ(cellText(grid("fgrdColsBounds"), 0, 2), "12.5");
    // The column's first row is in the equation box; a click on an element line shows its row.
    EXPECT_EQ(window().equationText(), "E1:   + 1*A + 4*D  =  3");
    clickLine(grid("fgrdColsEqns"), 1);
    EXPECT_EQ(window().equationText(), "E2:   + 1*B + 5*D  =  6");
    // Inverted: the real columns (binary ones would show only here and under "show all").
    child<QCheckBox>("chkColsInvert")->click();
    EXPECT_EQ(columnTexts(grid("fgrdCols")), (std::vector<std::string>{"A", "C"}));
}

TEST_F(ModelWindowView, RelationOfEachRowType)
{
    // The relation follows the row's type, not which bounds are finite. U1 has a lower bound of 0
    // but is of type L, so only its upper bound is shown, and 1E+10 is written out in full.
    auto m = buildModel({"X"},
                        {{"R1", "R", 1, 5}, {"L1", "L", -kInf, 10}, {"G1", "G", -2.5, kInf}, {"E1", "E", 4, 4},
                         {"N1", "N", -kInf, kInf}, {"U1", "L", 0, 1E+10}},
                        {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}});
    // The six rows built above are numbered 0 to 5, so the added row is number 6. With no type set
    // its relation stays empty, although it has an element like the others.
    m->AddRow("NEW"); // never typed
    m->AddElement(6, 0, 1);
    open(*m, false);
    const std::vector<std::string> relations = {"1 <= R1 <= 5", "<=  10", ">=  -2.5", "=  4", "Objective",
                                                "<=  10000000000", ""};
    for (int line = 0; line < 7; ++line) {
        clickLine(grid("fgrdRows"), line);
        EXPECT_EQ(cellText(grid("fgrdRowsType"), 0, 0), relations[line]) << line;
    }
}

TEST_F(ModelWindowView, ColumnWithoutElementsKeepsTheEquation)
{
    // The only element is 2 in row R under X, which leaves EMPTY a column that appears in no row.
    auto m = buildModel({"X", "EMPTY"}, {{"R", "L", -kInf, 4}}, {{0, 0, 2}});
    open(*m, false);
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    EXPECT_EQ(window().equationText(), "R:   + 2*X  <=  4");
    clickLine(grid("fgrdCols"), 1);
    EXPECT_EQ(title("fraEqns"), "Rows that EMPTY appears in (0):");
    EXPECT_EQ(grid("fgrdColsEqns")->model()->rowCount(), 0);
    // The equation box is filled from the selected column's first row. EMPTY has none, so the box
    // still shows the equation left from X.
    EXPECT_EQ(window().equationText(), "R:   + 2*X  <=  4");
}

TEST_F(ModelWindowView, EmptyModelShowsEmptyLists)
{
    LPModel m;
    m.MakeNewModel();
    open(m, true);
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 0);
    EXPECT_EQ(grid("fgrdCols")->model()->rowCount(), 0);
    EXPECT_EQ(title("fraRows"), "Rows (0)");
    EXPECT_EQ(title("fraCols"), "Columns (0)");
    // With no current row there is no name to put into the title, so it stays empty and does not
    // read "Variables in" with a count of 0.
    EXPECT_EQ(title("fraVars"), "");
    EXPECT_EQ(child<QLineEdit>("txtName")->text(), "");
    EXPECT_EQ(child<QPlainTextEdit>("txtDescription")->toPlainText(), "");
    EXPECT_FALSE(item("mnuEditCol")->isEnabled());
    // Switching to the empty Columns tab leaves the submenu alone; opening Edit enables it.
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    EXPECT_FALSE(item("mnuEditCol")->isEnabled());
    // The signal is sent by hand so that the work done before the Edit menu opens runs without the
    // menu itself popping up in the test.
    emit child<QMenu>("mnuEditMenu")->aboutToShow();
    EXPECT_TRUE(item("mnuEditCol")->isEnabled());
    EXPECT_FALSE(item("mnuEditRow")->isEnabled());
    EXPECT_FALSE(item("mnuEditSimplify")->isEnabled()) << "no elements";
    EXPECT_TRUE(item("mnuEditColAdd")->isEnabled());
}

TEST_F(ModelWindowView, AnEmptyListFillsNoDetails)
{
    auto m = fourRows();
    open(*m, false);
    // None of the four rows is a range, so the filter leaves a list without lines although the
    // model still has rows.
    choose(child<QComboBox>("cboRowsShowOnly"), 5); // ranges: none
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 0);
    EXPECT_EQ(title("fraVars"), "");
    // Coming back to the tab and pressing a key in the list are both occasions on which details
    // get filled; with no current line, neither may bring up a row.
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(1);
    pressKey(grid("fgrdRows"), Qt::Key_Down);
    EXPECT_EQ(title("fraVars"), "") << "no row's details for a list without lines";
    EXPECT_EQ(grid("fgrdRowsVars")->model()->rowCount(), 0);
    EXPECT_EQ(cellText(grid("fgrdRowsType"), 0, 0), "");
}

TEST_F(ModelWindowView, KeysMoveThroughTheListAndItsDetailsFollow)
{
    auto m = mixedModel();
    open(*m, false);
    grid("fgrdRows")->setFocus();
    pressKey(grid("fgrdRows"), Qt::Key_Down);
    pressKey(grid("fgrdRows"), Qt::Key_Down);
    EXPECT_EQ(title("fraVars"), "Variables in E1 (2):");
    EXPECT_EQ(cellText(grid("fgrdRowsType"), 0, 0), "=  3");
    // Control is needed here: in a table End alone moves along the row to its last column, and
    // with Control it goes to the last row.
    pressKey(grid("fgrdRows"), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(title("fraVars"), "Variables in OBJ2 (1):");
}

TEST_F(ModelWindowView, ASelectionTheWindowMakesFillsTheDetailsOnce)
{
    auto m = mixedModel();
    open(*m, false);
    auto* table = static_cast<quillet::ElementsTable*>(grid("fgrdRowsVars")->model());
    std::vector<int> filled;
    // Records the row number each time the table is filled, in order, so a row filled twice would
    // appear twice. Resets that leave the table without a row, where vector() is below 0, are not
    // counted.
    QObject::connect(table, &QAbstractItemModel::modelReset, [&] {
        if (table->vector() >= 0)
            filled.push_back(table->vector());
    });
    choose(child<QComboBox>("cboRowsShowOnly"), 6); // equalities: E1, E2
    // The filter makes its first line current. That is E1, model row 2, and it must be filled
    // once, not once for the new list and again for the new selection.
    EXPECT_EQ(filled, (std::vector<int>{2}));
    filled.clear();
    clickLine(grid("fgrdRows"), 1);
    EXPECT_EQ(filled, (std::vector<int>{4}));
    filled.clear();
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(1);
    EXPECT_EQ(filled, (std::vector<int>{4})) << "back on the Rows tab, its current row once";
    filled.clear();
    // Double-clicking a column's row: the tab, "show all", then the row: each fills once.
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    doubleClickLine(grid("fgrdColsEqns"), 1); // column A's rows: OBJ, E1
    // The 4 comes from returning to the Rows tab, where E2 is still current; the 0 from "show
    // all", which makes OBJ current; and the 2 from moving on to E1, the row that was
    // double-clicked.
    EXPECT_EQ(filled, (std::vector<int>{4, 0, 2}));
}

// ---------------------------------------------------------------------------------------
// Navigation

TEST_F(ModelWindowView, DoubleClickingARowOfAColumnGoesToTheRow)
{
    auto m = mixedModel();
    open(*m, false);
    choose(child<QComboBox>("cboRowsShowOnly"), 1); // non-binding/objectives
    child<QCheckBox>("chkRowsInvert")->click();
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    clickLine(grid("fgrdCols"), 3); // D: E1, E2, OBJ2
    doubleClickLine(grid("fgrdColsEqns"), 1);
    EXPECT_EQ(child<QTabWidget>("sstViewEqns")->currentIndex(), 1);
    EXPECT_EQ(window().currentTab(), frmViewEquations::Tab::Rows);
    EXPECT_EQ(child<QComboBox>("cboRowsShowOnly")->currentIndex(), 0);
    EXPECT_FALSE(child<QCheckBox>("chkRowsInvert")->isChecked());
    EXPECT_EQ(grid("fgrdRows")->model()->rowCount(), 7);
    EXPECT_EQ(currentLine(grid("fgrdRows")), 4);
    EXPECT_EQ(grid("fgrdRows")->currentIndex().column(), 0);
    // The focus moves along with the selection, so the arrow keys go on from the row that was
    // reached.
    EXPECT_TRUE(grid("fgrdRows")->hasFocus());
    EXPECT_EQ(title("fraVars"), "Variables in E2 (2):");
}

TEST_F(ModelWindowView, DoubleClickingAVariableOfARowGoesToTheColumn)
{
    auto m = mixedModel();
    open(*m, false);
    choose(child<QComboBox>("cboRowsShowOnly"), 6); // E1, E2
    clickLine(grid("fgrdRows"), 1);                   // E2: B, D
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    // This filter hides D, the column the test goes to, so it can be reached only if the
    // double-click puts the list back to "show all".
    choose(child<QComboBox>("cboColsShowOnly"), 1); // real: A, C
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(1);
    doubleClickLine(grid("fgrdRowsVars"), 1);
    EXPECT_EQ(child<QTabWidget>("sstViewEqns")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("cboColsShowOnly")->currentIndex(), 0);
    EXPECT_EQ(currentLine(grid("fgrdCols")), 3);
    EXPECT_EQ(title("fraEqns"), "Rows that D appears in (3):");
}

TEST_F(ModelWindowView, DoubleClickOnAGridWithoutElementsDoesNothing)
{
    auto m = buildModel({"X", "EMPTY"}, {{"R", "L", -kInf, 4}}, {{0, 0, 2}});
    open(*m, false);
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    // EMPTY has no elements, so the grid on the right has no line that a double-click could hit.
    clickLine(grid("fgrdCols"), 1);
    QTableView* eqns = grid("fgrdColsEqns");
    // The same empty grid is tried in three ways: a real double-click on its blank area, the
    // signal with an invalid index, and the handler called directly. Each must leave the tab and
    // the current column as they are.
    QTest::mouseDClick(eqns->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    emit eqns->doubleClicked(QModelIndex());
    window().fgrdColsEqns_DblClick();
    EXPECT_EQ(child<QTabWidget>("sstViewEqns")->currentIndex(), 0);
    EXPECT_EQ(currentLine(grid("fgrdCols")), 1);
}

// ---------------------------------------------------------------------------------------
// View mode

TEST_F(ModelWindowView, ViewModeChangesNothingWhateverTheUserTries)
{
    auto m = mixedModel();
    m->SetModelName("MIX");
    m->SetModelDescription("about it");
    // The whole model as text, compared again after all the attempts and once more after closing,
    // so that a change in any dumped part would show up.
    const std::string before = dump(*m);
    frmViewEquations& w = open(*m, false);
    EXPECT_FALSE(w.editingIsEnabled());
    for (const char* name : {"mnuEdit", "mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_FALSE(child<QLineEdit>("txtName")->isEnabled());
    EXPECT_FALSE(child<QPlainTextEdit>("txtDescription")->isEnabled());

    // Every item of the menus; only About, Help and Exit act.
    for (QAction* action : w.findChildren<QAction*>()) {
        if (action->menu() || action->isSeparator() || action->objectName() == "mnuFileExit")
            continue;
        // About brings up its message inside trigger(), so its answer must be scripted beforehand.
        if (action->objectName() == "mnuHelpAbout")
            prompts.answer(Answer::OK, "Version 1.2, February 2003");
        action->trigger();
    }
    // Every shortcut, every key in the lists, typing into the boxes (back in the window, from
    // the help window).
    QApplication::setActiveWindow(&w);
    for (const char* keys : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+A"})
        QTest::keySequence(&w, QKeySequence(keys));
    for (const char* list : {"fgrdRows", "fgrdCols", "fgrdRowsVars", "fgrdColsEqns"}) {
        grid(list)->setFocus();
        for (int key : {Qt::Key_Delete, Qt::Key_Return, Qt::Key_Space, Qt::Key_Insert, Qt::Key_Backspace, Qt::Key_F2,
                        Qt::Key_A, Qt::Key_Escape})
            pressKey(grid(list), key);
    }
    // The keys go straight to both boxes, which are disabled in view mode, so the text must not
    // reach the model's name or description.
    QTest::keyClicks(child<QLineEdit>("txtName"), "NEW");
    QTest::keyClicks(child<QPlainTextEdit>("txtDescription"), "more");
    // Clicks and double-clicks everywhere.
    for (int tab : {0, 1}) {
        child<QTabWidget>("sstViewEqns")->setCurrentIndex(tab);
        // Visibility is asked anew for every list because a double-click can itself change the
        // tab. From the Rows tab, fgrdRowsVars leads to Columns, which brings fgrdColsEqns into
        // view for the next round.
        for (const char* list : {"fgrdRows", "fgrdCols", "fgrdRowsVars", "fgrdColsEqns"})
            if (grid(list)->isVisible() && grid(list)->model()->rowCount() > 0)
                doubleClickLine(grid(list), 0);
    }
    EXPECT_EQ(dump(*m), before);
    // Shows that triggering the items had an effect at all: at least the About message must have
    // come up.
    EXPECT_FALSE(prompts.shown().empty());

    // Help opened a window of its own; closing asks nothing.
    ASSERT_NE(w.findChild<QWidget*>("frmLibraryHelp"), nullptr);
    QApplication::setActiveWindow(&w); // back from the help window
    QTest::keySequence(&w, QKeySequence("Ctrl+Q"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(m->frmViewEquationsIsShowing());
    EXPECT_EQ(dump(*m), before);
}

TEST_F(ModelWindowView, EscapeDoesNotCloseTheWindow)
{
    auto m = fourRows();
    frmViewEquations& w = open(*m, false);
    // Escape closes an ordinary Qt dialog; this window must stay open.
    pressKey(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

// ---------------------------------------------------------------------------------------
// Help, About, closing

TEST_F(ModelWindowView, HelpShowsTheLibraryPagesInAWindowOfItsOwn)
{
    auto m = fourRows();
    frmViewEquations& w = open(*m, false);
    item("mnuHelpHelp")->trigger();
    auto* help = w.findChild<QWidget*>("frmLibraryHelp");
    // ASSERT stops the test here, since the pointer is used in all the checks that follow.
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->parentWidget(), &w) << "a window of the modal window, so it can be used while that waits";
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Quillet Help");
    auto* pages = help->findChild<platform::HelpBrowser*>();
    EXPECT_TRUE(pages->pageText().startsWith("Quillet Help: Contents"));
    // Every page the contents link to is there, and links back.
    const QString contents = pages->browser()->document()->toMarkdown();
    for (const char* page : {"viewing.md", "editing.md", "dialogs.md", "files.md"}) {
        EXPECT_TRUE(contents.contains(QString("(%1)").arg(page))) << page;
        pages->browser()->setSource(QUrl(page));
        EXPECT_EQ(pages->pageShown(), page);
        EXPECT_TRUE(pages->browser()->document()->toMarkdown().contains("(contents.md)")) << page;
    }
    // A second Help shows the same window at the contents.
    item("mnuHelpHelp")->trigger();
    EXPECT_EQ(w.findChildren<QWidget*>("frmLibraryHelp").size(), 1);
    // The loop above left the browser on files.md, so this also shows that Help goes back to the
    // contents and does not just raise the window.
    EXPECT_EQ(pages->pageShown(), "contents.md");
}

TEST_F(ModelWindowView, AboutShowsTheVersion)
{
    auto m = fourRows();
    open(*m, false);
    // The answer comes before the trigger because the message is shown, and has to be answered,
    // while trigger() is still running.
    prompts.answer(Answer::OK, "Version 1.2, February 2003");
    item("mnuHelpAbout")->trigger();
    EXPECT_EQ(prompts.last().title, "Authors of Quillet Object");
}

TEST_F(ModelWindowView, ClosingAnEditedModelAsksToSave)
{
    auto m = fourRows();
    frmViewEquations& w = open(*m, true);
    // Cancel has to stop the closing altogether: the window stays visible and the model still
    // counts it as showing. The test makes no change of its own between opening and Exit, yet the
    // question is asked.
    prompts.answer(Answer::Cancel, kSaveQuestion);
    item("mnuFileExit")->trigger();
    EXPECT_EQ(prompts.last().buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Quillet");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(m->frmViewEquationsIsShowing());
    // The second attempt goes through close() and not the menu, and must ask the same question. No
    // closes the window without saving.
    prompts.answer(Answer::No, kSaveQuestion);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(m->frmViewEquationsIsShowing());
}

TEST_F(ModelWindowView, ClosingAnEmptyModelAsksNothing)
{
    LPModel m;
    m.MakeNewModel();
    // The window is open for editing as in the test above, but the model has neither rows nor
    // columns. No answer is scripted, because no question is expected.
    frmViewEquations& w = open(m, true);
    w.close();
    EXPECT_FALSE(w.isVisible());
}

// ---------------------------------------------------------------------------------------
// A model that changes under the lists

TEST_F(ModelWindowView, StaleLinesAreDrawnEmpty)
{
    auto m = mixedModel();
    frmViewEquations& w = open(*m, false);
    // The last row and the last column are made current on purpose: both are deleted below, so the
    // details as well as the lists then refer to something that is gone.
    clickLine(grid("fgrdRows"), 6); // OBJ2
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    clickLine(grid("fgrdCols"), 3);
    // The model loses rows and a column behind the window's back, as during a simplification.
    ASSERT_EQ(m->DeleteRow(6), -1);
    ASSERT_EQ(m->DeleteRow(5), -1);
    ASSERT_EQ(m->DeleteColumn(3), -1);
    // Draws the window into a picture, which makes the lists ask for the text of their stale lines
    // at once.
    w.grab();
    EXPECT_EQ(cellText(grid("fgrdRows"), 6, 0), "");
    EXPECT_EQ(cellText(grid("fgrdRows"), 5, 1), "");
    EXPECT_EQ(cellText(grid("fgrdRows"), 4, 0), "E2");
    EXPECT_EQ(cellText(grid("fgrdCols"), 3, 0), "");
    // The details keep their old number of lines too: three for the rows D appeared in, and one
    // for the single variable of OBJ2.
    EXPECT_EQ(columnTexts(grid("fgrdColsEqns")), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(columnTexts(grid("fgrdRowsVars")), (std::vector<std::string>{""}));
    // Returning to the Rows tab meets a current line whose row no longer exists; this and the
    // drawing after it must get through.
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(1);
    w.grab();
}

// ---------------------------------------------------------------------------------------
// Columns wide enough to read

namespace {

// Every cell of the grid fits its column, or the column takes its whole share of the width
// (at least the cap) and the cell's tooltip is its whole text; returns the cut cells' texts.
std::vector<std::string> cutTexts(QTableView* grid)
{
    // The delegate knows how much room a text has and which tooltip it gets; FittedColumns knows
    // the cap of each column. Without both, nothing can be measured.
    const auto* tips = dynamic_cast<const platform::CellTipDelegate*>(grid->itemDelegate());
    const auto* fitted = grid->findChild<platform::FittedColumns*>();
    EXPECT_TRUE(tips && fitted) << grid->objectName().toStdString();
    std::vector<std::string> cut;
    // The function returns a value, so ASSERT cannot be used; the failure is reported above and an
    // empty list returned before either pointer is used.
    if (!tips || !fitted)
        return cut;
    const QFontMetrics fm(grid->font());
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QModelIndex index = grid->model()->index(r, c);
            const QString text = index.data().toString();
            // Compares the text's width in the grid's own font with the room inside the cell,
            // which is asked of the delegate and not taken to be the whole column width.
            if (fm.horizontalAdvance(text) <= tips->TextRoom(grid, grid->visualRect(index).width()))
                continue;
            cut.push_back(text.toStdString());
            // A cut text is acceptable only in a column that has already grown to its cap. Below
            // the cap the column could have been wider.
            EXPECT_GE(grid->columnWidth(c), fitted->Cap(c)) << text.toStdString() << " is cut below the cap";
            EXPECT_EQ(tips->CutText(grid, index), text);
        }
    return cut;
}

} // namespace

TEST_F(ModelWindowView, ListsAndElementsAreWideEnoughToRead)
{
    // A name of 150 wide letters, meant to go beyond the cap of its column, while the other names
    // and the long coefficients must fit in full.
    const std::string huge(150, 'Q');
    LPModel m;
    ASSERT_EQ(readText(m, "NAME          WIDE\nROWS\n N  COST_OF_EVERYTHING_IN_THE_PLANT\n"
                          " L  CAPACITY_OF_THE_NORTHERN_WAREHOUSE_IN_WINTER\n G  " + huge + "\n"
                          "COLUMNS\n"
                          "    SHIPMENT_FROM_THE_NORTHERN_WAREHOUSE  COST_OF_EVERYTHING_IN_THE_PLANT  -1.23456789012345E-05\n"
                          "    SHIPMENT_FROM_THE_NORTHERN_WAREHOUSE  CAPACITY_OF_THE_NORTHERN_WAREHOUSE_IN_WINTER  123456.789012345\n"
                          "    SHIPMENT_FROM_THE_NORTHERN_WAREHOUSE  " + huge + "  1\n"
                          "    Y  COST_OF_EVERYTHING_IN_THE_PLANT  2\n"
                          "RHS\n    RHS  CAPACITY_OF_THE_NORTHERN_WAREHOUSE_IN_WINTER  10\nENDATA\n"),
              quillet::ReadEnd::Normal);
    frmViewEquations& w = open(m, false);
    // A fixed size keeps the result from depending on the window's default width. The events are
    // processed so that the new layout is in place before anything is measured.
    w.resize(1200, 700);
    QApplication::processEvents();
    EXPECT_EQ(cutTexts(grid("fgrdRows")), std::vector<std::string>{huge}) << "only the name beyond its cap";
    // The first row is current and its variables are shown, among them the coefficient
    // -1.23456789012345E-05, which must be readable in full.
    EXPECT_EQ(cutTexts(grid("fgrdRowsVars")), std::vector<std::string>{});
    child<QTabWidget>("sstViewEqns")->setCurrentIndex(0);
    // The grids of this tab are laid out for display only now that it is shown, so the events have
    // to run again before measuring.
    QApplication::processEvents();
    EXPECT_EQ(cutTexts(grid("fgrdCols")), std::vector<std::string>{});
    // The first column, the shipment, has an element in all three rows, so the long row name turns
    // up here as well and is again the only text cut.
    EXPECT_EQ(cutTexts(grid("fgrdColsEqns")), std::vector<std::string>{huge});
}
