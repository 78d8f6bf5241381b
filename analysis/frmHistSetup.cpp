/*
 * Edits histogram cell limits in up to three child windows, one for each kind. ShowHistSetup finds
 * the kind's window in byKind or creates it, and myLoad then fills and shows it. OK unloads the
 * window only after the boxes have been read and stored; Cancel unloads it without storing. An
 * accepted close empties the byKind entry, so the next show builds a new window.
 */
#include "analysis/frmHistSetup.h"

#include "core/HelpKey.h"
#include "core/MdiChild.h"
#include "core/WindowSet.h"
#include "core/frmHelp.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace varnix {

namespace {

// 5364 x 4656 twips.
constexpr int kWidth = 310;
constexpr int kHeight = 358;

WindowSet& setupWindows()
{
    static WindowSet windows("frmHistSetup");
    return windows;
}

std::array<QPointer<frmHistSetup>, 3>& byKind()
{
    static std::array<QPointer<frmHistSetup>, 3> windows;
    return windows;
}

// The enum value is used directly as an index into byKind, so it must stay below 3.
std::size_t slot(HistogramKind kind)
{
    return static_cast<std::size_t>(kind);
}

std::vector<QString> cellLabels()
{
    std::vector<QString> labels;
    for (int i = 1; i <= HistogramCellBoxes::kBoxes; ++i)
        labels.push_back(QString("Cell %1 upper limit").arg(i));
    return labels;
}

// Slope leaves the switch for the final return, so every path yields a caption.
const char* captionOf(HistogramKind kind)
{
    switch (kind) {
    case HistogramKind::FuncVal: return "Function Value Histogram Setup";
    case HistogramKind::Line: return "Line Length Histogram Setup";
    case HistogramKind::Slope: break;
    }
    return "Slope Histogram Setup";
}

} // namespace

frmHistSetup::frmHistSetup(HistogramKind kind) : QWidget(nullptr), controls(this, cellLabels(), "Save and Exit")
{
    setObjectName("frmHistSetup");
    setAttribute(Qt::WA_DeleteOnClose);
    cells_.load(kind);
    controls.watchFocus(
        cells_.boxes, [this] { cells_.saveTexts(); }, [this](int index) { return cells_.lostFocus(index); });
    connect(controls.cmdOK, &QPushButton::clicked, this, &frmHistSetup::cmdOK_Click);
    connect(controls.cmdReset, &QPushButton::clicked, this, &frmHistSetup::cmdReset_Click);
    connect(controls.cmdCancel, &QPushButton::clicked, this, &frmHistSetup::cmdCancel_Click);
    connect(controls.cmdHelp, &QPushButton::clicked, this, &frmHistSetup::cmdHelp_Click);
    SetHelpKey(this, kHistSetupHelpContext);
    byKind()[slot(kind)] = this;
    setupWindows().add(this);
}

// closeEvent normally removes the window first; this covers one destroyed without a close, for
// example along with its parent.
frmHistSetup::~frmHistSetup()
{
    setupWindows().remove(this);
}

frmHistSetup* frmHistSetup::Loaded(HistogramKind kind)
{
    return byKind()[slot(kind)];
}

void ShowHistSetup(HistogramKind kind)
{
    frmHistSetup* w = frmHistSetup::Loaded(kind);
    const bool loading = !w;
    if (loading)
        w = new frmHistSetup(kind);
    // Reloads the boxes even in a window already open, so typing not yet stored is replaced.
    w->myLoad(kind);
    if (!loading)
        return;
    // The activation callback is set once per window, when it is created. myLoad has already shown
    // the window by then, so Form_Activate is also called directly.
    CallWhenActivated(w, [w] { w->Form_Activate(); });
    w->Form_Activate();
}

void ShowSlopeHistSetup()
{
    ShowHistSetup(HistogramKind::Slope);
}

void ShowValueHistSetup()
{
    ShowHistSetup(HistogramKind::FuncVal);
}

void ShowLineHistSetup()
{
    ShowHistSetup(HistogramKind::Line);
}

void frmHistSetup::myLoad(HistogramKind kind)
{
    setWindowTitle(captionOf(kind));
    cells_.load(kind);
    controls.showReset(cells_.boxes);
    ShowChildWindow(this, true, [this](QMdiSubWindow*) { SetChildWindowSize(this, kWidth, kHeight, true); });
}

void frmHistSetup::Form_Activate()
{
    RestoreIfMaximized(this);
}

void frmHistSetup::Unload()
{
    CloseChildWindow(this);
}

void frmHistSetup::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Deletion on close is deferred, so the guarded pointer would stay set for a while. Clearing
    // it now keeps Loaded from returning a window that is going away.
    for (QPointer<frmHistSetup>& w : byKind())
        if (w == this)
            w = nullptr;
    setupWindows().remove(this);
}

void frmHistSetup::cmdOK_Click()
{
    // store runs only when readForOk succeeds; if either fails the window stays open with its
    // entries.
    if (controls.readForOk(cells_.boxes) && cells_.store())
        Unload();
}

void frmHistSetup::cmdReset_Click()
{
    cells_.reset();
    controls.showReset(cells_.boxes);
}

void frmHistSetup::cmdCancel_Click()
{
    Unload();
}

void frmHistSetup::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kHistSetupHelpContext);
}

} // namespace varnix
