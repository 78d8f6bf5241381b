/*
 * Builds a workshop window's controls, passes what the user does on to a WorkshopGrid and shows
 * that grid's own changes through the WorkshopView calls. The values live in the workshop; the
 * controls only mirror them, with their signals blocked while they are set, so that showing a
 * value never triggers a handler. Actions go through runAction, whose flag lets the event filter
 * refuse a close while a long operation still uses the window. The same filter starts Layout on
 * each resize. Exiting or running an action may destroy the form, so those paths use copies or a
 * QPointer afterwards.
 */
#include "workshops/WorkshopForm.h"

#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MdiChild.h"
#include "core/frmHelp.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace varnix {

namespace {
// Twips as pixels (15 twips to a pixel).
constexpr int pixels(int twips)
{
    // Integer division drops the remainder: 210 twips give 14 pixels, and 220 twips give 14 as
    // well.
    return twips / 15;
}
// Shared by both sides of the grid: 14 pixels in all, 7 on the left and 7 on the right.
constexpr int kGridSideAllowance = pixels(210);
constexpr int kRightMargin = pixels(150);
constexpr int kTopBandHeight = 36;
constexpr int kBottomFrameHeight = 104;

template <class Texts>
QComboBox* comboOf(QWidget* parent, const char* name, const Texts& texts)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // The first item added to an empty QComboBox becomes its current one. No handler is connected
    // at that time, so the workshop hears nothing of it.
    for (const auto& t : texts)
        box->addItem(QString::fromStdString(std::string(t)));
    return box;
}
} // namespace

WorkshopForm::WorkshopForm(QWidget* window, WorkshopGrid& grid, const WorkshopFormSetup& setup,
                           std::function<void()> exit)
    : QObject(window), window_(window), workshop_(grid), setup_(setup), exit_(std::move(exit))
{
    window_->setWindowTitle(setup_.caption);
    window_->setMinimumSize(pixels(setup_.minWidth), pixels(setup_.minHeight));
    // The filter and action lists are read here once. The action list is filled by
    // WorkshopGrid::Load, so Load has to run before the form is made.
    build();
    // Only after build, because the view calls use the controls without testing them for null.
    workshop_.SetView(this);
    // Before connectControls, so the controls take the workshop's values before any of their
    // changes can be sent back to it.
    ControlsChanged();
    connectControls();
    // Last, so that Layout, which a resize event starts, finds every control it places.
    window_->installEventFilter(this);
}

WorkshopForm::~WorkshopForm()
{
    // The grid view watches the workshop grid: both links go while the workshop grid is alive.
    delete grid;
    workshop_.SetView(nullptr);
    // The registered callback holds a plain pointer to the window and must not outlive it. A kind
    // of -1 means that none was registered.
    if (hourglassKind_ >= 0)
        SetAnalysisHourglass(hourglassKind_, nullptr);
}

void WorkshopForm::ShowHourglassDuringAnalyses(std::int16_t kind)
{
    // One kind is remembered, and the destructor clears only that one, so a form registers for a
    // single kind.
    hourglassKind_ = kind;
    SetAnalysisHourglass(kind, [window = window_](bool busy) {
        if (busy)
            window->setCursor(Qt::WaitCursor);
        else
            window->unsetCursor();
    });
}

void WorkshopForm::build()
{
    // The band, the grid, the label and the two frames are in no Qt layout: Layout places them by
    // hand. Only the controls inside the band and the frames are arranged by layouts.
    topBand_ = new QWidget(window_);
    cmdShowOnly = new QPushButton("Show only >", topBand_);
    cboShowOnly = comboOf(topBand_, "cboShowOnly", workshop_.FilterItems());
    chkReverse = new QCheckBox(setup_.reverseCaption, topBand_);
    lblNumVisible = new QLabel(setup_.countDesign, topBand_);
    auto* top = new QHBoxLayout(topBand_);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(cmdShowOnly);
    top->addWidget(cboShowOnly);
    top->addWidget(chkReverse);
    // The stretch takes the spare width and so keeps the count line at the right end of the band.
    top->addStretch(1);
    top->addWidget(lblNumVisible);

    if (setup_.fillingLabel) {
        Label1 = new QLabel("filling grid...", window_);
        Label1->setObjectName("Label1");
    }
    grid = new GridView(workshop_, window_);
    grid->setObjectName(setup_.gridName);

    fraBottom1 = new QFrame(window_);
    cmdSort = new QPushButton(setup_.sortCaption, fraBottom1);
    cboSort = comboOf(fraBottom1, setup_.sortListName, kSortTypeTexts);
    cmdAction = new QPushButton("Perform Action >", fraBottom1);
    cboAction = comboOf(fraBottom1, "cboAction", workshop_.ActionItems());
    auto* left = new QGridLayout(fraBottom1);
    left->addWidget(cmdSort, 0, 0);
    // Left alignment keeps the sort list at its own width, while the action list below fills the
    // stretching column.
    left->addWidget(cboSort, 0, 1, Qt::AlignLeft);
    left->addWidget(cmdAction, 1, 0);
    left->addWidget(cboAction, 1, 1);
    left->setColumnStretch(1, 1);

    fraBottom2 = new QFrame(window_);
    cmdTrace = new QPushButton("Trace", fraBottom2);
    cmdHelp = new QPushButton("Help", fraBottom2);
    cmdExit = new QPushButton("Exit", fraBottom2);
    auto* right = new QGridLayout(fraBottom2);
    if (setup_.freezeCaption) {
        chkFreezeTitles = new QCheckBox(setup_.freezeCaption, fraBottom2);
        chkFreezeTitles->setObjectName("chkFreezeTitles");
        right->addWidget(chkFreezeTitles, 0, 0, 1, 3);
    }
    right->addWidget(cmdTrace, 1, 0);
    right->addWidget(cmdHelp, 1, 1);
    right->addWidget(cmdExit, 1, 2);
    // The size hint is read after the buttons and the optional freeze box are in the layout. The
    // width is fixed from then on, and Layout relies on it to place both frames.
    fraBottom2->setFixedSize(fraBottom2->sizeHint().width(), kBottomFrameHeight);
    fraBottom1->setFixedHeight(kBottomFrameHeight);

    const struct {
        QWidget* w;
        const char* name;
    } names[] = {{cmdShowOnly, "cmdShowOnly"}, {chkReverse, "chkReverse"}, {lblNumVisible, "lblNumVisible"},
                 {fraBottom1, "fraBottom1"},   {fraBottom2, "fraBottom2"}, {cmdSort, "cmdSort"},
                 {cmdAction, "cmdAction"},     {cmdTrace, "cmdTrace"},     {cmdHelp, "cmdHelp"},
                 {cmdExit, "cmdExit"}};
    for (const auto& n : names)
        n.w->setObjectName(n.name);
    // Without this option the action list keeps the normal key handling of a combo box.
    if (setup_.enterRunsAction)
        cboAction->installEventFilter(this);
    // Beneath the grid in the stacking order, so the label shows only while SetGridVisible has the
    // grid hidden.
    if (Label1)
        Label1->lower();
    // A minimum of 15000 twips gives 1000 pixels, which wins over 900; 12000 twips give 800, so
    // 900 is used.
    window_->resize(std::max(pixels(setup_.minWidth), 900), 480);
}

void WorkshopForm::connectControls()
{
    // The handlers keep this reference, so the workshop grid must outlive the form. The
    // connections end with the form, which is their context object.
    WorkshopGrid& w = workshop_;
    // A choice in one of the three lists is only stored; the button beside the list acts on it.
    // The Reverse box differs: its change refills the grid at once.
    connect(cboShowOnly, &QComboBox::currentIndexChanged, this, [&w](int i) { w.ShowOnly = i; });
    connect(cboSort, &QComboBox::currentIndexChanged, this, [&w](int i) { w.SortType = i; });
    connect(cboAction, &QComboBox::currentIndexChanged, this, [&w](int i) { w.Action = i; });
    connect(chkReverse, &QCheckBox::toggled, this, [&w](bool on) { w.chkReverse_Click(on); });
    connect(cmdShowOnly, &QPushButton::clicked, this, [&w] { w.cmdShowOnly_Click(); });
    connect(cmdSort, &QPushButton::clicked, this, [&w] { w.cmdSort_Click(); });
    connect(cmdAction, &QPushButton::clicked, this, &WorkshopForm::cmdAction_Click);
    connect(cmdTrace, &QPushButton::clicked, this, [&w] { w.cmdTrace_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { frmHelp::ShowMyHelp(setup_.helpContext); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exit_(); });
    if (chkFreezeTitles)
        connect(chkFreezeTitles, &QCheckBox::toggled, this, &WorkshopForm::chkFreezeTitles_Click);
    connect(grid, &GridView::Click, this, [&w] { w.Click(); });
    // A mouse button may start an action as the button and Enter do, so it also runs under the
    // flag that holds back a close.
    connect(grid, &GridView::MouseUp, this, [this](int button) { runAction([this, button] { workshop_.GridMouseUp(button); }); });
}

void WorkshopForm::cmdAction_Click()
{
    runAction([this] { workshop_.cmdAction_Click(); });
}

// While an action runs (an analysis pumps events) the window refuses to close.
void WorkshopForm::runAction(const std::function<void()>& action)
{
    // The action may destroy the form; the pointer is then null and the flag is left alone.
    QPointer<WorkshopForm> self(this);
    // An action that pumps events can let a second one start inside it. The inner call finds the
    // flag set and leaves it, so the window stays guarded until the outer action returns.
    const bool outer = !actionRunning_;
    actionRunning_ = true;
    action();
    if (self && outer)
        actionRunning_ = false;
}

bool WorkshopForm::ShowWindow()
{
    // Without items the first activation would unload the window again; it does so here,
    // before the window shows, so no half-shown window is left behind.
    if (!workshop_.HasItems()) {
        unloadAndWarn();
        return false;
    }
    QPointer<WorkshopForm> self(this);
    ShowChild();
    // False if the form is already gone, and also if an activation during the showing found no
    // items and has only scheduled the unloading.
    return self && !unloading_;
}

QMdiSubWindow* WorkshopForm::ShowChild()
{
    return ShowChildWindow(window_, false, [this](QMdiSubWindow* sub) { SizeForMainWindow(sub); });
}

void WorkshopForm::ActivateOrUnload()
{
    // The flag keeps further activations from scheduling a second unloading and a second warning.
    if (unloading_ || workshop_.Activate())
        return;
    // Not while the window is being shown: closing it then would leave it half open.
    unloading_ = true;
    // A zero timer runs once control is back in the event loop. With the form as its context it is
    // dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { unloadAndWarn(); });
}

// No items: the window goes first, then the warning, once.
void WorkshopForm::unloadAndWarn()
{
    unloading_ = true;
    // Both are copied because exit may destroy the form, and with it the function being run; after
    // that call no member is used.
    const WorkshopTexts texts = workshop_.Texts();
    const std::function<void()> exit = exit_;
    exit();
    WarnNoItems(texts);
}

void WorkshopForm::chkFreezeTitles_Click()
{
    // The two frozen columns are column 0 and column 1, the i.d. column.
    grid->setFrozenColumns(chkFreezeTitles && chkFreezeTitles->isChecked() ? 2 : 0);
}

// What the workshop asks of its window ------------------------------------------------------

void WorkshopForm::ControlsChanged()
{
    // Without the blockers, FillGrid clearing Reverse would toggle the box, call chkReverse_Click
    // and refill the grid a second time.
    const QSignalBlocker a(cboShowOnly), b(chkReverse), c(cboSort), d(cboAction);
    // An index past the end of the list shows as no selection: with 5 entries, 7 becomes -1. The
    // workshop's own value is left as it is.
    const auto listed = [](QComboBox* box, std::int32_t index) { return index < box->count() ? index : -1; };
    cboShowOnly->setCurrentIndex(listed(cboShowOnly, workshop_.ShowOnly));
    chkReverse->setChecked(workshop_.Reverse);
    cboSort->setCurrentIndex(listed(cboSort, workshop_.SortType));
    cboAction->setCurrentIndex(listed(cboAction, workshop_.Action));
    lblNumVisible->setText(QString::fromStdString(workshop_.CountLine()));
}

void WorkshopForm::SetGridVisible(bool visible)
{
    if (!visible) {
        // Hiding a widget takes the focus from it, so this is read first. Calls to hide and show
        // must alternate: a second hide in a row would overwrite the answer after the focus had
        // moved.
        gridHadFocus_ = grid->isAncestorOf(QApplication::focusWidget());
        grid->hide();
        return;
    }
    grid->show();
    if (gridHadFocus_)
        grid->setFocus();
    gridHadFocus_ = false;
}

void WorkshopForm::Repaint()
{
    // Only asks for a repaint; Qt paints when it next handles events.
    window_->update();
}

void WorkshopForm::FocusActionList()
{
    cboAction->setFocus();
}

// Events --------------------------------------------------------------------------------------

// Enter performs the action; no other character reaches the list, so nothing can be typed
// into it (keys without a character, such as Tab and the arrows, keep their work).
bool WorkshopForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == window_)
        return windowEvent(e);
    if (watched == cboAction && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Return is the main key, Enter the one on the number pad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdAction_Click();
            return true;
        }
        if (!key->text().isEmpty())
            return true;
    }
    return QObject::eventFilter(watched, e);
}

// The window's resizes, and a close while an action that pumps events (an analysis, a bound
// tightening) still uses the window: refused.
bool WorkshopForm::windowEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Resize:
        Layout();
        // False lets the window handle the resize itself as well.
        return false;
    case QEvent::Close:
        // Both are needed: a short action does not block closing, nor does a long operation that
        // this window did not start.
        if (actionRunning_ && IsBusy()) {
            RefuseWhileBusy();
            // Ignoring the event tells Qt to keep the window open; returning true keeps the
            // window's own close handler from accepting it after all.
            e->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void WorkshopForm::SizeForMainWindow(QMdiSubWindow* sub)
{
    QMdiArea* area = sub->mdiArea();
    // The width comes from the main window, the height from the area that holds the child windows.
    // A main window 1200 wide and an area 700 high give 1080 by 560, unless a minimum is larger.
    const int width = static_cast<int>(0.9 * area->window()->width());
    const int height = std::max(pixels(setup_.minHeight), static_cast<int>(0.8 * area->viewport()->height()));
    sub->resize(std::max(width, pixels(setup_.minWidth)), height);
    sub->move(0, 0);
}

void WorkshopForm::Layout()
{
    // A minimized sub-window has no useful size, so the controls keep their last places.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget()); sub && sub->isMinimized())
        return;
    const int w = window_->width();
    const int h = window_->height();
    const int gridTop = kTopBandHeight + 4;
    topBand_->setGeometry(kGridSideAllowance / 2, 4, w - kGridSideAllowance, kTopBandHeight - 4);
    // The allowance covers everything but the grid. With a height of 480 and an allowance of 2250
    // twips (150 pixels), the grid is 330 high and the frames start at 40 + 330 = 370. A window
    // lower than the allowance gives a grid of height 0, not a negative one.
    const int gridHeight = std::max(h - pixels(setup_.bottomBandAllowance), 0);
    grid->setGeometry(kGridSideAllowance / 2, gridTop, w - kGridSideAllowance, gridHeight);
    if (Label1) {
        const QSize label = Label1->sizeHint();
        Label1->setGeometry((w - label.width()) / 2, gridTop + (gridHeight - label.height()) / 2, label.width(),
                            label.height());
    }
    const int bandTop = gridTop + gridHeight;
    // With a window 900 wide and a right frame of 200, this frame starts at 900 - 200 - 10 = 690,
    // and the left one fills 0 to 690.
    fraBottom2->move(w - fraBottom2->width() - kRightMargin, bandTop);
    fraBottom1->setGeometry(0, bandTop, std::max(w - fraBottom2->width() - kRightMargin, 0), fraBottom1->height());
}

} // namespace varnix
