// Random point sampling on a public model: after a run on afiro, every special point holds the
// NINF and SINF that the file's own text gives at that point.
#include "analysis/AnalysisSettings.h"
#include "core/ModelStore.h"
#include "points/PointActions.h"
#include "points/PointStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/points/LinearModel.h"
#include "tests/points/MpsJudge.h"
#include "tests/support/PublicModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace varnix;

TEST(PointSamplingOnSharedModels, SpecialPointsOfAfiroAreJudgedAsTheFileSays)
{
    const auto path = testing_support::PublicMpsFolder() / "afiro.mps";
    ASSERT_TRUE(std::filesystem::exists(path)) << "the shared data folder is missing: " << path;
    engine_test::FreshStore store;
    points_test::FreshPoints points;
    engine_test::loadPublicModel(path);
    // A box of realistic size, so that the judge's sums and the library's agree to the last digits.
    for (VarData& v : Vars)
        v.TempUprBnd = std::min(v.TempUprBnd, v.TempLwrBnd + 500);
    InitAnalysisSettings();
    NumLineSegments = 100;
    points_test::YesToEverything prompts;   // with interior points
    RandomPointSampling({});
    InitAnalysisSettings();
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.front().rfind("Would you like to use interior points?", 0), 0u);

    const points_test::MpsText text = points_test::ParseMpsText(path.string());
    std::vector<const PointData*> special = {&ClosestPoint};
    for (const std::vector<PointData>* list : {&BestFoundPoints, &BestFeasiblePoints})
        for (const PointData& p : *list)
            special.push_back(&p);
    int judged = 0;
    for (const PointData* p : special) {
        if (!p->Defined)
            continue;
        ++judged;
        SCOPED_TRACE(p->Name);
        std::map<std::string, double> values;
        for (std::size_t i = 0; i < Vars.size(); ++i)
            values[Vars[i].Name] = p->Values[i];
        const points_test::Judgement expected =
            points_test::JudgeAt(text, [&](const std::string& column) { return values.at(column); });
        ASSERT_TRUE(p->InfeasKnown);
        EXPECT_EQ(p->NINF, expected.ninf);
        EXPECT_NEAR(p->SINF, expected.sinf, 1e-9 * std::max(1.0, expected.sinf));
    }
    EXPECT_GE(judged, 2) << "the closest point and the best found point at least";
}
