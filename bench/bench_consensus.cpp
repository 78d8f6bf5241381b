// The constraint consensus search on a generated MPS model (1e5 rows, 2e5 columns, 1e6
// nonzeros, every column in [0, 50]) from one uniform start, FeasDistTol 1, MoveTol 0.1,
// MaxItns 30, against a bare loop over a compressed copy of the rows that does the same row
// sums, norms, sums, move and clip from the same start; the end points must be identical.
// Then the bound tightening by consensus with 10 starts (no comparison).
//
//   bench_consensus [RUNS [search]]   timed runs of each (default 5), the best kept; with
//                                     "search", without the bound tightening
#include "analysis/BoxApproxFeasRegion.h"
#include "analysis/ConstraintConsensus.h"
#include "bench/GeneratedStore.h"
#include "bench/RunFigures.h"
#include "bench/ModelRows.h"
#include "bench/QuietPrompts.h"
#include "core/ModelStore.h"
#include "platform/Random.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace varnix;

using bench_timing::since;


// The search written plainly over the compressed rows; returns whether it succeeded.
bool bareConsensus(const ModelRows& rows, std::vector<double>& x)
{
    const std::size_t n = x.size();
    std::vector<double> sums(n);
    std::vector<std::int32_t> counts(n);
    for (std::int32_t k = 1; k <= MaxItns; ++k) {
        std::fill(sums.begin(), sums.end(), 0.0);
        std::fill(counts.begin(), counts.end(), 0);
        int contributing = 0;
        for (std::size_t c = 0; c + 1 < rows.start.size(); ++c) {
            const FuncData& f = Cons[c];
            double value = 0;
            for (std::size_t e = rows.start[c]; e < rows.start[c + 1]; ++e)
                value += rows.values[e] * x[static_cast<std::size_t>(rows.cols[e])];
            double d = 0, direction = 0;
            if (f.BoundType != c_LessThan && value < f.RhsLow) {
                d = f.RhsLow - value;
                direction = 1;
            } else if (f.BoundType != c_GreaterThan && value > f.RhsHigh) {
                d = value - f.RhsHigh;
                direction = -1;
            } else {
                continue;
            }
            double squares = 0;
            for (std::size_t e = rows.start[c]; e < rows.start[c + 1]; ++e) {
                const double a = std::clamp(rows.values[e], -1e10, 1e10);
                squares += a * a;
            }
            const double norm = std::sqrt(squares);
            const double distance = d / norm;
            if (distance <= FeasDistTol)
                continue;
            ++contributing;
            const double scale = direction * distance / norm;
            for (std::size_t e = rows.start[c]; e < rows.start[c + 1]; ++e) {
                const auto v = static_cast<std::size_t>(rows.cols[e]);
                ++counts[v];
                sums[v] += scale * std::clamp(rows.values[e], -1e10, 1e10);
            }
        }
        if (contributing == 0)
            return true;
        double length = 0;
        for (std::size_t v = 0; v < n; ++v)
            if (counts[v] > 0) {
                sums[v] /= counts[v];
                length += sums[v] * sums[v];
            }
        if (std::sqrt(length) < MoveTol)
            return false;
        for (std::size_t v = 0; v < n; ++v)
            x[v] = std::clamp(x[v] + sums[v], Vars[v].OrigLwrBnd, Vars[v].OrigUprBnd);
    }
    return false;
}

// Declines the report of the bound tightening (the only message it shows).
class ReportPrompts : public QuietPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.title == "Varnix: Bounds Tightened via Constraint Consensus Method") {
            report = r.text;
            return platform::Answer::OK;
        }
        return QuietPrompts::message(r);
    }
    std::string report;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ReportPrompts prompts;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    loadGeneratedModel(100000, 200000, 1000000, {.boundEveryColumn = true});
    std::printf("model: %d constraints, %d columns (each in [0, 50]), %d nonzeros\n", ModelStats.n_con,
                ModelStats.n_var, ModelStats.nzc + ModelStats.nzo);
    FeasDistTol = 1;
    MoveTol = 0.1;
    MaxItns = 30;
    std::printf("FeasDistTol %g, MoveTol %g, MaxItns %d, one uniform start; best of %d runs\n\n", FeasDistTol,
                MoveTol, MaxItns, runs);

    platform::Randomize(1);
    std::vector<double> start(Vars.size());
    for (std::size_t v = 0; v < Vars.size(); ++v)
        start[v] = Vars[v].TempLwrBnd + platform::Rnd() * (Vars[v].TempUprBnd - Vars[v].TempLwrBnd);
    ModelRows rows; // the constraint rows
    rows.add(ConRowMap);
    const std::vector<bool> active(Cons.size(), true);

    double bare = 1e300, engine = 1e300;
    std::vector<double> xBare, xEngine;
    bool bareSuccess = false, engineSuccess = false;
    std::int32_t itns = 0;
    for (int r = 0; r < runs; ++r) {
        xBare = start;
        auto t0 = Clock::now();
        bareSuccess = bareConsensus(rows, xBare);
        bare = std::min(bare, since(t0));
        xEngine = start;
        t0 = Clock::now();
        ConstraintConsensus(xEngine, active, engineSuccess, itns);
        engine = std::min(engine, since(t0));
    }
    std::printf("%-24s %8.3f s   success %d\n", "bare loop", bare, bareSuccess);
    std::printf("%-24s %8.3f s   success %d, itns %d   %.2fx the bare loop\n", "ConstraintConsensus", engine,
                engineSuccess, itns, engine / bare);
    std::printf("end points %s\n\n", xBare == xEngine ? "identical" : "DIFFERENT");

    if (argc > 2 && std::string(argv[2]) == "search")
        return xBare == xEngine ? 0 : 1;
    NumRandomPts = 10;
    platform::Randomize(1);
    const auto t0 = Clock::now();
    BoxApproxFeasRegion();
    std::printf("BoxApproxFeasRegion, 10 starts: %.3f s\n  %s\n", since(t0), prompts.report.c_str());
    return xBare == xEngine ? 0 : 1;
}
