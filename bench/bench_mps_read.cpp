// Reading MPS files: Quillet against two established readers, each in a child process of
// its own so that its peak memory is its own; Quillet and CoinUtils on three processors and
// pinned to one. Beside those, the files of one model read by whole processes that start, read
// and end, as a user meets them, with the other processors idle and busy. Run: bench_mps_read
// [folder-of-mps-files [read|evaluation|whole]] (whole: only the whole processes; the reading
// and the evaluation when no part is named).
#include "bench/Scratch.h"
#include "bench/ChildProcess.h"
#include "bench/LargeModels.h"
#include "bench/MpsGenerator.h"
#include "bench/QuietPrompts.h"
#include "bench/RunFigures.h"
#include "bench/WholeProcess.h"
#include "lpmodel/LPModel.h"
#include "lpmodel/Parallel.h"

#include <QApplication>
#include <algorithm>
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

using bench_timing::Clock;
using bench_timing::RunFigures;

double quilletRead(const std::string& path)
{
    quillet::LPModel m;
    m.put_strMPSFile(path);
    auto t0 = Clock::now();
    m.StartFileReding();
    double s = bench_timing::since(t0);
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
    double s = bench_timing::since(t0);
    glp_delete_prob(p);
    return rc == 0 ? s : -1;
}

double coinRead(const std::string& path)
{
    CoinMpsIO io;
    io.messageHandler()->setLogLevel(0);
    auto t0 = Clock::now();
    int errors = io.readMps(path.c_str(), "");
    double s = bench_timing::since(t0);
    return errors == 0 ? s : -1;
}

// Reads each file `repeat` times with `reader`, in a child process on `processors`
// processors (0: all); total seconds, processor seconds and peak.
Measure readAll(const std::function<double(const std::string&)>& reader, const std::vector<std::string>& files,
                int repeat, int processors = 0)
{
    return inChild(
        [&] {
            double total = 0;
            for (int r = 0; r < repeat; ++r)
                for (const std::string& f : files) {
                    double s = reader(f);
                    total = (s < 0 || total < 0) ? -1 : total + s;
                }
            return total;
        },
        processors);
}

// The runs of one reader: seconds, processor seconds, peaks.
struct Runs {
    RunFigures seconds, cpu;
    long peakKiB = 0;
    bool failed = false;
    void add(const Measure& m)
    {
        failed = failed || m.seconds < 0;
        seconds.runs.push_back(m.seconds);
        cpu.runs.push_back(m.cpuSeconds);
        peakKiB = std::max(peakKiB, m.peakKiB);
    }
};

long idlePeakKiB = 0; // a child that reads nothing
bool onlyWholeProcesses = false;
std::string programs; // the folder of the reading programs: this program's

// The file read by whole processes, 7 rounds and a warm-up, with the other processors idle,
// then with two of the first three busy.
void wholeProcesses(const std::string& file)
{
    printWholeProcesses("", timeWholeProcesses(programs, file, 7));
    SpinningLoad load;
    printWholeProcesses(" (2 processors busy)", timeWholeProcesses(programs, file, 7));
}

// Quillet's reading program on three processors against pinned to one, 7 rounds and a
// warm-up, with the other processors idle, then with every other processor busy.
void threeAgainstOne(const std::string& file)
{
    settleFile(file);
    printThreeAgainstOne("", timeThreeAgainstOne(programs, file, 7));
    SpinningLoad load(SpinningLoad::AllButFirst);
    printThreeAgainstOne(" (every other processor busy)", timeThreeAgainstOne(programs, file, 7));
}

// Quillet and CoinUtils take turns `rounds` times on `processors` processors; medians beside
// bests, and each reader's peak above a child's that reads nothing.
void compareOn(int processors, const std::vector<std::string>& files, int repeat, int rounds)
{
    Runs q, c;
    for (int r = 0; r < rounds; ++r) {
        q.add(readAll(quilletRead, files, repeat, processors));
        c.add(readAll(coinRead, files, repeat, processors));
    }
    std::printf("  on %d processor%s (%d turns each):\n", processors, processors == 1 ? "" : "s", rounds);
    if (q.failed || c.failed) {
        std::printf("    %s failed\n", q.failed ? "Quillet" : "CoinUtils");
        return;
    }
    std::printf("    %-10s %12s %12s %14s %16s\n", "reader", "median [s]", "best [s]", "cpu median [s]",
                "peak above [MiB]");
    auto row = [&](const char* name, const Runs& m) {
        std::printf("    %-10s %12.3f %12.3f %14.3f %16.1f\n", name, m.seconds.median(), m.seconds.best(), m.cpu.median(),
                    (m.peakKiB - idlePeakKiB) / 1024.0);
    };
    row("Quillet", q);
    row("CoinUtils", c);
    std::printf("    CoinUtils / Quillet: time %.2f (medians), %.2f (bests); processor time %.2f (medians)\n",
                c.seconds.median() / q.seconds.median(), c.seconds.best() / q.seconds.best(),
                c.cpu.median() / q.cpu.median());
}

// Quillet and CoinUtils on three processors and on one; GLPK, much slower, once. With
// `wholeToo`, the single file is read by whole processes too.
void compare(const char* title, const std::vector<std::string>& files, int repeat, int rounds = 9,
             bool wholeToo = true)
{
    for (const std::string& f : files)
        settleFile(f);
    std::printf("\n%s (%zu file(s), %d time(s) each)\n", title, files.size(), repeat);
    if (wholeToo && files.size() == 1)
        wholeProcesses(files[0]);
    if (onlyWholeProcesses)
        return;
    const Measure g = readAll(glpkRead, files, repeat);
    if (g.seconds < 0)
        std::printf("  GLPK failed\n");
    else
        std::printf("  GLPK on all processors: %.3f s, peak above %.1f MiB\n", g.seconds,
                    (g.peakKiB - idlePeakKiB) / 1024.0);
    compareOn(3, files, repeat, rounds);
    compareOn(1, files, repeat, rounds);
}

// Every row's value at one point: through RowBodyValue, and through a plain compressed-row
// loop over a copy of the same coefficients; the two by turns, 51 rounds.
void evaluateRows(const char* title, quillet::LPModel& m)
{
    const std::int32_t rows = m.NumberOfRows(), cols = m.NumberOfColumns();
    std::vector<std::int64_t> start{0};
    std::vector<std::int32_t> index;
    std::vector<double> value;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t k = 0; k < m.RowNumberElements(r); ++k) {
            index.push_back(m.RowElementCol(r, k));
            value.push_back(m.RowElementValue(r, k));
        }
        start.push_back(static_cast<std::int64_t>(index.size()));
    }
    std::vector<double> point(static_cast<size_t>(cols));
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> any(-1, 1);
    for (double& x : point)
        x = any(gen);
    double sums[2] = {0, 0};
    const bench_timing::TurnFigures t = bench_timing::byTurns(
        51,
        [&] {
            double sum = 0, answer = 0;
            for (std::int32_t r = 0; r < rows; ++r) {
                m.RowBodyValue(r, point, answer);
                sum += answer;
            }
            sums[1] = sum;
        },
        [&] {
            double sum = 0;
            for (std::int32_t r = 0; r < rows; ++r) {
                double s = 0;
                for (std::int64_t k = start[r]; k < start[r + 1]; ++k)
                    s = value[k] * point[index[k]] + s;
                sum += s;
            }
            sums[0] = sum;
        });
    bench_timing::printTurns(title, t, 1.5);
    if (sums[0] != sums[1])
        std::printf("  (the sums differ!)\n");
}

void evaluationAsReadAndAsBuilt(const std::string& path)
{
    std::printf("\nEvery row's value, 1e5 rows, 1e6 nonzeros\n");
    {
        quillet::LPModel m;
        m.put_strMPSFile(path);
        m.StartFileReding();
        evaluateRows("RowBodyValue, model as read", m);
    }
    quillet::LPModel m;
    m.MakeNewModel();
    const int rows = 100000, cols = 200000;
    for (int j = 0; j < cols; ++j)
        m.AddColumn("C" + std::to_string(j));
    for (int i = 0; i < rows; ++i)
        m.AddRow("R" + std::to_string(i));
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> anyRow(0, rows - 1), anyCol(0, cols - 1);
    for (long k = 0; k < 1000000; ++k)
        m.AddElement(anyRow(gen), anyCol(gen), 1.0 + static_cast<double>(k % 7));
    evaluateRows("RowBodyValue, built by AddElement", m);
}

// Every reader on every file.
void compareReaders(const std::filesystem::path& data, const std::filesystem::path& scratch, const std::string& big)
{
    idlePeakKiB = inChild([] { return 0.0; }).peakKiB;
    std::printf("a process that reads nothing: peak %.1f MiB; peaks below are above it\n", idlePeakKiB / 1024.0);
    std::printf("this process may use %d processors\n", quillet::UsableProcessors());

    compare("generated: 1e5 rows, 2e5 columns, 1e6 nonzeros", {big}, 1);
    {
        const std::string lower = (scratch / "generated_1e6_lower.mps").string();
        MpsModelOptions lowerCase;
        lowerCase.lowerCaseNames = true;
        writeMpsModel(lower, 100000, 200000, 1000000, 0, lowerCase);
        compare("generated, names in lower case: 1e5 rows, 2e5 columns, 1e6 nonzeros", {lower}, 1);
        std::filesystem::remove(lower);
    }
    {
        const std::string shortNames = (scratch / "generated_short_names.mps").string();
        writeShortNamesModel(shortNames, 43000, 183000, 7);
        compare("generated, short lower-case names, two entries a line: 43,000 rows, 183,000 columns, about 7 a "
                "column",
                {shortNames}, 1);
        std::filesystem::remove(shortNames);
    }
    {
        const std::string objectiveFirst = (scratch / "generated_objective_first.mps").string();
        writeObjectiveFirstModel(objectiveFirst, 43200, 183235);
        compare("generated in the shape of a public LP of short names: 43,200 rows, 183,235 columns, 1.2e6 nonzeros, "
                "values 1. and -1.",
                {objectiveFirst}, 1);
        std::filesystem::remove(objectiveFirst);
    }
    {
        const std::string huge = (scratch / "generated_1e7.mps").string();
        writeMpsModel(huge, 1000000, 2000000, 10000000);
        // Not against CoinUtils by whole processes: their rounds would take many minutes. Its
        // threads ahead, though: Quillet on three processors against pinned to one.
        if (!onlyWholeProcesses)
            compare("generated: 1e6 rows, 2e6 columns, 1e7 nonzeros", {huge}, 1, 3, false);
        else
            std::printf("\ngenerated: 1e6 rows, 2e6 columns, 1e7 nonzeros\n");
        threeAgainstOne(huge);
        std::filesystem::remove(huge);
    }
    for (const BenchModel& model : largePublicModels((data / "mps-large").string(), scratch.string()))
        compare(model.title.c_str(), {model.path}, 1);

    // The small public models that every reader takes without a question.
    std::vector<std::string> small;
    for (const char* name : {"afiro.mps", "adlittle.mps", "share2b.mps", "israel.mps", "stocfor1.mps", "e226.mps"})
        if (std::filesystem::exists(data / "mps" / name))
            small.push_back((data / "mps" / name).string());
    if (!small.empty() && !onlyWholeProcesses)
        compare("small public models", small, 50, 9, false);

}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietPrompts quiet;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::filesystem::path data = argc > 1 ? argv[1] : "../shared/data";
    const std::string only = argc > 2 ? argv[2] : "";
    onlyWholeProcesses = only == "whole";
    programs = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    const std::filesystem::path scratch = benchScratch("varnix_bench_read");
    std::filesystem::create_directories(scratch);
    const std::string big = (scratch / "generated_1e6.mps").string();
    writeMpsModel(big, 100000, 200000, 1000000);
    if (only != "evaluation")
        compareReaders(data, scratch, big);
    if (only != "read" && !onlyWholeProcesses)
        evaluationAsReadAndAsBuilt(big);
    std::filesystem::remove_all(scratch);
    return 0;
}

