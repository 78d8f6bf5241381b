#include "core/frmMain.h"

#include "platform/Random.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::Randomize();
    varnix::frmMain window;
    window.showMaximized();
    return app.exec();
}
