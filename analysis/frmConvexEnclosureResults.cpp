/*
 * Shows a small window that explains where the results of the convex enclosure analysis can be
 * found and opens the place chosen. It holds no results itself: each of its four workshop buttons
 * opens another window and leaves this one open, and Exit unloads it. The constructor builds the
 * rows from one table of buttons and texts, and Show brings up the single instance.
 */
#include "analysis/frmConvexEnclosureResults.h"

#include "analysis/frmRegion.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "workshops/frmSortConstraints.h"
#include "workshops/frmSortObjectives.h"
#include "workshops/frmSortVariables.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace varnix {

namespace {
// The object name is set as well as the caption, so the button can be found by name through Qt.
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

frmConvexEnclosureResults::frmConvexEnclosureResults() : SingleWindow("frmConvexEnclosureResults", nullptr)
{
    setWindowTitle("Convex Enclosure Analysis Results");
    setWindowIcon(MainIcon());
    cmdConWorkshop = button(this, "cmdConWorkshop", "Constraints Workshop");
    cmdObjWorkshop = button(this, "cmdObjWorkshop", "Objectives Workshop");
    cmdVarWorkshop = button(this, "cmdVarWorkshop", "Variables Workshop");
    cmdConRegionWorkshop = button(this, "cmdConRegionWorkshop", "Constrained Region Workshop");
    cmdExit = button(this, "cmdExit", "Exit");
    // Each entry becomes one row, in this order. The buttons must already exist, since the table
    // copies their pointers.
    const std::pair<QPushButton*, const char*> rows[] = {
        {cmdConWorkshop, "Redundancy analysis, surface fraction for necessary constraints. Revised shape, region "
                         "effect, and effectiveness conclusions."},
        {cmdObjWorkshop, "Revised shape and optimum effect conclusions.  Best objective function values sampled."},
        {cmdVarWorkshop, "Variable bound redundancy analysis, surface fraction for necessary bounds.  Max and min "
                         "variable values sampled and ability to adjust current bounds to these. Best objective "
                         "function points."},
        {cmdConRegionWorkshop,
         "Revised constrained region analyses: feasibility, redundancy, shape (convex, nonconvex, etc.)."},
    };
    auto* grid = new QGridLayout(this);
    int r = 0;
    for (const auto& [b, text] : rows) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        grid->addWidget(b, r, 0, Qt::AlignTop);
        // The row number advances only here, after both cells are placed. Four entries leave it at
        // 4, which is the row Exit gets below.
        grid->addWidget(label, r++, 1);
    }
    grid->addWidget(cmdExit, r, 0);
    grid->setColumnStretch(1, 1);
    // Wrapped labels can shrink to a narrow column; the minimum keeps the texts readable, and the
    // stretch gives them any further width.
    grid->setColumnMinimumWidth(1, 380);

    connect(cmdConWorkshop, &QPushButton::clicked, this, &frmConvexEnclosureResults::cmdConWorkshop_Click);
    connect(cmdObjWorkshop, &QPushButton::clicked, this, &frmConvexEnclosureResults::cmdObjWorkshop_Click);
    connect(cmdVarWorkshop, &QPushButton::clicked, this, &frmConvexEnclosureResults::cmdVarWorkshop_Click);
    connect(cmdConRegionWorkshop, &QPushButton::clicked, this,
            &frmConvexEnclosureResults::cmdConRegionWorkshop_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmConvexEnclosureResults::cmdExit_Click);
}

// Get supplies the window, so callers neither create nor own it.
void frmConvexEnclosureResults::Show()
{
    ShowChildWindow(Get(), true);
}

// The result of Open is not needed: if no workshop comes up, this window simply stays as it is.
// The next three handlers work the same way.
void frmConvexEnclosureResults::cmdConWorkshop_Click()
{
    frmSortConstraints::Open();
}

void frmConvexEnclosureResults::cmdObjWorkshop_Click()
{
    frmSortObjectives::Open();
}

void frmConvexEnclosureResults::cmdVarWorkshop_Click()
{
    frmSortVariables::Open();
}

void frmConvexEnclosureResults::cmdConRegionWorkshop_Click()
{
    frmRegion::Open();
}

void frmConvexEnclosureResults::cmdExit_Click()
{
    Unload();
}

} // namespace varnix
