// Varnix: starts the main window, which runs the program's start-up; the program ends when
// the main window has run its quit sequence.
//
//   varnix [--screenshot FILE [--after MS]]
//     --screenshot FILE  saves a PNG of the main window to FILE, MS milliseconds after the
//                        start (default 4000, after the splash), then ends the program
#include "app/frmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varnix");
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser options;
    options.addHelpOption();
    QCommandLineOption screenshot("screenshot", "Save a PNG of the main window to FILE, then end.",
                                  "FILE");
    QCommandLineOption after("after", "Milliseconds after the start for --screenshot.", "MS",
                             "4000");
    options.addOption(screenshot);
    options.addOption(after);
    options.process(app);

    varnix::frmMain window;
    QObject::connect(&window, &varnix::frmMain::unloaded, &app, &QApplication::quit);
    // Without a window manager (a virtual display) maximising does nothing: fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();

    if (options.isSet(screenshot)) {
        bool ok = false;
        int ms = options.value(after).toInt(&ok);
        if (!ok || ms < 0) {
            std::fprintf(stderr, "varnix: --after needs a number of milliseconds\n");
            return 2;
        }
        const QString file = options.value(screenshot);
        QTimer::singleShot(ms, &app, [&window, &app, file] {
            const bool saved = window.grab().save(file, "PNG");
            if (!saved)
                std::fprintf(stderr, "varnix: cannot write %s\n", qPrintable(file));
            app.exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
