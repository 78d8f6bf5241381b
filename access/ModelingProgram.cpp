#include "access/ModelingProgram.h"

#include <QEventLoop>
#include <QProcess>

namespace varnix {

QStringList TerminalCommand()
{
    if (!qEnvironmentVariableIsSet("VARNIX_TERMINAL"))
        return {"xterm", "-e"};
    return QProcess::splitCommand(qEnvironmentVariable("VARNIX_TERMINAL"));
}

bool StartModelingProgram(QProcess& process, const std::string& program, const std::string& folder)
{
    QStringList command = TerminalCommand();
    command << QString::fromStdString(program);
    process.setProgram(command.takeFirst());
    process.setArguments(command);
    process.setWorkingDirectory(QString::fromStdString(folder));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    return process.waitForStarted();
}

bool WaitForEnd(QProcess& process)
{
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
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

} // namespace varnix
