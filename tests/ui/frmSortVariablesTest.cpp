// The Variables Workshop window, offscreen: opening from the menu and the status bar, the right
// button, the status bar on deactivation, the group dialog on the rows shown, the jumps between
// the Variables and the Constraints Workshop, and the model roads' offer of the unbounded
// variables (MPS, and AMPL with its fake `ampl`).
#include "workshops/frmSortVariables.h"

#include "access/AmplRoad.h"
#include "core/AppPath.h"
#include "core/StatusSimpleText.h"
#include "core/frmStatistics.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/FileText.h"
#include "tests/support/ModalActions.h"
#include "tests/support/QuilletTexts.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/RoadTestSupport.h"
#include "workshops/GridTableModel.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmChangeABound.h"
#include "workshops/frmChangeBounds.h"
#include "workshops/frmSortConstraints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace varnix;
using platform::Answer;
using testing_support::kUnboundedQuestion;
using testing_support::MainWindowFixture;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

std::string fixture(const std::string& name)
{
    return std::string(VARNIX_FIXTURES) + "/" + name;
}

// gtest builds a new fixture object for each test, so the scripted answers in prompts and the
// dialog handlers in user start empty and can't leak from one test into the next.
class frmSortVariablesTest : public MainWindowFixture {
protected:
    void load(const char* name)
    {
        // The file goes straight through the reader, without the menu command and the questions it
        // asks. The window therefore has to be told through EnableMenus that a model is there.
        engine_test::loadMpsFile(fixture(std::string("mps/") + name));
        window->EnableMenus();
    }

    frmSortVariables* open()
    {
        item("mnuWSVariables")->trigger();
        // EXPECT_ rather than ASSERT_, because a fatal assertion can't be used in a function that
        // returns a value. If the window failed to load, the result is null and the failure is
        // already recorded.
        EXPECT_TRUE(frmSortVariables::IsLoaded());
        return frmSortVariables::IsLoaded() ? frmSortVariables::Get() : nullptr;
    }

    static QTableView* grid(frmSortVariables* w) { return w->fgrdVariables->mainView(); }
    static QPoint cellCentre(frmSortVariables* w, int row, int col)
    {
        // The workshop counts the heading as row 0 while the Qt model has data rows alone, so the
        // row moves down by one and the column stays. Workshop cell (2, 5) is model index (1, 5),
        // the second variable shown.
        return grid(w)->visualRect(grid(w)->model()->index(row - 1, col)).center();
    }
    static void clickCell(frmSortVariables* w, int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        // A table view takes its mouse events on the viewport, and visualRect gives viewport
        // coordinates. Sent to the view itself, the click would miss the cell by the size of the
        // headers.
        QTest::mouseClick(grid(w)->viewport(), button, {}, cellCentre(w, row, col));
    }
    // The names in column 0, top to bottom.
    static std::vector<std::string> names(frmSortVariables* w)
    {
        std::vector<std::string> shown;
        // Row 0 is the heading, and Rows() counts it: three variables give Rows() == 4 and the
        // rows 1 to 3. The list follows the grid and not Vars, so it reflects the current filter
        // and sort order.
        for (std::int32_t row = 1; row < w->workshop().Rows(); ++row)
            shown.push_back(w->workshop().CellText(row, 0));
        return shown;
    }
    QWidget* activeChild() const
    {
        QMdiSubWindow* sub = window->mdiArea()->activeSubWindow();
        // Null when no child window is active, so a comparison with an expected window fails
        // instead of crashing.
        return sub ? sub->widget() : nullptr;
    }

    ScriptedPrompts prompts;
    ModalActions user;
};

} // namespace

TEST_F(frmSortVariablesTest, OpensFromTheMenuAndTheStatusBar)
{
    load("two_objectives.mps");
    frmSortVariables* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Variables Workshop");
    EXPECT_EQ(activeChild(), w);
    // The window opens at nine tenths of the main window's width. The cast drops the fraction, so
    // the expected value is rounded down.
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->width(), static_cast<int>(0.9 * window->width()));
    EXPECT_EQ(grid(w)->model()->rowCount(), 3);
    EXPECT_EQ(grid(w)->model()->columnCount(), 13);
    EXPECT_EQ(w->lblNumVisible->text(), "3 of 3 variables visible");
    EXPECT_EQ(w->cboShowOnly->count(), 9);
    EXPECT_EQ(w->cboAction->count(), 8);
    EXPECT_EQ(w->cboAction->currentText(), "change bound on selected variable");
    EXPECT_EQ(w->cboSortOrder->objectName(), "cboSortOrder");
    EXPECT_EQ(w->cboSortOrder->currentText(), "ascending");
    EXPECT_EQ(w->chkReverse->text(), "Reverse Selection");
    EXPECT_EQ(w->cmdSort->text(), "Sort on selected column(s) >");
    EXPECT_EQ(w->chkFreezeTitles->text(), "Freeze variable names/i.d.");
    EXPECT_EQ(w->findChild<QLabel*>("Label1"), nullptr) << "no \"filling grid...\"";
    // CurrentVar is a zero-based index into Vars: 0 is X, the name the panel shows on the next
    // line.
    EXPECT_EQ(CurrentVar, 0);
    EXPECT_EQ(window->panel(2)->text(), "Variable: X");
    EXPECT_EQ(grid(w)->model()->data(grid(w)->model()->index(1, 2)).toString(), "Integer");

    // Enter in the action list runs nothing here.
    int dialogs = 0;
    // The stub counts calls instead of opening a modal dialog. The action selected is still
    // "change bound on selected variable", as checked above, so Enter would raise the count if it
    // ran the action.
    w->workshop().Dialogs.changeABound = [&](std::int32_t) { ++dialogs; };
    w->cboAction->setFocus();
    QTest::keyClick(w->cboAction, Qt::Key_Return);
    EXPECT_EQ(dialogs, 0);

    // With no active child, the panel click has to bring the workshop forward itself. Get() still
    // giving w shows that the loaded window is used again and not built a second time.
    window->mdiArea()->setActiveSubWindow(nullptr);
    EXPECT_EQ(window->sbStatus_PanelClick("SelVariable"), "mnuWSVariables");
    EXPECT_EQ(frmSortVariables::Get(), w);
    EXPECT_EQ(activeChild(), w);
}

TEST_F(frmSortVariablesTest, TheRightButtonWorksAfterAClickInColumnFiveOrSeven)
{
    load("two_objectives.mps");
    frmSortVariables* w = open();
    std::vector<std::int32_t> dialogs;
    w->workshop().Dialogs.changeABound = [&](std::int32_t v) { dialogs.push_back(v); };
    // The test starts from an action other than ChangeBound, so the later checks of currentIndex
    // can tell a right click that switches the action from one that does nothing.
    w->cboAction->setCurrentIndex(VariableAction::ResetOriginalBounds);
    clickCell(w, 2, 5, Qt::RightButton);
    EXPECT_TRUE(dialogs.empty()) << "no click has recorded a column yet";
    clickCell(w, 2, 6);
    clickCell(w, 2, 6, Qt::RightButton);
    EXPECT_TRUE(dialogs.empty()) << "column 6";
    EXPECT_EQ(w->cboAction->currentIndex(), VariableAction::ResetOriginalBounds);
    // The left click records column 7 and row 3, which is variable index 2. The right click then
    // lands on row 1, column 2, and the dialog is still asked for 2, not 0.
    clickCell(w, 3, 7);
    clickCell(w, 1, 2, Qt::RightButton);
    EXPECT_EQ(dialogs, std::vector<std::int32_t>{2}) << "the variable clicked, wherever the right button is";
    EXPECT_EQ(w->cboAction->currentIndex(), VariableAction::ChangeBound);

    // The real dialog, for the variable of the row.
    frmSortVariables::Unload();
    // The stub set above goes away with the old window. The pending delete has to run first, so
    // that open() builds a fresh window that has the real dialog; the old pointer must not be used
    // after this.
    testing_support::flushDeletes();
    w = open();
    clickCell(w, 2, 5);
    std::string shownName;
    // The handler is registered before the click, because the click runs the dialog modally and
    // comes back after it has closed. The name is copied out while the dialog still exists.
    user.when("frmChangeABound", [&](QWidget* d) {
        shownName = static_cast<frmChangeABound*>(d)->lblVariableName->text().toStdString();
        auto* dialog = static_cast<frmChangeABound*>(d);
        dialog->txtNewUprBnd->setText("3");
        dialog->cmdSaveExit->click();
    });
    clickCell(w, 2, 5, Qt::RightButton);
    EXPECT_EQ(shownName, "Y");
    // Row 2 is Vars[1], and the dialog writes the temporary upper bound. Column 6 shows that
    // bound, so the grid has to repeat the 3 without being reopened.
    EXPECT_EQ(Vars[1].TempUprBnd, 3);
    EXPECT_EQ(w->workshop().CellText(2, 6), "3.E+00") << "refreshed";
}

TEST_F(frmSortVariablesTest, DeactivationShowsTheStatusBarPanelsAgain)
{
    load("two_objectives.mps");
    frmSortVariables* w = open();
    SetStatusSimpleText(true, "one text");
    EXPECT_TRUE(window->simpleTextMode());
    // Opening the other workshop takes the activation away from this one, and it is that loss
    // which ends simple text mode and brings the panels back.
    frmSortConstraints::Open();
    EXPECT_NE(activeChild(), w);
    EXPECT_FALSE(window->simpleTextMode());

    // Becoming active changes nothing; the next deactivation does.
    SetStatusSimpleText(true, "one text");
    frmSortVariables::Open();
    EXPECT_EQ(activeChild(), w);
    EXPECT_TRUE(window->simpleTextMode());
    // The form sits inside a QMdiSubWindow, which is its parent. The MDI area activates
    // sub-windows and not the forms in them, hence the step up to the parent and the cast.
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frmSortConstraints::Get()->parentWidget()));
    EXPECT_FALSE(window->simpleTextMode());
}

TEST_F(frmSortVariablesTest, ActivationShowsBoundsChangedElsewhere)
{
    load("two_objectives.mps");
    frmSortVariables* w = open();
    // The other workshop has to take the activation first, otherwise opening this one again would
    // not be a change of active window.
    frmSortConstraints::Open();
    Vars[0].TempUprBnd = 2;
    CurrentVar = 2;
    // Writing to Vars directly notifies nobody, so the cell still shows the old bound of 5. It
    // becomes 2 when the window is activated, and the status panel picks up CurrentVar at the same
    // moment.
    EXPECT_EQ(w->workshop().CellText(1, 6), "5.E+00");
    frmSortVariables::Open();
    EXPECT_EQ(w->workshop().CellText(1, 6), "2.E+00");
    EXPECT_EQ(window->panel(2)->text(), "Variable: Z");
}

TEST_F(frmSortVariablesTest, TheGroupDialogTakesTheRowsShownInTheirOrder)
{
    load("two_objectives.mps");
    frmSortVariables* w = open();
    // Cell (0, 0) is the heading of the name column, which makes the names the sort key. Entry 1
    // of the sort order then gives them in descending order.
    w->workshop().SetCell(0, 0);
    w->cboSortOrder->setCurrentIndex(1);
    w->cmdSort->click(); // Z, Y, X
    ASSERT_EQ(names(w), (std::vector<std::string>{"Z", "Y", "X"}));
    std::vector<std::int32_t> group;
    user.when("frmChangeBounds", [&](QWidget* d) {
        auto* dialog = static_cast<frmChangeBounds*>(d);
        // The group is copied inside the handler, while the dialog is alive. It holds indexes into
        // Vars in the order of the rows, so Z, Y, X must come out as 2, 1, 0 below.
        group = dialog->change().Group();
        EXPECT_EQ(dialog->boLower->text(), "-1");
        EXPECT_EQ(dialog->boUpper->text(), "7");
        dialog->boLower->setText("0.5");
        dialog->boUpper->setText("4.5");
        dialog->cmdSave->click();
    });
    // The answer is queued before the action runs, since the message appears inside the click on
    // cmdAction. The upper count is 2 because 4.5 would loosen Z's bound of 1, which therefore
    // stays.
    prompts.answer(Answer::OK, "3 of 3 lower bounds updated\r\n2 of 3 upper bounds updated");
    w->cboAction->setCurrentIndex(VariableAction::ChangeVisibleBounds);
    w->cmdAction->click();
    EXPECT_EQ(group, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(Vars[0].TempLwrBnd, 0.5);
    EXPECT_EQ(Vars[0].TempUprBnd, 4.5);
    // Y is an integer variable, so the bounds typed are rounded inwards for it: 0.5 becomes 1 and
    // 4.5 becomes 4. X takes 0.5 and 4.5 as they stand.
    EXPECT_EQ(Vars[1].TempLwrBnd, 1);
    EXPECT_EQ(Vars[1].TempUprBnd, 4);
    EXPECT_EQ(Vars[2].TempLwrBnd, 0.5);
    EXPECT_EQ(Vars[2].TempUprBnd, 1);
    EXPECT_EQ(w->workshop().CellText(3, 5), "5.E-01") << "X, refreshed in its row";
    EXPECT_EQ(activeChild(), w);
}

TEST_F(frmSortVariablesTest, TheTwoWorkshopsShowEachOthersItems)
{
    load("two_objectives.mps");
    // Constraints Workshop, "show variables in selected constraint": DEMAND holds X and Z.
    frmSortConstraints* c = frmSortConstraints::Open();
    ASSERT_NE(c, nullptr);
    // SetCell places the cell and Click then does what a user's click does, which makes the row's
    // constraint the current one. Row 2 is index 1, as the check of CurrentCon confirms.
    c->workshop().SetCell(2, 0);
    c->workshop().Click();
    ASSERT_EQ(CurrentCon, 1);
    c->cboAction->setCurrentIndex(ConstraintAction::ShowVariables);
    c->cmdAction->click();
    ASSERT_TRUE(frmSortVariables::IsLoaded());
    frmSortVariables* v = frmSortVariables::Get();
    EXPECT_EQ(activeChild(), v);
    EXPECT_EQ(v->cboShowOnly->currentIndex(), VariableShowOnly::InSelectedConstraint);
    EXPECT_FALSE(v->chkReverse->isChecked());
    EXPECT_EQ(names(v), (std::vector<std::string>{"X", "Z"}));
    EXPECT_EQ(v->lblNumVisible->text(), "2 of 3 variables visible");

    // Variables Workshop, "show constraints containing selected variable": Y is in CAP and
    // BALANCE.
    v->chkReverse->setChecked(true);
    ASSERT_EQ(names(v), std::vector<std::string>{"Y"});
    // Rows refer to the filtered list. Row 1 is now Y, although Y is Vars[1] and row 1 of the full
    // grid would be X.
    v->workshop().SetCell(1, 0);
    v->workshop().Click();
    // Set beforehand so that the jump has something to reset. If the mark survived, the grid would
    // show the one constraint without Y instead of the two that contain it.
    c->chkReverse->setChecked(true);
    v->cboAction->setCurrentIndex(VariableAction::ShowConstraints);
    v->cmdAction->click();
    EXPECT_EQ(activeChild(), c);
    EXPECT_EQ(c->cboShowOnly->currentIndex(), ConstraintShowOnly::ContainingSelectedVariable);
    EXPECT_FALSE(c->chkReverse->isChecked());
    EXPECT_EQ(c->lblNumVisible->text(), "2 of 3 constraints visible");
    EXPECT_EQ(c->workshop().CellText(1, 0), "CAP");
    EXPECT_EQ(c->workshop().CellText(2, 0), "BALANCE");
}

TEST_F(frmSortVariablesTest, YesToTheMpsRoadsOfferShowsTheUnboundedColumns)
{
    // "No" comes first and leaves a model behind, so the second round also goes through the
    // question about unloading it.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        if (ModelIsLoaded)
            prompts.answer(Answer::Yes); // unload the model of the first round
        // The menu command below runs the whole road before it returns, so the answers to all its
        // questions and dialogs are prepared here in advance.
        prompts.answerOpenFile(fixture("mps/unbounded_mix.mps"));
        user.click("frmSetDefaultBounds", "cmdOK");
        prompts.answer(Answer::No, testing_support::kSimplifyOffer);
        user.click("frmSetObjectiveSense", "cmdDone");
        prompts.answer(answer, kUnboundedQuestion);
        window->mnuFileStartMPS_Click();
        ASSERT_TRUE(ModelIsLoaded);
        ASSERT_EQ(Vars.size(), 6u);
        if (answer == Answer::No) {
            EXPECT_FALSE(frmSortVariables::IsLoaded());
            // After "No" the road ends on the statistics window and the workshop is not loaded at
            // all.
            EXPECT_EQ(activeChild(), frmStatistics::Get());
            continue;
        }
        ASSERT_TRUE(frmSortVariables::IsLoaded());
        frmSortVariables* w = frmSortVariables::Get();
        EXPECT_EQ(activeChild(), w);
        EXPECT_EQ(names(w), (std::vector<std::string>{"B", "C", "D", "E"}));
        EXPECT_EQ(w->lblNumVisible->text(), "4 of 6 variables visible");
        EXPECT_EQ(w->cboShowOnly->currentText(), "unbounded");
        // Besides the filter, the offer also selects the action for the visible group, so running
        // it would act on the four columns shown.
        EXPECT_EQ(w->cboAction->currentIndex(), VariableAction::ChangeVisibleBounds);
        EXPECT_EQ(w->cboAction->currentText(), "change bounds on visible group");
    }
}

TEST_F(frmSortVariablesTest, YesToTheAmplRoadsOfferShowsTheUnboundedVariables)
{
    const QByteArray terminal = qgetenv("VARNIX_TERMINAL");
    // qgetenv gives an empty array both for an unset variable and for an empty one. The flag keeps
    // the two apart, so the end of the test can unset the variable instead of leaving it empty.
    const bool hadTerminal = qEnvironmentVariableIsSet("VARNIX_TERMINAL");
    qputenv("VARNIX_TERMINAL", "");
    // The fake `ampl` writes the blocks model where AMPL would.
    std::string script = "#!/bin/sh\nstem=$(sed -n \"s/^write 'b\\(.*\\)';\\$/\\1/p\" genmodel)\n";
    // The sed call takes the stem from the write command in genmodel: "write 'bmodel';" yields
    // "model". Each round of the loop adds a cp line, so the script leaves model.nl, model.row and
    // model.col.
    for (const char* e : {"nl", "row", "col"})
        script += "cp '" + fixture(std::string("ampl/blocks.") + e) + "' \"$stem." + e + "\"\n";
    // Mode 0755 makes the script executable; without that it could not be started as a program.
    testing_support::writeText(AppFile("ampl"), script, 0755);

    for (Answer answer : {Answer::No, Answer::Yes}) {
        if (ModelIsLoaded)
            prompts.answer(Answer::Yes, std::nullopt); // files of the first round: start AMPL again
        prompts.answer(answer, kUnboundedQuestion);
        window->mnuFileStartAmpl_Click();
        ASSERT_TRUE(ModelIsLoaded);
        // The expected names are worked out from the original bounds and not the temporary ones.
        // One infinite side is enough, and the order is that of Vars, which the unsorted grid must
        // match.
        std::vector<std::string> unbounded;
        for (const VarData& v : Vars)
            if (v.OrigLwrBnd <= -kInfinity || v.OrigUprBnd >= kInfinity)
                unbounded.push_back(v.Name);
        // The list must be neither empty nor the whole model. Otherwise a grid that shows nothing,
        // or one that filters nothing, could pass the comparison below.
        ASSERT_FALSE(unbounded.empty());
        ASSERT_LT(unbounded.size(), Vars.size());
        EXPECT_EQ(frmSortVariables::IsLoaded(), answer == Answer::Yes);
        if (answer == Answer::Yes) {
            frmSortVariables* w = frmSortVariables::Get();
            EXPECT_EQ(activeChild(), w);
            EXPECT_EQ(names(w), unbounded);
            EXPECT_EQ(w->cboAction->currentIndex(), VariableAction::ChangeVisibleBounds);
        }
    }
    if (hadTerminal)
        qputenv("VARNIX_TERMINAL", terminal);
    else
        qunsetenv("VARNIX_TERMINAL");
}

TEST_F(frmSortVariablesTest, TighteningShowsTheVariablesWhoseBoundsChanged)
{
    load("tighten.mps");
    frmSortVariables* w = open();
    ASSERT_EQ(names(w), (std::vector<std::string>{"X", "Y"}));
    // The action works on the whole model and then switches the grid to the variables whose bounds
    // changed. X gets a new upper bound and stays, while Y is unchanged and drops out.
    w->cboAction->setCurrentIndex(VariableAction::TightenBounds);
    w->cmdAction->click();
    EXPECT_EQ(Vars[0].TempUprBnd, 4) << "CAP holds X below 4";
    EXPECT_EQ(names(w), (std::vector<std::string>{"X"})) << "the filter of changed bounds";
    EXPECT_EQ(w->workshop().CellText(1, 6), "4.E+00");
}
