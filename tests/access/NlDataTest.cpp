// Every public AMPL model of the shared data folder, read through the AMPL road's reading steps
// and the real bridge, and through the GAMS road's with the GAMS bridge: its counts, and the
// objective and the constraints at the file's starting point, against the folder's reference
// values. Name files are written where a model has none. The two models the AMPL Solver
// Library cannot read end with the road's message.
#include "access/AmplReading.h"
#include "access/Bridges.h"
#include "access/Evaluation.h"
#include "access/GamsReading.h"
#include "access/ModelFileCheck.h"
#include "access/Unload.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <sys/stat.h>

using namespace varnix;
using testing_support::readFile;

namespace {

const std::string kFolder = std::string(VARNIX_SHARED_DATA) + "/nl/";

// The rows of reference_values.csv, each as its fields by column name.
std::vector<std::map<std::string, std::string>> referenceRows()
{
    std::istringstream in(readFile(kFolder + "reference_values.csv"));
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                fields.emplace_back();
            else
                fields.back() += c;
        }
        lines.push_back(fields);
    }
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t r = 1; r < lines.size(); ++r) {
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < lines[0].size() && k < lines[r].size(); ++k)
            row[lines[0][k]] = lines[r][k];
        rows.push_back(row);
    }
    return rows;
}

int number(const std::map<std::string, std::string>& row, const char* column)
{
    return std::stoi(row.at(column));
}

// The starting point of a text .nl file: its "x" segment, other coordinates 0.
std::vector<double> startingPoint(const std::string& nl, std::size_t n, int& given)
{
    std::vector<double> x(n, 0.0);
    std::istringstream in(nl);
    std::string line;
    given = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != 'x')
            continue;
        given = std::stoi(line.substr(1));
        for (int k = 0; k < given && std::getline(in, line); ++k) {
            std::istringstream entry(line);
            std::size_t i = 0;
            double value = 0;
            entry >> i >> value;
            x.at(i) = value;
        }
    }
    return x;
}

std::string names(const char* prefix, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += prefix + std::to_string(i) + "\n";
    return text;
}

void expectNear(double actual, const std::string& expected, const char* what)
{
    const double e = std::stod(expected);
    EXPECT_NEAR(actual, e, 1e-9 * std::max(1.0, std::fabs(e))) << what;
}

// A road that reads a model from the files its modelling system leaves.
struct Road {
    std::int16_t source;
    // Puts the model files where the road reads them.
    void (*place)(const std::string& nl, const std::string& row, const std::string& col);
    bool (*read)();
    // How the message of a file the library cannot read begins, and whether it gives the
    // library's reason on a line of its own.
    const char* failure;
    bool reason;
};

const Road kAmpl = {
    kSysAmpl,
    [](const std::string& nl, const std::string& row, const std::string& col) {
        engine_test::writeFile(AppFile("VRXMODEL.nl"), nl);
        engine_test::writeFile(AppFile("VRXMODEL.row"), row);
        engine_test::writeFile(AppFile("VRXMODEL.col"), col);
    },
    [] { return GetModel() == 1; },
    "The model .nl file is missing: model loading aborted.",
    true,
};

const Road kGams = {
    kSysGams,
    [](const std::string& nl, const std::string& row, const std::string& col) {
        ::mkdir(ScratchDir().c_str(), 0700);
        engine_test::writeFile(ScratchDir() + "/model.nl", nl);
        engine_test::writeFile(ScratchDir() + "/model.row", row);
        engine_test::writeFile(ScratchDir() + "/model.col", col);
    },
    [] { return GetGamsModel(); },
    "Error in retrieving statistics. Aborting.",
    false,
};

void expectEveryModelLoadsAndEvaluates(const Road& road)
{
    SetBridgeFolder(VARNIX_BRIDGE_FOLDER);
    const auto rows = referenceRows();
    ASSERT_EQ(rows.size(), 27u) << "the shared data folder is missing or changed";
    int loaded = 0;
    for (const auto& row : rows) {
        const std::string file = row.at("file");
        const std::string stem = file.substr(0, file.size() - 3);
        SCOPED_TRACE(file);
        engine_test::TempWorkFolder work;
        engine_test::FreshStore store;
        testing_support::ScriptedPrompts prompts;
        ModelingSys = road.source;
        const std::string nl = readFile(kFolder + file);
        ASSERT_FALSE(nl.empty());
        if (row.at("note").rfind("ASL fails", 0) == 0) {
            road.place(nl, "", "");
            prompts.answer(platform::Answer::OK);
            EXPECT_FALSE(road.read());
            EXPECT_EQ(prompts.last().text.rfind(road.failure, 0), 0u);
            EXPECT_EQ(prompts.last().text.find("\r\n") != std::string::npos, road.reason) << "the library's reason";
            continue;
        }
        const int nVar = number(row, "n_var"), nCon = number(row, "n_con"), nObj = number(row, "n_obj");
        const std::string row_ = readFile(kFolder + stem + ".row");
        const std::string col = readFile(kFolder + stem + ".col");
        road.place(nl, row_.empty() ? names("c", nCon) + names("o", nObj) : row_, col.empty() ? names("x", nVar) : col);
        ASSERT_TRUE(road.read());
        ++loaded;

        EXPECT_EQ(ModelStats.n_var, nVar);
        EXPECT_EQ(ModelStats.n_con, nCon);
        EXPECT_EQ(ModelStats.n_obj, nObj);
        EXPECT_EQ(ModelStats.nzc, number(row, "nnz_jacobian"));
        EXPECT_EQ(ModelStats.nlc, number(row, "nonlinear_cons"));
        EXPECT_EQ(ModelStats.nlo, number(row, "nonlinear_objs"));
        const auto integers = std::count_if(Vars.begin(), Vars.end(), [](const VarData& v) {
            return v.VarType == c_Integer || v.VarType == c_Binary;
        });
        EXPECT_EQ(integers, number(row, "n_integer"));
        EXPECT_EQ(Objs[0].BoundType, row.at("obj_sense") == "min" ? c_Minimize : c_Maximize);
        if (!col.empty()) {
            EXPECT_EQ(Vars[0].Name, col.substr(0, col.find('\n')));
        }

        int given = 0;
        const bool binary = row.at("nl_format") == "binary";
        const auto x = startingPoint(binary ? std::string() : nl, static_cast<std::size_t>(nVar), given);
        EXPECT_EQ(given, number(row, "n_x0_given")) << "a binary file here gives no starting point";
        double f = 0;
        ASSERT_LT(EvaluateFunction(c_Obj, 0, x, f), 0);
        expectNear(f, row.at("f_at_x0_asl"), "objective");
        double sum = 0, largest = 0;
        std::vector<double> gradient;
        for (int i = 0; i < nCon; ++i) {
            double c = 0;
            ASSERT_LT(EvaluateFunction(c_Const, i, x, c), 0) << i;
            sum += c;
            largest = std::max(largest, std::fabs(c));
            EXPECT_LT(EvaluateGradient(c_Const, i, x, gradient), 0) << i;
        }
        expectNear(sum, row.at("sum_c_at_x0_asl"), "sum of the constraints");
        expectNear(largest, row.at("max_abs_c_at_x0_asl"), "largest constraint magnitude");
        EXPECT_LT(EvaluateGradient(c_Obj, 0, x, gradient), 0);
        UnloadModel();
    }
    EXPECT_EQ(loaded, 25);
}

} // namespace

TEST(AmplData, EveryModelLoadsAndEvaluatesToTheReferenceValues)
{
    expectEveryModelLoadsAndEvaluates(kAmpl);
}

TEST(GamsData, EveryModelLoadsAndEvaluatesToTheReferenceValues)
{
    expectEveryModelLoadsAndEvaluates(kGams);
}

// The child process that reads a file before the roads do passes every model the library reads,
// and refuses the two it cannot read with the library's reason.
TEST(NlChildCheck, ReadsEveryModelTheLibraryReads)
{
    int whole = 0;
    for (const auto& row : referenceRows()) {
        const std::string file = row.at("file");
        SCOPED_TRACE(file);
        engine_test::TempWorkFolder work;
        kAmpl.place(readFile(kFolder + file), "", "");
        std::string problem;
        const bool read = CheckModelFile(AppFile("VRXMODEL"), problem);
        if (row.at("note").rfind("ASL fails", 0) == 0) {
            EXPECT_FALSE(read);
            EXPECT_NE(problem.find("VRXMODEL.nl"), std::string::npos) << problem;
            EXPECT_EQ(problem.find("stopped"), std::string::npos) << problem;
            continue;
        }
        EXPECT_TRUE(read) << problem;
        whole += read ? 1 : 0;
    }
    EXPECT_EQ(whole, 25);
}
