#include "access/ModelFileCheck.h"

#include "access/Bridges.h"
#include "access/FileName.h"
#include "access/ModelingProgram.h"

#include <QProcess>
#include <QTimer>

#include <array>
#include <chrono>
#include <map>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnix {

namespace {

// What tells one version of a file from another.
struct FileIdentity {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};
using ModelIdentity = std::array<FileIdentity, 3>;

FileIdentity identify(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

ModelIdentity identifyModel(const std::string& stem)
{
    return {identify(stem + ".nl"), identify(stem + ".row"), identify(stem + ".col")};
}

// The models refused in this run, by stem, as they were then.
std::map<std::string, ModelIdentity>& refused()
{
    static std::map<std::string, ModelIdentity> models;
    return models;
}

std::string& programOverride()
{
    static std::string path;
    return path;
}

std::int64_t& timeLimitOverride()
{
    static std::int64_t milliseconds = 0;
    return milliseconds;
}

// The child's program: varnix-nlcheck in the program's own folder, unless a test set another.
std::string checkProgram()
{
    return programOverride().empty() ? ProgramFolder() + "/" + kModelCheckProgram : programOverride();
}

// The child's time limit in milliseconds for a model file of `bytes`: 60 s, and 30 s more per
// MiB (a large model reads in well under a second per MiB), unless a test fixed another.
std::int64_t timeLimit(std::int64_t bytes)
{
    if (timeLimitOverride() > 0)
        return timeLimitOverride();
    constexpr std::int64_t kMiB = 1 << 20;
    return 60'000 + 30'000 * ((bytes + kMiB - 1) / kMiB);
}

// The first line the child wrote, or "" when it wrote none.
std::string firstLine(QProcess& child)
{
    const QByteArray output = child.readAllStandardOutput();
    const qsizetype end = output.indexOf('\n');
    return output.left(end < 0 ? output.size() : end).toStdString();
}

} // namespace

void SetModelCheckProgram(const std::string& path)
{
    programOverride() = path;
}

void SetModelCheckTimeLimit(std::int64_t milliseconds)
{
    timeLimitOverride() = milliseconds;
}

bool RefusedUnchanged(const std::string& stem)
{
    const auto it = refused().find(stem);
    return it != refused().end() && it->second == identifyModel(stem);
}

namespace {

// Waits until the child ends, killing it after `limit` milliseconds (`late` says so); false when
// Varnix itself is ending first (the child is killed then too).
bool waitWithin(QProcess& child, std::int64_t limit, bool& late)
{
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        late = true;
        child.kill();
    });
    timer.start(std::chrono::milliseconds(limit));
    if (WaitForEnd(child))
        return true;
    child.kill();
    child.waitForFinished();
    return false;
}

// The child ends when Varnix does, however Varnix ends: a read stuck on a damaged file must not
// outlive it. Set in the child before it runs the program, then checked, in case Varnix ended
// before it was set.
void endWithThisProcess(QProcess& child)
{
    const pid_t parent = ::getpid();
    child.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
}

// What went wrong with the child that ended; "" when it read the file whole.
std::string problemOf(QProcess& child, bool late, const std::string& nl, std::int64_t limit)
{
    if (late)
        return "the AMPL Solver Library did not finish reading " + FileName(nl) + " within "
               + QString::number(static_cast<double>(limit) / 1000).toStdString() + " seconds";
    const bool ended = child.exitStatus() == QProcess::NormalExit;
    if (ended && child.exitCode() == 0)
        return {};
    const std::string reason = ended && child.exitCode() == 1 ? firstLine(child) : std::string();
    return reason.empty() ? "the AMPL Solver Library stopped while reading " + FileName(nl) : reason;
}

} // namespace

bool CheckModelFile(const std::string& stem, std::string& problem)
{
    problem.clear();
    const std::string program = checkProgram();
    QProcess child;
    endWithThisProcess(child);
    if (!StartProgram(child, program, {QString::fromStdString(stem)}, "", ProgramOutput::Read)) {
        problem = "the model check program " + program + " could not be started: " + child.errorString().toStdString();
        return false;
    }
    const std::string nl = stem + ".nl";
    const ModelIdentity files = identifyModel(stem); // as the child reads them: what a refusal keeps
    const std::int64_t limit = timeLimit(files[0].size);
    bool late = false;
    if (!waitWithin(child, limit, late))
        return false;
    problem = problemOf(child, late, nl, limit);
    if (problem.empty()) {
        refused().erase(stem);
        return true;
    }
    refused()[stem] = files;
    return false;
}

} // namespace varnix
