// File > Retrieve MPS Model, end to end: the library's dialogs, the copy into the store, the
// sense dialog, the statistics window and the questions, with scripted answers.
#include "access/MpsRoad.h"
#include "access/frmSetObjectiveSense.h"
#include "core/frmStatistics.h"
#include "tests/support/ModalActions.h"
#include "tests/support/QuilletTexts.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/RoadTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace varnix;
using platform::Answer;
using testing_support::kUnboundedQuestion;
using testing_support::MainWindowFixture;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

std::string fixture(const char* name)
{
    return std::string(VARNIX_FIXTURES) + "/mps/" + name;
}

// Answers come from two places: prompts serves the file dialogs and message boxes, and user works
// the program's own modal windows. Both are set up before the menu handler is called, because the
// handler returns only when the whole road has ended.
class MpsRoadTest : public MainWindowFixture {
protected:
    // Scripts the library's open dialog and default-bounds dialog for `file`, and, for a
    // file that reads, declines the offer to simplify it.
    void choose(const std::string& file, bool reads = true)
    {
        // The order follows the road: the file, the default bounds, then the offer to simplify.
        // Messages about the model come later, so a test queues them after this call.
        prompts.answerOpenFile(file);
        user.click("frmSetDefaultBounds", "cmdOK");
        // A read that fails never gets as far as the offer, so no answer may be left waiting for
        // it.
        if (reads)
            prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    }
    // Needed only for a model with objectives; the tests on no_objective.mps load without this
    // dialog.
    void closeSenseDialog() { user.click("frmSetObjectiveSense", "cmdDone"); }

    bool menuOn(const char* name) { return item(name)->isEnabled(); }

    ScriptedPrompts prompts;
    ModalActions user;
};

} // namespace

TEST_F(MpsRoadTest, LoadsTwoObjectivesAndRangedRows)
{
    choose(fixture("two_objectives.mps"));
    prompts.answer(Answer::OK, "Model Name:  TWOOBJ\r\nDescription:  Two objectives over three bounded variables,\r\n"
                               "with ranged rows.");
    closeSenseDialog();
    window->mnuFileStartMPS_Click();

    // Index 2 because the file dialog is 0 and the simplify offer is 1. The default bounds window
    // is worked by user and does not count among the prompts.
    EXPECT_EQ(prompts.shown()[2].title, "Model Name and Description:");
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelingSys, kSysMps);
    EXPECT_EQ(ModelStats.n_var, 3);
    EXPECT_EQ(ModelStats.n_con, 3);
    EXPECT_EQ(ModelStats.n_obj, 2);
    // Three constraints with two variables each give 6. COST has two terms and PROFIT one, which
    // gives nzo = 3.
    EXPECT_EQ(ModelStats.nzc, 6);
    EXPECT_EQ(ModelStats.nzo, 3);
    // The maps lead from a store index to the row in the library's model, where objectives and
    // constraints are mixed: COST is row 0, CAP 1, DEMAND 2, PROFIT 3 and BALANCE 4.
    EXPECT_EQ(ConRowMap, (std::vector<std::int32_t>{1, 2, 4}));
    EXPECT_EQ(ObjRowMap, (std::vector<std::int32_t>{0, 3}));

    const struct {
        const char* name;
        std::int16_t type;
        double lo, up;
    } vars[] = {{"X", c_Real, 0, 5}, {"Y", c_Integer, 0, 7}, {"Z", c_Real, -1, 1}};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Vars[j].Name, vars[j].name);
        EXPECT_EQ(Vars[j].VarType, vars[j].type) << vars[j].name;
        EXPECT_EQ(Vars[j].OrigLwrBnd, vars[j].lo) << vars[j].name;
        EXPECT_EQ(Vars[j].TempLwrBnd, vars[j].lo) << vars[j].name;
        EXPECT_EQ(Vars[j].OrigUprBnd, vars[j].up) << vars[j].name;
        EXPECT_EQ(Vars[j].TempUprBnd, vars[j].up) << vars[j].name;
    }
    // A row with two different limits is an interval, as CAP with 6 to 10. DEMAND has only the
    // lower limit 2, so its high side is filled with 1E+10.
    const struct {
        const char* name;
        std::int16_t type;
        double low, high;
        std::vector<std::int32_t> vars;
    } cons[] = {{"CAP", c_Interval, 6, 10, {0, 1}}, {"DEMAND", c_GreaterThan, 2, 1e10, {0, 2}},
                {"BALANCE", c_Interval, 1, 4, {1, 2}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cons[i].Name, cons[i].name);
        EXPECT_EQ(Cons[i].BoundType, cons[i].type) << cons[i].name;
        EXPECT_EQ(Cons[i].RhsLow, cons[i].low) << cons[i].name;
        EXPECT_EQ(Cons[i].RhsHigh, cons[i].high) << cons[i].name;
        EXPECT_EQ(Cons[i].VarList, cons[i].vars) << cons[i].name;
        EXPECT_EQ(Cons[i].AlgShape, c_Linear) << cons[i].name;
    }
    EXPECT_EQ(Objs[0].Name, "COST");
    EXPECT_EQ(Objs[0].VarList, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(Objs[1].Name, "PROFIT");
    EXPECT_EQ(Objs[1].BoundType, c_Minimize);
    // Y is the second variable of CAP and the first of BALANCE, constraints 0 and 2.
    EXPECT_EQ(Vars[1].ConList, (std::vector<std::int32_t>{0, 2})) << "variable links derived";

    EXPECT_EQ(window->panel(1)->text(), "Model loaded.");
    EXPECT_TRUE(menuOn("mnuStats"));
    EXPECT_TRUE(menuOn("mnuFileTraceOpen"));
    ASSERT_TRUE(frmStatistics::IsLoaded());
    EXPECT_EQ(frmStatistics::Get()->box("bon_var")->text(), "3");
    EXPECT_EQ(frmStatistics::Get()->box("bonzc")->text(), "6");

    double value = 0;
    std::vector<double> x{1, 2, 3};
    // The library wants its own row number, so the third constraint goes through ConRowMap and
    // becomes row 4. BALANCE is Y - Z, which is 2 - 3 here; the -1 returned by the call is its
    // status and only happens to equal that value.
    ASSERT_EQ(MpsModel->RowBodyValue(ConRowMap[2], x, value), -1);
    EXPECT_EQ(value, 2 - 3);
}

TEST_F(MpsRoadTest, SenseDialogShowsAndSwitchesEachObjective)
{
    choose(fixture("two_objectives.mps"));
    // Takes the name and description message, whose text another test checks.
    prompts.answer(Answer::OK);
    // The function is stored now and runs later, while the menu handler below is waiting inside
    // the dialog.
    user.when("frmSetObjectiveSense", [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("lstObjs");
        EXPECT_EQ(w->windowTitle(), "Set  Objective Sense");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "Min    COST");
        EXPECT_EQ(list->item(1)->text(), "Min    PROFIT");
        EXPECT_EQ(w->findChild<QLabel*>("lblEqn")->text(), "Equation for COST:");
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtEqn")->toPlainText(), " + 1*X - 2*Z  (non-binding/objective)");
        auto* dialog = static_cast<frmSetObjectiveSense*>(w);
        // Selecting another row must refresh the equation shown beside the list.
        list->setCurrentRow(1);
        EXPECT_EQ(w->findChild<QLabel*>("lblEqn")->text(), "Equation for PROFIT:");
        // The handler is called directly, and each call switches the sense of the selected
        // objective.
        dialog->lstObjs_DblClick();
        EXPECT_EQ(list->item(1)->text(), "Max    PROFIT");
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtEqn")->toPlainText(), " + 3*X  (non-binding/objective)");
        // Two more switches take PROFIT from Max to Min and back to Max, so the dialog closes with
        // Max, the sense the store must hold afterwards.
        dialog->lstObjs_DblClick();
        dialog->lstObjs_DblClick();
        dialog->cmdDone_Click();
    });
    window->mnuFileStartMPS_Click();
    // COST was never switched and keeps the Min that both objectives start with.
    EXPECT_EQ(Objs[0].BoundType, c_Minimize);
    EXPECT_EQ(Objs[1].BoundType, c_Maximize);
}

TEST_F(MpsRoadTest, CancelledFileDialogEndsSilently)
{
    prompts.answerOpenFile(std::nullopt);
    window->mnuFileStartMPS_Click();
    // The file dialog is the only prompt: a cancel brings no message, unlike on the MPL road.
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_FALSE(ModelIsLoaded);
    // The modeling system changes before the file is chosen, so it stays MPS although nothing was
    // loaded.
    EXPECT_EQ(ModelingSys, kSysMps);
    EXPECT_NE(MpsModel, nullptr) << "the empty library object stays until the next unload";
    EXPECT_FALSE(menuOn("mnuStats"));
    EXPECT_FALSE(menuOn("mnuFileTraceOpen"));
    EXPECT_EQ(window->panel(1)->text(), "No model loaded.");
}

TEST_F(MpsRoadTest, AsksBeforeReplacingALoadedModel)
{
    choose(fixture("only_objectives.mps"));
    prompts.answer(Answer::OK, "No Constraints found");
    closeSenseDialog();
    window->mnuFileStartMPS_Click();
    ASSERT_TRUE(ModelIsLoaded);
    auto first = MpsModel;

    // Starts the record of prompts anew for the second half of the test.
    prompts.clear();
    prompts.answer(Answer::No, "Starting MPS will unload the current model.\r\nAre you sure you want to do this?");
    window->mnuFileStartMPS_Click();
    EXPECT_EQ(prompts.last().title, "Are you sure?");
    EXPECT_EQ(prompts.last().icon, platform::Icon::Question);
    // The library object is compared as well as the flag, since a reload of the same file would
    // also leave a model loaded.
    EXPECT_EQ(MpsModel, first) << "No: nothing changes, no new object";
    EXPECT_TRUE(ModelIsLoaded);

    // The unload question comes before the file dialog, so its answer must be queued before choose
    // adds the others.
    prompts.answer(Answer::Yes);
    // This model has no objectives, so the sense dialog is not scripted this time.
    choose(fixture("no_objective.mps"));
    prompts.answer(Answer::OK, "No Objectives found");
    window->mnuFileStartMPS_Click();
    EXPECT_NE(MpsModel, first);
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelStats.n_obj, 0);
    EXPECT_TRUE(Objs.empty());
    EXPECT_EQ(ModelStats.nzo, 0);
    EXPECT_EQ(Cons[0].Name, "LIM");
}

TEST_F(MpsRoadTest, OnlyObjectivesWarnsOfMissingConstraints)
{
    choose(fixture("only_objectives.mps"));
    prompts.answer(Answer::OK, "No Constraints found");
    closeSenseDialog();
    window->mnuFileStartMPS_Click();
    // The warning is the last prompt on record; the sense dialog is a window of the program and is
    // not recorded there.
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Varnix");
    EXPECT_EQ(ModelStats.n_con, 0);
    EXPECT_TRUE(Cons.empty());
    EXPECT_EQ(ModelStats.nzc, 0);
}

TEST_F(MpsRoadTest, UnboundedVariablesAreOffered)
{
    // A's default lower bound is 0 and upper 3; B's upper bound is 1E+20.
    choose(fixture("unbounded.mps"));
    closeSenseDialog();
    // A runs from 0 to 3 and is bounded, so B alone is enough to bring up the question.
    prompts.answer(Answer::No, kUnboundedQuestion);
    window->mnuFileStartMPS_Click();
    EXPECT_EQ(prompts.last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(prompts.last().icon, platform::Icon::Question);
    EXPECT_TRUE(ModelIsLoaded);
    // After No, the temporary bound keeps the file's 1E+20, while the original bound is cut to
    // 1E+10.
    EXPECT_EQ(Vars[1].TempUprBnd, 1e20);
    EXPECT_EQ(Vars[1].OrigUprBnd, 1e10);
}

TEST_F(MpsRoadTest, DefaultUpperBoundCountsAsUnbounded)
{
    choose(fixture("no_objective.mps"));
    prompts.answer(Answer::OK, "No Objectives found");
    window->mnuFileStartMPS_Click();
    // The three are the file dialog, the simplify offer and the message about objectives.
    EXPECT_EQ(prompts.shown().size(), 3u) << "X has the upper bound 2: no question";

    // With minus infinity as the default lower bound, X becomes unbounded.
    prompts.clear();
    // The first model is still loaded, so the road starts with the unload question.
    prompts.answer(Answer::Yes);
    // The answers are queued one by one because choose would press OK in the bounds window at
    // once, and here an option has to be selected first.
    prompts.answerOpenFile(fixture("no_objective.mps"));
    user.when("frmSetDefaultBounds", [](QWidget* w) {
        w->findChild<QWidget*>("opt1")->setProperty("checked", true);
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    prompts.answer(Answer::OK, "No Objectives found");
    // X still has its upper bound of 2; one open side is enough for the question.
    prompts.answer(Answer::Yes, kUnboundedQuestion);
    window->mnuFileStartMPS_Click();
    EXPECT_EQ(Vars[0].OrigLwrBnd, -1e10);
}

TEST_F(MpsRoadTest, FailedReadLoadsNothing)
{
    // False, since the read breaks off before the offer to simplify.
    choose(fixture("bad_row.mps"), false);
    prompts.answer(Answer::No); // the library's continue question
    // The library asks whether to go on, and after No the road adds its own message that the
    // loading was aborted.
    prompts.answer(Answer::OK, "Unknown error.  Loading of MPS model aborted");
    window->mnuFileStartMPS_Click();
    EXPECT_EQ(prompts.last().title, "Varnix");
    EXPECT_EQ(prompts.last().icon, platform::Icon::None);
    EXPECT_FALSE(ModelIsLoaded);
    EXPECT_TRUE(Vars.empty());
    EXPECT_FALSE(menuOn("mnuStats"));
}

TEST_F(MpsRoadTest, MissingFileLoadsNothing)
{
    choose("/nonexistent/model.mps", false);
    // Two messages follow each other: the library names the file it could not find, then the road
    // reports the aborted loading.
    prompts.answer(Answer::OK, "The MPS file /nonexistent/model.mps was not found.");
    prompts.answer(Answer::OK, "Unknown error.  Loading of MPS model aborted");
    window->mnuFileStartMPS_Click();
    EXPECT_FALSE(ModelIsLoaded);
}

TEST_F(MpsRoadTest, ModelPanelClickRunsTheRoadOfTheSource)
{
    // The cancelled dialog leaves MPS as the modeling system with no model loaded, which is the
    // state the click below needs.
    prompts.answerOpenFile(std::nullopt);
    window->mnuFileStartMPS_Click();
    ASSERT_EQ(ModelingSys, kSysMps);
    prompts.answerOpenFile(std::nullopt);
    window->sbStatus_PanelClick("ModelLoaded");
    // The click opened a second file dialog. With no model loaded, no unload question came before
    // it, so the count is exactly two.
    EXPECT_EQ(prompts.shown().size(), 2u);
}
