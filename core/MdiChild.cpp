#include "core/MdiChild.h"

#include <QMdiArea>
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

namespace {
std::function<void(QWidget*)>& showChildHandler()
{
    static std::function<void(QWidget*)> h;
    return h;
}
} // namespace

void ShowChildWindow(QWidget* w)
{
    if (w && showChildHandler())
        showChildHandler()(w);
}

void SetShowChildWindowHandler(std::function<void(QWidget*)> handler)
{
    showChildHandler() = std::move(handler);
}

void OnChildActivated(QWidget* w, std::function<void()> activated)
{
    auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->property("varnixActivation").toBool())
        return;
    sub->setProperty("varnixActivation", true);
    QObject::connect(area, &QMdiArea::subWindowActivated, w, [sub, activated](QMdiSubWindow* now) {
        if (now == sub)
            activated();
    });
}

} // namespace varnix
