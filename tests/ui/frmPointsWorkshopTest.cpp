// The Points Workshop inside the main window, offscreen: opening, every point choice, the
// information frame, the filter, sorting, Find Variable, edit mode with its list operations,
// activation, the evaluation-errors window and reopening after Exit.
#include "points/frmPointsWorkshop.h"

#include "core/StatusBar.h"
#include "core/Utilities.h"
#include "core/frmHelp.h"
#include "points/PointEvaluation.h"
#include "points/PointsWorkshop.h"
#include "points/Profiler.h"
#include "points/frmPointFuncEvalErrs.h"
#include "points/frmProfile.h"
#include "tests/support/ModalActions.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/AnalysisWindowsFixture.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/GridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace varnix;
using platform::Answer;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

// X in [0, 10], Y in [-5, 5], Z in [0, 3]. LIM: X + Y + Z <= 8; FLOOR: X >= 1; BIG: 1E+308 Z >= 0,
// which cannot be evaluated once Z reaches 2. Objectives COST (X + 2 Y) and RISK (1E+308 Y,
// failing once Y reaches 2).
const char* const kModel = R"(NAME          POINTS
ROWS
 N  COST
 N  RISK
 L  LIM
 G  FLOOR
 G  BIG
COLUMNS
    X         COST         1.0   LIM          1.0
    X         FLOOR        1.0
    Y         COST         2.0   LIM          1.0
    Y         RISK         1E+308
    Z         LIM          1.0   BIG          1E+308
RHS
    RHS       LIM          8.0   FLOOR        1.0
BOUNDS
 UP BND       X           10.0
 LO BND       Y           -5.0
 UP BND       Y            5.0
 UP BND       Z            3.0
ENDATA
)";

// Scripted prompts that answer the notices of points made special (they depend on what was
// shown before) without a script; every other prompt is scripted.
class PointPrompts : public ScriptedPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.rfind("This point ", 0) == 0) {
            ++notices;
            return Answer::OK;
        }
        return ScriptedPrompts::message(r);
    }
    int notices = 0;
};

void resetPoints()
{
    ResetPointStore();
    CurrentPoint = {};
    ClosestPoint = {};
    ConstraintDistances = {};
    SelectedPointTitle = "none";
    PointSourceKind = PointSource::Special;
    PointSourceIndex = 0;
}

class frmPointsWorkshopTest : public testing_support::AnalysisWindowsFixture {
protected:
    void SetUp() override
    {
        AnalysisWindowsFixture::SetUp();
        resetPoints();
        loadMps(kModel);
        CurrentObj = -1;
        CurrentCon = -1;
        window->EnableMenus();
    }
    void TearDown() override
    {
        AnalysisWindowsFixture::TearDown();
        resetPoints();
    }

    // Workshops > Points; the window it opened.
    frmPointsWorkshop* open()
    {
        window->menuItem("mnuWSPoints")->trigger();
        settle();
        EXPECT_TRUE(frmPointsWorkshop::IsLoaded());
        return frmPointsWorkshop::IsLoaded() ? frmPointsWorkshop::Get() : nullptr;
    }

    // Another child in front, then the workshop again: one activation.
    void reactivate(frmPointsWorkshop* w)
    {
        auto* other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = window->mdiArea()->addSubWindow(other);
        sub->show();
        window->mdiArea()->setActiveSubWindow(sub);
        settle();
        window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        settle();
        sub->close();
        settle();
    }

    static QString cell(GridView* grid, int row, int col)
    {
        QAbstractItemModel* m = grid->mainView()->model();
        if (row == 0)
            return m->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        return m->data(m->index(row - 1, col)).toString();
    }
    static int rows(GridView* grid) { return grid->mainView()->model()->rowCount(); }

    static PointData userPoint(const std::string& name, std::vector<double> values)
    {
        PointData p;
        p.Defined = true;
        p.Name = name;
        p.Values = std::move(values);
        return p;
    }

    // The window on item 11 with these user-defined points, showing the first.
    frmPointsWorkshop* openOnUserPoints(std::vector<PointData> points)
    {
        UserPoints = std::move(points);
        frmPointsWorkshop* w = open();
        w->cboTitle->setCurrentIndex(PointChoice::UserDefined);
        return w;
    }
};

} // namespace

TEST_F(frmPointsWorkshopTest, OpensOnTheLowerBoundsWithEveryList)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    EXPECT_EQ(prompts.notices, 1); // the first point shown is the closest and the best point
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(activeChild(), w);
    EXPECT_EQ(w->windowTitle(), "Points Workshop");
    EXPECT_EQ(w->parentWidget()->size(), QSize(frmPointsWorkshop::kWidth, frmPointsWorkshop::kHeight));
    const auto items = [](QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    QStringList choices;
    for (const char* t : PointChoice::kTexts)
        choices << t;
    EXPECT_EQ(items(w->cboTitle), choices);
    EXPECT_EQ(w->cboTitle->itemText(12), "make new user-defined point");
    EXPECT_EQ(items(w->cboPointAction).size(), 9);
    EXPECT_EQ(w->cboPointAction->itemText(8), "get a near-feasible point");
    EXPECT_EQ(items(w->cboShowOnly), (QStringList{"all", "in selected objective", "in selected constraint"}));
    EXPECT_EQ(items(w->cboSortType), (QStringList{"ascending", "descending"}));
    EXPECT_EQ(items(w->cboSortTypeEdit), (QStringList{"ascending", "descending"}));
    EXPECT_EQ(w->cboTitle->currentIndex(), 0);
    EXPECT_EQ(w->fraPointInfo->title(), "Information for this Point");
    EXPECT_EQ(w->fraPointModeInfo->title(), "Point Info Mode");
    EXPECT_EQ(w->fraPointModeEdit->title(), "Point Edit Mode");
    EXPECT_TRUE(w->fraPointModeInfo->isVisible());
    EXPECT_FALSE(w->fraPointModeEdit->isVisible());
    EXPECT_FALSE(w->cboTitleSub->isEnabled());

    // The lower bounds (0, -5, 0): FLOOR violated by 1, BIG tight.
    EXPECT_EQ(StatusPanelText(5), "Point: variable bounds:  lower");
    EXPECT_EQ(SelectedPointTitle, "variable bounds:  lower");
    EXPECT_EQ(w->txtPointDescription->toPlainText(), "The point comprised of the lower bounds of all variables");
    EXPECT_EQ(w->lblSINF->text(), "1");
    EXPECT_EQ(w->lblNINF->text(), "1/3");
    EXPECT_TRUE(w->lblSINFtitle->isVisible());
    EXPECT_EQ(w->lblSelObjVal->text(), "no objective selected");
    EXPECT_EQ(w->lblFuncEvalErrsCons->text(), "0");
    EXPECT_EQ(w->lblFuncEvalErrsObjs->text(), "1"); // RISK at Y = -5
    EXPECT_FALSE(w->cmdViewFuncEvalErrsCons->isEnabled());
    EXPECT_TRUE(w->cmdViewFuncEvalErrsObjs->isEnabled());
    EXPECT_EQ(w->lblNumPoints->text(), "");
    ASSERT_EQ(w->cboConstraintsDistances->count(), 3);
    EXPECT_EQ(w->cboConstraintsDistances->itemText(1).toStdString(), ConstraintStatusLine(1));
    EXPECT_TRUE(w->fgrdPoint->isVisible());
    ASSERT_EQ(rows(w->fgrdPoint), 3);
    EXPECT_EQ(cell(w->fgrdPoint, 2, 0), "Y");
    EXPECT_EQ(cell(w->fgrdPoint, 2, 2), "-5.E+00");
    EXPECT_EQ(cell(w->fgrdPoint, 2, 9), "no obj selected");
    EXPECT_EQ(cell(w->fgrdPoint, 2, 10), "no con selected");
    // Both bound check boxes unchecked: the bound columns are slivers; checking one widens its three.
    QTableView* view = w->fgrdPoint->mainView();
    for (int c = 3; c <= 8; ++c)
        EXPECT_EQ(view->columnWidth(c), frmPointsWorkshop::kSliverWidth) << c;
    w->chkShowTempBndInfo->click();
    for (int c = 3; c <= 5; ++c)
        EXPECT_GT(view->columnWidth(c), 40) << c;
    EXPECT_EQ(view->columnWidth(6), frmPointsWorkshop::kSliverWidth);
}

TEST_F(frmPointsWorkshopTest, ThePanelOpensTheWorkshop)
{
    PointPrompts prompts;
    window->sbStatus_PanelClick("SelPoint");
    settle();
    EXPECT_TRUE(frmPointsWorkshop::IsLoaded());
}

TEST_F(frmPointsWorkshopTest, EveryPointChoice)
{
    struct Case {
        std::int16_t choice;
        bool defined;
        const char* status;      // status bar panel 5
        const char* description; // txtPointDescription
        const char* numPoints;
    };
    // Opening showed the lower bounds, which became the closest point and the best points.
    const std::vector<Case> cases = {
        {1, true, "Point: Point at variable bounds:  middle", "centre of all variable bounds.  The centre-most point.", ""},
        {2, true, "Point: variable bounds:  upper", "The point comprised of the upper bounds of all variables", ""},
        {3, true, "Point: variable temp bounds:  lower",
         "The point comprised of the temporary lower bounds of all variables", ""},
        {4, true, "Point: variable temp bounds:  middle",
         "The point in the centre of all variable temporary bounds.  The centre-most point in the temporary bounds.", ""},
        {5, true, "Point: variable temp bounds:  upper",
         "The point comprised of the temporary upper bounds of all variables", ""},
        {6, false, "Point: Profiler point", kNoProfilerDescription, ""},
        {7, false, "Point: Profiler point", kNoProfilerDescription, ""},
        {8, true, "Point: Closest to feasibility",
         "The closest found point to feasibility.  If there are feasible points, this is a feasible point that was "
         "found.", ""},
        {9, false, "Point: Closest to feasibility", kNoObjectiveDescription, "0 of 2 best found points are feasible"},
        {10, false, "Point: Closest to feasibility", kNoObjectiveDescription,
         "2 of 2 best found feasible points are valid"},
        {11, false, "Point: Closest to feasibility", kNoUserPointsDescription, "0/0 feasible user-defined points"},
    };
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    for (const Case& c : cases) {
        w->cboTitle->setCurrentIndex(c.choice);
        EXPECT_EQ(CurrentPoint.Defined, c.defined) << c.choice;
        EXPECT_EQ(StatusPanelText(5), c.status) << c.choice;
        EXPECT_EQ(w->txtPointDescription->toPlainText().toStdString(), c.description) << c.choice;
        EXPECT_EQ(w->fgrdPoint->isVisible(), c.defined) << c.choice;
        EXPECT_EQ(w->lblNumPoints->text().toStdString(), c.numPoints) << c.choice;
        if (!c.defined) {
            EXPECT_EQ(w->lblPointNotYetDefined->text().toStdString(), c.description);
            EXPECT_EQ(w->lblSINF->text(), "");
            EXPECT_EQ(w->lblSelObjVal->text(), "");
            EXPECT_EQ(w->cboConstraintsDistances->count(), 0);
        }
    }
    EXPECT_EQ(w->cboTitleSub->currentText(), "there are no user-defined points");
    EXPECT_EQ(prompts.notices, 2); // the lower bounds, then the feasible middle point
}

// Before anything was shown: no closest point and no best points yet.
TEST_F(frmPointsWorkshopTest, SpecialPointsBeforeAnyPointWasShown)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    for (std::int16_t choice : {PointChoice::Closest, PointChoice::BestFound, PointChoice::BestFeasible}) {
        ResetPointStore();
        CurrentObj = 0;
        w->cboTitle->setCurrentIndex(choice);
        EXPECT_FALSE(CurrentPoint.Defined) << choice;
        EXPECT_EQ(w->txtPointDescription->toPlainText().toStdString(), kNoSamplingDescription) << choice;
        w->cboTitle->setCurrentIndex(PointChoice::ProfilerA);
    }
}

TEST_F(frmPointsWorkshopTest, AFeasiblePointAndTheBestPointsAfterIt)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    CurrentObj = 0;
    w->cboTitle->setCurrentIndex(PointChoice::BoundsMiddle); // (5, 0, 1.5)
    EXPECT_EQ(prompts.notices, 2);
    EXPECT_EQ(ClosestPoint.Values, (std::vector<double>{5, 0, 1.5}));
    EXPECT_EQ(w->lblSINF->text(), "This point is feasible");
    EXPECT_EQ(w->lblNINF->text(), "");
    EXPECT_FALSE(w->lblSINFtitle->isVisible());
    EXPECT_FALSE(w->lblNINFTitle->isVisible());
    EXPECT_EQ(w->lblSelObjVal->text(), "5.E+00");
    EXPECT_EQ(cell(w->fgrdPoint, 1, 9), "1.E+00");
    w->cboTitle->setCurrentIndex(PointChoice::BestFeasible);
    EXPECT_TRUE(CurrentPoint.Defined);
    EXPECT_EQ(w->lblNumPoints->text(), "2 of 2 best found feasible points are valid");
    EXPECT_EQ(StatusPanelText(5), "Point: Best found feasible point for COST");
    CurrentObj = -1;
    w->cboTitle_Click();
    EXPECT_EQ(CurrentPoint.Description, kNoObjectiveDescription);
}

// Edit mode ------------------------------------------------------------------------------------

TEST_F(frmPointsWorkshopTest, EditingTheThirdOfFivePointsStoresItThereAndShowsTheFifth)
{
    PointPrompts prompts;
    std::vector<PointData> points;
    for (const char* name : {"A", "B", "C", "D", "E"})
        points.push_back(userPoint(name, {1, 0, 0}));
    frmPointsWorkshop* w = openOnUserPoints(points);
    EXPECT_EQ(w->lblNumPoints->text().toStdString(), "5/5 feasible user-defined points");
    w->cboTitleSub->setCurrentIndex(2);
    EXPECT_EQ(CurrentPoint.Name, "C");
    w->cmdEdit->click();
    EXPECT_TRUE(w->InEditMode());
    EXPECT_EQ(w->windowTitle(), "Points Workshop:  Edit Mode");
    EXPECT_TRUE(w->fraPointModeEdit->isVisible());
    EXPECT_FALSE(w->fraPointModeInfo->isVisible());
    EXPECT_FALSE(w->cboTitle->isVisible());
    EXPECT_FALSE(w->cmdTrace->isEnabled());
    EXPECT_EQ(w->txtEditPointName->text(), "C");
    ASSERT_EQ(rows(w->fgrdEditPoint), 3);
    EXPECT_EQ(cell(w->fgrdEditPoint, 0, 3).trimmed(), "value");
    EXPECT_EQ(cell(w->fgrdEditPoint, 1, 3), "1.E+00");

    // Name, description and a value change; nothing reaches the list yet.
    w->txtEditPointName->setText("C2");
    w->txtEditPointDescription->setText("edited");
    w->editGrid().SetCell(1, 3);
    prompts.answerInput("7");
    w->fgrdEditPoint_DblClick();
    EXPECT_EQ(prompts.last().text, "Enter new value for variable X\r\nLower Bound: 0;  Upper Bound: 10");
    EXPECT_EQ(prompts.last().defaultText, "1.E+00");
    EXPECT_EQ(cell(w->fgrdEditPoint, 1, 3), "7.E+00");
    EXPECT_EQ(w->editGrid().Cursor().row, 2); // moved down one row
    EXPECT_EQ(UserPoints[2].Values[0], 1);
    EXPECT_EQ(UserPoints[2].Name, "C");

    prompts.answer(Answer::Yes, "Save changes to point?");
    w->cmdDone->click();
    EXPECT_EQ(prompts.last().title, "Save?");
    EXPECT_EQ(prompts.last().buttons, platform::Buttons::YesNoCancel);
    EXPECT_FALSE(w->InEditMode());
    EXPECT_EQ(w->windowTitle(), "Points Workshop");
    EXPECT_EQ(UserPoints[2].Values, (std::vector<double>{7, 0, 0}));
    EXPECT_EQ(UserPoints[2].Name, "C2");
    EXPECT_EQ(UserPoints[2].Description, "edited");
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::UserDefined);
    EXPECT_EQ(w->cboTitleSub->currentIndex(), 4);
    EXPECT_EQ(CurrentPoint.Name, "E");
    EXPECT_EQ(w->cboTitleSub->itemText(2), "C2");
}

TEST_F(frmPointsWorkshopTest, EditingASpecialPointDuplicatesIt)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open(); // lower bounds
    // A cancelled name leaves everything as it was, in info mode.
    prompts.answerInput(std::nullopt);
    w->cmdEdit->click();
    EXPECT_EQ(prompts.last().text, "You can not directly edit this point.\r\nIt will be duplicated as user-defined "
                                   "point number 0\r\nWhat would you like to name this point?");
    EXPECT_EQ(prompts.last().defaultText, "Formerly: variable bounds:  lower (0)");
    EXPECT_FALSE(w->InEditMode());
    EXPECT_TRUE(UserPoints.empty());
    EXPECT_EQ(PointSourceKind, PointSource::Special);
    EXPECT_EQ(CurrentPoint.Name, "variable bounds:  lower");

    // Named: the duplicate is in the list at once; No when leaving keeps it as it was made.
    prompts.answerInput("copy");
    w->cmdEdit->click();
    EXPECT_TRUE(w->InEditMode());
    ASSERT_EQ(UserPoints.size(), 1u);
    EXPECT_EQ(UserPoints[0].Name, "copy");
    EXPECT_EQ(StatusPanelText(5), "Point: copy");
    w->editGrid().SetCell(2, 0);
    prompts.answerInput("3");
    w->fgrdEditPoint_DblClick();
    EXPECT_EQ(CurrentPoint.Values[1], 3);
    prompts.answer(Answer::No, "Save changes to point?");
    w->cmdDone->click();
    ASSERT_EQ(UserPoints.size(), 1u);
    EXPECT_EQ(UserPoints[0].Values, (std::vector<double>{0, -5, 0}));
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::UserDefined);
    EXPECT_EQ(CurrentPoint.Name, "copy");
}

// While in edit mode, another window in front and back again changes nothing; the edits are
// saved into the user-defined point only, never into the point it was copied from.
TEST_F(frmPointsWorkshopTest, ActivationInEditModeKeepsTheEdits)
{
    PointPrompts prompts;
    ClosestPoint = userPoint("Closest to feasibility", {2, 0, 0});
    frmPointsWorkshop* w = open();
    w->cboTitle->setCurrentIndex(PointChoice::Closest);
    prompts.answerInput("mine");
    w->cmdEdit->click();
    w->editGrid().SetCell(1, 3);
    prompts.answerInput("9");
    w->fgrdEditPoint_DblClick();
    reactivate(w);
    EXPECT_TRUE(w->InEditMode());
    EXPECT_EQ(CurrentPoint.Name, "mine");
    EXPECT_EQ(CurrentPoint.Values[0], 9);
    prompts.answer(Answer::Yes, "Save changes to point?");
    w->cmdDone->click();
    EXPECT_EQ(UserPoints[0].Values[0], 9);
    EXPECT_EQ(ClosestPoint.Values[0], 2);
}

TEST_F(frmPointsWorkshopTest, TheValueBoxAsksUntilItGetsAValue)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 0, 0})});
    Vars[1].TempLwrBnd = -1;
    w->cmdEdit->click();
    w->editGrid().SetCell(2, 0); // Y: original [-5, 5], temporary [-1, 5]
    prompts.answerInput("abc")
        .answer(Answer::OK, "Not a number!")
        .answerInput("6")
        .answer(Answer::OK, "Out of original variable bounds!")
        .answerInput("-3")
        .answer(Answer::No, "This value is outside the current temporary bounds for this variable.\r\nAre you sure "
                            "you want to enter this value?")
        .answerInput(" -3 ")
        .answer(Answer::Yes)
        .answerInput("5") // the original bound itself: no message
        .answerInput("-1"); // a temporary bound: no question
    w->fgrdEditPoint_DblClick();
    EXPECT_EQ(prompts.beeps(), 1);
    EXPECT_EQ(CurrentPoint.Values[1], -3);
    EXPECT_EQ(prompts.shown()[5].icon, platform::Icon::Exclamation);
    EXPECT_EQ(prompts.shown()[1].icon, platform::Icon::None);
    w->editGrid().SetCell(2, 0);
    w->fgrdEditPoint_DblClick();
    EXPECT_EQ(CurrentPoint.Values[1], 5);
    w->editGrid().SetCell(2, 0);
    w->fgrdEditPoint_DblClick();
    EXPECT_EQ(CurrentPoint.Values[1], -1);
    // Cancel changes nothing.
    prompts.answerInput(std::nullopt);
    w->fgrdEditPoint_DblClick();
    EXPECT_EQ(CurrentPoint.Values[1], -1);
    for (const auto& shown : prompts.shown())
        EXPECT_EQ(shown.title, "Varnix") << shown.text;
    // Undo restores the point as edit mode began.
    w->cmdUndo->click();
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(cell(w->fgrdEditPoint, 2, 3), "0.E+00");
}

TEST_F(frmPointsWorkshopTest, KeysAndTheTitleRowOfTheEditGrid)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 0, 0})});
    w->cmdEdit->click();
    QTableView* view = w->fgrdEditPoint->mainView();
    w->editGrid().SetCell(1, 0);
    QTest::keyClick(view, Qt::Key_A); // a letter does nothing
    for (auto key : {Qt::Key_5, Qt::Key_Minus, Qt::Key_Return}) {
        prompts.answerInput(std::nullopt);
        QTest::keyClick(view, key);
        EXPECT_EQ(prompts.pending(), 0u) << key;
    }
    prompts.answerInput(std::nullopt);
    QKeyEvent formFeed(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier, QString(QChar(12)));
    QApplication::sendEvent(view, &formFeed);
    EXPECT_EQ(prompts.pending(), 0u);
    // The title row: nothing.
    w->editGrid().SetCell(0, 1);
    w->fgrdEditPoint_DblClick();
    QTest::keyClick(view, Qt::Key_7);
}

TEST_F(frmPointsWorkshopTest, SortThenDoubleClickChangesTheRowsVariable)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, -2, 3})});
    w->cmdEdit->click();
    w->editGrid().SetCell(1, 3);
    w->cboSortTypeEdit->setCurrentIndex(1);
    w->cmdSortEdit->click(); // by value, descending: Z (3), X (1), Y (-2)
    EXPECT_EQ(cell(w->fgrdEditPoint, 1, 0), "Z");
    EXPECT_EQ(cell(w->fgrdEditPoint, 3, 1), "1");
    w->editGrid().SetCell(3, 3);
    prompts.answerInput("-4");
    w->fgrdEditPoint_DblClick();
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{1, -4, 3}));
    // The info grid alike.
    prompts.answer(Answer::No, "Save changes to point?");
    w->cmdDone->click();
    w->pointGrid().SetCell(1, 2);
    w->cmdSort->click();
    EXPECT_EQ(cell(w->fgrdPoint, 1, 0), "Y");
    EXPECT_EQ(cell(w->fgrdPoint, 3, 0), "Z");
}

TEST_F(frmPointsWorkshopTest, FindVariableSearchesTheVisibleGridsOwnRows)
{
    PointPrompts prompts;
    CurrentCon = 1; // FLOOR: X only
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, -2, 3})});
    w->cboShowOnly->setCurrentIndex(PointShowOnly::InSelectedConstraint);
    w->cmdShowOnly->click();
    EXPECT_EQ(rows(w->fgrdPoint), 1);
    prompts.answerInput("Z").answer(Answer::OK, "Variable not found among those currently displayed.");
    w->cmdFindVar->click();
    EXPECT_EQ(prompts.shown()[prompts.shown().size() - 2].title, "Variable Search");
    EXPECT_EQ(prompts.shown()[prompts.shown().size() - 2].text,
              "Enter the case-sensitive full name of the variable you are looking for:");
    EXPECT_EQ(prompts.last().title, "Variable Search");

    // Edit mode with all variables: its grid has three rows while the info grid keeps one.
    w->cmdEdit->click();
    w->cboShowOnly->setCurrentIndex(PointShowOnly::All);
    w->cmdShowOnly->click();
    EXPECT_EQ(rows(w->fgrdEditPoint), 3);
    EXPECT_EQ(rows(w->fgrdPoint), 1);
    prompts.answerInput("Z");
    w->cmdFindVar->click();
    const GridCursor& c = w->editGrid().Cursor();
    EXPECT_EQ(c.row, 3);
    EXPECT_EQ(c.col, 0);
    EXPECT_EQ(c.colSel, 3);
    prompts.answerInput("z").answer(Answer::OK, "Variable not found among those currently displayed.");
    w->cmdFindVar->click();
    prompts.answerInput("");
    w->cmdFindVar->click();
}

TEST_F(frmPointsWorkshopTest, ShowOnlyFallsBackToAll)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    w->cboShowOnly->setCurrentIndex(PointShowOnly::InSelectedObjective);
    w->cmdShowOnly->click();
    EXPECT_EQ(w->cboShowOnly->currentIndex(), PointShowOnly::All);
    EXPECT_EQ(rows(w->fgrdPoint), 3);
    CurrentObj = 0; // COST: X and Y
    w->cboShowOnly->setCurrentIndex(PointShowOnly::InSelectedObjective);
    w->cmdShowOnly->click();
    EXPECT_EQ(rows(w->fgrdPoint), 2);
    EXPECT_EQ(cell(w->fgrdPoint, 2, 0), "Y");
    EXPECT_EQ(cell(w->fgrdPoint, 2, 9), "2.E+00");
}

TEST_F(frmPointsWorkshopTest, DeleteMakeAndAddFollowTheIndexRules)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 0, 0}), userPoint("B", {2, 0, 0}),
                                              userPoint("C", {3, 0, 0})});
    w->cboTitleSub->setCurrentIndex(1);
    w->cmdEdit->click();
    // No: edit mode goes on with its edits.
    w->txtEditPointName->setText("B edited");
    prompts.answer(Answer::No, "Are you sure you wish to remove this point?");
    w->cmdDelete->click();
    EXPECT_TRUE(w->InEditMode());
    EXPECT_EQ(CurrentPoint.Name, "B edited");
    // Yes: B goes, C moves down, info mode without the save question.
    prompts.answer(Answer::Yes, "Are you sure you wish to remove this point?");
    w->cmdDelete->click();
    EXPECT_FALSE(w->InEditMode());
    EXPECT_EQ(w->windowTitle(), "Points Workshop");
    ASSERT_EQ(UserPoints.size(), 2u);
    EXPECT_EQ(UserPoints[1].Name, "C");

    // Make a new point: named, at the temporary lower bounds, in edit mode at once.
    prompts.answerInput("new one");
    w->MakeNewUserPoint();
    EXPECT_EQ(prompts.last().text, "Give this point a name:");
    EXPECT_EQ(prompts.last().defaultText, "user-defined point number 2");
    EXPECT_TRUE(w->InEditMode());
    ASSERT_EQ(UserPoints.size(), 3u);
    EXPECT_EQ(UserPoints[2].Values, (std::vector<double>{0, -5, 0}));
    EXPECT_EQ(PointSourceIndex, 2);
    prompts.answer(Answer::Yes, "Save changes to point?");
    w->cmdDone->click();

    // Add the shown point as a copy; cancelled, nothing changes.
    prompts.answerInput(std::nullopt);
    w->AddToUserPoints();
    EXPECT_EQ(UserPoints.size(), 3u);
    prompts.answerInput("copy");
    w->AddToUserPoints();
    EXPECT_EQ(prompts.last().defaultText, "Copy of new one");
    ASSERT_EQ(UserPoints.size(), 4u);
    EXPECT_EQ(w->cboTitleSub->currentIndex(), 3);
    EXPECT_EQ(CurrentPoint.Name, "copy");

    // Remove the last: the index moves to the new last; removing from a special point refuses.
    prompts.answer(Answer::Yes, "Are you sure you wish to remove this point?");
    w->RemoveUserPoint();
    EXPECT_EQ(UserPoints.size(), 3u);
    w->cboTitle->setCurrentIndex(PointChoice::BoundsUpper);
    prompts.answer(Answer::OK, "You can only remove user-defined points");
    w->RemoveUserPoint();
    // Removing the only point empties the list and goes back to item 0.
    UserPoints.resize(1);
    w->cboTitle->setCurrentIndex(PointChoice::UserDefined);
    prompts.answer(Answer::Yes, "Are you sure you wish to remove this point?");
    w->RemoveUserPoint();
    EXPECT_TRUE(UserPoints.empty());
    EXPECT_EQ(w->cboTitle->currentIndex(), 0);
    EXPECT_EQ(w->cboTitleSub->currentIndex(), -1);
    EXPECT_EQ(CurrentPoint.Name, "variable bounds:  lower");
}

TEST_F(frmPointsWorkshopTest, ACancelledNewPointGoesBackToThePreviousChoice)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    w->cboTitle->setCurrentIndex(PointChoice::TempUpper);
    prompts.answerInput(std::nullopt);
    w->cboTitle->setCurrentIndex(PointChoice::MakeNew);
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::TempUpper);
    EXPECT_TRUE(UserPoints.empty());
    reactivate(w); // asks nothing
    EXPECT_EQ(CurrentPoint.Name, "variable temp bounds:  upper");
}

TEST_F(frmPointsWorkshopTest, ExitAndTheRequestsOfOtherWindowsAskInEditMode)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 0, 0})});
    w->cmdEdit->click();
    // Cancel: the window stays, in edit mode.
    prompts.answer(Answer::Cancel, "Save changes to point?");
    w->cmdExit->click();
    settle();
    ASSERT_TRUE(frmPointsWorkshop::IsLoaded());
    EXPECT_TRUE(w->InEditMode());
    prompts.answer(Answer::Cancel, "Save changes to point?");
    EXPECT_FALSE(frmPointsWorkshop::ShowPointChoice(PointChoice::BestFound));
    EXPECT_TRUE(w->InEditMode());
    // Yes: stored, and the request shows its point.
    w->txtEditPointName->setText("A2");
    prompts.answer(Answer::Yes, "Save changes to point?");
    EXPECT_TRUE(frmPointsWorkshop::ShowPointChoice(PointChoice::BoundsUpper));
    settle();
    EXPECT_FALSE(w->InEditMode());
    EXPECT_EQ(UserPoints[0].Name, "A2");
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::BoundsUpper);
    EXPECT_EQ(CurrentPoint.Name, "variable bounds:  upper");
    // An unload asks nothing.
    prompts.answerInput("dup");
    w->cmdEdit->click();
    ASSERT_TRUE(w->InEditMode());
    frmPointsWorkshop::Unload();
    settle();
    EXPECT_FALSE(frmPointsWorkshop::IsLoaded());
}

TEST_F(frmPointsWorkshopTest, ReopeningAfterExitShowsTheSameKindOfPoint)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 0, 0}), userPoint("B", {2, 0, 0})});
    w->cboTitleSub->setCurrentIndex(1);
    w->cmdExit->click();
    settle();
    ASSERT_FALSE(frmPointsWorkshop::IsLoaded());
    w = open();
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::UserDefined);
    EXPECT_EQ(CurrentPoint.Name, "A");
    w->cboTitle->setCurrentIndex(PointChoice::BoundsMiddle);
    w->cmdExit->click();
    settle();
    w = open();
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::BoundsMiddle);
}

TEST_F(frmPointsWorkshopTest, TheFileButtonsOfEditMode)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 2, 3})});
    w->cmdEdit->click();
    const std::string path = work.file("a.txt");
    prompts.answerSaveFile(path);
    w->cmdWritePointToFile->click();
    EXPECT_EQ(engine_test::readFile(path), "#NAME A\r\n#DESCRIPTION \r\nX,\t1\r\nY,\t2\r\nZ,\t3\r\n");
    engine_test::writeFile(path, "#NAME from file\r\nX, 4\r\nY, -1\r\nZ, 0.5\r\n");
    prompts.answer(Answer::No, "Reading in a point will overwrite the current point.\r\nContinue?");
    w->cmdReadPtFromFile->click();
    EXPECT_EQ(CurrentPoint.Values[0], 1);
    prompts.answer(Answer::Yes).answerOpenFile(path);
    w->cmdReadPtFromFile->click();
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{4, -1, 0.5}));
    EXPECT_EQ(w->txtEditPointName->text(), "from file");
    EXPECT_EQ(cell(w->fgrdEditPoint, 3, 3), "5.E-01");
    EXPECT_EQ(UserPoints[0].Values[0], 1); // stored only by Yes when leaving
}

// The errors window and the information frame --------------------------------------------------

// A sampled special point arrives with only its infeasibility known: its errors are found once
// and kept, and the "view" buttons open the window.
TEST_F(frmPointsWorkshopTest, APointWithOnlyItsInfeasibilityOpensTheErrorsWindow)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    CurrentObj = 0;
    BestPointsInitialized = true;
    BestFoundPoints = {userPoint("Best found point for COST", {10, 5, 3}), userPoint("b", {0, 0, 0})};
    BestFeasiblePoints = {PointData{}, PointData{}};
    CalcPointInfeasibility(BestFoundPoints[0]);
    w->cboTitle->setCurrentIndex(PointChoice::BestFound);
    EXPECT_TRUE(BestFoundPoints[0].EvalErrsKnown);
    EXPECT_EQ(w->lblFuncEvalErrsCons->text(), "1");
    EXPECT_EQ(w->lblFuncEvalErrsObjs->text(), "1");
    ASSERT_TRUE(w->cmdViewFuncEvalErrsCons->isEnabled());
    ModalActions modal;
    modal.when("frmPointFuncEvalErrs", [](QWidget* d) {
        auto* e = static_cast<frmPointFuncEvalErrs*>(d);
        EXPECT_EQ(e->windowTitle(), "Function Evaluation Errors");
        EXPECT_EQ(e->lblPointName->text(), "Best found point for COST");
        EXPECT_TRUE(e->chkCon->isChecked());
        ASSERT_EQ(e->lstFunctions->count(), 1);
        EXPECT_EQ(e->lstFunctions->item(0)->text(), "BIG");
        EXPECT_EQ(e->fraFunctionName->title(), "BIG:");
        EXPECT_FALSE(e->txtFunction->toPlainText().isEmpty());
        e->chkObj->click();
        EXPECT_EQ(e->lstFunctions->item(0)->text(), "RISK");
        EXPECT_EQ(e->fraFunctionName->title(), "RISK:");
        e->cmdClose->click();
    });
    w->cmdViewFuncEvalErrsCons->click();
}

TEST_F(frmPointsWorkshopTest, TheErrorsWindowsThreeCases)
{
    CurrentPoint = userPoint("p", {0, 0, 0});
    CurrentPoint.ConErrs = {-1};
    CurrentPoint.ObjErrs = {-1};
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "There are no errors to show!");
        frmPointFuncEvalErrs::Show(1);
        EXPECT_EQ(prompts.last().title, "Varnix");
    }
    // Constraint failures only: "Objectives" goes back to "Constraints".
    CurrentPoint.ConErrs = {1, 2};
    frmPointFuncEvalErrs e;
    e.SetMode(0);
    e.Open();
    EXPECT_TRUE(e.chkCon->isChecked());
    EXPECT_EQ(e.lstFunctions->count(), 2);
    EXPECT_EQ(e.fraFunctionName->title(), "BIG:");
    e.chkObj->click();
    EXPECT_TRUE(e.chkCon->isChecked());
    EXPECT_EQ(e.ErrorListMode, 1);
}

TEST_F(frmPointsWorkshopTest, KnownErrorsWithoutAKnownInfeasibilityAreMended)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    CurrentObj = 0;
    BestPointsInitialized = true;
    BestFoundPoints = {userPoint("odd", {10, 5, 3}), userPoint("b", {0, 0, 0})};
    BestFoundPoints[0].EvalErrsKnown = true;
    prompts.answer(Answer::OK, "unexpected occurence!\r\nVarnix was able to correct, but it is a bug.  Report this "
                               "bug code number:  A1A1");
    w->cboTitle->setCurrentIndex(PointChoice::BestFound);
    EXPECT_EQ(w->lblNINF->text(), "1/3");
    EXPECT_EQ(w->lblFuncEvalErrsCons->text(), "1");
    EXPECT_TRUE(BestFoundPoints[0].InfeasKnown);
}

TEST_F(frmPointsWorkshopTest, TraceHelpAndAnInvalidPoint)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    w->cboTitle->setCurrentIndex(PointChoice::ProfilerA);
    prompts.answer(Answer::OK, "Can not trace this point.  This point is currently invalid.");
    w->cmdTrace->click();
    w->cmdHelp->click();
    settle();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), kPointsHelpContext);
}

// "Update Information Frame" evaluates the edited point without storing it: No when leaving
// still gives the point back as it was.
TEST_F(frmPointsWorkshopTest, UpdatingTheInformationFrameStoresNothing)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 0, 0})});
    w->cmdEdit->click();
    w->editGrid().SetCell(3, 0);
    prompts.answerInput("3"); // Z = 3: BIG cannot be evaluated
    w->fgrdEditPoint_DblClick();
    w->cmdUpdateInfoFrame->click();
    EXPECT_EQ(w->lblFuncEvalErrsCons->text().toStdString(), "1");
    EXPECT_EQ(UserPoints[0].Values, (std::vector<double>{1, 0, 0}));
    EXPECT_FALSE(HasFailures(UserPoints[0].ConErrs));
    prompts.answer(Answer::No, "Save changes to point?");
    w->cmdDone->click();
    EXPECT_EQ(UserPoints[0].Values, (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(w->lblFuncEvalErrsCons->text().toStdString(), "0");
}

// Item 12 makes a point and opens it in edit mode; leaving shows it as the last user point,
// and nothing asks for a new point again.
TEST_F(frmPointsWorkshopTest, MakingANewPointFromTheChoiceList)
{
    PointPrompts prompts;
    Vars[0].TempLwrBnd = 2;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("A", {1, 0, 0})});
    prompts.answerInput("fresh");
    w->cboTitle->setCurrentIndex(PointChoice::MakeNew);
    EXPECT_TRUE(w->InEditMode());
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{2, -5, 0}));
    EXPECT_EQ(StatusPanelText(5), "Point: fresh");
    prompts.answer(Answer::Yes, "Save changes to point?");
    w->cmdDone->click();
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::UserDefined);
    ASSERT_EQ(w->cboTitleSub->count(), 2);
    EXPECT_EQ(w->cboTitleSub->currentIndex(), 1);
    EXPECT_EQ(CurrentPoint.Name, "fresh");
    reactivate(w);
    EXPECT_EQ(UserPoints.size(), 2u);
}

// The profiler's points, once a profile window is loaded: its function's variables from Point
// A or B, the others at their original lower bounds.
TEST_F(frmPointsWorkshopTest, TheProfilersPoints)
{
    PointPrompts prompts;
    Vars[0].TempLwrBnd = 2;
    frmProfile::Open(c_Const, 1); // FLOOR: X only; Point A at the temporary lower bounds
    settle();
    ASSERT_NE(SafeUBound(ProfilerPointA), -1);
    frmPointsWorkshop* w = open();
    w->cboTitle->setCurrentIndex(PointChoice::ProfilerA);
    EXPECT_TRUE(CurrentPoint.Defined);
    EXPECT_EQ(CurrentPoint.Name, "Profiler Point A");
    EXPECT_EQ(CurrentPoint.Description, "The Point currently in the profiler as point A");
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{2, -5, 0}));
    EXPECT_EQ(PointSourceIndex, PointChoice::ProfilerA);
    w->cboTitle->setCurrentIndex(PointChoice::ProfilerB);
    EXPECT_EQ(CurrentPoint.Name, "Profiler Point B");
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{10, -5, 0}));
}

namespace {
std::int32_t sumOfCoordinates(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = point[0] + point[1] + point[2];
    return -1;
}
} // namespace

// A gradient that fails is tried once per fill, not once per row; every row says "error".
TEST_F(frmPointsWorkshopTest, AFailingObjectiveGradientIsTriedOncePerFill)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    frmPointsWorkshop::Unload();
    settle();
    loadFormulaModel({engine_test::var("a", c_Real, 0, 10), engine_test::var("b", c_Real, 0, 10),
                      engine_test::var("c", c_Real, 0, 10)},
                     {}, {engine_test::func("OBJ", {0, 1, 2})}, sumOfCoordinates);
    bridge().result = 0; // gradients fail; values come from the formula
    CurrentObj = 0;
    w = open();
    ASSERT_EQ(rows(w->fgrdPoint), 3);
    const std::int32_t before = bridge().calls;
    w->cmdShowOnly->click();
    EXPECT_EQ(bridge().calls - before, 1);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(cell(w->fgrdPoint, r, 9), "error") << r;
    EXPECT_EQ(w->lblSINF->text().toStdString(), "This point is feasible"); // no constraints
    EXPECT_EQ(w->cboConstraintsDistances->count(), 0);
}

TEST_F(frmPointsWorkshopTest, ResizingSnapsBackUnlessMaximised)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    const int width = frmPointsWorkshop::kWidth;
    const int height = frmPointsWorkshop::kHeight;
    struct Case {
        QSize asked, kept;
    };
    for (const Case& c : {Case{{600, 300}, {width, height}}, Case{{width + 100, height + 80}, {width + 100, height}},
                          Case{{width - 1, height}, {width, height}}}) {
        sub->resize(c.asked);
        EXPECT_EQ(sub->size(), c.kept) << c.asked.width() << " x " << c.asked.height();
    }
    sub->showMaximized();
    settle();
    EXPECT_EQ(sub->size(), window->mdiArea()->viewport()->size());
}

TEST_F(frmPointsWorkshopTest, CharactersTypedIntoTheChoiceListsAreDiscarded)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    QTest::keyClick(w->cboTitle, Qt::Key_P);
    QTest::keyClick(w->cboTitle, Qt::Key_M);
    EXPECT_EQ(w->cboTitle->currentIndex(), 0);
    QTest::keyClick(w->cboTitle, Qt::Key_Down); // the arrows still move it
    EXPECT_EQ(w->cboTitle->currentIndex(), 1);
    QTest::keyClick(w->cboPointAction, Qt::Key_R);
    EXPECT_EQ(w->cboPointAction->currentIndex(), 0);
}

// After a model load no point has been chosen: the window opens on item 0 whatever it showed.
TEST_F(frmPointsWorkshopTest, ANewModelStartsFromTheFirstItem)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    w->cboTitle->setCurrentIndex(PointChoice::TempUpper);
    w->cmdExit->click();
    settle();
    SelectedPointTitle = "";
    w = open();
    EXPECT_EQ(w->cboTitle->currentIndex(), 0);
    EXPECT_EQ(PointSourceKind, PointSource::Special);
    EXPECT_EQ(PointSourceIndex, 0);
}

// The MDI area reports no active child while the program is inactive (a message box, another
// program) and this child again when it comes back: that return is no activation, so the point
// shown stays as it is. Offscreen there is no window activation, so the area's signals are sent
// here as it sends them.
TEST_F(frmPointsWorkshopTest, RegainingTheFocusIsNoActivation)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    QMdiArea* area = window->mdiArea();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    CurrentPoint.Name = "marker";
    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(area->isActiveWindow());
    emit area->subWindowActivated(nullptr);
    QApplication::setActiveWindow(window.get());
    emit area->subWindowActivated(sub);
    EXPECT_EQ(CurrentPoint.Name, "marker");
    // No active child while the program is active: the next return is an activation.
    emit area->subWindowActivated(nullptr);
    emit area->subWindowActivated(sub);
    EXPECT_EQ(CurrentPoint.Name, "variable bounds:  lower");
}

// The Objectives Workshop's "show best sample point" goes through the workshops' hook: the
// window opens (or comes to the front) on item 9.
TEST_F(frmPointsWorkshopTest, AnotherWindowAsksForTheBestPoint)
{
    PointPrompts prompts;
    ASSERT_TRUE(WorkshopWindows().showPointChoice);
    CurrentObj = 0;
    EXPECT_TRUE(WorkshopWindows().showPointChoice(PointChoice::BestFound));
    settle();
    ASSERT_TRUE(frmPointsWorkshop::IsLoaded());
    frmPointsWorkshop* w = frmPointsWorkshop::Get();
    EXPECT_EQ(activeChild(), w);
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::BestFound);
    EXPECT_EQ(PointSourceKind, PointSource::BestFound);
    EXPECT_EQ(CurrentPoint.Description, kNoSamplingDescription);
    // Again while it is in front: the point of the objective selected now.
    w->cboTitle->setCurrentIndex(PointChoice::BoundsMiddle);
    CurrentObj = 1;
    EXPECT_TRUE(WorkshopWindows().showPointChoice(PointChoice::BestFound));
    EXPECT_EQ(CurrentPoint.Name, "Best found point for RISK");
    EXPECT_EQ(PointSourceIndex, 1);
}

// A picture of edit mode for a developer to look at, not a check: saved into $VARNIX_SHOTS
// (default: the current folder). Disabled in the suite.
TEST_F(frmPointsWorkshopTest, DISABLED_EditModeShot)
{
    PointPrompts prompts;
    frmPointsWorkshop* w = openOnUserPoints({userPoint("my point", {1, 2, 3})});
    w->cmdEdit->click();
    window->myTimer_Timer(); // the splash goes
    QTest::qWait(300);
    const QString folder = qEnvironmentVariableIsSet("VARNIX_SHOTS") ? qEnvironmentVariable("VARNIX_SHOTS") : ".";
    EXPECT_TRUE(window->grab().save(folder + "/points-workshop-edit.png", "PNG"));
}

TEST_F(frmPointsWorkshopTest, EveryCaptionShowsWholeAtTheFirstSizeAndWider)
{
    // A larger font than the window's first width was made for must widen it, not cut captions.
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPointSizeF(before.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    PointPrompts prompts;
    frmPointsWorkshop* w = open();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    const auto cut = [w] {
        settle();
        QStringList found;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(c);
            const bool caption = qobject_cast<QAbstractButton*>(c) || (label && !label->wordWrap());
            if (caption && c->isVisibleTo(w) && c->width() < c->sizeHint().width())
                found << c->objectName();
        }
        for (QComboBox* box : {w->cboTitle, w->cboPointAction, w->cboShowOnly, w->cboSortType})
            if (box->view()->minimumWidth() < box->view()->sizeHintForColumn(0))
                found << box->objectName() + " drop-down";
        return found.join(" ").toStdString();
    };
    const int first = sub->width();
    EXPECT_GE(first, frmPointsWorkshop::kWidth);
    EXPECT_EQ(cut(), "") << "at the first size";
    for (int asked : {first - 100, first + 150}) {
        sub->resize(asked, frmPointsWorkshop::kHeight);
        EXPECT_EQ(cut(), "") << "asked for width " << asked;
        EXPECT_GE(sub->width(), first);
    }
    QApplication::setFont(before);
}
