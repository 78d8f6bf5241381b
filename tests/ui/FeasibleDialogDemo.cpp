// Shows the bound tightening by constraint consensus on an example model, for the README and
// for a look by eye (scripts/demo_consensus.sh runs it under a virtual display):
//
//   feasible_dialog_demo MODEL.mps DIALOG.png REPORT.png
//
// It reads the model into the store as the MPS road does, opens the "Con. Consensus" dialog as
// the Variables Workshop's action "tighten current bounds via constraint consensus method"
// does, types a feasibility distance tolerance of 1 and a movement tolerance of 0.1, saves the
// dialog as DIALOG.png, presses Go, saves the report as REPORT.png, closes it and prints every
// variable's temporary bounds before and after.
#include "access/MpsModelCopy.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/frmFeasible.h"
#include "app/frmMain.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "tests/support/GoOnPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace varnix;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: feasible_dialog_demo MODEL.mps DIALOG.png REPORT.png\n");
        return 2;
    }
    frmMain main;
    main.show();
    auto model = std::make_shared<quillet::LPModel>();
    {
        testing_support::GoOnPrompts goOn;
        model->put_strMPSFile(argv[1]);
        model->StartFileReding();
    }
    if (model->ReadMPSFileErr() != -1) {
        std::fprintf(stderr, "%s does not read\n", argv[1]);
        return 1;
    }
    ModelingSys = kSysMps;
    MpsModel = model;
    CopyMpsModel();
    FinishMpsModelCopy();
    ModelIsLoaded = true;
    std::vector<std::pair<double, double>> before;
    for (const VarData& x : Vars)
        before.emplace_back(x.TempLwrBnd, x.TempUprBnd);

    platform::Randomize(1);
    TightenCurrentBoundsViaConsensus();
    frmFeasible* dialog = frmFeasible::Get();
    dialog->txtTolerance->setText("1");
    dialog->txtMoveTol->setText("0.1");
    QTimer::singleShot(800, [&] {
        dialog->grab().save(argv[2]);
        // The report comes as a message box at the end of Go's run.
        auto* look = new QTimer(&app);
        QObject::connect(look, &QTimer::timeout, [&, look] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            look->stop();
            box->grab().save(argv[3]);
            std::printf("%s\n%s\n", box->windowTitle().toStdString().c_str(), box->text().toStdString().c_str());
            box->button(QMessageBox::Ok)->click();
        });
        look->start(300);
        dialog->cmdGo->click();
        for (std::size_t v = 0; v < Vars.size(); ++v)
            std::printf("%-10s [%s, %s] -> [%s, %s]\n", Vars[v].Name.c_str(), platform::Text(before[v].first).c_str(),
                        platform::Text(before[v].second).c_str(), platform::Text(Vars[v].TempLwrBnd).c_str(),
                        platform::Text(Vars[v].TempUprBnd).c_str());
        std::fflush(stdout);
        QCoreApplication::exit(0); // without closing the main window, which would ask first
    });
    return QApplication::exec();
}
