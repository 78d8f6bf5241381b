// "Profile Math Errors" inside the main window, offscreen, and the profile window's buttons
// that place Points A and B by hand and trace: the list after a plot with error points, the
// chosen point's coordinates, typed text, Enter, activation, what closes the window, Help and
// Trace; reading Points A and B from files, and taking the Points Workshop's point.
#include "points/frmPointsWorkshop.h"
#include "points/frmProfile.h"
#include "points/frmProfileError.h"

#include "core/Trace.h"
#include "core/Windows.h"
#include "core/frmHelp.h"
#include "points/PointStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/AnalysisWindowsFixture.h"
#include "workshops/GridTableModel.h"
#include "workshops/GridView.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace varnix;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

// X in [0, 10], Y in [-5, 5]; HUGE = 2E+9 X + Y goes beyond 1E+10 after X = 5, so a plot from
// the lower to the upper bounds has the error points 51 to 100.
const char* const kModel = R"(NAME          ERRORS
ROWS
 N  COST
 L  HUGE
COLUMNS
    X         COST         1.0   HUGE       2E+09
    Y         COST         3.0   HUGE         1.0
RHS
    RHS       HUGE        10.0
BOUNDS
 UP BND       X           10.0
 LO BND       Y           -5.0
 UP BND       Y            5.0
ENDATA
)";

// Each test begins with the model loaded and the profile window open on constraint HUGE, set as it
// opens: Point A at the temporary lower bounds, Point B at the upper ones. Tests rely on these
// defaults for their numbers, so a test that changes the options or the bounds has to put them
// back before it expects points 51 to 100 again.
class frmProfileErrorTest : public testing_support::AnalysisWindowsFixture {
protected:
    void SetUp() override
    {
        // The model must be loaded before Open, which sets the profile up for constraint 0. COST
        // is the objective row and is not counted, so index 0 is HUGE.
        AnalysisWindowsFixture::SetUp();
        loadMps(kModel);
        window->EnableMenus();
        frmProfile::Open(c_Const, 0);
        settle();
        ASSERT_TRUE(frmProfile::IsLoaded());
        profile = frmProfile::Get();
    }

    // Plot/Replot, after which the error window shows the points 51 to 100.
    frmProfileError* plotWithErrors()
    {
        profile->cmdPlotReplot->click();
        settle();
        // EXPECT is used here because ASSERT cannot stand in a function that returns a value.
        // Callers therefore check the returned pointer themselves before they use it.
        EXPECT_TRUE(frmProfileError::IsLoaded());
        return frmProfileError::Loaded();
    }

    // The area activates sub-windows, not the forms inside them, so the form's parent is passed.
    // For a widget whose parent is no QMdiSubWindow the cast gives null, and Qt then deactivates
    // the active window instead.
    void activate(QWidget* w)
    {
        window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        settle();
    }

    // Rows count from 1, columns from 0: the titles are header data and take no model row. So
    // cell(w, 1, 2) reads model index (0, 2), the value of X.
    static QString cell(frmProfileError* w, int row, int col)
    {
        QAbstractItemModel* m = w->fgrdProfileErrors->model();
        return m->data(m->index(row - 1, col)).toString();
    }
    static QString pointCell(frmProfile* w, int row, int col)
    {
        QAbstractItemModel* m = w->fgrdProfilePoints->model();
        return m->data(m->index(row - 1, col)).toString();
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand. It is also emitted when the index is already the current one,
    // and a test that chooses the same point twice depends on that.
    static void choose(frmProfileError* w, int index)
    {
        w->cbPtNum->setCurrentIndex(index);
        emit w->cbPtNum->activated(index);
    }

public:
    // Public because the lambdas in WhatClosesIt reach it through a reference to this fixture
    // class, which C++ does not allow for a protected member from within the derived test class.
    // The pointer is stale once the profile window closes and must be fetched again with Get().
    frmProfile* profile = nullptr;
};

} // namespace

TEST_F(frmProfileErrorTest, APlotWithErrorsListsThemAndShowsTheFirst)
{
    frmProfileError* w = plotWithErrors();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Profile Math Errors");
    EXPECT_EQ(w->Label1->text(), "   Point Number:");
    EXPECT_EQ(w->Label4->text(), "Points causing mathematical errors are plotted with function value of zero");
    EXPECT_EQ(w->cmdTrace->text(), "Trace this point");
    EXPECT_EQ(w->cmdExit->text(), "Exit");
    EXPECT_EQ(w->cmdHelp->text(), "Help");
    // The upper bounds are point 100, so 51 to 100 makes 50 entries. Point 50 is X = 5, Y = 0 with
    // the value 1E+10 exactly, which does not count as an error.
    ASSERT_EQ(w->cbPtNum->count(), 50);
    for (int i = 0; i < 50; ++i) {
        // An entry's text and its data both carry the point number, not the index: index 0 is
        // point 51, index 49 is point 100.
        EXPECT_EQ(w->cbPtNum->itemText(i), QString::number(51 + i));
        EXPECT_EQ(w->cbPtNum->itemData(i).toInt(), 51 + i);
    }
    EXPECT_EQ(w->cbPtNum->currentIndex(), 0);
    QAbstractItemModel* m = w->fgrdProfileErrors->model();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), " variable value ");
    EXPECT_EQ(cell(w, 1, 0), "0");
    EXPECT_EQ(cell(w, 1, 1), "X");
    // Point 51 lies 51 hundredths of the way from A to B: X = 0 + 0.51 * 10 = 5.1 and Y = -5 +
    // 0.51 * 10 = 0.1.
    EXPECT_EQ(cell(w, 1, 2), "5.1");
    EXPECT_EQ(cell(w, 2, 2), "0.1");
}

TEST_F(frmProfileErrorTest, AChosenPointFollowsANewPointA)
{
    frmProfileError* w = plotWithErrors();
    ASSERT_NE(w, nullptr);
    // Index 24 is point 51 + 24 = 75, so X = 7.5 and Y = -5 + 7.5 = 2.5.
    choose(w, 24);
    EXPECT_EQ(cell(w, 1, 2), "7.5");
    EXPECT_EQ(cell(w, 2, 2), "2.5");
    // A new Point A, read from a file while the list stays open.
    const std::string path = work.file("a.txt");
    engine_test::writeFile(path, "X, 5\r\nY, 5\r\n");
    {
        ScriptedPrompts prompts;
        prompts.answerOpenFile(path);
        // No plot follows the read, so the list keeps its 50 entries and only the line between the
        // points changes.
        profile->cmdReadPointA->click();
    }
    // The same entry is chosen again, and its coordinates come from Points A and B as they are
    // now. From (5, 5) to (10, 5), point 75 is X = 5 + 0.75 * 5 = 8.75 and Y = 5.
    choose(w, 24);
    EXPECT_EQ(cell(w, 1, 2), "8.75");
    EXPECT_EQ(cell(w, 2, 2), "5");
}

TEST_F(frmProfileErrorTest, TypedTextLeftInTheListChoosesTheFirstPointAgain)
{
    frmProfileError* w = plotWithErrors();
    ASSERT_NE(w, nullptr);
    activate(w);
    // Starting away from the first entry makes the return to index 0 visible; otherwise the checks
    // below would hold without any change.
    choose(w, 24);
    w->cbPtNum->setFocus();
    settle();
    // Setting the line edit's text leaves the current index at 24. The text is judged when the
    // focus leaves the box, hence the move to the Trace button.
    w->cbPtNum->lineEdit()->setText("abc");
    w->cmdTrace->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(w->cbPtNum->currentIndex(), 0);
    EXPECT_EQ(w->cbPtNum->currentText(), "51");
    EXPECT_EQ(cell(w, 1, 2), "5.1");
}

TEST_F(frmProfileErrorTest, EnterMovesTheFocusOn)
{
    frmProfileError* w = plotWithErrors();
    ASSERT_NE(w, nullptr);
    activate(w);
    w->cbPtNum->setFocus();
    settle();
    // Without this check the last one on the focus could pass simply because the box never had it.
    ASSERT_TRUE(w->cbPtNum->hasFocus());
    // The key goes to the line edit, where an editable combo box takes its typing.
    QTest::keyClick(w->cbPtNum->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(w->cbPtNum->hasFocus());
    EXPECT_EQ(w->cbPtNum->count(), 50); // nothing was added to the list
}

TEST_F(frmProfileErrorTest, AMaximisedWindowBecomesNormalWhenActivated)
{
    frmProfileError* w = plotWithErrors();
    ASSERT_NE(w, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // By default a QMdiArea passes the maximised state on to the next window activated. Switching
    // to the profile and back therefore makes the last activation a real change of window that
    // could bring the state along, and the error window has to shed it itself.
    activate(profile);
    sub->showMaximized();
    activate(profile);
    activate(w);
    EXPECT_FALSE(sub->isMaximized());
}

TEST_F(frmProfileErrorTest, WhatClosesIt)
{
    // Each case gets the fixture as a parameter, so its lambda needs no capture and uses the
    // profile pointer of the current round.
    struct Case {
        const char* what;
        std::function<void(frmProfileErrorTest&)> close;
    };
    const Case cases[] = {
        {"a plot without errors",
         [](frmProfileErrorTest& t) {
             // With B at the midpoint (5, 0), the largest value is 2E+9 * 5 + 0 = 1E+10, which is
             // still within the limit, so this plot has no error points.
             t.profile->optBVMid->click();
             t.profile->cmdPlotReplot->click();
         }},
        {"a reset",
         [](frmProfileErrorTest& t) {
             ScriptedPrompts prompts;
             prompts.answer(Answer::OK, "1 temporary bounds have changed. Resetting the profile.");
             prompts.answer(Answer::OK, "1 temporary bounds have changed. Resetting the profile.");
             // The profile resets when the bounds differ from those it last took, so there are two
             // messages: one for 10 to 9, one for the way back to 10. The bound must be restored,
             // or the later cases would plot a different line.
             Vars[0].TempUprBnd = 9;
             t.profile->Form_Activate();
             EXPECT_FALSE(frmProfileError::IsLoaded());
             Vars[0].TempUprBnd = 10;
             t.profile->Form_Activate();
         }},
        {"its Exit", [](frmProfileErrorTest&) { frmProfileError::Loaded()->cmdExit->click(); }},
        {"the profile's Exit", [](frmProfileErrorTest& t) { t.profile->cmdExit->click(); }},
        {"an unload of every window", [](frmProfileErrorTest&) { UnloadAllForms(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile's Exit closes the profile too, so the next case needs a new window and a new
        // pointer.
        if (!frmProfile::IsLoaded()) {
            frmProfile::Open(c_Const, 0);
            settle();
            profile = frmProfile::Get();
        }
        // The first case leaves Point B at the midpoint, where a plot has no errors and no list
        // would open.
        profile->optBVUB->click();
        ASSERT_NE(plotWithErrors(), nullptr);
        c.close(*this);
        settle();
        EXPECT_FALSE(frmProfileError::IsLoaded());
    }
}

TEST_F(frmProfileErrorTest, HelpAndTrace)
{
    frmProfileError* w = plotWithErrors();
    ASSERT_NE(w, nullptr);
    w->cmdHelp->click();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 180);
    // The trace is opened only after the Help check, and the comparison below covers its whole
    // text. The trace writes 5.1E+00 and 1.E-01 where the grid shows 5.1 and 0.1.
    openTrace();
    w->cmdTrace->click();
    EXPECT_EQ(traceText(), " \r\nProfile error point (number 51 for constraint: HUGE)\r\n===================\r\n \r\n"
                           "variable i.d. | variable name | variable value\r\n  0, X, 5.1E+00\r\n  1, Y, 1.E-01\r\n");
}

TEST_F(frmProfileErrorTest, SeeErrorsShowsTheListAgain)
{
    ASSERT_NE(plotWithErrors(), nullptr);
    // Closing the list does not discard the errors of the last plot: See Errors brings all 50 back
    // without plotting again.
    frmProfileError::Unload();
    settle();
    profile->cmdErrors->click();
    settle();
    ASSERT_TRUE(frmProfileError::IsLoaded());
    EXPECT_EQ(frmProfileError::Loaded()->cbPtNum->count(), 50);
}

// The profile window's buttons ------------------------------------------------------------------

TEST_F(frmProfileErrorTest, TheReadButtonsPlaceTheFilesPointsInTheGrid)
{
    const std::string path = work.file("point.txt");
    // The lines starting with # are not points, even with a comma in them, and a tab may stand
    // after the comma.
    engine_test::writeFile(path, "#NAME p\r\n#DESCRIPTION d, e\r\nX,\t2.50\r\nY,\t-1\r\n");
    ScriptedPrompts prompts;
    prompts.answerOpenFile(path);
    prompts.answerOpenFile(path);
    profile->cmdReadPointA->click();
    EXPECT_EQ(prompts.shown().back().file.title, "Open File Containing Point A");
    EXPECT_TRUE(profile->optAStaticMan->isChecked());
    // The text appears as it stands in the file, 2.50, not in the E+00 form of computed points.
    EXPECT_EQ(pointCell(profile, 1, 3), "2.50");
    EXPECT_EQ(pointCell(profile, 2, 3), "-1");
    profile->cmdReadPointB->click();
    EXPECT_EQ(prompts.shown().back().file.title, "Open File Containing Point B");
    EXPECT_TRUE(profile->optBManual->isChecked());
    EXPECT_EQ(pointCell(profile, 1, 4), "2.50");
    // The next plot keeps both points as placed: A equals B.
    prompts.answer(Answer::OK, "Profile aborted. Points A and B are identical.");
    // The reads switched both sources to the grid, so the plot finds (2.5, -1) twice. From the
    // default bounds the points would differ and this message would not come.
    profile->cmdPlotReplot->click();
}

TEST_F(frmProfileErrorTest, AReadPointsTextsWidenItsOwnColumn)
{
    // Texts wider than any cell or title of the set-up: the column read grows to show them
    // (up to its cap), the other point column keeps its width.
    struct Case {
        int col;
        QPushButton* button;
        std::string value;
    };
    const Case cases[] = {{3, profile->cmdReadPointA, "2.5000000000000000000000"},
                          {4, profile->cmdReadPointB, "7.500000000000000000000000000"}};
    profile->sstProfile->setCurrentIndex(2); // the points tab, where the grid has its width
    settle();
    QTableView* v = profile->fgrdProfilePoints->mainView();
    const QFontMetrics fm(v->font());
    for (const Case& c : cases) {
        const int other = c.col == 3 ? 4 : 3;
        // Widths are taken anew in each round, since the first read has already widened the Point
        // A column.
        const int before = v->columnWidth(c.col);
        const int otherBefore = v->columnWidth(other);
        const int wanted = std::min(profile->fgrdProfilePoints->columnCap(c.col),
                                    fm.horizontalAdvance(QString::fromStdString(c.value)));
        // If the column were already wide enough, the read would have nothing to prove.
        ASSERT_LT(before, wanted) << c.col;
        const std::string path = work.file("wide.txt");
        engine_test::writeFile(path, "X, " + c.value + "\r\n");
        ScriptedPrompts prompts;
        prompts.answerOpenFile(path);
        c.button->click();
        settle();
        EXPECT_EQ(pointCell(profile, 1, c.col).toStdString(), c.value);
        // At least the wanted width, because a column may add room around its text; the other
        // column must match exactly.
        EXPECT_GE(v->columnWidth(c.col), wanted) << c.col;
        EXPECT_EQ(v->columnWidth(other), otherBefore) << c.col;
    }
}

TEST_F(frmProfileErrorTest, TheTraceButtonsWriteTheirBlocks)
{
    openTrace();
    profile->cmdTrace->click();
    // Only the start of the block is compared. It is written although nothing has been plotted
    // yet.
    const std::string head = " \r\nProfile Plot\r\n============\r\nconstraint HUGE\r\n";
    EXPECT_EQ(traceText().substr(0, head.size()), head);
    const std::size_t plotted = traceText().size();
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Only one cell in grid has been selected!");
    // With a single cell selected the points trace shows its message and writes nothing, so the
    // trace keeps its length.
    profile->cmdPointsTrace->click();
    EXPECT_EQ(traceText().size(), plotted);
}

namespace {

// Answers the Points Workshop's notices of points made special (they depend on what it showed
// before); every other prompt is scripted.
class WorkshopPrompts : public ScriptedPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        // rfind from position 0 can match only at the start, so this tests for a prefix. Such a
        // notice never reaches the script and needs no answer there.
        if (r.text.rfind("This point ", 0) == 0)
            return Answer::OK;
        return ScriptedPrompts::message(r);
    }
};

} // namespace

TEST_F(frmProfileErrorTest, ThePointsWorkshopButtonsOfferTheWorkshopThenTakeItsPoint)
{
    const std::string offer = "\r\nWould you like the points workshop to be opened for you?";
    // The selected point is global state that outlives a test. Both variables are cleared so that
    // the buttons find no point and make their offer.
    SelectedPointTitle.clear();
    CurrentPoint = {};
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::No, "You must first select a point from the Points Workshop (Ctrl+P)." + offer);
        profile->cmdGetPointAFromPtsWS->click();
        settle();
        EXPECT_FALSE(frmPointsWorkshop::IsLoaded());
    }
    {
        WorkshopPrompts prompts;
        prompts.answer(Answer::Yes, "You must first select a point from the Points Workshop (Ctrl+P)." + offer);
        // Yes only opens the workshop. Point B is not taken by this click, which is why its option
        // is still off below and the button is pressed a second time.
        profile->cmdGetPointBFromPtsWS->click();
        settle();
        ASSERT_TRUE(frmPointsWorkshop::IsLoaded());
    }
    // The workshop shows the point of the lower bounds: X 0, Y -5.
    ASSERT_TRUE(CurrentPoint.Defined);
    EXPECT_FALSE(profile->optBManual->isChecked());
    profile->cmdGetPointBFromPtsWS->click();
    EXPECT_TRUE(profile->optBManual->isChecked());
    EXPECT_EQ(ProfilerPointB, (std::vector<double>{0, -5}));
    EXPECT_EQ(pointCell(profile, 1, 4), "0.E+00");
    EXPECT_EQ(pointCell(profile, 2, 4), "-5.E+00");
    // The workshop is closed before the globals are reset, so the cleared point is what later
    // tests find.
    frmPointsWorkshop::Unload();
    settle();
    SelectedPointTitle = "none";
    CurrentPoint = {};
}
