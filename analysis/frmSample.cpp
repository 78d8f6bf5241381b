/*
 * Edits the two sampling counts, NumLineSegments and NumPtsPerLine, in a child window.
 * showSettings copies the settings into the boxes when the window is built and after a reset; in
 * between the boxes may hold text that is not stored yet. EntryFocus has a box checked through
 * checkBox, which knows it by index, and cmdOK_Click asks for a last check before it stores both
 * texts.
 */
#include "analysis/frmSample.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/CellDialog.h"
#include "analysis/SettingsEntry.h"
#include "core/EntryFocus.h"
#include "core/HelpKey.h"
#include "core/MdiChild.h"
#include "core/frmHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

namespace {

QLineEdit* countBox(QWidget* window, const char* name)
{
    auto* box = new QLineEdit(window);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

frmSample::frmSample()
    : SingleWindow("frmSample", nullptr), boNumLineSegs(countBox(this, "boNumLineSegs")),
      boNumPtsPerLine(countBox(this, "boNumPtsPerLine")), cmdOK(SettingsButton(this, "cmdOK", "Save and Exit")),
      cmdReset(SettingsButton(this, "cmdReset", "Reset to Defaults")), cmdCancel(SettingsButton(this, "cmdCancel", "Cancel")),
      cmdTrace(SettingsButton(this, "cmdTrace", "Trace")), cmdHelp(SettingsButton(this, "cmdHelp", "Help"))
{
    setWindowTitle("Sampling");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Number of line segments", this), 0, 0);
    grid->addWidget(boNumLineSegs, 0, 1);
    grid->addWidget(new QLabel("Number of points per line", this), 1, 0);
    grid->addWidget(boNumPtsPerLine, 1, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdOK, 0, 0);
    buttons->addWidget(cmdReset, 0, 1);
    buttons->addWidget(cmdCancel, 0, 2);
    buttons->addWidget(cmdTrace, 1, 0);
    buttons->addWidget(cmdHelp, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(boNumLineSegs, boNumPtsPerLine);
    setTabOrder(boNumPtsPerLine, cmdOK);
    setTabOrder(cmdOK, cmdReset);
    setTabOrder(cmdReset, cmdCancel);
    setTabOrder(cmdCancel, cmdTrace);
    setTabOrder(cmdTrace, cmdHelp);

    // The order of this list fixes the index that checkBox receives: 0 for line segments, 1 for
    // points per line. Entering a box needs no work here, so the first callback is empty.
    focus_ = new EntryFocus(
        this, {boNumLineSegs, boNumPtsPerLine}, [](int) {}, [this](int index) { return checkBox(index); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSample::cmdOK_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmSample::cmdReset_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSample::cmdCancel_Click);
    connect(cmdTrace, &QPushButton::clicked, this, &frmSample::cmdTrace_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSample::cmdHelp_Click);
    SetHelpKey(this, kSampleHelpContext);
    showSettings();
}

void frmSample::Show()
{
    // Read before Get, which creates the window and would make it count as loaded. The activation
    // callback is thus registered once per window, not at each Show.
    const bool loading = !IsLoaded();
    frmSample* w = Get();
    ShowChildWindow(w, true);
    if (loading)
        CallWhenActivated(w, [w] { w->Form_Activate(); });
    // Showing the window gives the focus to the window itself: on to the first box.
    w->Form_Activate();
}

void frmSample::Form_Activate()
{
    RestoreIfMaximized(this);
    // With the text selected, typing replaces the old number.
    boNumLineSegs->selectAll();
    boNumLineSegs->setFocus();
}

void frmSample::showSettings()
{
    boNumLineSegs->setText(QString::number(NumLineSegments));
    boNumPtsPerLine->setText(QString::number(NumPtsPerLine));
}

bool frmSample::checkBox(int index)
{
    QLineEdit* box = index == 0 ? boNumLineSegs : boNumPtsPerLine;
    std::string text = box->text().toStdString();
    // The check may rewrite text as well as judge it, so the box is compared with it afterwards.
    const bool accepted = CheckSampleCount(index == 0 ? SampleBox::LineSegments : SampleBox::PointsPerLine, text);
    const QString shown = QString::fromStdString(text);
    // Written back only when different, because setText moves the cursor and drops the selection.
    if (box->text() != shown)
        box->setText(shown);
    return accepted;
}

void frmSample::cmdOK_Click()
{
    // When the pending entry is refused, nothing is stored and the window stays open.
    if (!focus_->checkPending())
        return;
    StoreSampleCounts(boNumLineSegs->text().toStdString(), boNumPtsPerLine->text().toStdString());
    Unload();
}

void frmSample::cmdReset_Click()
{
    // The settings change first, since showSettings reads them. EntryFocus is told last, when the
    // boxes hold their new texts.
    SetDefaultSampling();
    showSettings();
    focus_->boxesRewritten();
}

void frmSample::cmdCancel_Click()
{
    Unload();
}

void frmSample::cmdTrace_Click()
{
    TraceSamplingSettings();
}

void frmSample::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kSampleHelpContext);
}

} // namespace varnix
