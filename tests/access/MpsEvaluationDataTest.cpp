// Evaluating a public model through the program's evaluation, against sums computed here
// from the file's own text.
#include "access/Evaluation.h"
#include "access/MpsModelCopy.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/QuilletTexts.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace varnix;

namespace {

// The coefficients of afiro's COLUMNS section, read with a parser of our own:
// coefficient[row name][column name].
std::map<std::string, std::map<std::string, double>> columnsOf(const std::string& path)
{
    // Keyed by row first, because the checks ask for one function at a time, while the file lists
    // its entries column by column.
    std::map<std::string, std::map<std::string, double>> a;
    std::ifstream in(path);
    std::string line;
    bool inColumns = false;
    while (std::getline(in, line)) {
        // Section headers start in the first position and data lines are indented, so an
        // unindented line switches the collecting on or off and holds no entry itself.
        if (!line.empty() && line[0] != ' ') {
            inColumns = line.rfind("COLUMNS", 0) == 0;
            continue;
        }
        if (!inColumns)
            continue;
        std::istringstream fields(line);
        std::string col, row;
        double v;
        fields >> col;
        // The column name may be followed by more than one row and value pair; the loop ends at
        // the first pair that cannot be read. Repeated entries add up.
        while (fields >> row >> v)
            a[row][col] += v;
    }
    return a;
}

} // namespace

TEST(MpsEvaluationData, AfiroAgreesWithAnIndependentSum)
{
    const std::string path = std::string(VARNIX_SHARED_DATA) + "/mps/afiro.mps";
    ASSERT_TRUE(std::filesystem::exists(path)) << "the shared data folder is missing";
    engine_test::FreshStore store;
    auto m = std::make_shared<quillet::LPModel>();
    m->put_strMPSFile(path);
    testing_support::ScriptedPrompts prompts;
    // The answer is queued before the reading begins, and it declines the offer: the expected sums
    // come from the file's own rows and columns.
    prompts.answer(platform::Answer::No, testing_support::kSimplifyOffer);
    m->StartFileReding();
    ASSERT_EQ(m->ReadMPSFileErr(), -1);
    MpsModel = m;
    ModelingSys = kSysMps;
    CopyMpsModel();
    ASSERT_EQ(ModelStats.n_var, 32);
    // The file's 28 rows are constraints and objectives together, so neither kind may lose a row.
    ASSERT_EQ(ModelStats.n_con + ModelStats.n_obj, 28);

    std::vector<double> point(static_cast<size_t>(ModelStats.n_var));
    std::map<std::string, double> x;
    // Each variable gets a different nonzero value (0.5, 0.87, 1.24 and so on), so a coefficient
    // attached to the wrong variable shows in the sum. The values are kept by index for the
    // evaluation and by name for the parser's table.
    for (size_t j = 0; j < point.size(); ++j)
        x[Vars[j].Name] = point[j] = 0.5 + 0.37 * static_cast<double>(j);
    auto a = columnsOf(path);
    auto expected = [&](const std::string& row) {
        double sum = 0;
        for (const auto& [col, v] : a[row])
            sum += v * x[col];
        return sum;
    };
    std::vector<double> gradient;
    // Indexes start again at 0 within each kind, so the function's name is what ties it to its row
    // in the file.
    for (std::int16_t kind : {c_Const, c_Obj}) {
        const auto& funcs = kind == c_Const ? Cons : Objs;
        for (size_t i = 0; i < funcs.size(); ++i) {
            double value = 0;
            // A negative return is success here; the value is compared only after that.
            ASSERT_LT(EvaluateFunction(kind, static_cast<std::int32_t>(i), point, value), 0) << funcs[i].Name;
            EXPECT_NEAR(value, expected(funcs[i].Name), 1e-9) << funcs[i].Name;
            ASSERT_LT(EvaluateGradient(kind, static_cast<std::int32_t>(i), point, gradient), 0) << funcs[i].Name;
            // The functions are linear, so the gradient is the coefficients themselves at any
            // point. It has an entry for every variable, with 0 where the file gives none, and no
            // summing is involved that would call for a tolerance.
            for (size_t j = 0; j < point.size(); ++j)
                EXPECT_DOUBLE_EQ(gradient[j], a[funcs[i].Name].count(Vars[j].Name) ? a[funcs[i].Name][Vars[j].Name] : 0.0)
                    << funcs[i].Name << " " << Vars[j].Name;
        }
    }
}
