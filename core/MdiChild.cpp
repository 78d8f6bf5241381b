#include "core/MdiChild.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace varnix {

bool CloseChildWindow(QWidget* w)
{
    if (!w)
        return true;
    QPointer<QWidget> guard(w);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub->close();
    return w->close();
}

void RestoreIfMaximized(QWidget* w)
{
    if (!w)
        return;
    QWidget* frame = w->parentWidget() ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    QWidget* target = frame ? frame : w;
    if (target->isMaximized())
        target->showNormal();
}

} // namespace varnix
