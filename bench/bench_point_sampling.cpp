// The Points Workshop's random sampling (500 segments, no interior points) on the generated
// model of 1e5 rows, 2e5 columns and 1e6 nonzeros, against a bare loop in the same run that
// makes the same draws in the same order and evaluates every constraint and objective once at
// each point (within 2x). Each figure is the best of its turns, taken by turns.
#include "access/Evaluation.h"
#include "analysis/AnalysisSettings.h"
#include "bench/GeneratedStore.h"
#include "bench/QuietPrompts.h"
#include "core/ModelStore.h"
#include "platform/Prompts.h"
#include "platform/Random.h"
#include "points/PointActions.h"
#include "points/PointStore.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTurns = 3;

double seconds(const std::function<void()>& work)
{
    const auto t0 = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// No to the interior points, OK to the report; the library's questions while the model is read
// as QuietPrompts answers them.
class SamplingAnswers : public QuietPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.rfind("Would you like to use interior points?", 0) == 0)
            return platform::Answer::No;
        if (r.buttons == platform::Buttons::OK && r.title == "Varnix")
            return platform::Answer::OK;
        return QuietPrompts::message(r);
    }
};

// The same draws as the sampling (per variable r1 for A, then r2 for B), then every function
// once at A and once at B.
double bareLoop(std::int32_t segments)
{
    using namespace varnix;
    std::vector<double> a(Vars.size()), b(Vars.size());
    double sink = 0;
    for (std::int32_t s = 0; s < segments; ++s) {
        for (std::size_t i = 0; i < Vars.size(); ++i) {
            const double lower = Vars[i].TempLwrBnd;
            const double range = Vars[i].TempUprBnd - lower;
            a[i] = lower + platform::Rnd() * range;
            b[i] = lower + platform::Rnd() * range;
        }
        for (const std::vector<double>* p : {&a, &b}) {
            double value = 0;
            for (std::int32_t c = 0; c < ModelStats.n_con; ++c) {
                EvaluateFunction(c_Const, c, *p, value);
                sink += value;
            }
            for (std::int32_t o = 0; o < ModelStats.n_obj; ++o) {
                EvaluateFunction(c_Obj, o, *p, value);
                sink += value;
            }
        }
    }
    return sink;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace varnix;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SamplingAnswers answers;
    loadGeneratedModel(100000, 200000, 1000000, {.boundEveryColumn = true});
    InitAnalysisSettings();
    const std::int32_t segments = NumLineSegments;
    const PointActionsView view;
    double sampling = 1e300;
    double bare = 1e300;
    double sink = 0;
    for (int t = 0; t < kTurns; ++t) {
        ResetPointStore();
        sampling = std::min(sampling, seconds([&] { RandomPointSampling(view); }));
        platform::Randomize(1);
        bare = std::min(bare, seconds([&] { sink += bareLoop(segments); }));
    }
    std::printf("%d constraints, %d objectives, %d segments (%d points); closest point NINF %d (checksum %.6g)\n",
                ModelStats.n_con, ModelStats.n_obj, segments, 2 * segments, ClosestPoint.NINF, sink);
    std::printf("%-34s %9.3f s   bare loop %9.3f s   ratio %5.2f (limit 2.0)\n", "RandomPointSampling", sampling,
                bare, sampling / bare);
    return 0;
}
