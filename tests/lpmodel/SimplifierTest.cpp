// Simplifying a model: singleton rows into column bounds, the conflict questions, empty rows
// and columns, the log and its offer, the progress captions, and the reader's offer.
#include "lpmodel/Simplifier.h"
#include "platform/Error.h"
#include "platform/TextViewer.h"
#include "tests/lpmodel/ModelBuilders.h"
#include "tests/lpmodel/ReaderSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileText.h"
#include "tests/support/ModalActions.h"
#include "tests/support/QuilletTexts.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace quillet_test;
using platform::Answer;
using quillet::InfiniteBound;
using quillet::LPModel;
using testing_support::ScriptedPrompts;
using testing_support::readFile;

namespace {

const double kInf = InfiniteBound;
const char* const kSeeLog = "Model had simplifications.  Do you wish to see the log file?  If not, it can be viewed "
                            "later in the same directory as the MPS file.";
// The message when a run changed nothing; after a change the question above comes instead.
const char* const kNothing = "No simplifications were made.";
const char* const kUnsavedHead = "Log file for simplifications of unsaved model\r\n";

// Logs of models without a file go to the work folder: a fresh one per test.
class SimplifierTest : public ::testing::Test {
protected:
    // Points VARNIX_HOME at the test's own folder; the last argument makes setenv replace a value
    // that is already there. The old value is kept for TearDown, with an unset variable and an
    // empty one both stored as an empty text.
    void SetUp() override
    {
        previous_ = std::getenv("VARNIX_HOME") ? std::getenv("VARNIX_HOME") : "";
        setenv("VARNIX_HOME", home_.path().toUtf8().constData(), 1);
    }
    // The environment belongs to the whole process, so without this later tests would keep a
    // folder that is deleted with the fixture.
    void TearDown() override
    {
        if (previous_.empty())
            unsetenv("VARNIX_HOME");
        else
            setenv("VARNIX_HOME", previous_.c_str(), 1);
    }
    std::string logPath() const { return home_.filePath("newmodel.log").toStdString(); }
    std::string log() const { return readFile(logPath()); }

    // Simplifies, declining to see the log when anything changed.
    void simplify(LPModel& m, bool expectChange = true)
    {
        // The answer is scripted first because SimplifyMPSModel asks before it returns. Questions
        // about a single row come earlier in the run, so a test scripts their answers before it
        // calls this helper.
        prompts.answer(expectChange ? Answer::No : Answer::OK, expectChange ? kSeeLog : kNothing);
        m.SimplifyMPSModel();
    }

    // Lives as long as the test, so the record of prompts grows over all cases of a loop.
    ScriptedPrompts prompts;

private:
    QTemporaryDir home_;
    std::string previous_;
};

// Row R (the singleton, on X) and row KEEP on X and Y, so that X stays after the simplification.
std::shared_ptr<LPModel> singletonModel(const std::string& type, double a, double lower, double upper, double cl,
                                        double cu)
{
    // R has the single coefficient `a` on X. KEEP has two elements and so is no singleton, which
    // leaves at least one row in the model.
    auto m = buildModel({"X", "Y"}, {{"R", type, lower, upper}, {"KEEP", "L", -kInf, 10}},
                        {{0, 0, a}, {1, 0, 1}, {1, 1, 1}});
    m->SetColLowerBound(0, cl);
    m->SetColUpperBound(0, cu);
    return m;
}

} // namespace

TEST_F(SimplifierTest, SingletonRowsBecomeBoundsByTypeAndSign)
{
    // Dividing the row's bound by `a` gives the column's: 2X >= 6 means X >= 3. A negative `a`
    // swaps the sides: -2X >= 6 means X <= -3, and -X from 1 to 5 means X from -5 to -1. If the
    // column's own bounds are tighter, as 5 is against 3, the row stays. A range is converted on
    // the sides that tighten: 1 to 5 on a column of 0 to 3 changes only the lower bound, to 1.
    const struct {
        const char* type;
        double a, lower, upper, cl, cu;
        double newCl, newCu;
        const char* logLine; // nullptr: the row stays and nothing changes
    } cases[] = {
        {"G", 2, 6, kInf, 0, kInf, 3, kInf, "Converted row R into variable bound"},
        {"G", 2, 6, kInf, 5, 10, 5, 10, nullptr},
        {"G", -2, 6, kInf, -kInf, kInf, -kInf, -3, "Converted row R into variable bound"},
        {"G", 2, 6, kInf, 3, 10, 3, 10, "Converted row R into variable bound"}, // as tight: still converted
        {"L", 2, -kInf, 6, 0, kInf, 0, 3, "Converted row R into variable bound"},
        {"L", -2, -kInf, 6, -kInf, kInf, -3, kInf, "Converted row R into variable bound"},
        {"L", 2, -kInf, 6, 0, 2, 0, 2, nullptr},
        {"E", 4, 8, 8, 0, 10, 2, 2, "Converted row R into variable bound"},
        {"R", 1, 1, 5, 0, 3, 1, 3, "Range R had lower bound converted to column bound"},
        {"R", 1, 1, 5, 2, 10, 2, 5, "Range R had upper bound converted to column bound"},
        {"R", 1, 1, 5, -kInf, kInf, 1, 5, "Range R had both bounds converted to column bounds"},
        {"R", -1, 1, 5, -kInf, kInf, -5, -1, "Range R had both bounds converted to column bounds"},
        {"R", 1, 1, 5, 2, 4, 2, 4, nullptr},
        {"N", 1, -kInf, kInf, 0, kInf, 0, kInf, nullptr},
        {"G", 0, 6, kInf, 0, kInf, 0, kInf, nullptr}, // a zero coefficient implies no bound
    };
    for (const auto& c : cases) {
        // All cases share one work folder. A case that changes nothing therefore also shows that
        // the log left by the case before it is gone after the run.
        auto m = singletonModel(c.type, c.a, c.lower, c.upper, c.cl, c.cu);
        simplify(*m, c.logLine != nullptr);
        const std::string what = std::string(c.type) + " " + std::to_string(c.a) + " [" + std::to_string(c.cl) + ", "
                                 + std::to_string(c.cu) + "]";
        EXPECT_EQ(m->ColLowerBound(0), c.newCl) << what;
        EXPECT_EQ(m->ColUpperBound(0), c.newCu) << what;
        // After a conversion only KEEP is left.
        EXPECT_EQ(m->NumberOfRows(), c.logLine ? 1 : 2) << what;
        if (c.logLine)
            EXPECT_EQ(log(), kUnsavedHead + std::string(c.logLine) + "\r\n") << what;
        else
            EXPECT_FALSE(std::filesystem::exists(logPath())) << what << ": no log is left when nothing changed";
        expectConsistent(*m);
    }
}

// 4X = 8 asks for X = 2, but X may go only up to 1. "Yes" drops the row and keeps the bounds 0 and
// 1, "No" sets both bounds to 2, and "Cancel" keeps the row and the bounds.
TEST_F(SimplifierTest, EqualityThatViolatesTheBoundsIsAsked)
{
    const std::string question = "The equality R violates variable bounds.\r\nIf you want to remove the equality, click "
                                 "Yes\r\nIf you want to reset the variable bounds to this equality, click No\r\nClick "
                                 "cancel to stop fixing this model";
    const struct {
        Answer answer;
        int rows;
        double cl, cu;
        const char* logLine;
    } cases[] = {{Answer::Yes, 1, 0, 1, "Removed equality:  R"},
                 {Answer::No, 1, 2, 2, "Converted row R into variable bound"},
                 {Answer::Cancel, 3, 0, 1, "Model fixing aborted on equality R"}};
    for (const auto& c : cases) {
        // LATER is a singleton after R: a Cancel leaves it alone. EMPTY still goes.
        auto m = buildModel({"X", "Y"},
                            {{"R", "E", 8, 8}, {"KEEP", "L", -kInf, 10}, {"LATER", "G", 1, kInf}, {"EMPTY", "L", -kInf, 1}},
                            {{0, 0, 4}, {1, 0, 1}, {1, 1, 1}, {2, 1, 1}});
        m->SetColUpperBound(0, 1);
        // Scripted before simplify() adds its own answer, since this question comes up before the
        // offer of the log.
        prompts.answer(c.answer, question);
        simplify(*m);
        // The last prompt is the offer of the log, so the question is the one before it. Counting
        // from the end is needed because the prompts of earlier cases are still in the list.
        EXPECT_EQ(prompts.shown()[prompts.shown().size() - 2].title, "Equality violates bounds");
        EXPECT_EQ(prompts.shown()[prompts.shown().size() - 2].icon, platform::Icon::Exclamation);
        EXPECT_EQ(prompts.shown()[prompts.shown().size() - 2].buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(m->NumberOfRows(), c.rows);
        EXPECT_EQ(m->ColLowerBound(0), c.cl);
        EXPECT_EQ(m->ColUpperBound(0), c.cu);
        std::string expected = kUnsavedHead + std::string(c.logLine) + "\r\n";
        // LATER is 1Y >= 1, which becomes a bound on Y unless the run was cancelled at R. The
        // empty row is removed in each case, so a cancelled model keeps three of its four rows.
        if (c.answer != Answer::Cancel)
            expected += "Converted row LATER into variable bound\r\n";
        expected += "Removed empty row:  L EMPTY\r\n";
        EXPECT_EQ(log(), expected);
        expectConsistent(*m);
    }
}

// The row allows X from 1 to 5 and the column 7 to 9, with no value in common. "Yes" keeps 7 to 9
// without the row, "No" puts 1 to 5 in their place, and "Cancel" leaves both rows and the bounds.
TEST_F(SimplifierTest, RangeThatMissesTheBoundsIsAsked)
{
    const std::string question = "The range for row R violates bounds.\r\nTo remove the row, click Yes\r\nTo reset the "
                                 "column bounds to this range, click No\r\nClick Cancel to stop fixing this model";
    const struct {
        Answer answer;
        int rows;
        double cl, cu;
        const char* logLine;
    } cases[] = {{Answer::Yes, 1, 7, 9, "Removed range:  R"},
                 {Answer::No, 1, 1, 5, "Converted row R into collumn bounds"},
                 // Cancel counts as a change: the log is offered although nothing else changed.
                 {Answer::Cancel, 2, 7, 9, "Model fixing aborted on ranged row R"}};
    for (const auto& c : cases) {
        auto m = singletonModel("R", 1, 1, 5, 7, 9);
        prompts.answer(c.answer, question);
        simplify(*m);
        EXPECT_EQ(prompts.shown()[prompts.shown().size() - 2].title, "Range Violates Bounds");
        EXPECT_EQ(m->NumberOfRows(), c.rows);
        EXPECT_EQ(m->ColLowerBound(0), c.cl);
        EXPECT_EQ(m->ColUpperBound(0), c.cu);
        EXPECT_EQ(log(), kUnsavedHead + std::string(c.logLine) + "\r\n");
    }
}

TEST_F(SimplifierTest, ColumnEmptiedByTheFirstPassGoesInTheSecond)
{
    // Z is only in the singleton row S; the columns and rows keep their order.
    auto m = buildModel({"X", "Z", "Y", "W"},
                        {{"OBJ", "N", -kInf, kInf}, {"S", "L", -kInf, 6}, {"NONE", "G", 1, kInf}},
                        {{0, 0, 1}, {0, 2, 1}, {1, 1, 2}});
    // S is 2Z <= 6 and goes as a bound on Z, which leaves Z without elements; W and NONE had none
    // from the start. The log shows the order: singleton rows first, then empty columns, then
    // empty rows. OBJ still has X and Y and stays.
    simplify(*m);
    EXPECT_EQ(log(), std::string(kUnsavedHead)
                         + "Converted row S into variable bound\r\n"
                           "Removed empty column:  Z\r\n"
                           "Removed empty column:  W\r\n"
                           "Removed empty row:  G NONE\r\n");
    EXPECT_EQ(colNames(*m), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(rowNames(*m), (std::vector<std::string>{"OBJ"}));
    EXPECT_EQ(m->NumberOfNonBindingRows(), 1);
    EXPECT_EQ(m->NumberOfBindingRows(), 0);
    expectConsistent(*m);

    // The log is closed: later removals write nothing to it.
    const std::string written = log();
    // V becomes column 2 after X and Y, and ONLYV row 1 after OBJ. Deleting V takes the emptied
    // row with it, a removal of the kind that was logged during the run.
    m->AddColumn("V");
    m->AddRow("ONLYV");
    m->AddElement(1, 2, 1);
    ASSERT_EQ(m->DeleteColumn(2), -1); // empties ONLYV
    EXPECT_EQ(m->NumberOfRows(), 1);
    EXPECT_EQ(log(), written);
}

TEST_F(SimplifierTest, ModelWithAFileLogsBesideIt)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("plan.mps").toStdString();
    auto m = singletonModel("G", 1, 2, kInf, 0, kInf);
    // Saving gives the model its file, and the log then takes that file's folder and name:
    // plan.mps leads to plan.log.
    ASSERT_EQ(m->SaveMPSFile(path), -1);
    prompts.answer(Answer::Yes, kSeeLog);
    m->SimplifyMPSModel();
    const std::string logFile = dir.filePath("plan.log").toStdString();
    EXPECT_EQ(readFile(logFile),
              "Log file for simplification of " + path + "\r\nConverted row R into variable bound\r\n");

    // "Yes" shows the log in the viewer, without waiting for it.
    platform::TextViewer* viewer = nullptr;
    // The viewer is still open after SimplifyMPSModel has returned, so it is looked up among the
    // application's windows. The path tells it from other viewers, and the cast gives null for
    // windows of another type.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<platform::TextViewer*>(w); v && v->path() == logFile)
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->text().contains("Converted row R into variable bound"));
    viewer->close();
}

TEST_F(SimplifierTest, LogThatCannotBeCreatedChangesNothing)
{
    // No folder can be made under /proc, so the log cannot be created there. TearDown still
    // restores the value from before the test, as SetUp has stored it.
    setenv("VARNIX_HOME", "/proc/varnix-cannot-be-here", 1);
    auto m = singletonModel("G", 1, 2, kInf, 0, kInf);
    try {
        m->SimplifyMPSModel();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(e.description().find("/proc/varnix-cannot-be-here/newmodel.log"), std::string::npos);
    }
    // The model is as it was, so the log has to be opened before the first row is converted.
    EXPECT_EQ(m->NumberOfRows(), 2);
    EXPECT_EQ(m->ColLowerBound(0), 0);
}

namespace {

// Simplifies and expects the refusal of the log, with the file error's text.
void expectLogRefused(LPModel& m, const std::string& description)
{
    // FAIL leaves only this helper, not the calling test, whose checks of the unchanged model
    // still run. No prompt is scripted, as the error is raised before any question.
    try {
        m.SimplifyMPSModel();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_EQ(e.source(), "LPModel.SimplifyMPSModel");
        EXPECT_EQ(e.description(), description);
    }
}

} // namespace

TEST_F(SimplifierTest, ALogThatTakesNoLineRefusesBeforeAnyChange)
{
    // A full disk: the log is a link to a device that takes no byte.
    QTemporaryDir dir;
    // The log's place is taken by the link before the run. Opening /dev/full works and writing to
    // it fails, so this reaches a later step than a log that cannot be created.
    const std::string path = dir.filePath("plan.mps").toStdString();
    auto m = singletonModel("G", 1, 2, kInf, 0, kInf);
    ASSERT_EQ(m->SaveMPSFile(path), -1);
    const std::string logFile = dir.filePath("plan.log").toStdString();
    std::filesystem::create_symlink("/dev/full", logFile);
    expectLogRefused(*m, "The simplification log " + logFile + " could not be written: No space left on device");
    EXPECT_EQ(m->NumberOfRows(), 2);
    EXPECT_EQ(m->ColLowerBound(0), 0);
    // The link was there before the run, so the failed run must not remove it, in contrast to a
    // log the run itself has made.
    EXPECT_TRUE(std::filesystem::is_symlink(logFile)) << "the link stays";
}

TEST_F(SimplifierTest, ALogWithoutRoomForEveryLineRefusesBeforeAnyChange)
{
    // 100 singleton rows on X, and KEEP: the disk takes the first line, not the lines of all
    // the rows.
    std::vector<RowSpec> rows;
    // Row 100 is KEEP, which is added after the loop; its two elements keep it from being a
    // singleton.
    std::vector<Entry> entries = {{100, 0, 1}, {100, 1, 1}};
    for (int i = 0; i < 100; ++i) {
        rows.push_back({"R" + std::to_string(i), "G", 1, kInf});
        entries.push_back({i, 0, 1});
    }
    rows.push_back({"KEEP", "L", -kInf, 10});
    auto m = buildModel({"X", "Y"}, rows, entries);
    // The limit on the file's size makes a write fail with EFBIG, not with the error of a full
    // disk, so the expected text is taken from that code.
    const std::string refused =
        "The simplification log " + logPath() + " could not be written: " + std::strerror(EFBIG);
    {
        // A line such as "Converted row R10 into variable bound" takes 39 bytes with its line end,
        // so 1024 bytes hold the heading and about 25 of the 100 lines. Rows converted as their
        // lines are written would be gone by then; the counts below show that none is. The block
        // ends the limit before the next file is written.
        testing_support::FileSizeLimit full(1024);
        expectLogRefused(*m, refused);
    }
    EXPECT_FALSE(std::filesystem::exists(logPath())) << "the log made for the run goes again";
    EXPECT_EQ(m->NumberOfRows(), 101);
    EXPECT_EQ(m->ColLowerBound(0), 0);

    // An earlier log stays as it was.
    testing_support::writeFile(logPath(), "an earlier log\r\n");
    {
        testing_support::FileSizeLimit full(1024);
        expectLogRefused(*m, refused);
    }
    // A refused run must not have emptied or shortened the old log, even though its own lines did
    // not fit.
    EXPECT_EQ(log(), "an earlier log\r\n");
    EXPECT_EQ(m->NumberOfRows(), 101);

    // With room, every singleton goes.
    simplify(*m);
    // The first row raises X's lower bound from 0 to 1. The other 99 ask for the same 1, and a
    // bound that is just as tight is converted too, so only KEEP remains.
    EXPECT_EQ(m->NumberOfRows(), 1);
    EXPECT_EQ(m->ColLowerBound(0), 1);
}

TEST_F(SimplifierTest, AnEarlierLongerLogIsReplacedWhole)
{
    // Far longer than the new log, so that any rest of the old text would show behind the new
    // lines.
    testing_support::writeFile(logPath(), std::string(10000, 'x'));
    auto m = singletonModel("G", 1, 2, kInf, 0, kInf);
    simplify(*m);
    EXPECT_EQ(log(), kUnsavedHead + std::string("Converted row R into variable bound\r\n"));
}

namespace {
// Keeps each report as one text, "value/maximum caption", so that a whole run can be compared with
// a list. `stop` is set by the test before the run and answers every stopNow().
class RecordedProgress : public quillet::SimplifyProgress {
public:
    void show(std::int64_t value, std::int64_t maximum, const std::string& caption) override
    {
        shown.push_back(std::to_string(value) + "/" + std::to_string(maximum) + " " + caption);
    }
    bool stopNow() const override { return stop; }
    std::vector<std::string> shown;
    bool stop = false;
};
} // namespace

TEST_F(SimplifierTest, ProgressCaptionsOfBothPasses)
{
    // 120 rows, 40 columns, nothing to change: 2 a row visit, then 1 a column and row visit.
    std::vector<std::string> cols;
    std::vector<RowSpec> rows;
    std::vector<Entry> entries;
    for (int j = 0; j < 40; ++j)
        cols.push_back("C" + std::to_string(j));
    // Each row has two neighbouring columns, with C39 followed by C0 again. No row is a singleton
    // and no column is empty, so neither pass has anything to do.
    for (int i = 0; i < 120; ++i) {
        rows.push_back({"R" + std::to_string(i), "L", -kInf, 1});
        entries.push_back({i, i % 40, 1});
        entries.push_back({i, (i + 1) % 40, 1});
    }
    auto m = buildModel(cols, rows, entries);
    RecordedProgress progress;
    quillet::Simplifier simplifier(*m, progress);
    // 2 for each of 120 rows is 240, and 120 rows and 40 columns at 1 each add 160. The first two
    // reports come at the 50th and 100th row, with 100 and 200 of the 400.
    EXPECT_EQ(simplifier.maximum(), 400);
    // False means that nothing was changed.
    EXPECT_FALSE(simplifier.run());
    EXPECT_EQ(progress.shown, (std::vector<std::string>{
                                  "100/400 Progress:  Simplifying MPS Model (25.%)",
                                  "200/400 Progress:  Simplifying MPS Model (50.%)",
                                  "400/400 Progress:  Simplifying MPS Model(100.%)",
                              }));
}

TEST_F(SimplifierTest, StopEndsThePassAndSkipsTheSecond)
{
    std::vector<RowSpec> rows;
    std::vector<Entry> entries;
    // Each row is a singleton on a column of its own, so every conversion takes away one row and
    // empties one column.
    for (int i = 0; i < 60; ++i) {
        rows.push_back({"S" + std::to_string(i), "G", 1, kInf});
        entries.push_back({i, i, 1});
    }
    std::vector<std::string> cols;
    for (int j = 0; j < 60; ++j)
        cols.push_back("C" + std::to_string(j));
    auto m = buildModel(cols, rows, entries);
    RecordedProgress progress;
    progress.stop = true; // seen at the first progress point, the 50th row
    // A stopped run still returns true, because rows were converted before it ended.
    EXPECT_TRUE(quillet::Simplifier(*m, progress).run());
    // The stop is noticed at the 50th row before that row is converted: 60 less 49 leaves 11.
    EXPECT_EQ(m->NumberOfRows(), 11) << "49 rows converted before the stop";
    // The 49 converted rows left 49 empty columns, which a second pass would have removed.
    EXPECT_EQ(m->NumberOfColumns(), 60) << "no second pass";
    expectConsistent(*m);
}

TEST_F(SimplifierTest, ReaderOffersToSimplifyAfterANormalRead)
{
    // MIN has only X and becomes the bound X >= 2. CAP has X and Y, and OBJ is the objective, so
    // two of the three rows stay.
    const char* text = "NAME OFFER\nROWS\n N OBJ\n G MIN\n L CAP\nCOLUMNS\n X OBJ 1 MIN 1\n X CAP 1\n Y OBJ 1 CAP 1\n"
                       "RHS\n B MIN 2 CAP 9\nENDATA\n";
    TextFile file(text);
    for (Answer answer : {Answer::No, Answer::Yes}) {
        LPModel m;
        m.put_strMPSFile(file.path());
        // The offer to simplify comes first, and the question about the log follows only if it was
        // accepted.
        prompts.answer(answer, testing_support::kSimplifyOffer);
        if (answer == Answer::Yes)
            prompts.answer(Answer::No, kSeeLog);
        m.StartFileReding();
        EXPECT_EQ(m.ReadMPSFileErr(), -1);
        EXPECT_EQ(m.NumberOfRows(), answer == Answer::Yes ? 2 : 3);
        EXPECT_EQ(m.ColLowerBound(0), answer == Answer::Yes ? 2 : 0);
    }
    // Entry 0 is the offer from the first read, the one that was declined.
    EXPECT_EQ(prompts.shown()[0].title, "Quillet");
    EXPECT_EQ(prompts.shown()[0].buttons, platform::Buttons::YesNo);
    // The log lies beside the file that was read, with the extension replaced. Only the accepted
    // run has written it.
    EXPECT_EQ(readFile(std::filesystem::path(file.path()).replace_extension("log").string()),
              "Log file for simplification of " + file.path() + "\r\nConverted row MIN into variable bound\r\n");
}
