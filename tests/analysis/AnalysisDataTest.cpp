// The analysis of all functions on the public models of the shared data folder, with finite
// temporary bounds: every function is linear, except those with no variable or only fixed
// ones, whose segments cannot be measured.
#include "analysis/AnalyzeAll.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/FunctionAnalysis.h"
#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/PublicModels.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace varnix;

namespace {

void load(const std::filesystem::path& path)
{
    engine_test::loadPublicModel(path);
    // Finite temporary bounds: an infinite side 100 away from the other side, or from 0.
    for (VarData& v : Vars) {
        const bool lowerInfinite = v.TempLwrBnd <= -kInfinity;
        const bool upperInfinite = v.TempUprBnd >= kInfinity;
        if (lowerInfinite)
            v.TempLwrBnd = upperInfinite ? -100 : v.TempUprBnd - 100;
        if (upperInfinite)
            v.TempUprBnd = v.TempLwrBnd + 100;
    }
}

// No variable, or every variable fixed.
bool cannotBeMeasured(const FuncData& f)
{
    for (std::int32_t v : f.VarList)
        if (Vars[static_cast<std::size_t>(v)].TempLwrBnd != Vars[static_cast<std::size_t>(v)].TempUprBnd)
            return false;
    return true;
}

} // namespace

TEST(AnalysisData, EveryFunctionOfThePublicModelsIsLinear)
{
    ASSERT_TRUE(std::filesystem::is_directory(testing_support::PublicMpsFolder()))
        << "the shared data folder is missing: " << testing_support::PublicMpsFolder();
    int models = 0;
    for (const std::filesystem::path& path : testing_support::ReadablePublicMpsModels()) {
        const std::string name = path.filename().string();
        engine_test::FreshStore store;
        InitAnalysisSettings();
        load(path);
        AnalyzeAll();
        int unmeasurable = 0;
        for (const std::vector<FuncData>* list : {&Objs, &Cons}) {
            for (const FuncData& f : *list) {
                const bool none = cannotBeMeasured(f);
                unmeasurable += none;
                EXPECT_EQ(f.EmpShape, none ? c_ShapeError : c_ShapeLinear) << name << ": " << f.Name;
            }
        }
        if (name == "sc50a.mps") {
            EXPECT_GE(unmeasurable, 1) << "its row without elements";
        }
        ++models;
    }
    EXPECT_GE(models, 19);
    InitAnalysisSettings();
}
