/*
 * Connects the dialog controls of the shape histogram with the rules in ShapeCellBoxes. Texts
 * travel both ways through cells_.boxes: load and reset fill it for the controls, and OK reads the
 * controls back into it before store.
 */
#include "analysis/frmShape.h"

#include "core/HelpKey.h"
#include "core/MdiChild.h"
#include "core/frmHelp.h"

#include <QLineEdit>
#include <QPushButton>

namespace varnix {

namespace {

// 6408 x 5352 twips.
constexpr int kWidth = 357;
// At 15 twips to a pixel, 5352 gives 356.8, taken as 357, and 6408 gives 427.2, taken as 427.
constexpr int kHeight = 427;

// A label's position is its box's index: cells 1 to 4 are boxes 0 to 3, the four limits 4 to 7,
// cells 9 to 12 boxes 8 to 11.
std::vector<QString> shapeLabels()
{
    std::vector<QString> labels;
    for (int i = 1; i <= 4; ++i)
        labels.push_back(QString("Cell %1 upper limit").arg(i));
    labels.insert(labels.end(), {"\"Almost\" limit (neg.)", "Equality limit (neg.)", "Equality limit (pos.)",
                                 "\"Almost\" limit (pos.)"});
    for (int i = 9; i <= 12; ++i)
        labels.push_back(QString("Cell %1 upper limit").arg(i));
    return labels;
}

} // namespace

frmShape::frmShape()
    : SingleWindow("frmShape", nullptr), controls(this, shapeLabels(), "Save and exit")
{
    setWindowTitle("Shape Histogram Setup");
    cells_.load();
    controls.showTexts(cells_.boxes);
    for (int i = 0; i < ShapeCellBoxes::kBoxes / 2; ++i)
        controls.CellLim[static_cast<std::size_t>(i)]->setEnabled(false);
    controls.watchFocus(
        cells_.boxes, [this] { cells_.saveTexts(); }, [this](int index) { return cells_.lostFocus(index); });
    connect(controls.cmdOK, &QPushButton::clicked, this, &frmShape::cmdOK_Click);
    connect(controls.cmdReset, &QPushButton::clicked, this, &frmShape::cmdReset_Click);
    connect(controls.cmdCancel, &QPushButton::clicked, this, &frmShape::cmdCancel_Click);
    connect(controls.cmdHelp, &QPushButton::clicked, this, &frmShape::cmdHelp_Click);
    SetHelpKey(this, kShapeHelpContext);
}

void frmShape::Show()
{
    // Read before Get creates the window, so the callback is registered on first use only.
    const bool loading = !IsLoaded();
    frmShape* w = Get();
    ShowChildWindow(w, true, [w](QMdiSubWindow*) { SetChildWindowSize(w, kWidth, kHeight, true); });
    if (!loading)
        return;
    CallWhenActivated(w, [w] { w->Form_Activate(); });
    w->Form_Activate();
}

void frmShape::Form_Activate()
{
    RestoreIfMaximized(this);
}

void frmShape::cmdOK_Click()
{
    // store runs only after the texts were read and accepted; if either step fails, the window
    // stays open.
    if (controls.readForOk(cells_.boxes) && cells_.store())
        Unload();
}

void frmShape::cmdReset_Click()
{
    cells_.reset();
    controls.showReset(cells_.boxes);
}

void frmShape::cmdCancel_Click()
{
    Unload();
}

void frmShape::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kShapeHelpContext);
}

} // namespace varnix
