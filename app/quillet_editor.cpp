// A small client of the model library: it opens the library's model window through the
// model object's interface, as any program that uses the library would.
//
//   quillet-editor                  an empty model in the editor (NewMPSModel)
//   quillet-editor MODEL.mps        the model read from the file, in the editor
//   quillet-editor MODEL.mps --constraint K
//                                   the K-th constraint (0-based) in view mode, as Varnix's
//                                   constraints workshop shows it (ViewBindingRow)
//   --screenshot FILE [--after MS]  saves a PNG of the window MS milliseconds after it opens
//                                   (default 1000), then ends
#include "lpmodel/LPModelFactory.h"
#include "lpmodel/LPModelInterface.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("quillet-editor");

    QCommandLineParser options;
    options.addHelpOption();
    options.addPositionalArgument("MODEL", "An MPS file to read first.", "[MODEL.mps]");
    QCommandLineOption constraint("constraint", "Show constraint K (0-based) in view mode.", "K");
    QCommandLineOption screenshot("screenshot", "Save a PNG of the window to FILE, then close it.", "FILE");
    QCommandLineOption after("after", "Milliseconds after the window opens for --screenshot.", "MS", "1000");
    options.addOption(constraint);
    options.addOption(screenshot);
    options.addOption(after);
    options.process(app);

    auto model = quillet::CreateObject("Quillet.LPModel");
    const QStringList files = options.positionalArguments();
    if (options.isSet(constraint) && files.isEmpty()) {
        std::fprintf(stderr, "quillet-editor: --constraint needs a model file\n");
        return 2;
    }
    if (options.isSet(screenshot)) {
        const QString file = options.value(screenshot);
        const int ms = options.value(after).toInt();
        // Waits for the model window (the reader's own dialogs come and go before it).
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [poll, file, ms] {
            QWidget* top = QApplication::activeModalWidget();
            if (!top || top->objectName() != "frmViewEquations")
                return;
            poll->stop();
            QTimer::singleShot(ms, top, [top, file] {
                if (!top->grab().save(file, "PNG"))
                    std::fprintf(stderr, "quillet-editor: cannot write %s\n", qPrintable(file));
                QCoreApplication::exit(0);
            });
        });
        poll->start(50);
    }

    if (files.isEmpty()) {
        model->NewMPSModel();
        return 0;
    }
    model->put_strMPSFile(files.first().toStdString());
    model->StartFileReding();
    if (model->ReadMPSFileErr() != quillet::kStatusOK)
        return 1;
    if (options.isSet(constraint))
        model->ViewBindingRow(options.value(constraint).toInt(), false);
    else
        model->ViewEquations(true);
    return 0;
}
