// The AMPL and GAMS roads against the AMPL Solver Library called directly, in one run:
//   - reading (the bridge reads the .nl file, the road fills the store, reads the names and
//     checks the quadratic functions: GetModel through libostrel.so, GetGamsModel through
//     libbrindo.so) against the same library calls made here: the reader, the limits and
//     gradient lists, and the quadratic check on a second instance;
//   - EvaluateFunction and EvaluateGradient of every function at a few hundred points against
//     objval / conival and objgrd / congrd at the same points.
//   - beside each road's read, what the read in a child process costs that the road makes first
//     (varnix-nlcheck: the same read, the quadratic checks and one evaluation of every function).
// The ratios (road / direct) are the figures; nothing is asserted.
//
//   bench_ampl [MODEL.nl ...]   (default ../shared/data/nl/mccormck.nl beside the checkout)
#include "bench/Scratch.h"
#include "bench/RunFigures.h"
#include "access/AmplReading.h"
#include "bench/AslDirect.h"
#include "access/Bridges.h"
#include "access/Evaluation.h"
#include "access/GamsReading.h"
#include "access/ModelFileCheck.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench_timing::since;

std::string names(const char* prefix, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += prefix + std::to_string(i) + "\n";
    return text;
}

// A road and where its modelling system leaves the model files (stem.nl, .row, .col).
struct Road {
    const char* name;
    std::int16_t source;
    fs::path (*stem)(const fs::path& work);
    bool (*read)();
};

const Road kRoads[] = {
    {"AMPL road, GetModel", varnix::kSysAmpl, [](const fs::path& work) { return work / "VRXMODEL"; },
     [] { return varnix::GetModel() == 1; }},
    {"GAMS road, GetGamsModel", varnix::kSysGams, [](const fs::path& work) { return work / "VRXMODEL" / "model"; },
     [] { return varnix::GetGamsModel(); }},
};

// Puts the model with name files where the road reads it, in a scratch work folder.
std::string prepareWorkFolder(const std::string& model, const Road& road, AslDirect& probe)
{
    const fs::path work = benchScratch("varnix_bench_ampl");
    fs::remove_all(work);
    fs::create_directories(work);
    ::setenv("VARNIX_HOME", work.c_str(), 1);
    varnix::InitAppPath();
    const fs::path stem = road.stem(work);
    fs::create_directories(stem.parent_path());
    fs::copy_file(model, stem.string() + ".nl");
    probe.read(stem.string());
    std::ofstream(stem.string() + ".row") << names("c", probe.constraints()) << names("o", probe.objectives());
    std::ofstream(stem.string() + ".col") << names("x", probe.variables());
    return stem.string();
}

void benchRoad(const std::string& model, const Road& road, int points)
{
    AslDirect direct;
    const std::string stem = prepareWorkFolder(model, road, direct);
    varnix::ModelingSys = road.source;

    // Reading: the best of a few runs of each, interleaved; the child's read beside them.
    double roadTime = 1e9, plain = 1e9, child = 1e9;
    for (int run = 0; run < 9; ++run) {
        auto t0 = Clock::now();
        std::string problem;
        if (!varnix::CheckModelFile(stem, problem)) {
            std::fprintf(stderr, "bench_ampl: the child did not read %s: %s\n", model.c_str(), problem.c_str());
            std::exit(1);
        }
        child = std::min(child, since(t0));
        varnix::ResetModelStore();
        t0 = Clock::now();
        if (!road.read()) {
            std::fprintf(stderr, "bench_ampl: %s did not load\n", model.c_str());
            std::exit(1);
        }
        roadTime = std::min(roadTime, since(t0));
        t0 = Clock::now();
        direct.read(stem);
        plain = std::min(plain, since(t0));
    }
    const int nVar = varnix::ModelStats.n_var;
    std::printf("%s: %d variables, %d constraints, %d objectives\n", fs::path(model).filename().c_str(), nVar,
                varnix::ModelStats.n_con, varnix::ModelStats.n_obj);
    std::printf("  %-30s %10.4f s  direct %10.4f s  ratio %5.2f\n", road.name, roadTime, plain, roadTime / plain);
    std::printf("  %-30s %10.4f s  (%.2f x the read; the load with it %.4f s)\n", "read first in a child process",
                child, child / roadTime, child + roadTime);

    // Evaluation at the same random points, each function by both ways in turn.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-2, 2);
    std::vector<std::vector<double>> xs(static_cast<std::size_t>(points), std::vector<double>(nVar));
    for (auto& x : xs)
        for (double& c : x)
            c = coordinate(random);
    std::vector<double> gradient(nVar), directGradient(nVar);
    double roadValue = 0, roadGradient = 0, plainValue = 0, plainGradient = 0, check = 0;
    for (std::int16_t kind : {varnix::c_Obj, varnix::c_Const}) {
        const int functions = kind == varnix::c_Obj ? varnix::ModelStats.n_obj : varnix::ModelStats.n_con;
        for (auto& x : xs) {
            for (int i = 0; i < functions; ++i) {
                double v = 0;
                auto t0 = Clock::now();
                varnix::EvaluateFunction(kind, i, x, v);
                roadValue += since(t0);
                t0 = Clock::now();
                varnix::EvaluateGradient(kind, i, x, gradient);
                roadGradient += since(t0);
                t0 = Clock::now();
                double w = 0;
                direct.value(kind, i, x.data(), w);
                plainValue += since(t0);
                t0 = Clock::now();
                direct.gradient(kind, i, x.data(), directGradient.data());
                plainGradient += since(t0);
                check += std::abs(v - w) + std::abs(gradient[0] - directGradient[0]);
            }
        }
    }
    std::printf("  %-30s %10.4f s  direct %10.4f s  ratio %5.2f\n", "EvaluateFunction, all points", roadValue,
                plainValue, roadValue / plainValue);
    std::printf("  %-30s %10.4f s  direct %10.4f s  ratio %5.2f\n", "EvaluateGradient, all points", roadGradient,
                plainGradient, roadGradient / plainGradient);
    std::printf("  %d points; per point and function: value + gradient %.3f ms (direct %.3f ms); "
                "sum of differences %g\n",
                points, (roadValue + roadGradient) * 1e3 / points, (plainValue + plainGradient) * 1e3 / points, check);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // a failed load shows its message
    std::vector<std::string> models;
    for (int i = 1; i < argc; ++i)
        models.push_back(argv[i]);
    if (models.empty())
        models.push_back(std::string(VARNIX_SHARED_DATA) + "/nl/mccormck.nl");
    for (const auto& model : models)
        for (const Road& road : kRoads)
            benchRoad(model, road, 300);
    return 0;
}
