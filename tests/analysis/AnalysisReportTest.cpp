// What the analyses write into the trace file, byte for byte: the report of a single analysis
// and the summary of the analysis of all functions, with the run's progress, stop and guards.
#include "analysis/AnalyzeAll.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/Progress.h"
#include "core/Trace.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <cmath>
#include <thread>

using namespace varnix;
using analysis_test::con;
using analysis_test::kSeed;
using analysis_test::obj;
using engine_test::func;
using engine_test::var;

namespace {

const std::string kCrLf = "\r\n";

// Ends every text with CR LF, the last one included, so an empty text stands for a blank line.
std::string lines(std::initializer_list<std::string> texts)
{
    std::string s;
    for (const std::string& t : texts)
        s += t + kCrLf;
    return s;
}

// A histogram's trace block as the format prescribes it: cell rows, the row above the last
// limit, and the statistics.
std::string block(const std::vector<std::string>& limits, const std::vector<int>& counts, int above, int points,
                  const std::string& max, const std::string& min, const std::string& average,
                  const std::string& stdDev)
{
    // Aligns to the right by filling with spaces in front: "7" at width 9 becomes eight spaces and
    // the digit. The text must not be longer than the width, because the unsigned difference would
    // wrap to a huge count.
    auto pad = [](const std::string& s, std::size_t n) { return std::string(n - s.size(), ' ') + s; };
    std::string s = "Cell number           Cell upper limit           Number of points" + kCrLf;
    // Cells are numbered from 1, and counts needs an entry for each limit because both are read
    // with the same index.
    for (std::size_t i = 0; i < limits.size(); ++i)
        s += pad(std::to_string(i + 1), 9) + pad(limits[i], 28) + pad(std::to_string(counts[i]), 28) + kCrLf;
    s += pad(std::to_string(limits.size() + 1), 9) + pad("Above upper limit", 28) + pad(std::to_string(above), 28) + kCrLf;
    return s + lines({"", "Statistics:", "Number of points: " + std::to_string(points), "Maximum:  " + max,
                      "Minimum:  " + min, "Average:  " + average, "Standard deviation:  " + stdDev});
}

// A constant formula for the bridge double. It ignores the point, so deviations from a straight
// line and slopes are exactly 0 and the expected histograms can be written down by hand.
std::int32_t seven(std::int32_t, std::int32_t, const double*, double* value)
{
    *value = 7;
    return -1;
}

// PROFIT (maximised) and COST over X, Y in [0, 10]; CAP: X + Y <= 100 always holds, DEMAND:
// X + Y >= 50 never does, FIXED: Z = 1 with Z fixed.
const char* const kSummaryModel = R"(NAME          SUMMARY
ROWS
 N  PROFIT
 N  COST
 L  CAP
 G  DEMAND
 E  FIXED
COLUMNS
    X         PROFIT       3.0   COST         1.0
    X         CAP          1.0   DEMAND       1.0
    Y         PROFIT       2.0   CAP          1.0
    Y         DEMAND       1.0
    Z         FIXED        1.0
RHS
    RHS       CAP        100.0   DEMAND      50.0
    RHS       FIXED        1.0
BOUNDS
 UP BND       X           10.0
 UP BND       Y           10.0
 FX BND       Z            1.0
ENDATA
)";

const std::string kObjectivesHeader =
    lines({"", "Summary of ANALYZE ALL results:", "", "  Objectives:", "  ===========",
           "  fcn no. | fcn name | emp. shape | empirical optimum effect", ""});
const std::string kConstraintsHeader =
    lines({"", "  Constraints:", "  ============", "  fcn no. | fcn name | emp. shape | emp. reg. effect | effectiveness",
           ""});
const std::string kObjectiveRows =
    lines({"  0 | PROFIT | Linear | Global optimum possible", "  1 | COST | Linear | Global optimum possible"});
// X + Y lies between 0 and 20. CAP with its limit of 100 is therefore never violated and gets
// 0.0000, while DEMAND with 50 is violated at each sampled point and gets 1.0000. Z cannot move,
// so the segments of FIXED have no length and it ends in errors.
const std::string kConstraintRows = lines({"  0 | CAP | Linear | Convex | 0.0000", "  1 | DEMAND | Linear | Convex | 1.0000",
                                           "  2 | FIXED | Error | Shape errors | Too many errors"});

// The progress window as the run drives it; Stop is pressed once the bar reaches `stopAt`.
class ProgressStandIn : public ProgressDisplay {
public:
    void start(const std::string& caption, float minimum, float maximum, const std::string&, bool visible) override
    {
        log.push_back("start " + caption + " " + platform::Text(minimum) + " " + platform::Text(maximum) +
                      (visible ? " shown" : " hidden"));
    }
    void setValue(float value) override
    {
        // The value is recorded before onValue runs and before the stop is decided, so the value
        // that triggers a stop is still in the list. Once stopped is true it stays true, and a
        // stopAt of 0 means that no value stops the run.
        values.push_back(value);
        if (onValue)
            onValue(value);
        stopped = stopped || (stopAt > 0 && value >= stopAt);
    }
    void setMessage(const std::string&) override {}
    bool stopRequested() override { return stopped; }
    void finish() override { log.push_back("finish"); }

    // The main window hooks of the fixture write into this log as well, so one list shows the
    // order of window and progress calls together.
    std::vector<std::string> log;
    std::vector<float> values;
    float stopAt = 0;
    bool stopped = false;
    std::function<void(float)> onValue;
};

class AnalysisReport : public analysis_test::AnalysisTest {
protected:
    AnalysisReport()
    {
        // The display and the hooks refer to members of this fixture. The destructor must take
        // them out again, which it does before progress is destroyed, or later analyses would call
        // into a dead object.
        SetProgressDisplay(&progress);
        MainWindowHooks hooks;
        hooks.disableGettingAModel = [this] { progress.log.push_back("disable getting a model"); };
        hooks.enableGettingAModel = [this] { progress.log.push_back("enable getting a model"); };
        hooks.minimize = [this] { progress.log.push_back("minimize"); };
        hooks.restoreMaximized = [this] { progress.log.push_back("restore maximized"); };
        SetMainWindowHooks(hooks);
        SetHistogramChoiceReset([this] { progress.log.push_back("reset choice window"); });
    }
    ~AnalysisReport() override
    {
        SetProgressDisplay(nullptr);
        SetMainWindowHooks({});
        SetHistogramChoiceReset({});
    }

    void loadSummaryModel()
    {
        loadMps(kSummaryModel);
        // The MPS text states no direction for its objectives, so PROFIT is made a maximisation by
        // hand after loading.
        Objs[0].BoundType = c_Maximize;
    }

    ProgressStandIn progress;
};

} // namespace

TEST_F(AnalysisReport, TheReportOfASingleAnalysis)
{
    loadFormulaModel({var("x", c_Real, 0, 4)}, {func("C1", {0})}, {}, seven);
    Cons[0].BoundType = c_LessThan;
    NumLineSegments = 1;
    // Predicts the length of the one segment. The constructor has seeded the generator, so these
    // two draws are the ones the analysis will make for the ends within [0, 4]. Seeding again
    // afterwards lets the analysis start from the same place; an additional draw in between would
    // break the match.
    const double a = 4 * platform::Rnd();
    const double b = 4 * platform::Rnd();
    const double length = std::fabs(a - b);
    platform::Randomize(kSeed);
    openTrace();
    AnalyzeFunction(c_Const, 0, 1);
    const std::string lengthText = platform::Format(length, "#.#####E+00");
    const std::vector<std::string> shapeLimits{"-1000", "-100", "-10", "-1", "-0.1", "-0.0001",
                                               "0.0001", "0.1",  "1",   "10", "100",  "1000"};
    const std::vector<std::string> valueLimits{"-1000", "-100", "-10", "-1", "-0.1", "0.1", "1", "10", "100", "1000"};
    const std::vector<std::string> positiveLimits{"1", "5", "10", "25", "50", "100", "250", "500", "750", "1000"};
    // One segment gives two end values, three shape points between them, one length and one slope.
    // The zero deviations fall into cell 7, above -0.0001 and up to 0.0001; the value 7 falls into
    // cell 8, above 1 and up to 10. The length is at most 4, so it can only land in the first or
    // second cell. A single point has no standard deviation, hence "Error" for lengths and slopes.
    const std::string expected =
        lines({std::string(69, '='), "Constraint: C1", "Empirical shape: Error", "Empirical region effect: Shape errors",
               "Constraint effectiveness: Too many errors", std::string(69, '='), "", "SHAPE HISTOGRAM: "}) +
        block(shapeLimits, {0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}, 0, 3, "0.E+00", "0.E+00", "0.E+00", "0.E+00") +
        lines({"", "Number of math errors: 0", "Number of line errors: 0", "", "FUNCTION VALUE HISTOGRAM: "}) +
        block(valueLimits, {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}, 0, 2, "7.E+00", "7.E+00", "7.E+00", "0.E+00") +
        lines({"", "", "LINE HISTOGRAM: "}) +
        block(positiveLimits, {length <= 1 ? 1 : 0, length <= 1 ? 0 : 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, lengthText,
              lengthText, lengthText, "Error") +
        lines({"", "", "SLOPE HISTOGRAM: "}) +
        block(positiveLimits, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, "0.E+00", "0.E+00", "0.E+00", "Error") + kCrLf;
    EXPECT_EQ(traceText(), expected);
}

TEST_F(AnalysisReport, NoReportWithoutTracingOrWithoutHistograms)
{
    loadSummaryModel();
    openTrace();
    // Each call lacks one of the two conditions: this one has tracing but no histograms, the later
    // one has histograms but no tracing.
    AnalyzeFunction(c_Const, 0, 0);
    TraceEnabled = 0;
    AnalyzeFunction(c_Const, 0, 1);
    EXPECT_EQ(traceText(), "");
}

TEST_F(AnalysisReport, TheSummaryOfAllFunctions)
{
    loadSummaryModel();
    // Leaves histograms behind, so the check after the run shows that AnalyzeAll removes them. It
    // comes before openTrace to keep its own report out of the trace.
    AnalyzeFunction(c_Obj, 0, 1);
    openTrace();
    AnalyzeAll();
    EXPECT_EQ(traceText(), kObjectivesHeader + kObjectiveRows + kConstraintsHeader + kConstraintRows);
    EXPECT_FALSE(FuncValHistogram || LineHistogram || SlopeHistogram || ShapeHistogram) << "no histogram afterwards";
    // The maximum of 5 counts two objectives and three constraints. Getting a model is disabled
    // before anything else happens and enabled again only after the progress window is closed.
    EXPECT_EQ(progress.log, (std::vector<std::string>{"disable getting a model", "reset choice window",
                                                      "start Progress: Analysis within Variable Bounds 0 5 shown",
                                                      "minimize", "finish", "enable getting a model",
                                                      "restore maximized"}));
    EXPECT_EQ(progress.values, (std::vector<float>{1, 2, 3, 4, 5}));
    // With 500 segments and a variable that cannot move, each segment of FIXED counts as a line
    // error.
    EXPECT_EQ(GetLineErrors(), 500) << "the counts of the last function, FIXED";
    double best = 0;
    ASSERT_TRUE(platform::ParseNumber(obj(0).StatText, best));
    // The true maximum is 3 * 10 + 2 * 10 = 50. Random points come close to it but cannot pass it,
    // hence a range instead of an exact value.
    EXPECT_GT(best, 45) << "PROFIT = 3 X + 2 Y is maximised";
    EXPECT_LE(best, 50);
    EXPECT_FALSE(IsBusy());
}

TEST_F(AnalysisReport, TheSummaryWithoutObjectives)
{
    loadSummaryModel();
    // The records, their row map and the count describe the same objectives and are emptied
    // together to keep the store consistent.
    Objs.clear();
    ObjRowMap.clear();
    ModelStats.n_obj = 0;
    openTrace();
    AnalyzeAll();
    EXPECT_EQ(traceText(), kObjectivesHeader + kConstraintsHeader + kConstraintRows);
    EXPECT_EQ(progress.log[2], "start Progress: Analysis within Variable Bounds 0 3 shown");
}

TEST_F(AnalysisReport, StopDuringTheObjectives)
{
    loadSummaryModel();
    // The marker "old" tells functions that the run never reached from those whose result it
    // stored.
    Objs[1].StatText = "old";
    for (FuncData& c : Cons)
        c.StatText = "old";
    progress.stopAt = 2;
    openTrace();
    AnalyzeAll();
    // The bar reaches 2 when COST is due, and the stop takes effect before a result for COST is
    // stored. The constraints header is still written, without rows.
    EXPECT_EQ(traceText(), kObjectivesHeader + lines({"  0 | PROFIT | Linear | Global optimum possible"}) + kConstraintsHeader);
    EXPECT_EQ(obj(1).StatText, "old");
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(con(i).StatText, "old") << i;
    EXPECT_EQ(progress.values, (std::vector<float>{1, 2}));
    EXPECT_EQ(progress.log.back(), "restore maximized");
    EXPECT_FALSE(ShapeHistogram);
}

TEST_F(AnalysisReport, TheRunKeepsTheSettingsOfItsStart)
{
    loadSummaryModel();
    // A settings dialog's OK while the run yields.
    progress.onValue = [](float) { NumLineSegments = 10; };
    // The callback changes the setting at the first progress value, long before FIXED is reached,
    // so 500 errors there mean that the run works with the number it read at its start.
    AnalyzeAll();
    EXPECT_EQ(GetLineErrors(), 500) << "FIXED, the last function, still had 500 segments";
    progress.onValue = nullptr;
    AnalyzeAll();
    EXPECT_EQ(GetLineErrors(), 10) << "the next run takes the new setting";
}

TEST_F(AnalysisReport, AnalyzeAllIsRefusedWhileBusy)
{
    loadSummaryModel();
    testing_support::ScriptedPrompts prompts;
    prompts.answer(platform::Answer::OK, "The trace viewer is still open. Close it first.");
    BusyScope busy("The trace viewer is still open. Close it first.");
    AnalyzeAll();
    // An empty log shows that the refusal comes before the main window or the progress display is
    // touched.
    EXPECT_TRUE(progress.log.empty());
    EXPECT_EQ(con(0).StatText, "?");
}

TEST_F(AnalysisReport, EventsArePumpedInsideALongFunction)
{
    // One constraint of 30000 variables: events are handled while it is analysed, and every
    // command that would start another analysis is refused meanwhile.
    std::vector<VarData> vars;
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < 30000; ++i) {
        vars.push_back(var("x" + std::to_string(i), c_Real, 0, 1));
        all.push_back(i);
    }
    loadFormulaModel(std::move(vars), {func("WIDE", all)}, {}, seven);
    // Few segments keep the number of evaluations small; the time is to be spent on the width of
    // the function.
    NumLineSegments = 3;
    CurrentCon = 0;
    const std::string reason = "A function analysis is running. Wait until it ends.";
    testing_support::ScriptedPrompts prompts;
    // Two answers are scripted, one for each command that the timer tries to start.
    prompts.answer(platform::Answer::OK, reason).answer(platform::Answer::OK, reason);
    bool handled = false;
    // A zero timer fires only when events are handled. Nothing in this test does that except the
    // analysis itself, so handled becomes true only if it pumps events while it runs.
    QTimer::singleShot(0, [&] {
        handled = true;
        EXPECT_TRUE(IsBusy());
        AnalyzeSelectedFunction(c_Const);
        AnalyzeAll();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // the pump runs at most every ~25 ms
    AnalyzeSelectedFunction(c_Const);
    EXPECT_TRUE(handled);
    // Three segments with five evaluations each, two ends and three points between, make 15 calls.
    // A command that was not refused would add to them.
    EXPECT_EQ(bridge().calls, 3 * 5) << "the refused commands analysed nothing";
    EXPECT_TRUE(progress.log.empty());
}
