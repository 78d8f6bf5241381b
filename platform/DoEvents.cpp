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

void DoEventsNow()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceLastPump().start();
}

void DoEvents()
{
    QElapsedTimer& t = sinceLastPump();
    if (t.isValid() && t.elapsed() < kPumpIntervalMs)
        return;
    DoEventsNow();
}

} // namespace platform
