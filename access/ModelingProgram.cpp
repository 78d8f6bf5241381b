/*
 * Starts child processes and waits for their end while events go on being handled. Both public
 * starters hand a command list to one helper, which sets the channels and folder before launching;
 * they differ in the terminal put in front and in where input and output go. The caller keeps the
 * QProcess and passes it to a wait once the start has succeeded.
 */
#include "access/ModelingProgram.h"

#include "core/Busy.h"
#include "core/MainWindowHooks.h"

#include <QEventLoop>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace varnix {

namespace {

// The first element of the list becomes the program and the rest its arguments: {"xterm", "-e",
// "/opt/m"} runs xterm with -e and /opt/m. The list must not be empty; both callers add the
// program's path, so an empty terminal command still leaves one element.
bool start(QProcess& process, QStringList command, const std::string& folder, bool userInput, ProgramOutput output)
{
    process.setProgram(command.takeFirst());
    process.setArguments(command);
    process.setWorkingDirectory(QString::fromStdString(folder));
    if (output == ProgramOutput::Forwarded)
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    else
        process.setStandardErrorFile(QProcess::nullDevice());
    if (userInput)
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
    else
        process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    return process.waitForStarted();
}

// A program the terminal could not run would leave it open for an instant, with no word why.
bool runnable(const std::string& program)
{
    // The regular-file test is needed because folders usually carry the execute permission too, so
    // access alone would accept one.
    struct stat st{};
    return ::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(program.c_str(), X_OK) == 0;
}

} // namespace

QStringList TerminalCommand()
{
    if (!qEnvironmentVariableIsSet("VARNIX_TERMINAL"))
        return {"xterm", "-e"};
    return QProcess::splitCommand(qEnvironmentVariable("VARNIX_TERMINAL"));
}

bool StartModelingProgram(QProcess& process, const std::string& program, const std::string& folder)
{
    if (!runnable(program))
        return false;
    return start(process, TerminalCommand() << QString::fromStdString(program), folder, true,
                 ProgramOutput::Forwarded);
}

bool StartProgram(QProcess& process, const std::string& program, const QStringList& arguments,
                  const std::string& folder, ProgramOutput output)
{
    return start(process, QStringList(QString::fromStdString(program)) << arguments, folder, false, output);
}

bool WaitForEnd(QProcess& process)
{
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A process that fails to start reports an error but never finished, so the loop needs this
    // second way out. Errors while the process still runs must not end the wait, hence the state
    // test.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&process, &loop] {
        if (process.state() == QProcess::NotRunning)
            loop.quit();
    });
    // The end is only reported through the event loop, so it cannot be missed between the
    // test and the loop.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return process.state() == QProcess::NotRunning;
}

bool WaitForProgram(QProcess& process, const std::string& busyReason)
{
    main_window::DisableGettingAModel();
    bool ended = false;
    {
        // The inner block ends the busy state before the menu items are enabled again.
        BusyScope waiting(busyReason);
        ended = WaitForEnd(process);
    }
    main_window::EnableGettingAModel();
    return ended;
}

} // namespace varnix
