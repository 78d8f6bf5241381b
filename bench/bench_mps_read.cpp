// Reading MPS files: Quillet against two established readers, each in a child process of
// its own so that its peak memory is its own. Run: bench_mps_read [folder-of-mps-files]
#include "bench/MpsGenerator.h"
#include "lpmodel/LPModel.h"

#include "platform/Prompts.h"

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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Any question during a benchmark read is a failure of the benchmark.
class NoQuestions : public platform::Prompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected question: %s\n", r.text.c_str());
        std::_Exit(3);
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}
};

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

struct Measure {
    double seconds; // -1 when the reader failed
    long peakKiB;
};

// Runs `read` on each file `repeat` times in a child process; total seconds and peak memory.
Measure inChild(const std::function<double(const std::string&)>& reader, const std::vector<std::string>& files, int repeat)
{
    int fd[2];
    if (pipe(fd) != 0)
        std::exit(1);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        double total = 0;
        for (int r = 0; r < repeat; ++r)
            for (const std::string& f : files) {
                double s = reader(f);
                total = (s < 0 || total < 0) ? -1 : total + s;
            }
        (void)!write(fd[1], &total, sizeof total);
        std::_Exit(0);
    }
    close(fd[1]);
    double total = -1;
    (void)!::read(fd[0], &total, sizeof total);
    close(fd[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        total = -1;
    return Measure{total, usage.ru_maxrss};
}

void compare(const char* title, const std::vector<std::string>& files, int repeat)
{
    Measure q = inChild(quilletRead, files, repeat);
    Measure g = inChild(glpkRead, files, repeat);
    Measure c = inChild(coinRead, files, repeat);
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
    NoQuestions quiet;
    platform::setPrompts(&quiet);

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
