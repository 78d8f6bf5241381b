/*
 * Draws the program icon in code and hands out copies of it.
 */
#include "core/MainIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace varnix {

QIcon MainIcon()
{
    // Built once, on the first call, which must come after the application object exists because
    // QPixmap needs it.
    static QIcon icon = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(QColor(0x1f, 0x4e, 0x79));
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xff, 0xd7, 0x00), 3));
        p.drawLine(7, 7, 16, 25);
        p.drawLine(16, 25, 25, 7);
        return QIcon(pixmap);
    }();
    return icon;
}

} // namespace varnix
