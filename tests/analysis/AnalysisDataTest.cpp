// The analysis of all functions on the public models of the shared data folder, with finite
// temporary bounds: every function is linear, except those with no variable or only fixed
// ones, whose segments cannot be measured.
#include "access/MpsModelCopy.h"
#include "analysis/AnalyzeAll.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/FunctionAnalysis.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "platform/Prompts.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/QuilletTexts.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace varnix;

namespace {

// Goes on through every question of the reader and declines the offer to simplify.
class GoOn : public platform::Prompts {
public:
    GoOn() : previous_(platform::setPrompts(this)) {}
    ~GoOn() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        return r.text == testing_support::kSimplifyOffer ? platform::Answer::No : platform::Answer::Yes;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

private:
    platform::Prompts* previous_;
};

void load(const std::string& path)
{
    auto m = std::make_shared<quillet::LPModel>();
    {
        GoOn goOn;
        m->put_strMPSFile(path);
        m->StartFileReding();
    }
    ASSERT_EQ(m->ReadMPSFileErr(), -1) << path;
    ModelingSys = kSysMps;
    MpsModel = m;
    CopyMpsModel();
    FinishMpsModelCopy();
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
    const std::filesystem::path folder = std::filesystem::path(VARNIX_SHARED_DATA) / "mps";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the shared data folder is missing: " << folder;
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".mps" || name == "garbage.mps" || name == "nan0.mps")
            continue; // not a model, or not readable
        engine_test::FreshStore store;
        InitAnalysisSettings();
        load(entry.path().string());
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
