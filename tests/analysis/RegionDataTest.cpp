// The region analysis on public models of the shared data folder. The box is the temporary
// bounds with an infinite side put 100 from the other (a free variable in [-50, 50]); the
// enclosure is every inequality row that holds at the box centre, the centre stored as the
// start point. The run ends; every listed row and objective is linear; every sampled range and
// the walk's last point lie in the box (within 1e-9), the point in the enclosure too.
#include "analysis/RegionAnalysis.h"
#include "access/Evaluation.h"
#include "core/ModelStore.h"
#include "tests/analysis/RegionSupport.h"
#include "tests/support/PublicModels.h"

#include <gtest/gtest.h>

using namespace varnix;
using namespace region_test;

namespace {

constexpr double kSlack = 1e-9;

void finiteBox()
{
    for (VarData& x : Vars) {
        const bool lowerInfinite = x.TempLwrBnd <= -kInf, upperInfinite = x.TempUprBnd >= kInf;
        if (lowerInfinite && upperInfinite) {
            x.TempLwrBnd = -50;
            x.TempUprBnd = 50;
        } else if (lowerInfinite) {
            x.TempLwrBnd = x.TempUprBnd - 100;
        } else if (upperInfinite) {
            x.TempUprBnd = x.TempLwrBnd + 100;
        }
    }
}

bool holds(std::size_t c, const std::vector<double>& point)
{
    double value = 0;
    const FuncData& f = Cons[c];
    return EvaluateFunction(c_Const, static_cast<std::int32_t>(c), point, value) < 0 && f.RhsLow <= value &&
           value <= f.RhsHigh;
}

// The inequality rows that hold at the centre join the enclosure; returns how many.
std::size_t enclosureAtTheCentre(const std::vector<double>& centre)
{
    std::size_t count = 0;
    for (std::size_t c = 0; c < Cons.size(); ++c)
        if (Cons[c].BoundType != c_Equality && holds(c, centre)) {
            Cons[c].SamplingRole = c_Enclosure;
            ++count;
        }
    return count;
}

class RegionData : public RegionTest {};

} // namespace

TEST_F(RegionData, TheWalkStaysInTheBoxAndSeesLinearRows)
{
    for (const char* name : {"afiro.mps", "sc50a.mps", "kb2.mps"}) {
        SCOPED_TRACE(name);
        auto model = testing_support::ReadPublicModel(testing_support::PublicMpsFolder() / name);
        ASSERT_NE(model, nullptr) << "the shared data folder is missing or damaged: "
                                  << testing_support::PublicMpsFolder();
        tightening_test::copyLibraryModel(model);
        finiteBox();
        std::vector<double> centre;
        for (const VarData& x : Vars)
            centre.push_back(0.5 * x.TempLwrBnd + 0.5 * x.TempUprBnd);
        const std::size_t enclosure = enclosureAtTheCentre(centre);
        ASSERT_GT(enclosure, 0u);
        storeStart(centre);
        progress.log.clear();

        ASSERT_TRUE(AnalyzeRegion());
        EXPECT_TRUE(dialog.requests.empty()) << "the stored centre is the start";
        EXPECT_EQ(progress.value, static_cast<float>(std::max<std::size_t>(500, 2 * enclosure)));
        for (const FuncData& c : Cons)
            EXPECT_EQ(c.EmpShape, c_ShapeLinear) << c.Name;
        for (const FuncData& o : Objs)
            EXPECT_EQ(o.EmpShape, c_ShapeLinear) << o.Name;
        for (std::size_t v = 0; v < Vars.size(); ++v) {
            const VarData& x = Vars[v];
            EXPECT_GE(x.MinSampled, x.TempLwrBnd - kSlack) << x.Name;
            EXPECT_LE(x.MaxSampled, x.TempUprBnd + kSlack) << x.Name;
            EXPECT_LE(x.MinSampled, x.MaxSampled) << x.Name;
            EXPECT_GE(EnclosurePoint[v], x.TempLwrBnd - kSlack) << x.Name;
            EXPECT_LE(EnclosurePoint[v], x.TempUprBnd + kSlack) << x.Name;
        }
        for (std::size_t c = 0; c < Cons.size(); ++c)
            if (Cons[c].SamplingRole == c_Enclosure) {
                EXPECT_TRUE(holds(c, EnclosurePoint)) << Cons[c].Name;
                EXPECT_NE(Cons[c].Redundancy, c_ShapeError) << Cons[c].Name;
            }
    }
}
