/*
 * Shows, sizes, places and closes widgets through the QMdiSubWindow that holds them. A widget is
 * tied to its sub-window only by its parent, which subWindowOf looks up each time, so no separate
 * list has to be kept in step. ShowChildWindow creates the sub-window when there is none, and the
 * sizing functions end in keepInArea, which hands the current position to PlaceChildWindow to
 * bring the frame back into the workspace.
 */
#include "core/MdiChild.h"

#include "core/MainIcon.h"
#include "platform/WindowPlacement.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>

namespace varnix {

namespace {

QPointer<QMdiArea>& workspace()
{
    // Becomes null by itself when the area is deleted, after which ShowChildWindow shows windows
    // on their own.
    static QPointer<QMdiArea> area;
    return area;
}

QMdiSubWindow* subWindowOf(QWidget* w)
{
    // Looks at the direct parent only: a widget nested deeper inside a child window gives nullptr.
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

QMdiSubWindow* addTo(QMdiArea* area, QWidget* w, bool dialog)
{
    Qt::WindowFlags flags = Qt::SubWindow;
    // CustomizeWindowHint turns off the default decorations, so the title, system menu and close
    // button have to be named.
    if (dialog)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow* sub = area->addSubWindow(w, flags);
    sub->setWindowIcon(MainIcon());
    if (dialog)
        sub->setFixedSize(sub->sizeHint());
    return sub;
}

void keepInArea(QMdiSubWindow* sub)
{
    PlaceChildWindow(sub, sub->pos());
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

void SetChildWindowArea(QMdiArea* area)
{
    workspace() = area;
}

QMdiSubWindow* ShowChildWindow(QWidget* w, bool dialog, const ChildFirstSize& firstSize)
{
    QMdiArea* area = workspace();
    if (!area) {
        w->show();
        w->raise();
        return nullptr;
    }
    QMdiSubWindow* sub = subWindowOf(w);
    if (!sub) {
        sub = addTo(area, w, dialog);
        // Runs before the first placing, so that keepInArea works with the size set here.
        if (firstSize)
            firstSize(sub);
    }
    // Must come before keepInArea, because PlaceChildWindow leaves a minimised or maximised window
    // alone.
    if (sub->isMinimized() || sub->isMaximized())
        sub->showNormal();
    keepInArea(sub);
    sub->show();
    w->show();
    // Again for a window that changed its size as it showed.
    keepInArea(sub);
    area->setActiveSubWindow(sub);
    sub->raise();
    w->setFocus();
    return sub;
}

void PlaceChildWindow(QMdiSubWindow* sub, const QPoint& at)
{
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // A workspace not shown yet has no size to keep a window in.
    if (!area || !area->isVisible() || sub->isMinimized() || sub->isMaximized())
        return;
    const QRect placed = platform::PlaceInside(area->viewport()->rect(), at, sub->size());
    // A window with a fixed size keeps it here, since its minimum and maximum sizes limit resize;
    // only its position changes.
    if (placed.size() != sub->size())
        sub->resize(placed.size());
    sub->move(placed.topLeft());
}

void SetChildWindowSize(QWidget* w, int width, int height, bool fixed)
{
    QMdiSubWindow* sub = subWindowOf(w);
    // A widget that is neither in a sub-window nor a window itself is left as it is.
    QWidget* target = sub ? sub : (w->isWindow() ? w : nullptr);
    if (!target)
        return;
    if (fixed)
        target->setFixedSize(width, height);
    else
        target->resize(width, height);
    if (sub)
        keepInArea(sub);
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
    keepInArea(sub);
}

void CallWhenActivated(QWidget* w, std::function<void()> activated)
{
    QMdiSubWindow* sub = subWindowOf(w);
    if (!sub || !sub->mdiArea() || sub->property("callsWhenActivated").toBool())
        return;
    sub->setProperty("callsWhenActivated", true);
    // With `w` as context the connection ends when `w` is destroyed. The captured `sub` is only
    // compared, never dereferenced.
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, w,
                     [sub, activated = std::move(activated)](QMdiSubWindow* active) {
                         if (active == sub)
                             activated();
                     });
}

} // namespace varnix
