// The real GAMS bridge libbrindo.so beside the real AMPL bridge: a model read through either
// road fills the store alike and evaluates alike; scratch files it cannot read fail the
// statistics, and the program goes on with both bridges in one process.
#include "access/AmplReading.h"
#include "access/Bridges.h"
#include "access/Evaluation.h"
#include "access/GamsReading.h"
#include "access/Unload.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

using namespace varnix;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

// expectStatisticsFail hands this to the scripted prompt before the load, so it must match the
// text GetGamsModel shows, full stops included.
const char* const kStatistics = "Error in retrieving statistics. Aborting.";

std::string fixture(const std::string& extension)
{
    return testing_support::readFile(std::string(VARNIX_FIXTURES) + "/ampl/blocks" + extension);
}

// What a load leaves in the store, to compare two loads.
struct Snapshot {
    // Held by value: the next load or UnloadModel changes the store's globals, and the first
    // snapshot must outlive both to be compared with the second.
    ModelCounts counts;
    std::vector<VarData> vars;
    std::vector<FuncData> cons, objs;
    bool unbounded;
};

// The size check is an ASSERT because the loop indexes b by a's length. Being fatal, it ends this
// helper alone; the calling test goes on to its next check.
void expectSameFunctions(const std::vector<FuncData>& a, const std::vector<FuncData>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].Name);
        EXPECT_EQ(a[i].Name, b[i].Name);
        EXPECT_EQ(a[i].BoundType, b[i].BoundType);
        EXPECT_EQ(a[i].RhsLow, b[i].RhsLow);
        EXPECT_EQ(a[i].RhsHigh, b[i].RhsHigh);
        EXPECT_EQ(a[i].AlgShape, b[i].AlgShape);
        EXPECT_EQ(a[i].EmpShape, b[i].EmpShape);
        EXPECT_EQ(a[i].NumVars, b[i].NumVars);
        EXPECT_EQ(a[i].VarList, b[i].VarList);
        // The three counts are compared as one vector so that a mismatch prints them together.
        EXPECT_EQ(std::vector<int>({a[i].NumReal, a[i].NumInt, a[i].NumBin}),
                  std::vector<int>({b[i].NumReal, b[i].NumInt, b[i].NumBin}));
    }
}

// Runs on the real bridges. TearDown comes before the members are destroyed, so the model is
// unloaded while the work folder, the store and the scripted prompts still exist.
class BrindoTest : public ::testing::Test {
protected:
    void SetUp() override { SetBridgeFolder(VARNIX_BRIDGE_FOLDER); }
    void TearDown() override { UnloadModel(); }

    // The blocks model where AMPL leaves it.
    void putAmplFiles()
    {
        for (const char* extension : {".nl", ".row", ".col"})
            engine_test::writeFile(work.file(std::string("VRXMODEL") + extension), fixture(extension));
    }
    // Model files where gamskeep leaves them.
    void putGamsFiles(const std::string& nl, const std::string& row, const std::string& col)
    {
        ::mkdir(ScratchDir().c_str(), 0700);
        // An empty text means that the file is not written, which is how the missing-file cases
        // are made. A file left by an earlier call would stay in place, so callers unload between
        // two calls to clear the folder.
        const std::pair<const char*, const std::string*> files[] = {{".nl", &nl}, {".row", &row}, {".col", &col}};
        for (const auto& [extension, text] : files)
            if (!text->empty())
                engine_test::writeFile(ScratchDir() + "/model" + extension, *text);
    }
    void putGamsBlocks() { putGamsFiles(fixture(".nl"), fixture(".row"), fixture(".col")); }

    // Returns a value, so it can't use ASSERT, which needs a void function: a failed load is
    // reported and a snapshot of whatever the store holds still comes back. loadGams works the
    // same way.
    Snapshot loadAmpl()
    {
        putAmplFiles();
        ModelingSys = kSysAmpl;
        EXPECT_EQ(GetModel(), 1);
        return {ModelStats, Vars, Cons, Objs, AmplUnbounded};
    }
    Snapshot loadGams()
    {
        putGamsBlocks();
        ModelingSys = kSysGams;
        EXPECT_TRUE(GetGamsModel());
        return {ModelStats, Vars, Cons, Objs, GamsUnbounded};
    }
    // GetGamsModel fails with the statistics message.
    void expectStatisticsFail()
    {
        ModelingSys = kSysGams;
        // Queued before the call because the prompt is shown, and must be answered, while
        // GetGamsModel is still running.
        prompts.answer(Answer::OK, kStatistics);
        EXPECT_FALSE(GetGamsModel());
        EXPECT_FALSE(ModelIsLoaded);
    }
    // Every function's value and gradient at x, with their results.
    std::vector<double> evaluateAll(const std::vector<double>& x)
    {
        // Flattens everything into one row of numbers: for a function its value's result, the
        // value, its gradient's result, then the gradient. With 6 variables that makes 9 numbers a
        // function, constraints first, so two roads can be compared with a single ==.
        std::vector<double> out, gradient;
        for (std::int16_t kind : {c_Const, c_Obj}) {
            const std::size_t n = kind == c_Const ? Cons.size() : Objs.size();
            for (std::size_t i = 0; i < n; ++i) {
                double value = -7;
                out.push_back(EvaluateFunction(kind, static_cast<std::int32_t>(i), x, value));
                out.push_back(value);
                out.push_back(EvaluateGradient(kind, static_cast<std::int32_t>(i), x, gradient));
                out.insert(out.end(), gradient.begin(), gradient.end());
            }
        }
        return out;
    }

    engine_test::TempWorkFolder work;
    engine_test::FreshStore store;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(BrindoTest, ReadsAModelAsTheAmplRoadDoes)
{
    const Snapshot ampl = loadAmpl();
    UnloadModel();
    const Snapshot gams = loadGams();
    // Compares the whole record bytewise, so a count added to ModelCounts is covered without a
    // change here. This holds while ModelCounts stays plain data, without pointers or strings.
    EXPECT_EQ(std::memcmp(&ampl.counts, &gams.counts, sizeof(ModelCounts)), 0);
    // Checks against fixed facts of the blocks model, here and at the end of the test, catch what
    // comparing the roads can't: both being wrong in the same way.
    EXPECT_EQ(gams.counts.n_var, 6);
    EXPECT_TRUE(gams.unbounded);
    EXPECT_EQ(ampl.unbounded, gams.unbounded);
    ASSERT_EQ(ampl.vars.size(), gams.vars.size());
    for (std::size_t j = 0; j < ampl.vars.size(); ++j) {
        const VarData &a = ampl.vars[j], &g = gams.vars[j];
        SCOPED_TRACE(a.Name);
        EXPECT_EQ(a.Name, g.Name);
        EXPECT_EQ(a.VarType, g.VarType);
        EXPECT_EQ(std::vector<double>({a.OrigLwrBnd, a.OrigUprBnd, a.TempLwrBnd, a.TempUprBnd}),
                  std::vector<double>({g.OrigLwrBnd, g.OrigUprBnd, g.TempLwrBnd, g.TempUprBnd}));
        EXPECT_EQ(a.NumCons, g.NumCons);
        EXPECT_EQ(a.ConList, g.ConList);
    }
    expectSameFunctions(ampl.cons, gams.cons);
    expectSameFunctions(ampl.objs, gams.objs);
    EXPECT_EQ(gams.cons[2].AlgShape, c_Quadratic);
    EXPECT_EQ(gams.cons[1].AlgShape, c_GenNonlinear);
}

TEST_F(BrindoTest, EvaluatesAsTheAmplBridgeDoes)
{
    // Six coordinates for the six variables. The first is positive in both points (1 and 0.5), as
    // constraint 1 takes its logarithm.
    const std::vector<double> points[] = {{1, 0, 2, -3, 1, 2}, {0.5, 1, 1, 4, 0, 1}};
    loadAmpl();
    std::vector<std::vector<double>> ampl;
    for (const auto& x : points)
        ampl.push_back(evaluateAll(x));
    UnloadModel();
    loadGams();
    // Compared without a tolerance: both bridges must give the same doubles to the last bit,
    // results included.
    for (std::size_t p = 0; p < std::size(points); ++p)
        EXPECT_EQ(evaluateAll(points[p]), ampl[p]) << p;

    // log(x) at x = -1 fails: value 0, a gradient of n_var zeros.
    double value = 5;
    // Starts with the wrong length and non-zero entries, so the six zeros expected below prove
    // that a failure both resizes and overwrites the vector.
    std::vector<double> gradient(2, 9.0);
    const std::vector<double> x{-1, 0, 0, 0, 0, 0};
    EXPECT_EQ(EvaluateFunction(c_Const, 1, x, value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(EvaluateGradient(c_Const, 1, x, gradient), 0);
    EXPECT_EQ(gradient, std::vector<double>(6, 0.0));
    EXPECT_LT(EvaluateFunction(c_Const, 1, points[0], value), 0) << "the next point is right again";

    UnloadModel(); // the bridge releases its model
    // Names the GAMS road again so that the call goes to that bridge. A result of 0 or more is a
    // failure, here because no model is held any longer.
    ModelingSys = kSysGams;
    EXPECT_GE(EvaluateFunction(c_Obj, 0, points[0], value), 0);
}

TEST_F(BrindoTest, ScratchFilesItCannotReadFailTheStatistics)
{
    const std::string nl = fixture(".nl"), row = fixture(".row"), col = fixture(".col");
    // An empty string leaves that file out. The short lists hold fewer names than the model has
    // constraints or variables, and the last case keeps the first half of the .nl text.
    const struct {
        const char* what;
        std::string nl, row, col;
    } cases[] = {
        {"nothing", "", "", ""},
        {"no .row", nl, "", col},
        {"no .col", nl, row, ""},
        {"a short .row", nl, "a\nb\n", col},
        {"a short .col", nl, row, "x\n"},
        {"a broken .nl", "x", row, col},
        {"an .nl cut short", nl.substr(0, nl.size() / 2), row, col},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putGamsFiles(c.nl, c.row, c.col);
        expectStatisticsFail();
        // Without this the "no .col" case would still find the .col written for "no .row" and
        // would read a complete model.
        UnloadModel(); // removes the scratch folder
    }
    loadGams();
    EXPECT_EQ(Cons[4].Name, "balance") << "a good model reads after all of them";

    // A statistics call releases the model the bridge held, also when it fails.
    std::string missing;
    std::int32_t counts[18] = {};
    double value = 0;
    const std::vector<double> x(6, 1.0);
    // Proves that the bridge holds a model before the failing statistics call; otherwise the
    // failed evaluation after it would show nothing.
    ASSERT_LT(EvaluateFunction(c_Obj, 0, x, value), 0);
    EXPECT_GT(BrindoReading(missing).GStats(work.file("nowhere").c_str(), counts, 18), 0);
    EXPECT_GE(EvaluateFunction(c_Obj, 0, x, value), 0);
}

TEST_F(BrindoTest, BothBridgesInOneProgramGoOn)
{
    loadAmpl();
    double value = 0;
    const std::vector<double> x{1, 0, 2, -3, 1, 2};
    ASSERT_LT(EvaluateFunction(c_Obj, 0, x, value), 0);
    const double amplValue = value;
    UnloadModel();

    // Begins as an .nl header does and then breaks off, so the reader fails part-way through with
    // the AMPL bridge already used in this process.
    putGamsFiles("g3 1 1 0\n 9 9 9", fixture(".row"), fixture(".col"));
    expectStatisticsFail();
    UnloadModel();

    loadGams();
    ASSERT_LT(EvaluateFunction(c_Obj, 0, x, value), 0);
    EXPECT_EQ(value, amplValue);
    // There is no UnloadModel before this load on purpose. loadAmpl itself checks that GetModel
    // returned 1.
    loadAmpl(); // the AMPL bridge still reads while the GAMS bridge holds its model
    EXPECT_EQ(ModelStats.n_con, 5);
}
