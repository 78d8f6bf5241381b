// The bound tightening on the public models of the shared data folder, all feasible and
// linear: no message, bounds only narrowed and never crossed, and phases 2 and 3 change
// nothing. Phase 4 samples little (10 x 2 samples a trial) to stay quick.
#include "analysis/AnalysisSettings.h"
#include "analysis/ShrinkBox.h"
#include "tests/analysis/TighteningSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>


using namespace varnix;
using namespace tightening_test;

namespace {

class TighteningData : public TighteningTest {};

} // namespace

TEST_F(TighteningData, ThePublicModelsAreOnlyNarrowed)
{
    const int models = ForEachPublicModel([this](const std::string& name, const quillet::_LPModel&) {
        sampling(10, 2);
        const Bounds original = temporaryBounds();
        Bounds afterPhaseOne;
        Bounds afterPhaseThree;
        progress.onCaption = [&](const std::string& caption) {
            if (caption == kPhase2Caption)
                afterPhaseOne = temporaryBounds();
            if (caption == kPhase4Caption)
                afterPhaseThree = temporaryBounds();
        };
        testing_support::ScriptedPrompts noMessage;
        TightenCurrentBoundsOnAllVariables();
        EXPECT_TRUE(noMessage.shown().empty()) << name << ": " << noMessage.shown().front().text;
        EXPECT_EQ(afterPhaseThree, afterPhaseOne) << name;
        const Bounds tightened = temporaryBounds();
        for (std::size_t v = 0; v < tightened.size(); ++v) {
            const auto& [lower, upper] = tightened[v];
            EXPECT_LE(lower, upper) << name << ": " << Vars[v].Name;
            EXPECT_GE(lower, original[v].first) << name << ": " << Vars[v].Name;
            EXPECT_LE(upper, original[v].second) << name << ": " << Vars[v].Name;
        }
    });
    EXPECT_GE(models, 19);
}
