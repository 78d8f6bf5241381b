#pragma once
// What the benchmarks of windows share: the program's main window, offscreen, in a scratch work
// folder, with the library's offers declined (QuietPrompts) and the splash gone; and a counter
// of a widget's paints, to wait until a change has been painted.
#include "app/frmMain.h"
#include "bench/QuietPrompts.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>

class OffscreenMainWindow {
public:
    OffscreenMainWindow(int& argc, char** argv) : application_(argc, argv)
    {
        window.resize(1280, 900);
        window.show();
        window.myTimer_Timer(); // the splash goes
        QApplication::processEvents();
    }

private:
    // Before the application object: the platform and the work folder.
    static bool setEnvironment(const QTemporaryDir& home)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("VARNIX_HOME", home.path().toUtf8());
        return true;
    }

    QTemporaryDir home_;
    bool environment_ = setEnvironment(home_);
    QApplication application_;
    QuietPrompts quiet_;

public:
    varnix::frmMain window;
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
