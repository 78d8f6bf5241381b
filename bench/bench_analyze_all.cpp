// The analysis of all functions on a generated MPS model (1e5 rows, 1e6 nonzeros, every column
// bounded, so every segment is measured), against a bare loop that makes the same random draws
// in the same order and the same 2 + NumPtsPerLine row sums per segment from the rows'
// coefficients, and nothing else: once with the interior sums fused with the interpolation (the
// least work there is, against which the goal is set), once over interior points written first.
// The analysis and the two loops run by turns, each given as the best and the median of its
// runs. Then the same analysis once with a tenth of the columns integer and snapping on. No run
// has a progress window or a trace file. Times are the thread's processor time.
//
//   bench_analyze_all [SEGMENTS [ROUNDS]]   segments per function (default 500, the program's
//                                           default); turns of each (default 3)
#include "access/MpsModelCopy.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/AnalyzeAll.h"
#include "bench/GeneratedStore.h"
#include "bench/RunFigures.h"
#include "bench/ModelRows.h"
#include "bench/QuietPrompts.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "platform/Random.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using namespace varnix;


void load(const MpsModelOptions& options)
{
    loadGeneratedModel(100000, 100000, 1000000, options);
}

// The functions' rows as flat coefficient lists, objectives first, as the analysis takes them.
ModelRows rowsOfFunctions()
{
    ModelRows r;
    r.add(ObjRowMap);
    r.add(ConRowMap);
    return r;
}

// The interior sums either fused with the interpolation (no interior point is ever stored), or
// over an interior point written first, as an evaluation at a point needs it.
enum class Interior { Fused, Written };

double bareLoop(const ModelRows& rows, std::int32_t segments, std::int32_t points, Interior interior)
{
    const std::size_t n = Vars.size();
    std::vector<double> lower(n), range(n), a(n, 0.0), b(n, 0.0), p(n, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        lower[j] = Vars[j].TempLwrBnd;
        range[j] = Vars[j].TempUprBnd - Vars[j].TempLwrBnd;
    }
    const double step = 1.0 / (points + 1);
    double checksum = 0;
    for (std::size_t f = 0; f + 1 < rows.start.size(); ++f) {
        const std::size_t first = rows.start[f];
        const std::size_t last = rows.start[f + 1];
        for (std::int32_t s = 0; s < segments; ++s) {
            for (std::size_t k = first; k < last; ++k) {
                const auto c = static_cast<std::size_t>(rows.cols[k]);
                a[c] = range[c] * platform::Rnd() + lower[c];
                b[c] = range[c] * platform::Rnd() + lower[c];
            }
            double sumA = 0;
            double sumB = 0;
            for (std::size_t k = first; k < last; ++k)
                sumA += rows.values[k] * a[static_cast<std::size_t>(rows.cols[k])];
            for (std::size_t k = first; k < last; ++k)
                sumB += rows.values[k] * b[static_cast<std::size_t>(rows.cols[k])];
            checksum += sumA + sumB;
            for (std::int32_t j = 0; j < points; ++j) {
                const double t = (j + 1) * step;
                double sum = 0;
                if (interior == Interior::Fused) {
                    for (std::size_t k = first; k < last; ++k) {
                        const auto c = static_cast<std::size_t>(rows.cols[k]);
                        sum += rows.values[k] * ((b[c] - a[c]) * t + a[c]);
                    }
                } else {
                    for (std::size_t k = first; k < last; ++k) {
                        const auto c = static_cast<std::size_t>(rows.cols[k]);
                        p[c] = (b[c] - a[c]) * t + a[c];
                    }
                    for (std::size_t k = first; k < last; ++k)
                        sum += rows.values[k] * p[static_cast<std::size_t>(rows.cols[k])];
                }
                checksum += sum;
            }
        }
    }
    return checksum;
}

void printShapes()
{
    std::map<std::string, int> shapes;
    for (const std::vector<FuncData>* list : {&Objs, &Cons})
        for (const FuncData& f : *list)
            ++shapes[CodeText(f.EmpShape)];
    for (const auto& [shape, count] : shapes)
        std::printf("  %d x %s\n", count, shape.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QuietPrompts quiet;
    InitAnalysisSettings();
    if (argc > 1)
        NumLineSegments = std::atoi(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::printf("model: 100000 rows (1 objective), 100000 columns, 1000000 nonzeros, every column in [0, 50]\n");
    std::printf("%d segments of %d interior points per function; %d turns\n\n", NumLineSegments, NumPtsPerLine, rounds);

    load({.boundEveryColumn = true});
    const ModelRows rows = rowsOfFunctions();
    double checksum = 0;
    bench_timing::TurnFigures fused;
    bench_timing::RunFigures written;
    using bench_timing::threadSeconds;
    for (int r = 0; r < rounds; ++r) {
        platform::Randomize(1);
        double t0 = threadSeconds();
        AnalyzeAll();
        fused.routine.runs.push_back(threadSeconds() - t0);
        platform::Randomize(1);
        t0 = threadSeconds();
        checksum += bareLoop(rows, NumLineSegments, NumPtsPerLine, Interior::Fused);
        fused.bare.runs.push_back(threadSeconds() - t0);
        platform::Randomize(1);
        t0 = threadSeconds();
        checksum += bareLoop(rows, NumLineSegments, NumPtsPerLine, Interior::Written);
        written.runs.push_back(threadSeconds() - t0);
    }
    bench_timing::printTurns("AnalyzeAll", fused, 2.0);
    std::printf("%-34s best %9.4f s  median %9.4f s   (checksum %.6g)\n", "bare loop, interior points written",
                written.best(), written.median(), checksum);
    printShapes();

    load({.boundEveryColumn = true, .integerEvery = 10});
    SnapDiscrete = true;
    platform::Randomize(1);
    const double t0 = threadSeconds();
    AnalyzeAll();
    const double snapping = threadSeconds() - t0;
    std::printf("%-34s once %9.4f s   %.2fx the fused loop's median\n", "AnalyzeAll, a tenth integer, snapping",
                snapping, snapping / fused.bare.median());
    printShapes();
    return 0;
}
