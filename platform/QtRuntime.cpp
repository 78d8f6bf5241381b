// As the window library loads, the runtime layer gets its Qt dialogs as the standard prompts
// and the Qt event loop as its event pump.
#include "platform/DoEvents.h"
#include "platform/QtPrompts.h"
#include "platform/WindowLibrary.h"

#include <QCoreApplication>

namespace platform {

namespace {

void pumpQtEvents(Pump pump)
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(pump == Pump::WithoutUserInput ? QEventLoop::ExcludeUserInputEvents
                                                                   : QEventLoop::AllEvents);
}

struct Installed {
    Installed()
    {
        static QtPrompts qtPrompts;
        setStandardPrompts(&qtPrompts);
        setEventPump(&pumpQtEvents);
    }
};
const Installed installed;

} // namespace

} // namespace platform
