// The dialog "Unassigned Variables" as a point-file read shows it: its texts, its list, the
// refused close, the three value buttons and the trace.
#include "points/frmUnassignedVarValues.h"

#include "core/Trace.h"
#include "points/PointFile.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/FileText.h"
#include "tests/support/ModalActions.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>

using namespace varnix;
using platform::Answer;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

// x1 in [0, 10], x2 in [-4, 6], x3 in [1, 2]; the file assigns x1 only.
class UnassignedVariablesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bounds are chosen so that the three buttons give different results: x2 gets -4, 1 or
        // 6 and x3 gets 1, 1.5 or 2. x1 must keep the 3 from the file whichever button is pressed.
        engine_test::setStore({engine_test::var("x1", c_Real, 0, 10), engine_test::var("x2", c_Real, -4, 6),
                               engine_test::var("x3", c_Real, 1, 2)},
                              {}, {});
        engine_test::writeFile(work.file("p.txt"), "#NAME p\r\nx1,\t3\r\n");
    }
    // Runs even when an assertion has ended the test early, so an open trace file is not carried
    // over into the next test.
    void TearDown() override { CloseTraceFile(); }

    // Reads the file through the dialog, which `act` handles; returns the values read.
    std::vector<double> readWith(std::function<void(QWidget*)> act)
    {
        // The file name and the handler are both set up before the read, because ReadPointFile
        // shows the dialog and waits for it before returning.
        prompts.answerOpenFile(work.file("p.txt"));
        user.when("frmPointVarValuesNotSpecified", std::move(act));
        // None of the expected results is 9, so a value that the read failed to set stands out in
        // the comparison.
        std::vector<double> values{9, 9, 9};
        std::string name, description;
        EXPECT_TRUE(ReadPointFile(dialog, values, name, description, frmPointVarValuesNotSpecified::CompleteUnassigned));
        return values;
    }

    static void click(QWidget* w, const char* button)
    {
        auto* b = w->findChild<QPushButton*>(button);
        // ASSERT_ is possible here because the function returns void. It leaves just this helper,
        // so the handler that called it carries on.
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    static QStringList listed(QWidget* w)
    {
        QStringList names;
        // The names are taken from the list's model, so rows scrolled out of sight are included.
        const QAbstractItemModel* model = w->findChild<QListView*>("cboVarList")->model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }

    engine_test::FreshStore store;
    engine_test::TempWorkFolder work{false};
    ScriptedPrompts prompts;
    ModalActions user;
    platform::FileRequest dialog;
};

} // namespace

TEST_F(UnassignedVariablesDialog, ListsTheVariablesAndClosesOnlyThroughAValueButton)
{
    // The handler runs while the dialog is open and has to end by pressing a value button, since
    // the dialog refuses to close in other ways and the read would not return.
    const auto values = readWith([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Unassigned Variables");
        EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(),
                  "Press a button to set the value of ALL of these variables to either the lwr bnds, upper bnds, or "
                  "the middle of the bnds");
        EXPECT_EQ(w->findChild<QLabel*>("lblInfo")->text(), "2 variables were not assigned a value.");
        EXPECT_EQ(listed(w), (QStringList{"x2", "x3"}));
        const struct {
            const char* name;
            const char* caption;
        } buttons[] = {{"cmdLwr", "Lower Bounds"}, {"cmdMid", "Middle of Bounds"}, {"cmdUpr", "Upper Bounds"},
                       {"cmdTrace", "Trace"}};
        for (const auto& b : buttons)
            EXPECT_EQ(w->findChild<QPushButton*>(b.name)->text(), b.caption);
        EXPECT_EQ(w->findChild<QPushButton*>("cmdTrace")->toolTip(),
                  "Print to trace file which variables in this file were not set");
        EXPECT_FALSE(w->close()) << "the close box does nothing yet";
        // reject belongs to QDialog, and the handler receives a plain QWidget, hence the cast.
        static_cast<QDialog*>(w)->reject(); // Escape
        EXPECT_TRUE(w->isVisible());
        click(w, "cmdMid");
        // With the values set, no variable is left unassigned and the list is empty. The close is
        // no longer refused after that.
        EXPECT_TRUE(listed(w).isEmpty());
    });
    // The file gives x1 its 3. The middles are (-4 + 6) / 2 = 1 for x2 and (1 + 2) / 2 = 1.5 for
    // x3.
    EXPECT_EQ(values, (std::vector<double>{3, 1, 1.5}));
}

TEST_F(UnassignedVariablesDialog, LowerAndUpperBounds)
{
    // Each call reads the file afresh into its own vector, so the second result owes nothing to
    // the first.
    EXPECT_EQ(readWith([](QWidget* w) { click(w, "cmdLwr"); }), (std::vector<double>{3, -4, 1}));
    EXPECT_EQ(readWith([](QWidget* w) { click(w, "cmdUpr"); }), (std::vector<double>{3, 6, 2}));
}

TEST_F(UnassignedVariablesDialog, TracesTheUnassignedVariablesAndStaysOpen)
{
    std::string traceName = work.file("trace.txt");
    ASSERT_NE(OpenTraceFile(traceName), 0);
    TraceEnabled = 1; // the trace menu's "Enabled"
    std::string before, after;
    readWith([&](QWidget* w) {
        // The report carries the time of the click, which the test can't know exactly. The clock
        // is read on both sides of it, and the text may match either reading in case the time
        // moves on in between.
        before = TraceTimeAndDate();
        click(w, "cmdTrace");
        after = TraceTimeAndDate();
        EXPECT_TRUE(w->isVisible());
        // Tracing leaves the dialog open and the variables unassigned, so a value button is still
        // needed to let the read finish.
        click(w, "cmdUpr");
    });
    CloseTraceFile();
    const std::string separator(69, '=');
    // The whole report is compared, separators of 69 equal signs and empty bar lines included, so
    // any change to its layout has to be made here too.
    const std::string head = "\r\n" + separator + "\r\n|     Variables not given values when reading point from file.\r\n"
                             + separator + "\r\n|\r\n|    Time of tracing:  ";
    const std::string tail = "\r\n|\r\n|       x2\r\n|       x3\r\n|\r\n" + separator + "\r\n";
    const std::string text = testing_support::readFile(traceName);
    EXPECT_TRUE(text == head + before + tail || text == head + after + tail) << text;
}

TEST_F(UnassignedVariablesDialog, WithoutATraceFileTheTraceButtonSaysSo)
{
    readWith([this](QWidget* w) {
        // The answer is queued inside the handler, after the read has already used the one for the
        // file name.
        prompts.answer(Answer::OK,
                       "Cannot trace: No trace file open.  Create a trace file then click the trace button again");
        click(w, "cmdTrace");
        EXPECT_TRUE(w->isVisible());
        // The refused trace changes nothing, and the dialog still waits for a value button.
        click(w, "cmdLwr");
    });
}
