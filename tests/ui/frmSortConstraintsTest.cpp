// The Constraints Workshop window, offscreen: opening from the menu and the status bar, the
// grid's shading, cursor and mouse, the action list's keys, the right button, freezing, the
// trace notice, activation and a model without constraints.
#include "workshops/frmSortConstraints.h"

#include "analysis/FunctionAnalysis.h"
#include "analysis/frmHistogramChoice.h"
#include "core/frmHelp.h"
#include "core/frmStatistics.h"
#include "lpmodel/LPModel.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ModalActions.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "workshops/GridTableModel.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace varnix;
using platform::Answer;
using platform::Icon;
using testing_support::MainWindowFixture;
using testing_support::ScriptedPrompts;

namespace {

std::string fixture(const char* name)
{
    return std::string(VARNIX_FIXTURES) + "/mps/" + name;
}

// A library model that notes the workshop's mouse pointer at its first evaluation.
class PointerSpy : public quillet::LPModel {
public:
    // Records the pointer shape at the first evaluation made while the workshop is loaded;
    // evaluations before the window exists leave the list empty. The call then goes on to LPModel,
    // so the results are those of the plain library model.
    std::int16_t RowBodyValue(std::int32_t row, std::span<const double> point, double& answer) override
    {
        if (pointers.empty() && frmSortConstraints::IsLoaded())
            pointers.push_back(frmSortConstraints::Get()->cursor().shape());
        return LPModel::RowBodyValue(row, point, answer);
    }
    // Holds at most one entry, since recording stops once the list is not empty.
    std::vector<Qt::CursorShape> pointers;
};

class frmSortConstraintsTest : public MainWindowFixture {
protected:
    // Clears the hooks first: tests put lambdas in them that capture local variables by reference,
    // and those variables are gone by the time TearDown runs.
    void TearDown() override
    {
        WorkshopWindows() = {};
        MainWindowFixture::TearDown();
    }

    // Loads an MPS fixture into the store as the MPS road does, without its dialogs.
    void load(const char* name)
    {
        // The test keeps its own handle to the spy and can read the pointers after an analysis. A
        // fresh one per load starts with an empty list.
        spy = std::make_shared<PointerSpy>();
        engine_test::loadMpsFile(fixture(name), spy);
        // A disabled QAction ignores the trigger() in open(), so the menus have to be brought up
        // to date with the loaded model first.
        window->EnableMenus();
    }

    // A missing window is reported with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; the caller gets null then.
    frmSortConstraints* open()
    {
        item("mnuWSConstraints")->trigger();
        EXPECT_TRUE(frmSortConstraints::IsLoaded());
        return frmSortConstraints::IsLoaded() ? frmSortConstraints::Get() : nullptr;
    }

    static QTableView* grid(frmSortConstraints* w) { return w->fgrdConstraints->mainView(); }

    // The centre of a data cell of grid row `row` in the main view's viewport.
    static QPoint cellCentre(frmSortConstraints* w, int row, int col)
    {
        // Grid rows count the title row as 0, while the model has data rows only, hence the minus
        // one: grid row 3 is model row 2. Columns are the same in both.
        return grid(w)->visualRect(grid(w)->model()->index(row - 1, col)).center();
    }
    static QPoint titleCentre(frmSortConstraints* w, int col)
    {
        // The title row is the view's horizontal header, a widget of its own with its own
        // viewport, so clicks at this point must be sent there and not to the grid's viewport.
        QHeaderView* h = grid(w)->horizontalHeader();
        return {h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2};
    }

    std::shared_ptr<PointerSpy> spy;
};

} // namespace

TEST_F(frmSortConstraintsTest, OpensFromTheMenuAndTheStatusBar)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Constraints Workshop");
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), w);
    // The cast drops the fraction: a main window 1001 pixels wide gives 900.
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->width(), static_cast<int>(0.9 * window->width()));
    EXPECT_EQ(grid(w)->model()->rowCount(), 3);
    EXPECT_EQ(w->lblNumVisible->text(), "3 of 3 constraints visible");
    EXPECT_EQ(w->cboShowOnly->count(), 23);
    EXPECT_EQ(w->cboShowOnly->currentText(), "all");
    EXPECT_EQ(w->cboSortType->currentText(), "ascending");
    EXPECT_EQ(w->cboAction->count(), 7) << "a model from an MPS file";
    EXPECT_EQ(w->cboAction->itemText(6), "show constraint equations");
    EXPECT_FALSE(w->chkReverse->isChecked());
    EXPECT_FALSE(w->chkFreezeTitles->isChecked());
    // Opening makes the first constraint current. CurrentCon counts from 0 and is one less than
    // the grid row.
    EXPECT_EQ(CurrentCon, 0);
    EXPECT_EQ(window->panel(3)->text(), "Constraint: CAP");
    EXPECT_EQ(grid(w)->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "name                   ");
    EXPECT_EQ(grid(w)->model()->data(grid(w)->model()->index(1, 2)).toString(), "Greater than a constant");

    // The window is a single instance: the status bar panel brings it back.
    window->mdiArea()->setActiveSubWindow(nullptr);
    // The active sub-window was cleared just before, so the panel click itself has to bring the
    // window forward.
    EXPECT_EQ(window->sbStatus_PanelClick("SelConstraint"), "mnuWSConstraints");
    EXPECT_EQ(frmSortConstraints::Get(), w);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), w);
}

TEST_F(frmSortConstraintsTest, ResultColumnsAreShadedInEveryDataRow)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    QAbstractItemModel* m = grid(w)->model();
    // A selected cell reports the highlight colour in place of its shading, so the cursor goes to
    // the title row before the colours are compared.
    w->workshop().SetCell(0, 0); // nothing selected in the data rows
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 15; ++col) {
            // Of the 15 columns, 4 to 6 and 12 to 14 are expected shaded; the other nine must have
            // no background at all, not merely another colour.
            const bool shaded = col == 4 || col == 5 || col == 6 || col >= 12;
            const QVariant background = m->data(m->index(row, col), Qt::BackgroundRole);
            if (shaded)
                EXPECT_EQ(background.value<QColor>(), QColor(255, 255, 204)) << row << " " << col;
            else
                EXPECT_FALSE(background.isValid()) << row << " " << col;
        }
    EXPECT_FALSE(m->headerData(4, Qt::Horizontal, Qt::BackgroundRole).isValid()) << "the title row";
}

TEST_F(frmSortConstraintsTest, ClicksOnRowsAndTheTitleRowMoveTheCursorAndTheCurrentConstraint)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    QTableView* g = grid(w);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(w, 3, 4));
    // The first pair of the cursor is the cell where the selection starts, the second its other
    // end; a plain click makes them equal. Grid row 3 gives CurrentCon 3 - 1 = 2.
    EXPECT_EQ(w->workshop().Cursor(), (GridCursor{3, 4, 3, 4}));
    EXPECT_EQ(CurrentCon, 2);
    EXPECT_EQ(window->panel(3)->text(), "Constraint: BALANCE");
    EXPECT_EQ(g->model()->data(g->model()->index(2, 4), Qt::BackgroundRole).value<QColor>(),
              QApplication::palette().color(QPalette::Highlight));

    // Shift-click on the title row extends the selection to it; the current row stays.
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, Qt::ShiftModifier, titleCentre(w, 6));
    EXPECT_EQ(w->workshop().Cursor(), (GridCursor{3, 4, 0, 6}));
    EXPECT_EQ(CurrentCon, 2);
    // The selection now spans rows 0 to 3 and columns 4 to 6, so the title of column 5 lies inside
    // it though no click touched it.
    EXPECT_TRUE(g->model()->headerData(5, Qt::Horizontal, Qt::BackgroundRole).isValid());

    // A click on the title row: no current constraint, the status bar keeps its text.
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(w, 1));
    EXPECT_EQ(w->workshop().Cursor(), (GridCursor{0, 1, 0, 1}));
    // Row 0 minus 1 gives -1, the value for no current constraint, which is not usable as an index
    // into Cons.
    EXPECT_EQ(CurrentCon, -1);
    EXPECT_EQ(window->panel(3)->text(), "Constraint: BALANCE");

    // A drag from a data cell up onto the title row.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cellCentre(w, 2, 0));
    QTest::mouseMove(g->viewport(), cellCentre(w, 1, 2));
    // At y = -5 the pointer is above the viewport, where the header lies. The events still go to
    // the grid's viewport, so the grid itself has to turn the position into row 0. The start cell
    // (2, 0) stays, hence CurrentCon 1.
    QTest::mouseMove(g->viewport(), QPoint(cellCentre(w, 1, 2).x(), -5));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, QPoint(cellCentre(w, 1, 2).x(), -5));
    EXPECT_EQ(w->workshop().Cursor(), (GridCursor{2, 0, 0, 2}));
    EXPECT_EQ(CurrentCon, 1);
}

TEST_F(frmSortConstraintsTest, TheFirstTraceAfterARefillFindsOneCell)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    std::string traceName = home.filePath("trace.txt").toStdString();
    ASSERT_NE(OpenTraceFile(traceName), 0);
    TraceEnabled = 1;
    w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::AlgebraicLinear);
    // The refill leaves a single cell selected, and the notice expected from the trace button
    // depends on that.
    w->cmdShowOnly->click();
    ScriptedPrompts prompts;
    // Scripted before the click because the prompt appears while the click is being handled.
    prompts.answer(Answer::OK, "Only one cell in grid has been selected!");
    w->cmdTrace->click();
    EXPECT_EQ(prompts.last().title, "Trace Error");
}

TEST_F(frmSortConstraintsTest, EnterInTheActionListPerformsItAndLettersChangeNothing)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    std::vector<std::int32_t> profiled;
    // A recorder stands in for the profile window and shows which constraint is asked for and how
    // often.
    WorkshopWindows().showProfile = [&](std::int16_t, std::int32_t index) { profiled.push_back(index); };
    w->cboAction->setCurrentIndex(ConstraintAction::Profile);
    w->cboAction->setFocus();
    // A QComboBox normally jumps to an entry that starts with the typed letter. Here the chosen
    // action must stay, or Enter would perform a different one.
    for (char letter : {'s', 'a', 'c'})
        QTest::keyClick(w->cboAction, letter);
    EXPECT_EQ(w->cboAction->currentIndex(), ConstraintAction::Profile);
    EXPECT_TRUE(profiled.empty());
    QTest::keyClick(w->cboAction, Qt::Key_Return);
    // One entry means the action ran once; its 0 is the constraint made current on opening.
    EXPECT_EQ(profiled, std::vector<std::int32_t>{0});
}

TEST_F(frmSortConstraintsTest, TheRightButtonWithoutACurrentConstraintGivesTheNotice)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    QTest::mouseClick(grid(w)->horizontalHeader()->viewport(), Qt::LeftButton, {}, titleCentre(w, 0));
    ASSERT_EQ(CurrentCon, -1);
    int dialogs = 0;
    WorkshopWindows().changeSamplingEnclosure = [&] { ++dialogs; };
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Please select a constraint and try this option again");
    // The right button picks ChangeEnclosure in the list and tries to perform it at once. With
    // CurrentCon at -1 this ends in the notice and the hook is not called, even though the pointer
    // is over grid row 2.
    QTest::mouseClick(grid(w)->viewport(), Qt::RightButton, {}, cellCentre(w, 2, 3));
    EXPECT_EQ(prompts.last().icon, Icon::None);
    EXPECT_EQ(w->cboAction->currentIndex(), ConstraintAction::ChangeEnclosure);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(CurrentCon, -1) << "the right button does not select";
}

TEST_F(frmSortConstraintsTest, FreezingKeepsNameAndIdInView)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    // The window is made narrow so that the columns do not fit and scrolling to column 14 has to
    // move them. The parent is the MDI sub-window, which carries the size.
    w->parentWidget()->resize(560, 400);
    QTableView* g = grid(w);
    g->scrollTo(g->model()->index(0, 14));
    EXPECT_LT(g->columnViewportPosition(0), 0) << "unfrozen, the names scroll away";

    w->chkFreezeTitles->click();
    // Freezing divides the columns between two views: this one shows 0 and 1 and hides 2, and the
    // main view hides 0 so that the name does not appear twice.
    QTableView* frozen = w->fgrdConstraints->frozenView();
    EXPECT_TRUE(frozen->isVisible());
    g->scrollTo(g->model()->index(0, 14));
    EXPECT_GE(g->columnViewportPosition(14), 0);
    EXPECT_GE(frozen->columnViewportPosition(0), 0);
    EXPECT_GE(frozen->columnViewportPosition(1), 0);
    EXPECT_TRUE(frozen->isColumnHidden(2));
    EXPECT_TRUE(g->isColumnHidden(0));

    // A click on a frozen cell selects its row like any other.
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {},
                      frozen->visualRect(frozen->model()->index(1, 0)).center());
    // Model row 1 of the frozen view is grid row 2: both views move the same cursor.
    EXPECT_EQ(w->workshop().Cursor(), (GridCursor{2, 0, 2, 0}));
    EXPECT_EQ(CurrentCon, 1);

    w->chkFreezeTitles->click();
    EXPECT_FALSE(frozen->isVisible());
    EXPECT_FALSE(g->isColumnHidden(0));
}

TEST_F(frmSortConstraintsTest, ActivationRefreshesTheResultColumns)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    // Opening another window takes the activation away from the workshop; without that, the later
    // return would not count as an activation.
    item("mnuStats")->trigger();
    ASSERT_NE(window->mdiArea()->activeSubWindow()->widget(), w);
    // The results go straight into the store. The grid still shows ? afterwards, because it picks
    // them up when its window is activated and not when the store changes.
    Cons[1].StatText = "0.4242";
    Cons[1].EmpShape = c_ShapeConvex;
    QAbstractItemModel* m = grid(w)->model();
    EXPECT_EQ(m->data(m->index(1, 6)).toString(), "?");
    CurrentCon = 2;
    // Activation also brings the status bar in line with CurrentCon, which was set to 2 above
    // without a click.
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    EXPECT_EQ(m->data(m->index(1, 6)).toString(), "0.4242");
    EXPECT_EQ(m->data(m->index(1, 4)).toString(), "Convex");
    EXPECT_EQ(window->panel(3)->text(), "Constraint: BALANCE");
}

TEST_F(frmSortConstraintsTest, AnalyzingTheSelectedConstraintShowsTheHourglassAndTheChoice)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    std::vector<HistogramChoiceRequest> choices;
    WorkshopWindows().showHistogramChoice = [&](const HistogramChoiceRequest& l) { choices.push_back(l); };
    QTest::mouseClick(grid(w)->viewport(), Qt::LeftButton, {}, cellCentre(w, 2, 0));
    w->cboAction->setCurrentIndex(ConstraintAction::AnalyzeSelected);
    w->cmdAction->click();
    // An empty list would mean that the analysis did not evaluate the model while the window was
    // loaded, so this checks both the evaluation and the pointer during it.
    EXPECT_EQ(spy->pointers, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    // unsetCursor() clears this attribute, whereas setting an arrow would leave it on.
    EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor)) << "the default pointer after the analysis";
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].kind, c_Const);
    EXPECT_EQ(choices[0].functionName, "DEMAND");
    QAbstractItemModel* m = grid(w)->model();
    EXPECT_EQ(m->data(m->index(1, 4)).toString(), "Linear");
    EXPECT_NE(m->data(m->index(1, 6)).toString(), "?");
}

TEST_F(frmSortConstraintsTest, AModelWithoutConstraintsWarnsOnceAndClosesTheWindow)
{
    load("only_objectives.mps");
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "No constraints in model.");
    // Open() is called directly because the helper open() expects a loaded window and would fail
    // the test.
    frmSortConstraints* w = frmSortConstraints::Open();
    EXPECT_EQ(w, nullptr);
    EXPECT_FALSE(frmSortConstraints::IsLoaded());
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Varnix");
    // A sub-window waiting for its deferred deletion can still be in the list, so the queue is
    // emptied before the list is checked.
    testing_support::flushDeletes();
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
}

TEST_F(frmSortConstraintsTest, ReverseRefillsOnceAndAllClearsItWithoutASecondRefill)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    // A refill resets the model, so counting modelReset signals counts refills.
    QSignalSpy resets(w->fgrdConstraints->model(), &QAbstractItemModel::modelReset);
    w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::OnlyReal);
    // Choosing the list entry alone has refilled nothing; this click makes the count 1 and applies
    // the entry together with Reverse.
    w->chkReverse->click();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(w->lblNumVisible->text(), "2 of 3 constraints visible");
    w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::All);
    // Showing all also unchecks Reverse by program. If that change ran the box's own refill, the
    // count would be 3 and not 1 + 1 = 2.
    w->cmdShowOnly->click();
    EXPECT_EQ(resets.count(), 2) << "clearing the box starts no refill of its own";
    EXPECT_FALSE(w->chkReverse->isChecked());
    EXPECT_EQ(w->lblNumVisible->text(), "3 of 3 constraints visible");
}

TEST_F(frmSortConstraintsTest, HelpShowsItsPageAndExitUnloads)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    w->cmdHelp->click();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 240);
    w->cmdExit->click();
    // IsLoaded() is false as soon as the click returns, so no deletions need flushing before the
    // check.
    EXPECT_FALSE(frmSortConstraints::IsLoaded());
}

TEST_F(frmSortConstraintsTest, AnalyzingTheSelectedConstraintOpensTheDetailedHistograms)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    // The choice hook is not replaced in this test, so the real window opens. Its constraint is
    // CAP because opening the workshop made index 0 current.
    w->cboAction->setCurrentIndex(ConstraintAction::AnalyzeSelected);
    w->cmdAction->click();
    ASSERT_TRUE(frmHistogramChoice::IsLoaded());
    frmHistogramChoice* choice = frmHistogramChoice::Get();
    EXPECT_EQ(choice->lblConOrObj->text(), "Constraint:");
    EXPECT_EQ(choice->lblFunctionName->text(), "CAP");
    EXPECT_EQ(choice->lblNumMathErrors->text(), QString::number(GetMathErrors()));
    EXPECT_EQ(choice->lblLineErrors->text(), QString::number(GetLineErrors()));
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), choice);
}

TEST_F(frmSortConstraintsTest, ShowConstraintEquationsOpensTheLibrarysViewAtTheConstraint)
{
    load("two_objectives.mps");
    frmSortConstraints* w = open();
    QTest::mouseClick(grid(w)->viewport(), Qt::LeftButton, {}, cellCentre(w, 3, 0));
    ASSERT_EQ(CurrentCon, 2); // BALANCE, the model's fifth row
    w->cboAction->setCurrentIndex(6);
    testing_support::ModalActions user;
    bool shown = false;
    // Registered before the click because the modal view keeps the click from returning until it
    // is closed; the checks have to run from inside.
    user.when("frmViewEquations", [&](QWidget* view) {
        shown = true;
        auto* rows = view->findChild<QTableView*>("fgrdRows");
        ASSERT_TRUE(rows->currentIndex().isValid());
        // CurrentCon counts constraints, while the view counts the model's rows with the
        // objectives among them: constraint 2 is row index 4 here.
        EXPECT_EQ(rows->currentIndex().row(), 4);
        EXPECT_EQ(rows->model()->index(4, 0).data().toString(), "BALANCE");
        EXPECT_FALSE(view->findChild<QAction*>("mnuEdit")->isEnabled()) << "view mode";
        view->close(); // asks nothing
    });
    w->cmdAction->click();
    // If the view did not open, the checks in the callback would not run and the test could pass
    // without them.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(spy->frmViewEquationsIsShowing());
}
