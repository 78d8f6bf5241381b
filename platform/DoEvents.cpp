#include "platform/DoEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

namespace {
constexpr qint64 kPumpIntervalMs = 25;

QElapsedTimer& sinceLastPump()
{
    static QElapsedTimer timer;
    return timer;
}
} // namespace

void DoEventsNow(Pump pump)
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(pump == Pump::WithoutUserInput ? QEventLoop::ExcludeUserInputEvents
                                                                   : QEventLoop::AllEvents);
    sinceLastPump().start();
}

void DoEvents(Pump pump)
{
    QElapsedTimer& t = sinceLastPump();
    if (t.isValid() && t.elapsed() < kPumpIntervalMs)
        return;
    DoEventsNow(pump);
}

} // namespace platform
