/*
 * Builds the main window around one MDI area, which it owns as central widget.
 */
#include "core/frmMain.h"

#include "core/AppInfo.h"

#include <QMdiArea>

namespace varnix {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setWindowTitle(QString::fromStdString(MainCaption()));
    setCentralWidget(mdi_);
    resize(1024, 720);
}

} // namespace varnix
