// The region analysis ("analyze all functions in convex sampling enclosure") on a generated MPS
// model: 1e5 rows, 2e5 columns, 1e6 nonzeros, every column in [0, 50]. The enclosure is the
// first 250 inequality rows that hold at the box centre, the centre stored as the start point;
// every other constraint is analysed; default settings (R = 500 passes); no progress window.
//
// Beside it a bare loop over a compressed copy of the rows makes per pass the same direction
// draws and box steps, two row sums per enclosure row (at the two box ends), builds the chord,
// the two piece ends and the interior points, and sums every listed function's row at each of
// the 2 + NumPtsPerLine points: the work the analysis cannot do without.
//
// Then the time of one pass with 1,000 enclosure rows (the progress display stops the run).
//
// The analysis and its bare loop run by turns; each is given as the best and the median of its
// runs (the thread's processor time), with the ratios of both.
//
//   bench_region_analysis [RUNS]   timed runs of each (default 3)
#include "analysis/AnalysisSettings.h"
#include "analysis/RegionAnalysis.h"
#include "bench/GeneratedStore.h"
#include "bench/RunFigures.h"
#include "bench/ModelRows.h"
#include "bench/QuietPrompts.h"
#include "core/ModelStore.h"
#include "core/Progress.h"
#include "platform/Random.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace varnix;

using bench_timing::threadSeconds;

// Row r at P + t d, without building the point.
double sumOnLine(const ModelRows& rows, std::size_t r, const std::vector<double>& P, double t,
                 const std::vector<double>& d)
{
    double s = 0;
    for (std::size_t e = rows.start[r]; e < rows.start[r + 1]; ++e) {
        const auto v = static_cast<std::size_t>(rows.cols[e]);
        s += rows.values[e] * (P[v] + t * d[v]);
    }
    return s;
}

// The constraints, then the objectives.
ModelRows listedRows()
{
    ModelRows r;
    r.add(ConRowMap);
    r.add(ObjRowMap);
    return r;
}

std::vector<double> boxCentre()
{
    std::vector<double> centre(Vars.size());
    for (std::size_t v = 0; v < Vars.size(); ++v)
        centre[v] = 0.5 * Vars[v].TempLwrBnd + 0.5 * Vars[v].TempUprBnd;
    return centre;
}

// The first `count` inequality rows that hold at the centre become the enclosure (role 39);
// every other constraint is analysed. Returns their indexes.
std::vector<std::size_t> makeEnclosure(const ModelRows& rows, const std::vector<double>& centre, std::size_t count)
{
    std::vector<std::size_t> enclosure;
    for (std::size_t c = 0; c < Cons.size(); ++c) {
        FuncData& f = Cons[c];
        f.SamplingRole = c_Analyze;
        if (enclosure.size() == count || f.BoundType == c_Equality)
            continue;
        const double value = rows.sum(c, centre);
        if (f.RhsLow <= value && value <= f.RhsHigh) {
            f.SamplingRole = c_Enclosure;
            enclosure.push_back(c);
        }
    }
    return enclosure;
}

void polarDirection(std::vector<double>& d)
{
    for (std::size_t i = 0; i < d.size(); i += 2) {
        double u1 = 0, u2 = 0, s = 0;
        do {
            u1 = 2 * platform::Rnd() - 1;
            u2 = 2 * platform::Rnd() - 1;
            s = u1 * u1 + u2 * u2;
        } while (!(s > 0 && s < 1));
        const double f = std::sqrt(-2 * std::log(s) / s);
        d[i] = f * u1;
        if (i + 1 < d.size())
            d[i + 1] = f * u2;
    }
    double squares = 0;
    for (double x : d)
        squares += x * x;
    const double norm = std::sqrt(squares);
    for (double& x : d)
        x /= norm;
}

double boxStep(const std::vector<double>& P, const std::vector<double>& d, double sign)
{
    double step = 1e10;
    for (std::size_t v = 0; v < d.size(); ++v) {
        const double dv = sign * d[v];
        if (dv == 0)
            continue;
        const double t = ((dv > 0 ? Vars[v].TempUprBnd : Vars[v].TempLwrBnd) - P[v]) / dv;
        step = std::min(step, t);
    }
    return step;
}

// The bare passes; returns a checksum of the sums so that nothing is left out.
double bareLoop(const ModelRows& rows, const std::vector<std::size_t>& enclosure, std::vector<double> P,
                std::int64_t passes, std::int32_t interior)
{
    const std::size_t n = P.size();
    std::vector<double> d(n), a(n), b(n), p1(n), p2(n), x(n);
    double checksum = 0;
    for (std::int64_t r = 1; r <= passes; ++r) {
        if (static_cast<float>(platform::Rnd()) > 0.5f) {
            polarDirection(d);
        } else {
            for (std::size_t v = 0; v < n; ++v) {
                const double lower = Vars[v].TempLwrBnd, range = Vars[v].TempUprBnd - lower;
                const double from = lower + platform::Rnd() * range;
                d[v] = lower + platform::Rnd() * range - from;
            }
        }
        const double stepF = boxStep(P, d, 1), stepB = -boxStep(P, d, -1);
        for (std::size_t c : enclosure)
            checksum += sumOnLine(rows, c, P, stepF, d) + sumOnLine(rows, c, P, stepB, d);
        for (std::size_t v = 0; v < n; ++v) {
            a[v] = P[v] + stepF * d[v];
            b[v] = P[v] + stepB * d[v];
        }
        const double r1 = platform::Rnd(), r2 = platform::Rnd();
        for (std::size_t v = 0; v < n; ++v) {
            p1[v] = a[v] + r1 * (b[v] - a[v]);
            p2[v] = a[v] + r2 * (b[v] - a[v]);
        }
        for (std::size_t f = 0; f < rows.count(); ++f)
            checksum += rows.sum(f, p1) + rows.sum(f, p2);
        const double h = 1.0 / (interior + 1);
        for (std::int32_t i = 1; i <= interior; ++i) {
            for (std::size_t v = 0; v < n; ++v)
                x[v] = p1[v] + i * h * (p2[v] - p1[v]);
            for (std::size_t f = 0; f < rows.count(); ++f)
                checksum += rows.sum(f, x);
        }
        for (std::size_t v = 0; v < n; ++v)
            P[v] = a[v] + 0.5 * (b[v] - a[v]);
    }
    return checksum;
}

// No window: counts the passes and stops the run after a given number of them.
class PassCounter : public ProgressDisplay {
public:
    explicit PassCounter(float stopAfter) : stopAfter_(stopAfter) {}
    void start(const std::string&, float, float maximum, const std::string&, bool) override { planned = maximum; }
    void setValue(float value) override { value_ = value; }
    void setMessage(const std::string&) override {}
    bool stopRequested() override { return value_ > stopAfter_; }
    void finish() override {}
    bool loaded() override { return false; }
    float planned = 0;

private:
    float stopAfter_;
    float value_ = 0;
};

double timedRun(const std::vector<double>& centre)
{
    EnclosurePoint = centre;
    EnclosurePointState = 2;
    const double t0 = threadSeconds();
    if (!AnalyzeRegion()) {
        std::fprintf(stderr, "the region analysis did not run\n");
        std::exit(2);
    }
    return threadSeconds() - t0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QuietPrompts prompts;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    InitAnalysisSettings();
    loadGeneratedModel(100000, 200000, 1000000, {.boundEveryColumn = true});
    const ModelRows rows = listedRows();
    const std::vector<double> centre = boxCentre();
    const std::vector<std::size_t> enclosure = makeEnclosure(rows, centre, 250);
    const SamplingSettings settings = CurrentSamplingSettings();
    const std::int64_t passes = std::max<std::int64_t>(settings.numLineSegments, 2 * std::int64_t(enclosure.size()));
    std::printf("model: %d constraints, %d objectives, %d columns (each in [0, 50]), %zu nonzeros\n",
                ModelStats.n_con, ModelStats.n_obj, ModelStats.n_var, rows.cols.size());
    std::printf("enclosure: %zu rows; %lld passes, %d interior points; %d runs by turns\n\n", enclosure.size(),
                static_cast<long long>(passes), settings.numPtsPerLine, runs);

    double checksum = 0;
    const bench_timing::TurnFigures t = bench_timing::byTurns(
        runs,
        [&] {
            platform::Randomize(1);
            timedRun(centre);
        },
        [&] {
            platform::Randomize(1);
            checksum += bareLoop(rows, enclosure, centre, passes, settings.numPtsPerLine);
        });
    bench_timing::printTurns("AnalyzeRegion", t, 2.0);
    std::printf("  %.1f ms per pass (median); bare loop checksum %.6g\n", 1e3 * t.routine.median() / static_cast<double>(passes),
                checksum);
    std::printf("  redundancy of the first enclosure row %d, surface %.4f; sampled x0 in [%g, %g]\n\n",
                Cons[enclosure.front()].Redundancy, Cons[enclosure.front()].Surface, Vars[0].MinSampled,
                Vars[0].MaxSampled);

    // 1,000 enclosure rows: 2,000 passes planned; 100 of them timed.
    const std::vector<std::size_t> wide = makeEnclosure(rows, centre, 1000);
    const int timedPasses = 100;
    PassCounter counter(timedPasses);
    SetProgressDisplay(&counter);
    platform::Randomize(1);
    const double wideTime = timedRun(centre);
    SetProgressDisplay(nullptr);
    std::printf("%zu enclosure rows (%.0f passes planned): %d passes in %.3f s, %.1f ms per pass\n", wide.size(),
                counter.planned, timedPasses, wideTime, 1e3 * wideTime / timedPasses);
    return 0;
}
