// Reading MPS files: Quillet against two established readers, each in a child process of
// its own so that its peak memory is its own. Run: bench_mps_read [folder-of-mps-files]
#include "bench/ChildProcess.h"
#include "bench/MpsGenerator.h"
#include "bench/QuietPrompts.h"
#include "lpmodel/LPModel.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <coin/CoinMessageHandler.hpp>
#include <coin/CoinMpsIO.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glpk.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double quilletRead(const std::string& path)
{
    quillet::LPModel m;
    m.put_strMPSFile(path);
    auto t0 = Clock::now();
    m.StartFileReding();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (m.ReadMPSFileErr() != -1)
        std::_Exit(4);
    return s;
}

double glpkRead(const std::string& path)
{
    glp_term_out(GLP_OFF);
    glp_prob* p = glp_create_prob();
    auto t0 = Clock::now();
    int rc = glp_read_mps(p, GLP_MPS_DECK, nullptr, path.c_str());
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    glp_delete_prob(p);
    return rc == 0 ? s : -1;
}

double coinRead(const std::string& path)
{
    CoinMpsIO io;
    io.messageHandler()->setLogLevel(0);
    auto t0 = Clock::now();
    int errors = io.readMps(path.c_str(), "");
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    return errors == 0 ? s : -1;
}

// Reads each file `repeat` times with `reader`, in a child process; total seconds and peak.
Measure readAll(const std::function<double(const std::string&)>& reader, const std::vector<std::string>& files,
                int repeat)
{
    return inChild([&] {
        double total = 0;
        for (int r = 0; r < repeat; ++r)
            for (const std::string& f : files) {
                double s = reader(f);
                total = (s < 0 || total < 0) ? -1 : total + s;
            }
        return total;
    });
}

void compare(const char* title, const std::vector<std::string>& files, int repeat)
{
    Measure q = readAll(quilletRead, files, repeat);
    Measure g = readAll(glpkRead, files, repeat);
    Measure c = readAll(coinRead, files, repeat);
    std::printf("\n%s (%zu file(s), %d time(s) each)\n", title, files.size(), repeat);
    std::printf("  %-10s %10s %14s %18s\n", "reader", "seconds", "peak [MiB]", "time / Quillet's");
    auto row = [&](const char* name, const Measure& m) {
        if (m.seconds < 0)
            std::printf("  %-10s %10s %14.1f %18s\n", name, "failed", m.peakKiB / 1024.0, "-");
        else
            std::printf("  %-10s %10.3f %14.1f %18.2f\n", name, m.seconds, m.peakKiB / 1024.0, m.seconds / q.seconds);
    };
    row("Quillet", q);
    row("GLPK", g);
    row("CoinUtils", c);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietPrompts quiet;

    std::string big = (std::filesystem::temp_directory_path() / "varnix_bench_1e6.mps").string();
    writeMpsModel(big, 100000, 200000, 1000000);
    std::printf("generated %s: %.1f MiB\n", big.c_str(), std::filesystem::file_size(big) / 1048576.0);
    compare("1e5 rows, 2e5 columns, 1e6 nonzeros, fixed MPS", {big}, 1);
    std::filesystem::remove(big);

    // The small public models that every reader takes without a question.
    std::filesystem::path folder = argc > 1 ? argv[1] : "../shared/data/mps";
    std::vector<std::string> small;
    for (const char* name : {"afiro.mps", "adlittle.mps", "share2b.mps", "israel.mps", "stocfor1.mps", "e226.mps"})
        if (std::filesystem::exists(folder / name))
            small.push_back((folder / name).string());
    if (!small.empty())
        compare("small public models", small, 50);
    return 0;
}
