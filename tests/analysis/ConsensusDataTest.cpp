// The constraint consensus search on the public models of the shared data folder, from seeded
// uniform starts in the box of the temporary bounds (an infinite side 100 from the other side,
// or from 0), with the dialog's design values: every success lies within the feasibility
// distance tolerance of every row, as measured here from the library's rows; every end point
// lies in the original bounds; and on four small models every start succeeds.
#include "analysis/ConstraintConsensus.h"
#include "platform/Random.h"
#include "tests/analysis/TighteningSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace varnix;
using namespace tightening_test;

namespace {

constexpr int kStarts = 20;

class ConsensusData : public TighteningTest {
protected:
    ~ConsensusData() override
    {
        FeasDistTol = 100;
        MoveTol = 0.5;
        MaxItns = 500;
    }

    static double drawIn(const VarData& x)
    {
        double lower = x.TempLwrBnd, upper = x.TempUprBnd;
        const bool lowerInfinite = lower <= -kInfinity, upperInfinite = upper >= kInfinity;
        if (lowerInfinite)
            lower = upperInfinite ? -100 : upper - 100;
        if (upperInfinite)
            upper = lower + 100;
        return lower + platform::Rnd() * (upper - lower);
    }

    // The largest feasibility distance of a constraint row at x: its violation over the norm of
    // its coefficients (a column twice in a row counts with its summed coefficient).
    static double worstDistance(const quillet::_LPModel& m, const std::vector<double>& x)
    {
        double worst = 0;
        for (std::int32_t r = 0; r < m.NumberOfRows(); ++r) {
            if (m.RowType(r) == "N")
                continue;
            std::map<std::int32_t, double> coefficients;
            for (std::int32_t k = 0; k < m.RowNumberElements(r); ++k)
                coefficients[m.RowElementCol(r, k)] += m.RowElementValue(r, k);
            double activity = 0, squares = 0;
            for (const auto& [col, a] : coefficients) {
                activity += a * x[static_cast<std::size_t>(col)];
                squares += a * a;
            }
            const double violation =
                std::max({0.0, m.RowLowerBound(r) - activity, activity - m.RowUpperBound(r)});
            if (violation > 0)
                worst = std::max(worst, squares > 0 ? violation / std::sqrt(squares) : INFINITY);
        }
        return worst;
    }
};

} // namespace

TEST_F(ConsensusData, SuccessesAreWithinTheToleranceOfEveryRow)
{
    const std::set<std::string> allSucceed{"afiro.mps", "adlittle.mps", "sc50a.mps", "share2b.mps"};
    // The dialog's design values, then a tolerance closer to the rows.
    const struct {
        double tolerance, moveTol;
        std::int32_t maxItns;
    } settings[] = {{100, 0.5, 500}, {1, 0.1, 100}};
    const int models = ForEachPublicModel([&](const std::string& name, const quillet::_LPModel& m) {
        const std::vector<bool> active(Cons.size(), true);
        for (const auto& p : settings) {
            FeasDistTol = p.tolerance;
            MoveTol = p.moveTol;
            MaxItns = p.maxItns;
            platform::Randomize(analysis_test::kSeed);
            int successes = 0;
            for (int s = 0; s < kStarts; ++s) {
                std::vector<double> x(Vars.size());
                for (std::size_t v = 0; v < Vars.size(); ++v)
                    x[v] = drawIn(Vars[v]);
                bool success = false;
                std::int32_t itns = 0;
                ConstraintConsensus(x, active, success, itns);
                for (std::size_t v = 0; v < Vars.size(); ++v) {
                    EXPECT_GE(x[v], Vars[v].OrigLwrBnd) << name << ": " << Vars[v].Name;
                    EXPECT_LE(x[v], Vars[v].OrigUprBnd) << name << ": " << Vars[v].Name;
                }
                if (!success) {
                    EXPECT_EQ(itns, -1) << name;
                    continue;
                }
                ++successes;
                EXPECT_LE(worstDistance(m, x), FeasDistTol * (1 + 1e-9)) << name << " start " << s;
            }
            if (p.tolerance == 100 && allSucceed.count(name)) {
                EXPECT_EQ(successes, kStarts) << name;
            }
        }
    });
    EXPECT_GE(models, 19);
}
