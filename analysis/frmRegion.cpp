/*
 * Builds the window that shows the region counts and verdicts and refills it from a new
 * SummarizeRegion at each activation. The constructor lays out the controls once. When the widget
 * is put into its sub-window, event ties Form_Activate to the activation; Form_Activate stores the
 * summary and display copies it to boxes, labels and buttons. The order of kRegionListButtons ties
 * creation, visibility and click of a list button to one index. With an empty Cons the window
 * unloads itself, and unloading_ marks that this has begun.
 */
#include "analysis/frmRegion.h"

#include "core/HelpKey.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "core/ModelStore.h"
#include "core/frmHelp.h"
#include "platform/Prompts.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"
#include "workshops/frmSortVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace varnix {

namespace {
// Shared by four rows: not a function, shape errors, math errors and ignored constraints. The row
// of functions not yet analyzed has its own text.
const char* const kMayInvalidate = "<--WARNING: may invalidate analysis.";

// Hands the same pointer back, so a widget can be created, named and stored in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

// A widget that keeps its place in the layout while hidden, so the window does not jump.
template <class W>
W* steady(W* w)
{
    // sizePolicy() returns a copy, so the changed policy must be set back on the widget to take
    // effect.
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
    return w;
}

// Read-only, because the number comes from display() and typing into it would have no meaning.
QLineEdit* countBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(72);
    return box;
}

// Shows "No analysis." until the first display() replaces it. Plain text keeps a character such as
// < in a verdict from being read as markup.
QLabel* verdict(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel("No analysis.", parent), name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Goes through steady, since display() hides the label whenever its count is 0.
QLabel* warning(QWidget* parent, const char* name, const char* text)
{
    return steady(named(new QLabel(text, parent), name));
}

// Shows a workshop's filter as a list request of another window does: the filter and Reverse
// set on its controls, the refill, the window in front (Open shows it in front).
template <class Workshop>
void showFilter(Workshop* w, std::int16_t filter, bool reverse)
{
    // A null window is passed over, so callers can hand in the result of Open without testing it.
    if (!w)
        return;
    // The filter value is used directly as the combo box index, so the filter constants must
    // follow the order of its entries. Both controls are set before the click handler, whose
    // refill depends on them.
    w->cboShowOnly->setCurrentIndex(filter);
    w->chkReverse->setChecked(reverse);
    w->cmdShowOnly_Click();
}

// One row of a frame's grid: count box, its caption, and beside them the list button and the
// warning when given. A button given with `span` > 1 stands beside that many rows.
struct CountRow {
    // The position of a row in the list given to countFrame decides its place in the grid. A row
    // without a button is either covered by the span of one above it or has no list.
    QLineEdit* box;
    const char* caption;
    QPushButton* button = nullptr;
    int span = 1;
    QLabel* warning = nullptr;
};

// Builds a four-column grid from the top, with r as the next free row: the verdict across the full
// width, the headers if wanted, then one grid row per CountRow. The controls were made as children
// of the window; adding them to this layout makes them children of the frame.
QGroupBox* countFrame(QWidget* parent, const char* name, const char* title, QLabel* text,
                      std::initializer_list<CountRow> rows, bool headers)
{
    auto* frame = named(new QGroupBox(title, parent), name);
    auto* grid = new QGridLayout(frame);
    int r = 0;
    grid->addWidget(text, r++, 0, 1, 4);
    if (headers) {
        grid->addWidget(new QLabel("constraint count", frame), r, 0);
        // r moves on with this second header, not the first, so that both stand on the same row.
        grid->addWidget(new QLabel("Press button to see relevant constraint list", frame), r++, 2, 1, 2);
    }
    for (const CountRow& row : rows) {
        grid->addWidget(row.box, r, 0);
        grid->addWidget(new QLabel(row.caption, frame), r, 1);
        // With a span of 2 the button also fills column 2 of the next row, so that row must come
        // without a button of its own.
        if (row.button)
            grid->addWidget(row.button, r, 2, row.span, 1, Qt::AlignVCenter);
        if (row.warning)
            grid->addWidget(row.warning, r, 3);
        ++r;
    }
    // Column 3, which holds the warnings, takes the spare width, so the boxes and buttons stay
    // together on the left.
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 150);
    return frame;
}
} // namespace

// Created without a parent. ShowChildWindow puts it into a sub-window later, and event() waits for
// that change of parent.
frmRegion::frmRegion() : SingleWindow("frmRegion", nullptr)
{
    setWindowTitle("Constrained Region Workshop");
    setWindowIcon(MainIcon());
    build();
}

// Boxes, labels and list buttons are created before the frames, because the CountRow lists copy
// the pointers. A control assigned after its frame was built would be missing from the grid.
void frmRegion::build()
{
    lblRegionAnalysis = verdict(this, "lblRegionAnalysis");
    lblFeasibilityAnalysis = verdict(this, "lblFeasibilityAnalysis");
    lblRedundancyAnalysis = verdict(this, "lblRedundancyAnalysis");
    txtNumConvex = countBox(this, "txtNumConvex");
    txtNumAlmost = countBox(this, "txtNumAlmost");
    txtNumNonconvex = countBox(this, "txtNumNonconvex");
    txtNumNYA = countBox(this, "txtNumNYA");
    txtNumNAF = countBox(this, "txtNumNAF");
    txtNumShapeErrors = countBox(this, "txtNumShapeErrors");
    txtNumMathErrors = countBox(this, "txtNumMathErrors");
    txt100PctEffect = countBox(this, "txt100PctEffect");
    txtRedundantConstraints = countBox(this, "txtRedundantConstraints");
    txtRedundantBounds = countBox(this, "txtRedundantBounds");
    txt0PctEffect = countBox(this, "txt0PctEffect");
    txtNumIgnored = countBox(this, "txtNumIgnored");
    lblNYAwarning = warning(this, "lblNYAwarning", "<--WARNING: analysis is incomplete.");
    lblNAFwarning = warning(this, "lblNAFwarning", kMayInvalidate);
    lblShapeErrorsWarning = warning(this, "lblShapeErrorsWarning", kMayInvalidate);
    lblMathErrorsWarning = warning(this, "lblMathErrorsWarning", kMayInvalidate);
    lblIgnoredWarning = warning(this, "lblIgnoredWarning", kMayInvalidate);
    // The lambda copies i, so the button keeps its own index after the loop. kRegionListButtons
    // needs an entry for each place in listButtons.
    for (std::size_t i = 0; i < listButtons.size(); ++i) {
        QPushButton* b = steady(named(new QPushButton(this), kRegionListButtons[i].name));
        b->setFixedSize(28, 22);
        connect(b, &QPushButton::clicked, this, [this, i] { ShowList(i); });
        listButtons[i] = b;
    }
    // Finds a list button by its name in the table, so the layout below does not depend on the
    // table's order. An unknown name gives nullptr, and countFrame then leaves the cell empty.
    const auto button = [this](const char* name) {
        for (std::size_t i = 0; i < listButtons.size(); ++i)
            if (std::string_view(kRegionListButtons[i].name) == name)
                return listButtons[i];
        return static_cast<QPushButton*>(nullptr);
    };

    // The verdict takes row 0 and the headers row 1, so the convex count stands on row 2 and "not
    // a function" on row 6. From there cmdShowErrors, with span 3, reaches down to row 8, beside
    // the shape and math errors.
    QGroupBox* shape = countFrame(
        this, "frameRegionAnalysis", "Estimated Shape of Constrained Region", lblRegionAnalysis,
        {{txtNumConvex, "convex region", button("cmdShowConvex")},
         {txtNumAlmost, "almost convex region", button("cmdShowNonconvex"), 2},
         {txtNumNonconvex, "nonconvex region"},
         {txtNumNYA, "not yet analyzed", button("cmdShowNYA"), 1, lblNYAwarning},
         {txtNumNAF, "not a function", button("cmdShowErrors"), 3, lblNAFwarning},
         {txtNumShapeErrors, "shape error", nullptr, 1, lblShapeErrorsWarning},
         {txtNumMathErrors, "too many math errors", nullptr, 1, lblMathErrorsWarning}},
        true);
    QGroupBox* feasibility =
        countFrame(this, "frameFeasibilityAnalysis", "Feasibility Analysis", lblFeasibilityAnalysis,
                   {{txt100PctEffect, "100% effective constr.", button("cmdShow100pct")}}, false);
    QGroupBox* redundancy = countFrame(
        this, "frameRedundancyAnalysis", "Redundancy Analysis (relative to sampling enclosure)",
        lblRedundancyAnalysis,
        {{txtRedundantConstraints, "redundant constraints", button("cmdShowRedundantConstraints")},
         {txtRedundantBounds, "redundant bounds", button("cmdShowRedundantBounds")},
         {txt0PctEffect, "0% effective constr.", button("cmdShow0pct")},
         {txtNumIgnored, "ignored", button("cmdShowIgnoredConstraints"), 1, lblIgnoredWarning}},
        false);
    lblValidAnalysis = named(
        new QLabel("For valid results, all function analyses should use the same sampling enclosure.", this),
        "lblValidAnalysis");
    lblValidAnalysis->setWordWrap(true);

    cmdEnclosureStats = named(new QPushButton("Enclosure Statistics", this), "cmdEnclosureStats");
    cmdTrace = named(new QPushButton("Trace", this), "cmdTrace");
    cmdClose = named(new QPushButton("Close", this), "cmdClose");
    cmdHelp = named(new QPushButton("Help", this), "cmdHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdEnclosureStats, cmdTrace, cmdClose, cmdHelp})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shape);
    layout->addWidget(feasibility);
    layout->addWidget(redundancy);
    layout->addWidget(lblValidAnalysis);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    connect(cmdEnclosureStats, &QPushButton::clicked, this, &frmRegion::cmdEnclosureStats_Click);
    connect(cmdTrace, &QPushButton::clicked, this, &frmRegion::cmdTrace_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRegion::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmRegion::cmdHelp_Click);
    SetHelpKey(this, kRegionHelpContext);
}

frmRegion* frmRegion::Open()
{
    frmRegion* w = Get();
    // Without constraints the first activation would unload the window again; it does so
    // here, before the window shows, so no half-shown window is left behind.
    if (Cons.empty()) {
        w->unloadAndWarn();
        return nullptr;
    }
    // Showing the window can activate it, and it may be deleted before the call returns. The
    // QPointer then turns null, while w would point to freed memory.
    QPointer<frmRegion> shown(w);
    ShowChildWindow(w, true);
    // shown is tested first, because reading unloading_ needs a living window. unloading_ also
    // catches a window whose unload is queued but has not run yet.
    return shown && IsLoaded() && !w->unloading_ ? w : nullptr;
}

void frmRegion::Form_Activate()
{
    // A second activation while the unload is pending must not queue another one, or the warning
    // would appear twice.
    if (unloading_)
        return;
    if (Cons.empty()) {
        // Not while the window is being activated: closing it then would leave it half open.
        unloading_ = true;
        // Runs once control is back in the event loop. With this as context, Qt drops the call if
        // the window is destroyed first.
        QTimer::singleShot(0, this, [this] { unloadAndWarn(); });
        return;
    }
    // The summary is kept, so the display, the trace and summary() all work from the same count.
    summary_ = SummarizeRegion();
    display();
}

void frmRegion::display()
{
    const RegionCounts& n = summary_.counts;
    const std::pair<QLineEdit*, std::int32_t> boxes[] = {
        {txtNumConvex, n.NumConvex},         {txtNumAlmost, n.NumAlmost},
        {txtNumNonconvex, n.NumNonconvex},   {txtNumNYA, n.NumNYA},
        {txtNumNAF, n.NumNAF},               {txtNumShapeErrors, n.NumShapeErrors},
        {txtNumMathErrors, n.NumTooManyMathErrors}, {txt100PctEffect, n.Num100PctEffect},
        {txtRedundantConstraints, n.NumRedundantCons}, {txtRedundantBounds, n.NumRedundantBounds},
        {txt0PctEffect, n.Num0PctEffect},    {txtNumIgnored, n.NumIgnored},
    };
    for (const auto& [box, count] : boxes)
        box->setText(QString::number(count));
    lblRegionAnalysis->setText(QString::fromStdString(summary_.RegionText()));
    lblFeasibilityAnalysis->setText(QString::fromStdString(summary_.FeasibilityText));
    lblRedundancyAnalysis->setText(QString::fromStdString(summary_.RedundancyText));
    // These counts qualify the verdicts, so one member is enough to show the label: NumNYA 0 hides
    // it, 1 shows it.
    const std::pair<QLabel*, std::int32_t> warnings[] = {
        {lblNYAwarning, n.NumNYA},
        {lblNAFwarning, n.NumNAF},
        {lblShapeErrorsWarning, n.NumShapeErrors},
        {lblMathErrorsWarning, n.NumTooManyMathErrors},
        {lblIgnoredWarning, n.NumIgnored},
    };
    for (const auto& [label, count] : warnings)
        label->setVisible(count > 0);
    // The table entry works out its own count from n. At 0 the button is hidden, and its retained
    // size keeps the row in place.
    for (std::size_t i = 0; i < listButtons.size(); ++i)
        listButtons[i]->setVisible(kRegionListButtons[i].count(n) > 0);
}

// The table entry decides which workshop opens and with which filter. at() throws
// std::out_of_range for an index beyond the table.
void frmRegion::ShowList(std::size_t index)
{
    const RegionListButton& b = kRegionListButtons.at(index);
    if (b.target == ListTarget::Variables)
        showFilter(frmSortVariables::Open(), b.filter, b.reverse);
    else
        showFilter(frmSortConstraints::Open(), b.filter, b.reverse);
}

// Goes on to the constraints of the enclosure only when ShowEnclosureStatistics returns true;
// otherwise the Constraints Workshop is left alone.
void frmRegion::cmdEnclosureStats_Click()
{
    if (ShowEnclosureStatistics())
        showFilter(frmSortConstraints::Open(), ConstraintShowOnly::EnclosurePartOf, false);
}

// Passes on the summary of the last activation without counting again, so the trace agrees with
// the numbers on screen.
void frmRegion::cmdTrace_Click()
{
    TraceRegion(summary_);
}

void frmRegion::cmdClose_Click()
{
    Unload();
}

void frmRegion::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kRegionHelpContext);
}

// No constraints: the window goes first, then the warning, once.
void frmRegion::unloadAndWarn()
{
    // Set before Unload, so an activation that arrives during the unloading returns at once.
    unloading_ = true;
    Unload();
    // No member is used after Unload, since the window may already be gone while the message is
    // open.
    platform::MsgBox("No constraints in model.", platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
}

bool frmRegion::event(QEvent* e)
{
    // In its sub-window, before it first shows: activation is becoming the MDI area's active
    // child, the first time included.
    if (e->type() == QEvent::ParentChange)
        CallWhenActivated(this, [this] { Form_Activate(); });
    // The base class still gets the event, so the change of parent is completed as usual.
    return SingleWindow::event(e);
}

} // namespace varnix
