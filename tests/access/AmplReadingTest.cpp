// Reading an AMPL model into the store through the real bridge libostrel.so, and evaluating it:
// a hand-written model pins the variable blocks, shapes, relations, bounds and gradient lists;
// broken model files, short name files, a missing bridge and a bridge that gives bad counts or
// indexes end the load with their messages, and the program goes on.
#include "access/AmplReading.h"
#include "access/Bridges.h"
#include "access/Evaluation.h"
#include "access/Unload.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "tests/access/BridgeDouble.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <random>

using namespace varnix;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

// Written out in full, so any change of wording in the program fails the tests. For a missing or
// broken .nl file, a line break and a specific reason follow this text.
const std::string kNlMissing = "The model .nl file is missing: model loading aborted. This indicates difficulty in "
                               "receiving a model file from AMPL.  Run AMPL in a console window to observe the "
                               "messages it produces.  One possibility is infeasibility detected by the AMPL "
                               "presolver.";
const char* const kRowMissing = "The model .row file is missing. Model loading aborted.";
const char* const kColMissing = "The model .col file is missing. Model loading aborted.";

std::string fixture(const std::string& name)
{
    return testing_support::readFile(std::string(VARNIX_FIXTURES) + "/ampl/" + name);
}

// Gives each test its own work folder, a fresh store and scripted answers to message boxes.
// TearDown runs before these members are destroyed, so the model is unloaded while they still
// exist.
class AmplReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBridgeFolder(VARNIX_OSTREL_FOLDER);
        ModelingSys = kSysAmpl;
    }
    void TearDown() override
    {
        UnloadModel(); // the bridge releases its model
        // Some tests point the program at another bridge folder; this puts the real one back for
        // the next test.
        SetBridgeFolder(VARNIX_OSTREL_FOLDER);
    }

    // Puts model files into the work folder as VRXMODEL.nl, .row, .col.
    void put(const std::string& nl, const std::string& row, const std::string& col)
    {
        engine_test::writeFile(work.file("VRXMODEL.nl"), nl);
        engine_test::writeFile(work.file("VRXMODEL.row"), row);
        engine_test::writeFile(work.file("VRXMODEL.col"), col);
    }
    void putBlocks() { put(fixture("blocks.nl"), fixture("blocks.row"), fixture("blocks.col")); }

    // GetModel fails with `text` shown, critical, and nothing loaded.
    void expectFailure(const std::string& text)
    {
        // The answer is queued before the call, because the message appears while GetModel is
        // still running.
        prompts.answer(Answer::OK, text);
        EXPECT_EQ(GetModel(), -1);
        EXPECT_EQ(prompts.last().icon, platform::Icon::Critical);
        EXPECT_EQ(prompts.last().title, "Varnix");
        EXPECT_FALSE(ModelIsLoaded);
    }

    engine_test::TempWorkFolder work;
    engine_test::FreshStore store;
    ScriptedPrompts prompts;
};

std::vector<double> point(std::initializer_list<double> x)
{
    return std::vector<double>(x);
}

} // namespace

TEST_F(AmplReadingTest, ReadsTheBlocksModel)
{
    putBlocks();
    ASSERT_EQ(GetModel(), 1);
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(StatusPanelText("ModelLoaded"), "Model loaded.");
    const ModelCounts& m = ModelStats;
    // The counts can be checked against the lists below: the constraints hold 3 + 1 + 1 + 0 + 3 =
    // 8 nonzeros (nzc) and the objective 2 (nzo). nbv and niv are 1 each, for flag and count
    // alone; the integers y and z are counted in nlvbi and nlvci instead.
    EXPECT_EQ(std::vector<int>({m.n_var, m.nbv, m.niv, m.n_con, m.n_obj, m.nlo, m.nranges, m.nlc, m.nlnc, m.nlvb,
                                m.nlvbi, m.nlvc, m.nlvci, m.nlvo, m.nlvoi, m.lnc, m.nzc, m.nzo}),
              std::vector<int>({6, 1, 1, 5, 1, 1, 1, 3, 0, 2, 1, 3, 1, 2, 0, 0, 8, 2}));

    // The blocks: nonlinear in both (x continuous, y integer), nonlinear in constraints only
    // (z integer), linear (free), binary (flag), other integer (count).
    const struct {
        const char* name;
        std::int16_t type;
        double lower, upper;
    } vars[] = {{"x", c_Real, 0, 10},          {"y", c_Binary, 0, 1},    {"z", c_Integer, 0, 2},
                {"free", c_Real, -1e10, 5},    {"flag", c_Binary, 0, 1}, {"count", c_Integer, 0, 2}};
    // y sits in the integer part of a nonlinear block, yet is expected as c_Binary with its bounds
    // 0 and 1, while z, with bounds 0 and 2, stays c_Integer. The size is asserted first because
    // the loop indexes Vars directly.
    ASSERT_EQ(Vars.size(), 6u);
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(Vars[j].Name, vars[j].name) << j;
        EXPECT_EQ(Vars[j].VarType, vars[j].type) << vars[j].name;
        EXPECT_EQ(Vars[j].OrigLwrBnd, vars[j].lower) << vars[j].name;
        // After a load the temporary bounds equal the original ones.
        EXPECT_EQ(Vars[j].TempLwrBnd, vars[j].lower) << vars[j].name;
        EXPECT_EQ(Vars[j].OrigUprBnd, vars[j].upper) << vars[j].name;
        EXPECT_EQ(Vars[j].TempUprBnd, vars[j].upper) << vars[j].name;
    }
    // The file's -1E+12 for free is stored as -1e10, and the flag records that an infinite bound
    // was met.
    EXPECT_TRUE(AmplUnbounded) << "the lower bound -1E+12 is infinite";

    // Constraints 0 to 2 are nonlinear (nlc = 3), shaped by the quadratic check.
    const struct {
        const char* name;
        std::int16_t relation;
        double low, high;
        std::int16_t shape;
        std::vector<std::int32_t> vars;
        std::int32_t real, integer, binary;
    } cons[] = {{"square_sum", c_LessThan, -1e10, 4, c_Quadratic, {0, 1, 2}, 1, 1, 1},
                {"log_x", c_GreaterThan, -3, 1e10, c_GenNonlinear, {0}, 1, 0, 0},
                {"square_x2", c_Interval, 1, 9, c_Quadratic, {2}, 0, 1, 0},
                {"empty", c_LessThan, -1e10, 5, c_Linear, {}, 0, 0, 0},
                {"balance", c_Equality, 7, 7, c_Linear, {3, 4, 5}, 1, 1, 1}};
    // A side without a limit holds -1e10 or 1e10, and an equality holds its value on both sides,
    // as balance does with 7 and 7. The three type counts split the variable list: square_sum uses
    // x, y and z, which gives one real, one binary and one integer.
    ASSERT_EQ(Cons.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const FuncData& c = Cons[i];
        EXPECT_EQ(c.Name, cons[i].name);
        EXPECT_EQ(c.BoundType, cons[i].relation) << c.Name;
        EXPECT_EQ(c.RhsLow, cons[i].low) << c.Name;
        EXPECT_EQ(c.RhsHigh, cons[i].high) << c.Name;
        EXPECT_EQ(c.AlgShape, cons[i].shape) << c.Name;
        EXPECT_EQ(c.NumVars, static_cast<std::int32_t>(cons[i].vars.size())) << c.Name;
        EXPECT_EQ(c.VarList, cons[i].vars) << c.Name;
        EXPECT_EQ(c.NumReal, cons[i].real) << c.Name;
        EXPECT_EQ(c.NumInt, cons[i].integer) << c.Name;
        EXPECT_EQ(c.NumBin, cons[i].binary) << c.Name;
        // Only a linear constraint starts with a known empirical shape; the nonlinear ones start
        // as c_Unknown.
        EXPECT_EQ(c.EmpShape, cons[i].shape == c_Linear ? c_ShapeLinear : c_Unknown) << c.Name;
    }
    ASSERT_EQ(Objs.size(), 1u);
    EXPECT_EQ(Objs[0].Name, "cost");
    EXPECT_EQ(Objs[0].BoundType, c_Minimize);
    EXPECT_EQ(Objs[0].AlgShape, c_Quadratic);
    EXPECT_EQ(Objs[0].VarList, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(Objs[0].NumBin, 1);

    // ConList is the reverse of the constraints' VarList: x occurs in square_sum and log_x, hence
    // {0, 1}, and z in square_sum and square_x2, hence two constraints.
    EXPECT_EQ(Vars[0].ConList, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(Vars[1].ConList, (std::vector<std::int32_t>{0})) << "objectives enter no ConList";
    EXPECT_EQ(Vars[2].NumCons, 2);
    EXPECT_EQ(Vars[5].ConList, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(Vars[0].BestPoint.size(), 1u);
}

TEST_F(AmplReadingTest, TheExampleModelLoads)
{
    const std::string example = std::string(VARNIX_EXAMPLES) + "/ampl/tanks.";
    put(testing_support::readFile(example + "nl"), testing_support::readFile(example + "row"),
        testing_support::readFile(example + "col"));
    ASSERT_EQ(GetModel(), 1);
    EXPECT_FALSE(AmplUnbounded);
    std::vector<std::int16_t> types, shapes;
    for (const VarData& v : Vars)
        types.push_back(v.VarType);
    for (const FuncData& f : Cons)
        shapes.push_back(f.AlgShape);
    // The objective's shape goes in last, so the fifth expected shape is the objective's and the
    // first four belong to the constraints.
    shapes.push_back(Objs[0].AlgShape);
    EXPECT_EQ(types, (std::vector<std::int16_t>{c_Real, c_Integer, c_Real, c_Real, c_Binary}));
    EXPECT_EQ(shapes, (std::vector<std::int16_t>{c_GenNonlinear, c_Quadratic, c_Linear, c_Linear, c_GenNonlinear}));
    EXPECT_EQ(Cons[2].BoundType, c_Interval);
    EXPECT_EQ(Vars[4].Name, "build_on_site");
    double cost = 0;
    // A result below 0 means success and 0 means a failed evaluation. The cost here is 480 + 1000
    // + 400 = 1880.
    EXPECT_LT(EvaluateFunction(c_Obj, 0, std::vector<double>{2, 4, 8, 500, 0}, cost), 0);
    EXPECT_DOUBLE_EQ(cost, 30 * 4 * 4 + 250 * 4 + 0.8 * 500);
}

// Loading runs the quadratic check on the nonlinear functions, so correct values afterwards show
// that the check left their expressions usable.
TEST_F(AmplReadingTest, EvaluatesThroughTheBridgeAfterTheQuadraticCheck)
{
    putBlocks();
    ASSERT_EQ(GetModel(), 1);
    const auto x = point({3, 1, 2, 4, 1, 2});
    double value = 0;
    EXPECT_LT(EvaluateFunction(c_Obj, 0, x, value), 0);
    EXPECT_EQ(value, 5) << "(3 - 1)^2 + 1^2, quadratic terms intact";
    // Starting from 99 shows that the zeros of variables outside the function are really written,
    // not left over.
    std::vector<double> gradient(6, 99.0);
    EXPECT_LT(EvaluateGradient(c_Obj, 0, x, gradient), 0);
    EXPECT_EQ(gradient, point({4, 2, 0, 0, 0, 0})) << "every entry written";

    // With x = 3, y = 1 and z = 2, constraint 0 is x^2 + y*z = 9 + 2, and its gradient is 2x = 6,
    // z = 2, y = 1. Constraint 4 is free + 2 flag + 3 count = 4 + 2 + 6. Constraint 3 has no
    // variables, so its value and gradient are all zero.
    const struct {
        std::int32_t index;
        double value;
        std::vector<double> gradient;
    } cons[] = {{0, 9 + 2, {6, 2, 1, 0, 0, 0}}, {2, 4, {0, 0, 4, 0, 0, 0}}, {3, 0, {0, 0, 0, 0, 0, 0}},
                {4, 4 + 2 + 6, {0, 0, 0, 1, 2, 3}}};
    for (const auto& c : cons) {
        EXPECT_LT(EvaluateFunction(c_Const, c.index, x, value), 0) << c.index;
        EXPECT_EQ(value, c.value) << c.index;
        gradient.assign(6, 99.0);
        EXPECT_LT(EvaluateGradient(c_Const, c.index, x, gradient), 0) << c.index;
        EXPECT_EQ(gradient, c.gradient) << c.index;
    }
}

// Constraint 1 is the logarithm of x, which fails at x = -1. At x = e it must give 1 with
// derivative 1/e, even straight after a failure.
TEST_F(AmplReadingTest, AFailedLogEvaluationLeavesTheNextPointRight)
{
    putBlocks();
    ASSERT_EQ(GetModel(), 1);
    const auto bad = point({-1, 0, 0, 0, 0, 0});
    const auto good = point({std::exp(1.0), 0, 0, 0, 0, 0});
    // Starts away from 0, so that the check below shows a failed evaluation sets the value to 0.
    double value = 7;
    std::vector<double> gradient(6);
    // The second round meets the bad point after a success, so both orders of failure and success
    // are covered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(EvaluateFunction(c_Const, 1, bad, value), 0);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(EvaluateGradient(c_Const, 1, bad, gradient), 0) << "the same point fails again";
        EXPECT_LT(EvaluateFunction(c_Const, 1, good, value), 0);
        EXPECT_DOUBLE_EQ(value, 1);
        EXPECT_LT(EvaluateGradient(c_Const, 1, good, gradient), 0);
        EXPECT_DOUBLE_EQ(gradient[0], 1 / std::exp(1.0));
    }
}

TEST_F(AmplReadingTest, ABadIndexOrRelTypeIsAFailedEvaluation)
{
    putBlocks();
    ASSERT_EQ(GetModel(), 1);
    const auto x = point({1, 1, 1, 1, 1, 1});
    // The model has constraints 0 to 4 and the single objective 0, so 5, -1 and objective 1 lie
    // just outside. The last two cases use a relation type that is neither constraint nor
    // objective.
    const struct {
        std::int16_t relType;
        std::int32_t index;
    } cases[] = {{c_Const, 5}, {c_Const, -1}, {c_Obj, 1}, {2, 0}, {-1, 0}};
    for (const auto& c : cases) {
        double value = 3;
        std::vector<double> gradient(6, 8.0);
        EXPECT_EQ(EvaluateFunction(c.relType, c.index, x, value), 0) << c.relType << " " << c.index;
        EXPECT_EQ(value, 0);
        EXPECT_EQ(EvaluateGradient(c.relType, c.index, x, gradient), 0) << c.relType << " " << c.index;
        // Unlike the value, which is set to 0, the gradient keeps its old contents when the
        // evaluation fails.
        EXPECT_EQ(gradient, std::vector<double>(6, 8.0)) << "nothing written";
    }
}

TEST_F(AmplReadingTest, NameFiles)
{
    const std::string row = fixture("blocks.row");
    const std::string col = fixture("blocks.col");
    // The .row file needs six lines, five constraints and then the objective, and the .col file
    // needs six variable names. Five lines in .row are therefore one too few, while lines beyond
    // the sixth do no harm.
    const struct {
        const char* what;
        std::string row, col;
        const char* message; // nullptr: the model loads
    } cases[] = {
        {"extra lines are ignored", row + "spare\nmore\n", col + "spare\n", nullptr},
        {"CR LF line ends", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", col, nullptr},
        {"a short .row", "a\nb\nc\nd\ne\n", col, kRowMissing},
        {"an empty .row", "", col, kRowMissing},
        {"a short .col", row, "x\ny\n", kColMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(fixture("blocks.nl"), c.row, c.col);
        if (c.message)
            expectFailure(c.message);
        else
            EXPECT_EQ(GetModel(), 1);
        // Runs after failed loads too, because a failed read leaves part of the store filled.
        UnloadModel();
    }
    put(fixture("blocks.nl"), "", "");
    // A missing file gives the same message as a short one. The .col file is empty here as well,
    // yet the .row message is expected, so the .row file is judged first.
    std::remove(work.file("VRXMODEL.row").c_str());
    expectFailure(kRowMissing);
    put(fixture("blocks.nl"), row, "");
    // With a good .row file in place, the load gets as far as the .col file, and the constraint
    // names are already in the store when it fails.
    std::remove(work.file("VRXMODEL.col").c_str());
    expectFailure(kColMissing);
    EXPECT_EQ(Cons[4].Name, "balance") << "a failed read keeps what it filled until the next unload";

    put(fixture("blocks.nl"), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", col);
    ASSERT_EQ(GetModel(), 1);
    // The carriage return must not become part of the name. The sixth line, f, names the objective
    // because it follows the five constraints.
    EXPECT_EQ(Cons[0].Name, "a");
    EXPECT_EQ(Objs[0].Name, "f");
    EXPECT_EQ(Vars[3].Name, "free") << "its line ends in CR LF";
}

// Each case must end in the fixed message followed by a reason that names the file. The good load
// at the end shows that a failed parse leaves nothing behind that would spoil the next one.
TEST_F(AmplReadingTest, BrokenModelFilesEndWithTheMessageAndTheProgramGoesOn)
{
    const std::string good = fixture("blocks.nl");
    // Everything before the first constraint's expression, so the counts are announced but nothing
    // follows them.
    const std::string header = good.substr(0, good.find("C0\n"));
    // The fixed seed makes the noise the same in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(2000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    auto replaceLine = [&good](int line, const std::string& text) {
        std::size_t begin = 0;
        for (int i = 1; i < line; ++i)
            begin = good.find('\n', begin) + 1;
        return good.substr(0, begin) + text + good.substr(good.find('\n', begin));
    };
    // Cutting from here to G0 removes the gradient of constraint 4 with its 3 entries. The header
    // still announces 8 + 2 = 10 nonzeros, so the message reports 7 of 10.
    const std::size_t j4 = good.find("J4 3");
    const struct {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        {"empty", "", "Premature end of file, line 1 of "},
        {"x", "x", "Premature end of file, line 1 of "},
        {"random bytes", noise, ""},
        {"header only", header, "VRXMODEL.nl is damaged: it is cut short: constraint 0 has no expression"},
        {"cut inside a segment", good.substr(0, good.find("C0\n") + 9), "bad line 14 of "},
        {"cut between segments", good.substr(0, good.find("O0 0")), "it is cut short: objective 0 has no expression"},
        {"a gradient left out", good.substr(0, j4) + good.substr(good.find("G0")),
         "it is cut short: its gradients hold 7 of the 10 nonzeros its header announces"},
        {"a count beyond the file", replaceLine(2, " 6 5 2000000000 1 1"),
         "its header announces 2000000000 objectives, which its "},
        {"counts that do not fit together", replaceLine(5, " 9 2 2"), "its header's counts do not fit together"},
        {"no variables", replaceLine(2, " 0 5 1 1 1"), "VRXMODEL.nl: jacdim: got M = 5, N = 0, NO = 1"},
        // Checks of the adapter that the library does not make: the file is named as damaged
        // (never the bridge as giving an invalid answer).
        {"an objective gradient naming variable 9 of 6", replaceLine(72, "9 0"),
         "VRXMODEL.nl is damaged: the gradient of objective 0 names variable 9 of 6"},
        {"a Jacobian column naming a variable twice", replaceLine(61, "0 0"),
         "VRXMODEL.nl is damaged: the gradient of constraint 0 names variable 0 twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.content, fixture("blocks.row"), fixture("blocks.col"));
        // No text is given here, because the reason differs from case to case; the checks below
        // take the message apart instead.
        prompts.answer(Answer::OK);
        EXPECT_EQ(GetModel(), -1);
        const std::string& text = prompts.last().text;
        // The 2 stands for the line break between the fixed text and the reason. This is an
        // assertion because the searches below start after the fixed text and mean nothing if it
        // isn't there.
        ASSERT_EQ(text.substr(0, kNlMissing.size() + 2), kNlMissing + "\r\n");
        // An empty reason, as for the random bytes, is found at once, so that case rests on the
        // two checks that follow.
        EXPECT_NE(text.find(c.reason, kNlMissing.size()), std::string::npos) << text;
        EXPECT_GT(text.size(), kNlMissing.size() + 2) << "a reason follows";
        EXPECT_NE(text.find("VRXMODEL.nl", kNlMissing.size()), std::string::npos) << "the reason names the file";
        EXPECT_FALSE(ModelIsLoaded);
        UnloadModel();
    }
    putBlocks();
    EXPECT_EQ(GetModel(), 1) << "the next good file reads";
}

TEST_F(AmplReadingTest, NoModelFile)
{
    // Nothing was put into the work folder, so the reason is the system's own text for a file that
    // can't be opened.
    expectFailure(kNlMissing + "\r\n" + work.file("VRXMODEL.nl") + ": No such file or directory");
}

TEST_F(AmplReadingTest, AMissingBridgeOrProcedureIsNamed)
{
    // The model files are good, so the failure can only come from the bridge.
    putBlocks();
    engine_test::TempWorkFolder empty(false);
    SetBridgeFolder(empty.path());
    expectFailure("The AMPL bridge libostrel.so could not be loaded. Model loading aborted.\r\n" + empty.path()
                  + "/libostrel.so: cannot open shared object file: No such file or directory");

    // This folder does hold a libostrel.so, but one built without the reading procedures. It
    // loads, and the lookup of ParseFile is what fails.
    SetBridgeFolder(VARNIX_BRIDGE_DOUBLES_EVALUATION_ONLY);
    expectFailure("The AMPL bridge libostrel.so has no procedure ParseFile. Model loading aborted.");
}

namespace {

// The bridge double answers the reading procedures as a test tells it.
class BadBridgeAnswers : public AmplReadingTest {
protected:
    void SetUp() override
    {
        SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
        // Opening the library that the program also loads from this folder gives a second handle
        // to the same copy, not a new one. The control block found through it is therefore the one
        // that the program's calls read.
        handle = ::dlopen(VARNIX_BRIDGE_DOUBLES "/libostrel.so", RTLD_NOW);
        ASSERT_NE(handle, nullptr);
        control = reinterpret_cast<BridgeDoubleControlProc>(::dlsym(handle, "BridgeDoubleControlBlock"))();
        ModelingSys = kSysAmpl;
    }
    void TearDown() override
    {
        // The model is unloaded first, while the library is certainly still open; only then is
        // this handle given up.
        AmplReadingTest::TearDown();
        ::dlclose(handle);
    }
    // n_var 3, n_con 2, n_obj 1, every function of two variables; model files in place.
    void wellFormed()
    {
        // The double never looks at the file's content, but its length of 100 bytes is what the
        // variable count is checked against. The name files match the counts below: two
        // constraints and one objective, and three variables.
        put(std::string(100, ' '), "c0\nc1\no0\n", "x0\nx1\nx2\n");
        *control = {};
        // Positions 0, 3 and 4 are the numbers of variables, constraints and objectives.
        control->counts[0] = 3;
        control->counts[3] = 2;
        control->counts[4] = 1;
        // The announced size and the delivered count must agree for a load to succeed; the cases
        // below break this by changing one of them.
        control->gradientSize = control->gradientCount = 2;
        control->gradientVarno = 1;
    }

    void* handle = nullptr;
    BridgeDoubleControl* control = nullptr;
};

} // namespace

TEST_F(BadBridgeAnswers, EndTheLoad)
{
    wellFormed();
    ASSERT_EQ(GetModel(), 1) << "the double's well-formed answers load";
    // Both entries of the double's gradient name variable 1, and the list keeps the repeat: a
    // variable named twice in the bridge's answer doesn't end the load.
    EXPECT_EQ(Cons[1].VarList, (std::vector<std::int32_t>{1, 1}));
    UnloadModel();

    const std::string aborted = ". Model loading aborted.";
    const std::string bad = "The AMPL bridge libostrel.so gave an invalid answer: ";
    // Each case spoils one field of the well-formed answers. With three variables, index 3 is the
    // first one past the end and size 4 the first that is too large. The double gives the same
    // size and entries for every function, so the message names constraint 0, the first one read.
    const struct {
        const char* what;
        void (*spoil)(BridgeDoubleControl&);
        std::string message;
    } cases[] = {
        {"a negative count", [](BridgeDoubleControl& c) { c.counts[3] = -1; },
         bad + "statistics gave a negative count" + aborted},
        {"more variables than the file has bytes", [](BridgeDoubleControl& c) { c.counts[0] = 1000000000; },
         bad + "statistics gave 1000000000 variables for a model file of 100 bytes" + aborted},
        {"a negative gradient size", [](BridgeDoubleControl& c) { c.gradientSize = -3; },
         bad + "constraint 0 has -3 variables" + aborted},
        {"a gradient larger than the model", [](BridgeDoubleControl& c) { c.gradientSize = 4; },
         bad + "constraint 0 has 4 variables" + aborted},
        {"more entries than announced", [](BridgeDoubleControl& c) { c.gradientCount = 3; },
         bad + "the gradient of constraint 0 has 3 entries, not 2" + aborted},
        {"fewer entries than announced", [](BridgeDoubleControl& c) { c.gradientCount = 1; },
         bad + "the gradient of constraint 0 has 1 entries, not 2" + aborted},
        {"an entry count beyond the array", [](BridgeDoubleControl& c) { c.gradientCount = 1000; },
         bad + "the gradient of constraint 0 has 1000 entries, not 2" + aborted},
        {"a variable index past the last", [](BridgeDoubleControl& c) { c.gradientVarno = 3; },
         bad + "the gradient of constraint 0 names variable 3" + aborted},
        {"a negative variable index", [](BridgeDoubleControl& c) { c.gradientVarno = -1; },
         bad + "the gradient of constraint 0 names variable -1" + aborted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the whole control block, so the fault of the case before doesn't carry over.
        wellFormed();
        c.spoil(*control);
        expectFailure(c.message);
        UnloadModel();
    }
}
