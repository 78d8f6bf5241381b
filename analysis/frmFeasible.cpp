/*
 * Lets engine code ask the user for consensus parameters through one shared window. InstallHooks
 * hands the engine static functions; wait shows the window and blocks in a nested event loop,
 * while showRequest shows it and returns at once. Both leave the requester's name in CalledFrom,
 * which Go uses to choose its action. Go and a close both finish through setDone, whose signal
 * ends wait's loop. An empty CalledFrom then tells wait that Go accepted the entries, and a name
 * still there means it was cancelled.
 */
#include "analysis/frmFeasible.h"

#include "analysis/BoxApproxFeasRegion.h"
#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "core/Busy.h"
#include "core/MainIcon.h"
#include "core/frmHelp.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace varnix {

namespace {

// 3612 x 4248 twips.
constexpr int kWidth = 241;
// At 15 twips to a pixel, 3612 / 15 = 240.8 gives 241 and 4248 / 15 = 283.2 gives 283.
constexpr int kHeight = 283;
constexpr int kRowHeight = 44;

QLineEdit* box(QWidget* owner, const char* name, const char* text, int row)
{
    auto* b = new QLineEdit(text, owner);
    b->setObjectName(name);
    b->setGeometry(8, 12 + row * kRowHeight, 58, 24);
    return b;
}

QLabel* label(QWidget* owner, const char* name, const char* text, int row)
{
    auto* l = new QLabel(text, owner);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setGeometry(72, 4 + row * kRowHeight, kWidth - 80, 42);
    return l;
}

// Three columns fit the fixed width: column 2 starts at 8 + 2 * 77 = 162 and ends at 232 of 241.
QPushButton* button(QWidget* owner, const char* name, const char* text, int column)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    b->setGeometry(8 + column * 77, 184, 70, 28);
    return b;
}

// A request without a value for this box leaves the text already there, so earlier typing
// survives.
void presetBox(QLineEdit* b, const std::optional<std::string>& text)
{
    if (text)
        b->setText(QString::fromStdString(*text));
}

} // namespace

frmFeasible::frmFeasible()
    : SingleWindow("frmFeasible", nullptr, Qt::Window),
      txtTolerance(box(this, "txtTolerance", "100", 0)),
      lblTolerance(label(this, "lblTolerance", "Feasibility distance  tolerance", 0)),
      txtMoveTol(box(this, "txtMoveTol", "0.5", 1)),
      lblMoveTol(label(this, "lblMoveTol", "Movement tolerance", 1)),
      txtMaxItns(box(this, "txtMaxItns", "500", 2)),
      lblMaxItns(label(this, "lblMaxItns", "Maximum number of feasibility-seeking iterations", 2)),
      txtNumPoints(box(this, "txtNumPoints", "100", 3)),
      lblNumPoints(label(this, "lblNumPoints", "Number of random initial points", 3)),
      cmdGo(button(this, "cmdGo", "Go", 0)), cmdCancel(button(this, "cmdCancel", "Cancel", 1)),
      cmdHelp(button(this, "cmdHelp", "Help", 2)), lblProgress(new QLabel("Waiting to Begin.", this))
{
    setWindowTitle("Con. Consensus");
    setWindowIcon(MainIcon());
    setFixedSize(kWidth, kHeight);
    lblProgress->setObjectName("lblProgress");
    lblProgress->setWordWrap(true);
    lblProgress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblProgress->setGeometry(8, 220, kWidth - 16, kHeight - 226);
    connect(cmdGo, &QPushButton::clicked, this, &frmFeasible::cmdGo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFeasible::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmFeasible::cmdHelp_Click);
}

// The window object is gone: no caller may wait on it.
frmFeasible::~frmFeasible()
{
    // Only the flag is set here, without doneSet; a loop in wait is woken by the window's
    // destroyed signal instead.
    frm_feasible::Done = true;
}

void frmFeasible::InstallHooks()
{
    FeasibleDialogHooks hooks;
    hooks.wait = &frmFeasible::wait;
    hooks.show = &frmFeasible::showRequest;
    // Progress never loads the window just to write to it. The repaint draws the text at once,
    // since a busy caller may not return to the event loop for some time.
    hooks.setProgressText = [](const std::string& text) {
        if (!IsLoaded())
            return;
        current()->lblProgress->setText(QString::fromStdString(text));
        current()->lblProgress->repaint();
    };
    hooks.hide = [] {
        if (IsLoaded())
            current()->hide();
    };
    SetFeasibleDialogHooks(std::move(hooks));
}

void frmFeasible::showInFront()
{
    platform::ShowDialog(this);
}

// The flag is set before the signal, so whoever doneSet wakes already finds Done true.
void frmFeasible::setDone()
{
    frm_feasible::Done = true;
    emit doneSet();
}

ConsensusEntries frmFeasible::entries() const
{
    return {txtTolerance->text().toStdString(), txtMoveTol->text().toStdString(), txtMaxItns->text().toStdString(),
            txtNumPoints->text().toStdString()};
}

// A new request while Go's run goes on is ignored: the window serves one at a time.
void frmFeasible::showRequest(const std::string& calledFrom)
{
    if (IsLoaded() && current()->running())
        return;
    Get()->showInFront();
    frm_feasible::CalledFrom = calledFrom;
}

// Done is cleared and CalledFrom set before the loop starts, so an answer to an earlier request
// cannot end this one. While a run of Go is on, the caller gets a default answer without waiting.
ConsensusAnswer frmFeasible::wait(const ConsensusRequest& request)
{
    if (IsLoaded() && current()->running())
        return {};
    // The nested loop can outlast the window, so the guarded pointer tells afterwards whether its
    // boxes can still be read.
    QPointer<frmFeasible> w(Get());
    w->showInFront();
    frm_feasible::Done = false;
    frm_feasible::CalledFrom = request.calledFrom;
    if (!request.prompt.empty()) {
        w->lblProgress->setText(QString::fromStdString(request.prompt));
        w->lblProgress->repaint();
    }
    presetBox(w->txtTolerance, request.tolerance);
    presetBox(w->txtMoveTol, request.moveTol);
    presetBox(w->txtMaxItns, request.maxItns);
    presetBox(w->txtNumPoints, request.numPoints);
    QEventLoop loop;
    connect(w, &frmFeasible::doneSet, &loop, &QEventLoop::quit);
    connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (!frm_feasible::Done)
        loop.exec();
    ConsensusAnswer answer;
    answer.go = frm_feasible::CalledFrom.empty();
    if (answer.go && w)
        answer.entries = w->entries();
    return answer;
}

void frmFeasible::cmdGo_Click()
{
    // Entries that are refused leave the window open and Done unset, so a waiting request goes on
    // and the user can correct them.
    if (running() || !StoreConsensusEntries(entries()))
        return;
    if (frm_feasible::CalledFrom == "TightenBounds") {
        // Another long operation yields to the event loop: the tightening waits for its end.
        if (RefuseWhileBusy())
            return;
        // Counts the run for as long as BoxApproxFeasRegion works, even if it leaves by an
        // exception. Its scope ends before setDone and the close below, so running() is false
        // again by then.
        struct Run {
            frmFeasible* w;
            explicit Run(frmFeasible* window) : w(window)
            {
                ++w->runs_;
                w->cmdGo->setEnabled(false);
            }
            ~Run()
            {
                --w->runs_;
                w->cmdGo->setEnabled(true);
            }
        } run(this);
        BoxApproxFeasRegion();
    } else if (frm_feasible::CalledFrom == "GetNearFeasPt") {
        frm_feasible::CalledFrom.clear();
        hide();
    } else if (frm_feasible::CalledFrom == "Bootstrap") {
        frm_feasible::CalledFrom.clear();
    }
    setDone();
    // A close during the run was put off by closeEvent. Setting closingForGood_ first makes this
    // close skip the halt flags, which were already raised, and go straight to unloading.
    if (unloadWhenIdle_) {
        closingForGood_ = true;
        close();
    }
}

void frmFeasible::cmdCancel_Click()
{
    close();
}

void frmFeasible::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kFeasibleHelpContext);
}

// Cancel, the title bar's close and an unload of every window all end the request the same
// way; a run of Go that still uses the window keeps it (hidden) until it ends.
void frmFeasible::closeEvent(QCloseEvent* event)
{
    if (!closingForGood_) {
        // Both flags are raised whoever made the request, since the window does not check which
        // search is under way.
        HaltSearch = true;
        BootstrapCancel = true;
        setDone();
        hide();
        if (running()) {
            unloadWhenIdle_ = true;
            event->ignore();
            return;
        }
    }
    SingleWindow::closeEvent(event);
}

} // namespace varnix
