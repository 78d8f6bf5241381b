#include "core/MdiChild.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>

namespace varnix {

namespace {

struct ChildWindows {
    ChildWindowHandler show;
    QPointer<QWidget> main;
};

ChildWindows& childWindows()
{
    static ChildWindows c;
    return c;
}

QMdiSubWindow* subWindowOf(QWidget* w)
{
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

} // namespace

bool CloseChildWindow(QWidget* w)
{
    if (!w)
        return true;
    QPointer<QWidget> guard(w);
    if (auto* sub = subWindowOf(w))
        return sub->close();
    return w->close();
}

void RestoreIfMaximized(QWidget* w)
{
    if (!w)
        return;
    QMdiSubWindow* frame = subWindowOf(w);
    QWidget* target = frame ? static_cast<QWidget*>(frame) : w;
    if (target->isMaximized())
        target->showNormal();
}

void SetChildWindowHandler(ChildWindowHandler handler, QWidget* mainWindow)
{
    childWindows().show = std::move(handler);
    childWindows().main = mainWindow;
}

QMdiSubWindow* ShowChildWindow(QWidget* w, bool dialog)
{
    if (childWindows().show)
        return childWindows().show(w, dialog);
    w->show();
    w->raise();
    return nullptr;
}

void SetChildWindowSize(QWidget* w, int width, int height, bool fixed)
{
    QWidget* target = subWindowOf(w);
    if (!target)
        target = w->isWindow() ? w : nullptr;
    if (!target)
        return;
    if (fixed)
        target->setFixedSize(width, height);
    else
        target->resize(width, height);
}

void FitChildWindow(QWidget* w)
{
    QMdiSubWindow* sub = subWindowOf(w);
    if (!sub)
        return;
    // The layout answers for texts changed just now only once it has run.
    if (QLayout* layout = w->layout())
        layout->activate();
    sub->setFixedSize(sub->sizeHint());
}

void CallWhenActivated(QWidget* w, std::function<void()> activated)
{
    QMdiSubWindow* sub = subWindowOf(w);
    if (!sub || !sub->mdiArea() || sub->property("callsWhenActivated").toBool())
        return;
    sub->setProperty("callsWhenActivated", true);
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, w,
                     [sub, activated = std::move(activated)](QMdiSubWindow* active) {
                         if (active == sub)
                             activated();
                     });
}

void CenterOverMainWindow(QWidget* w)
{
    const QWidget* main = childWindows().main;
    if (!w || !main)
        return;
    const QRect frame = main->frameGeometry();
    w->move(frame.center() - QPoint(w->frameGeometry().width() / 2, w->frameGeometry().height() / 2));
}

} // namespace varnix
