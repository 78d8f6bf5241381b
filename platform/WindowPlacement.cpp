#include "platform/WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> main;
    return main;
}

// One direction: the start and length of a stretch of `length` at `start` inside the area's.
std::pair<int, int> fit(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return {areaStart, areaLength};
    return {std::clamp(start, areaStart, areaStart + areaLength - length), length};
}

// The main window, when `w` can stand in it: it is another window, shown and not minimised.
QWidget* usableMain(const QWidget* w)
{
    QWidget* main = mainWindow();
    return main && main != w && main->isVisible() && !main->isMinimized() ? main : nullptr;
}

QRect screenArea(const QWidget* w)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame a window will get: its own once it has been shown, else the main window's.
QMargins expectedFrame(const QWidget* w)
{
    if (w->windowHandle())
        return frameMargins(w);
    const QWidget* main = mainWindow();
    return main ? frameMargins(main) : QMargins();
}

// The frame of the window `w` belongs to, for centring it.
QRect ownerFrame(const QWidget* w, const QRect& area)
{
    QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible() || owner->isMinimized())
        owner = usableMain(w);
    return owner ? owner->frameGeometry() : area;
}

} // namespace

QRect PlaceInside(const QRect& area, const QPoint& at, const QSize& size)
{
    const auto [left, width] = fit(at.x(), size.width(), area.left(), area.width());
    const auto [top, height] = fit(at.y(), size.height(), area.top(), area.height());
    return {left, top, width, height};
}

void SetMainWindow(QWidget* w)
{
    mainWindow() = w;
}

void PlaceDialog(QWidget* w)
{
    if (!w || !w->isWindow())
        return;
    // The size its show would give it.
    if (!w->testAttribute(Qt::WA_Resized))
        w->adjustSize();
    const QWidget* main = usableMain(w);
    const QRect area = main ? main->frameGeometry() : screenArea(w);
    if (area.isEmpty())
        return;
    const QMargins frame = expectedFrame(w);
    const QSize outer = w->size().grownBy(frame);
    QPoint at = w->pos();
    if (!w->testAttribute(Qt::WA_Moved))
        at = ownerFrame(w, area).center() - QPoint(outer.width() / 2, outer.height() / 2);
    const QRect placed = PlaceInside(area, at, outer);
    if (placed.size() != outer)
        w->resize(placed.size().shrunkBy(frame).expandedTo(w->minimumSize()));
    // A window's position is that of its frame.
    w->move(placed.topLeft());
}

void ShowDialog(QWidget* w)
{
    PlaceDialog(w);
    w->show();
    w->raise();
    w->activateWindow();
}

int ExecDialog(QDialog& d)
{
    PlaceDialog(&d);
    return d.exec();
}

} // namespace platform
