// Judging a point and reading a point file, on the generated model of 1e5 rows, 2e5 columns and
// 1e6 nonzeros, each against the least the same work can cost in the same run:
//   UpdateCurrentPointConstraintInfo / CalcPointInfeasibility   against a bare loop that
//       evaluates the same rows once each through EvaluateFunction (within 1.3x);
//   ReadPointFile of the 2e5 variables   against a loop that reads the file's lines and
//       converts the values with ParseNumber (within 2x).
// The routine and its bare loop run by turns, so that other work on the machine weighs on both
// alike; each figure is given as the best and the median of its runs, in the thread's processor
// time.
#include "access/Evaluation.h"
#include "access/ModelDerivations.h"
#include "access/MpsModelCopy.h"
#include "bench/FixedPathPrompts.h"
#include "bench/MpsGenerator.h"
#include "bench/QuietPrompts.h"
#include "bench/RunFigures.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/PointEvaluation.h"
#include "points/PointFile.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using bench_timing::TurnFigures;
constexpr int kRuns = 75;

// kRuns turns of the routine and the bare loop.
TurnFigures byTurns(const std::function<void()>& routine, const std::function<void()>& bare)
{
    return bench_timing::byTurns(kRuns, routine, bare);
}

void loadModel(const std::string& path)
{
    using namespace varnix;
    QuietPrompts quiet;
    auto model = std::make_shared<quillet::LPModel>();
    model->put_strMPSFile(path);
    model->StartFileReding();
    ResetModelStore();
    MpsModel = model;
    ModelingSys = kSysMps;
    CopyMpsModel();
    InitDerivedModelFields();
    BuildVariableFunctionLinks();
}

void benchEvaluation()
{
    using namespace varnix;
    CurrentPoint.Values.assign(Vars.size(), 0.0);
    for (std::size_t j = 0; j < Vars.size(); ++j)
        CurrentPoint.Values[j] = (Vars[j].OrigLwrBnd + std::min(Vars[j].OrigUprBnd, 100.0)) / 2;
    const std::vector<double>& x = CurrentPoint.Values;
    double sink = 0;
    auto bareLoop = [&](bool objectives) {
        double value = 0;
        for (std::int32_t i = 0; i < ModelStats.n_con; ++i) {
            EvaluateFunction(c_Const, i, x, value);
            sink += value;
        }
        for (std::int32_t k = 0; objectives && k < ModelStats.n_obj; ++k) {
            EvaluateFunction(c_Obj, k, x, value);
            sink += value;
        }
    };
    const TurnFigures full = byTurns([] { UpdateCurrentPointConstraintInfo(); }, [&] { bareLoop(true); });
    PointData p = CurrentPoint;
    const TurnFigures infeasibility = byTurns([&] { CalcPointInfeasibility(p); }, [&] { bareLoop(false); });
    std::printf("%d constraints, %d objectives; NINF %d, SINF %.6g (checksum %.6g)\n", ModelStats.n_con,
                ModelStats.n_obj, p.NINF, p.SINF, sink);
    bench_timing::printTurns("UpdateCurrentPointConstraintInfo", full, 1.3);
    bench_timing::printTurns("CalcPointInfeasibility", infeasibility, 1.3);
}

void benchPointFile(const std::string& path)
{
    using namespace varnix;
    FixedPathPrompts prompts(path);
    platform::FileRequest dialog;
    WritePointFile(dialog, CurrentPoint.Values, "bench", "the middle of the bounds");
    std::vector<double> values(Vars.size());
    std::string name, description;
    double sum = 0;
    const TurnFigures t = byTurns([&] { ReadPointFile(dialog, values, name, description, {}); }, [&] {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        double v = 0;
        while (std::getline(in, line)) {
            const std::size_t tab = line.find('\t');
            if (tab != std::string::npos && platform::ParseNumber(std::string_view(line).substr(tab + 1, line.size() - tab - 2), v))
                sum += v;
        }
    });
    std::printf("point file of %zu variables, %.1f MB, read back %s (checksum %.6g)\n", Vars.size(),
                static_cast<double>(std::filesystem::file_size(path)) / 1e6,
                values == CurrentPoint.Values ? "exactly" : "DIFFERENT", sum);
    bench_timing::printTurns("ReadPointFile", t, 2.0);
    std::filesystem::remove(path);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto folder = std::filesystem::temp_directory_path();
    const std::string model = (folder / "varnix_bench_points.mps").string();
    writeMpsModel(model, 100000, 200000, 1000000);
    loadModel(model);
    std::filesystem::remove(model);
    benchEvaluation();
    benchPointFile((folder / "varnix_bench_point.txt").string());
    return 0;
}
