// Writing MPS files: Quillet against two established writers on the same generated model,
// each in a child process of its own; whether both of them read what Quillet wrote; and the
// simplification of a model with 1e5 singleton rows against the read of that model.
#include "bench/Scratch.h"
#include "bench/RunFigures.h"
#include "bench/ChildProcess.h"
#include "bench/MpsGenerator.h"
#include "bench/QuietPrompts.h"
#include "lpmodel/LPModel.h"

#include <QApplication>
#include <chrono>
#include <coin/CoinMessageHandler.hpp>
#include <coin/CoinMpsIO.hpp>
#include <cstdio>
#include <filesystem>
#include <glpk.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

using bench_timing::since;

// Returns the seconds of the save alone, since the model is read before the clock starts. Two
// meanings of -1 meet here: SaveMPSFile answers -1 for success, while this function returns -1 for
// failure, as the other writers do.
double quilletWrite(const std::string& from, const std::string& to)
{
    QuietPrompts quiet;
    quillet::LPModel m;
    m.put_strMPSFile(from);
    m.StartFileReding();
    auto t0 = Clock::now();
    std::int16_t result = m.SaveMPSFile(to);
    double s = since(t0);
    return result == -1 ? s : -1;
}

double coinWrite(const std::string& from, const std::string& to)
{
    CoinMpsIO io;
    io.messageHandler()->setLogLevel(0);
    // The empty extension makes CoinUtils open the path as given, as it already ends in .mps.
    if (io.readMps(from.c_str(), "") != 0)
        return -1;
    auto t0 = Clock::now();
    int rc = io.writeMps(to.c_str());
    double s = since(t0);
    return rc == 0 ? s : -1;
}

// The clock covers only glp_write_mps. Terminal output is switched off first, so that GLPK's
// progress lines do not break up the printed table.
double glpkWrite(const std::string& from, const std::string& to)
{
    glp_term_out(GLP_OFF);
    glp_prob* p = glp_create_prob();
    if (glp_read_mps(p, GLP_MPS_DECK, nullptr, from.c_str()) != 0)
        return -1;
    auto t0 = Clock::now();
    int rc = glp_write_mps(p, GLP_MPS_DECK, nullptr, to.c_str());
    double s = since(t0);
    glp_delete_prob(p);
    return rc == 0 ? s : -1;
}

// Reads the file in this process, not in a child, because only the answers and the counts matter
// here, not time or memory. The counts are printed for comparison by eye; nothing is asserted.
void acceptedByOthers(const std::string& path)
{
    CoinMpsIO io;
    io.messageHandler()->setLogLevel(0);
    int coinErrors = io.readMps(path.c_str(), "");
    glp_term_out(GLP_OFF);
    glp_prob* p = glp_create_prob();
    int glpkRc = glp_read_mps(p, GLP_MPS_DECK, nullptr, path.c_str());
    std::printf("Quillet's file read by CoinUtils: %s (%d rows, %d columns, %ld nonzeros); by GLPK: %s (%d rows, %d "
                "columns, %d nonzeros)\n",
                coinErrors == 0 ? "yes" : "no", io.getNumRows(), io.getNumCols(), static_cast<long>(io.getNumElements()),
                glpkRc == 0 ? "yes" : "no", glp_get_num_rows(p), glp_get_num_cols(p), glp_get_num_nz(p));
    glp_delete_prob(p);
}

void compareWriters(const std::string& model, const fs::path& folder)
{
    const std::string out = (folder / "written.mps").string();
    std::printf("\nWriting %s (1e5 rows, 2e5 columns, 1e6 nonzeros)\n", model.c_str());
    std::printf("  %-10s %10s %14s %18s\n", "writer", "seconds", "peak [MiB]", "time / Quillet's");
    Measure q = inChild([&] { return quilletWrite(model, out); });
    // This has to come before the other two writers run, because they write to the same path and
    // would replace Quillet's file.
    acceptedByOthers(out);
    Measure c = inChild([&] { return coinWrite(model, out); });
    Measure g = inChild([&] { return glpkWrite(model, out); });
    // The peak is that of the whole child, so it includes reading the model before the write. The
    // last column divides by Quillet's seconds: 3 s against 2 s prints 1.50, and Quillet's own row
    // prints 1.00.
    auto row = [&](const char* name, const Measure& m) {
        if (m.seconds < 0)
            std::printf("  %-10s %10s\n", name, "failed");
        else
            std::printf("  %-10s %10.3f %14.1f %18.2f\n", name, m.seconds, m.peakKiB / 1024.0, m.seconds / q.seconds);
    };
    row("Quillet", q);
    row("CoinUtils", c);
    row("GLPK", g);
}

void simplifyAgainstRead(const fs::path& folder)
{
    const std::string path = (folder / "singletons.mps").string();
    // The last argument adds 100000 singleton rows to the 100000 ordinary ones, which gives the
    // 2e5 rows and 1e6 + 1e5 = 1.1e6 nonzeros printed below.
    writeMpsModel(path, 100000, 200000, 1000000, 100000);
    Measure read{}, simplify{};
    read = inChild([&] {
        QuietPrompts quiet;
        quillet::LPModel m;
        m.put_strMPSFile(path);
        auto t0 = Clock::now();
        m.StartFileReding();
        return m.ReadMPSFileErr() == -1 ? since(t0) : -1;
    });
    // A second child reads the model again, as the first child's model ended with its process.
    // This read stays outside the clock.
    simplify = inChild([&] {
        QuietPrompts quiet;
        quillet::LPModel m;
        m.put_strMPSFile(path);
        m.StartFileReding();
        const std::int32_t rows = m.NumberOfRows();
        auto t0 = Clock::now();
        m.SimplifyMPSModel();
        double s = since(t0);
        // The time counts only if exactly the 100000 singletons went; one row more or less gives
        // -1.
        return m.NumberOfRows() == rows - 100000 ? s : -1;
    });
    std::printf("\nSimplifying 2e5 rows (1e5 singletons), 2e5 columns, 1.1e6 nonzeros\n");
    std::printf("  read %.3f s, simplify %.3f s: simplify / read %.2f\n", read.seconds, simplify.seconds,
                simplify.seconds / read.seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin when QApplication is constructed, so this must be set before
    // it; offscreen lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path folder = benchScratch("varnix_bench_write");
    fs::create_directories(folder);
    const std::string model = (folder / "model.mps").string();
    writeMpsModel(model, 100000, 200000, 1000000);
    compareWriters(model, folder);
    simplifyAgainstRead(folder);
    fs::remove_all(folder);
    return 0;
}
