// Reading Point A of the profiler from a point file, on a generated MPS model whose objective
// holds all of its 2e5 variables: a point file (as the Points Workshop writes it) read into
// Point A of that objective, from the click's file dialog until Point A and its grid column
// hold the file's values, against a loop in the same run that converts the same value texts
// with ParseNumber (within 5x). Two points: the middle of the bounds (every value "25") and a
// random point inside the bounds (values of up to 17 digits). Eleven runs by turns; best and
// median of each with their ratios, and the first read alone (it also indexes the function's
// names, which later reads of the same set-up reuse). Times are the thread's processor time.
#include "bench/FixedPathPrompts.h"
#include "bench/GeneratedStore.h"
#include "bench/QuietPrompts.h"
#include "bench/RunFigures.h"
#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/PointFile.h"
#include "points/Profiler.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace varnix;

namespace {

using bench_timing::threadSeconds;
using bench_timing::TurnFigures;
constexpr int kRuns = 11;

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value texts of a written point file: what follows the tab on each variable's line.
std::vector<std::string_view> valueTexts(std::string_view text)
{
    std::vector<std::string_view> values;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos)
            values.push_back(line.substr(tab + 1));
        pos = end + 2;
    }
    return values;
}

void benchRead(Profiler& profiler, const std::vector<double>& point, const char* what)
{
    platform::FileRequest dialog;
    WritePointFile(dialog, point, "bench", what);
    const std::string path = dialog.fileName.empty() ? std::string() : dialog.fileName;
    const std::string text = fileText(path);
    const std::vector<std::string_view> values = valueTexts(text);
    const std::size_t n = profiler.FuncVars.size();
    TurnFigures t;
    double first = 0;
    double sum = 0;
    bool allRead = true;
    for (int r = 0; r < kRuns; ++r) {
        // Point A back at the lower bounds, so that every run reads the same into the same.
        profiler.ComputeEndpoint(1, EndpointSource::LowerBounds);
        double t0 = threadSeconds();
        allRead = profiler.ReadPointFromFile(1, dialog) && allRead;
        t.routine.runs.push_back(1e3 * (threadSeconds() - t0));
        if (r == 0)
            first = t.routine.runs.back();
        t0 = threadSeconds();
        double v = 0;
        for (std::string_view value : values)
            if (platform::ParseNumber(value, v))
                sum += v;
        t.bare.runs.push_back(1e3 * (threadSeconds() - t0));
    }
    bool equal = allRead;
    for (std::size_t i = 0; i < n && equal; ++i)
        equal = ProfilerPointA[i] == point[static_cast<std::size_t>(profiler.FuncVars[i])];
    std::printf("%s: %zu values, %.1f MB; Point A %s (checksum %.6g)\n", what, values.size(),
                static_cast<double>(text.size()) / 1e6, equal ? "equals the file" : "DIFFERS", sum);
    std::printf("  read into Point A best %7.2f ms  median %7.2f ms (first %7.1f)   ParseNumber loop best %6.2f ms  "
                "median %6.2f ms   ratio best %.2fx  median %.2fx (goal within 5x)\n",
                t.routine.best(), t.routine.median(), first, t.bare.best(), t.bare.median(), t.bestRatio(),
                t.medianRatio());
    std::filesystem::remove(path);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int cols = 200000;
    {
        QuietPrompts quiet;
        loadGeneratedModel(1000, cols, 2L * cols, {.boundEveryColumn = true});
    }
    ProfileFuncKind = c_Obj;
    ProfileFuncIndex = 0;
    Profiler profiler;
    std::printf("Point A of an objective over %d variables from a point file; %d runs by turns\n", cols, kRuns);

    FixedPathPrompts prompts((std::filesystem::temp_directory_path() / "varnix_bench_profiler_point.txt").string(),
                             platform::Answer::No);
    std::mt19937_64 random(20261217);
    for (const bool middle : {true, false}) {
        std::vector<double> point(Vars.size());
        for (std::size_t j = 0; j < Vars.size(); ++j) {
            const double lower = Vars[j].OrigLwrBnd;
            const double upper = Vars[j].OrigUprBnd;
            point[j] = middle ? (lower + upper) / 2
                              : lower + (upper - lower) * std::uniform_real_distribution<double>(0, 1)(random);
        }
        profiler.ProfiledFuncIndex = -1; // a fresh set-up: the first read indexes the names
        profiler.Activate();
        benchRead(profiler, point, middle ? "middle of the bounds" : "random point");
    }
    return 0;
}
