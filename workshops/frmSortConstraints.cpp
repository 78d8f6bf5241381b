#include "workshops/frmSortConstraints.h"

#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "core/frmHelp.h"
#include "platform/Prompts.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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
// Sizes in pixels (15 twips to a pixel).
constexpr int kMinWidth = 11010 / 15;
constexpr int kMinHeight = 5445 / 15;
constexpr int kBottomBandAllowance = 2310 / 15;
constexpr int kGridSideAllowance = 210 / 15;
constexpr int kRightMargin = 150 / 15;
constexpr int kTopBandHeight = 36;
constexpr int kBottomFrameHeight = 104;

template <class Texts>
QComboBox* comboOf(QWidget* parent, const char* name, const Texts& texts)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& t : texts)
        box->addItem(QString::fromStdString(std::string(t)));
    return box;
}
} // namespace

frmSortConstraints::frmSortConstraints() : SingleWindow("frmSortConstraints", nullptr)
{
    setWindowTitle("Constraints Workshop");
    setWindowIcon(MainIcon());
    setMinimumSize(kMinWidth, kMinHeight);
    buildControls();
    workshop_.SetView(this);
    ControlsChanged();
    connectControls();
    SetAnalysisHourglass(c_Const, [this](bool busy) {
        if (busy)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    });
}

frmSortConstraints::~frmSortConstraints()
{
    SetAnalysisHourglass(c_Const, nullptr);
    workshop_.SetView(nullptr);
}

frmSortConstraints* frmSortConstraints::Open()
{
    frmSortConstraints* w = Get();
    // Without constraints the first activation would unload the window again; it does so
    // here, before the window shows, so no half-shown window is left behind.
    if (!w->workshop_.HasItems()) {
        w->unloadAndWarn();
        return nullptr;
    }
    QPointer<frmSortConstraints> shown(w);
    ShowChildWindow(w);
    return shown && IsLoaded() && !w->unloading_ ? w : nullptr;
}

void frmSortConstraints::buildControls()
{
    topBand_ = new QWidget(this);
    cmdShowOnly = new QPushButton("Show only >", topBand_);
    cboShowOnly = comboOf(topBand_, "cboShowOnly", workshop_.FilterItems());
    chkReverse = new QCheckBox("Reverse selection", topBand_);
    lblNumVisible = new QLabel("xx of yy rows visible.", topBand_);
    auto* top = new QHBoxLayout(topBand_);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(cmdShowOnly);
    top->addWidget(cboShowOnly);
    top->addWidget(chkReverse);
    top->addStretch(1);
    top->addWidget(lblNumVisible);

    Label1 = new QLabel("filling grid...", this);
    fgrdConstraints = new GridView(workshop_, this);

    fraBottom1 = new QFrame(this);
    cmdSort = new QPushButton("Sort on Selected Column(s) >", fraBottom1);
    cboSortType = comboOf(fraBottom1, "cboSortType", kSortTypeTexts);
    cmdAction = new QPushButton("Perform Action >", fraBottom1);
    cboAction = comboOf(fraBottom1, "cboAction", workshop_.ActionItems());
    auto* left = new QGridLayout(fraBottom1);
    left->addWidget(cmdSort, 0, 0);
    left->addWidget(cboSortType, 0, 1, Qt::AlignLeft);
    left->addWidget(cmdAction, 1, 0);
    left->addWidget(cboAction, 1, 1);
    left->setColumnStretch(1, 1);

    fraBottom2 = new QFrame(this);
    chkFreezeTitles = new QCheckBox("Freeze constraint names/i.d.", fraBottom2);
    cmdTrace = new QPushButton("Trace", fraBottom2);
    cmdHelp = new QPushButton("Help", fraBottom2);
    cmdExit = new QPushButton("Exit", fraBottom2);
    auto* right = new QGridLayout(fraBottom2);
    right->addWidget(chkFreezeTitles, 0, 0, 1, 3);
    right->addWidget(cmdTrace, 1, 0);
    right->addWidget(cmdHelp, 1, 1);
    right->addWidget(cmdExit, 1, 2);
    fraBottom2->setFixedSize(fraBottom2->sizeHint().width(), kBottomFrameHeight);
    fraBottom1->setFixedHeight(kBottomFrameHeight);

    const struct {
        QWidget* w;
        const char* name;
    } names[] = {{cmdShowOnly, "cmdShowOnly"}, {chkReverse, "chkReverse"},   {lblNumVisible, "lblNumVisible"},
                 {Label1, "Label1"},           {fgrdConstraints, "fgrdConstraints"}, {fraBottom1, "fraBottom1"},
                 {fraBottom2, "fraBottom2"},   {cmdSort, "cmdSort"},         {cmdAction, "cmdAction"},
                 {chkFreezeTitles, "chkFreezeTitles"}, {cmdTrace, "cmdTrace"}, {cmdHelp, "cmdHelp"},
                 {cmdExit, "cmdExit"}};
    for (const auto& n : names)
        n.w->setObjectName(n.name);
    cboAction->installEventFilter(this);
    Label1->lower();
    resize(std::max(kMinWidth, 900), 480);
}

void frmSortConstraints::connectControls()
{
    connect(cboShowOnly, &QComboBox::currentIndexChanged, this, [this](int i) { workshop_.ShowOnly = i; });
    connect(cboSortType, &QComboBox::currentIndexChanged, this, [this](int i) { workshop_.SortType = i; });
    connect(cboAction, &QComboBox::currentIndexChanged, this, [this](int i) { workshop_.Action = i; });
    connect(chkReverse, &QCheckBox::toggled, this, [this](bool on) { workshop_.chkReverse_Click(on); });
    connect(cmdShowOnly, &QPushButton::clicked, this, &frmSortConstraints::cmdShowOnly_Click);
    connect(cmdSort, &QPushButton::clicked, this, &frmSortConstraints::cmdSort_Click);
    connect(cmdAction, &QPushButton::clicked, this, &frmSortConstraints::cmdAction_Click);
    connect(chkFreezeTitles, &QCheckBox::toggled, this, &frmSortConstraints::chkFreezeTitles_Click);
    connect(cmdTrace, &QPushButton::clicked, this, &frmSortConstraints::cmdTrace_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSortConstraints::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSortConstraints::cmdExit_Click);
    connect(fgrdConstraints, &GridView::Click, this, &frmSortConstraints::fgrdConstraints_Click);
    connect(fgrdConstraints, &GridView::MouseUp, this, &frmSortConstraints::fgrdConstraints_MouseUp);
}

// Public procedures ---------------------------------------------------------------------------

void frmSortConstraints::UpdateCurrentLabels()
{
    workshop_.UpdateCurrentLabels();
}

void frmSortConstraints::UpdateGrid()
{
    workshop_.UpdateGrid();
}

void frmSortConstraints::FillGrid()
{
    workshop_.FillGrid();
}

void frmSortConstraints::cmdShowOnly_Click()
{
    workshop_.cmdShowOnly_Click();
}

void frmSortConstraints::cmdSort_Click()
{
    workshop_.cmdSort_Click();
}

// Handlers ------------------------------------------------------------------------------------

void frmSortConstraints::Form_Activate()
{
    if (unloading_ || workshop_.Activate())
        return;
    // Not while the window is being shown: closing it then would leave it half open.
    unloading_ = true;
    QTimer::singleShot(0, this, [this] { unloadAndWarn(); });
}

// No constraints: the window goes first, then the warning, once.
void frmSortConstraints::unloadAndWarn()
{
    unloading_ = true;
    const std::string warning = workshop_.Texts().noItemsWarning;
    Unload();
    platform::MsgBox(warning, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
}

void frmSortConstraints::cmdAction_Click()
{
    QPointer<frmSortConstraints> self(this);
    actionRunning_ = true;
    workshop_.cmdAction_Click();
    if (self)
        actionRunning_ = false;
}

void frmSortConstraints::cmdTrace_Click()
{
    workshop_.cmdTrace_Click();
}

void frmSortConstraints::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kConstraintsHelpContext);
}

void frmSortConstraints::cmdExit_Click()
{
    Unload();
}

void frmSortConstraints::chkFreezeTitles_Click()
{
    fgrdConstraints->setFrozenColumns(chkFreezeTitles->isChecked() ? 2 : 0);
}

void frmSortConstraints::fgrdConstraints_Click()
{
    workshop_.Click();
}

void frmSortConstraints::fgrdConstraints_MouseUp(int button)
{
    if (button != 2)
        return;
    QPointer<frmSortConstraints> self(this);
    actionRunning_ = true;
    workshop_.fgrdConstraints_MouseUp(button);
    if (self)
        actionRunning_ = false;
}

// What the workshop asks of its window -------------------------------------------------------

void frmSortConstraints::ControlsChanged()
{
    const QSignalBlocker a(cboShowOnly), b(chkReverse), c(cboSortType), d(cboAction);
    const auto listed = [](QComboBox* box, std::int32_t index) { return index < box->count() ? index : -1; };
    cboShowOnly->setCurrentIndex(listed(cboShowOnly, workshop_.ShowOnly));
    chkReverse->setChecked(workshop_.Reverse);
    cboSortType->setCurrentIndex(listed(cboSortType, workshop_.SortType));
    cboAction->setCurrentIndex(listed(cboAction, workshop_.Action));
    lblNumVisible->setText(QString::fromStdString(workshop_.CountLine()));
}

void frmSortConstraints::SetGridVisible(bool visible)
{
    if (!visible) {
        gridHadFocus_ = fgrdConstraints->isAncestorOf(QApplication::focusWidget());
        fgrdConstraints->hide();
        return;
    }
    fgrdConstraints->show();
    if (gridHadFocus_)
        fgrdConstraints->setFocus();
    gridHadFocus_ = false;
}

void frmSortConstraints::Repaint()
{
    update();
}

void frmSortConstraints::FocusActionList()
{
    cboAction->setFocus();
}

// Events --------------------------------------------------------------------------------------

bool frmSortConstraints::event(QEvent* e)
{
    // In its sub-window: activation is becoming the MDI area's active child.
    if (e->type() == QEvent::ParentChange)
        OnChildActivated(this, [this] { Form_Activate(); });
    if (e->type() == QEvent::Show && !sized_)
        sizeForMainWindow();
    return SingleWindow::event(e);
}

// Enter performs the action; no other character reaches the list, so nothing can be typed
// into it (keys without a character, such as Tab and the arrows, keep their work).
bool frmSortConstraints::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cboAction && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdAction_Click();
            return true;
        }
        if (!key->text().isEmpty())
            return true;
    }
    return SingleWindow::eventFilter(watched, e);
}

// The width of 0.9 times the main window's, once the window is in its sub-window, at the top
// left of the main window's area.
void frmSortConstraints::sizeForMainWindow()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    sized_ = true;
    const int width = static_cast<int>(0.9 * area->window()->width());
    const int height = std::max(kMinHeight, static_cast<int>(0.8 * area->viewport()->height()));
    sub->resize(std::max(width, kMinWidth), height);
    sub->move(0, 0);
}

void frmSortConstraints::resizeEvent(QResizeEvent* e)
{
    SingleWindow::resizeEvent(e);
    placeControls();
}

// The grid takes the room the bands leave; the right frame keeps to the right edge.
void frmSortConstraints::placeControls()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isMinimized())
        return;
    const int w = width();
    const int h = height();
    const int gridTop = kTopBandHeight + 4;
    topBand_->setGeometry(kGridSideAllowance / 2, 4, w - kGridSideAllowance, kTopBandHeight - 4);
    const int gridHeight = std::max(h - kBottomBandAllowance, 0);
    fgrdConstraints->setGeometry(kGridSideAllowance / 2, gridTop, w - kGridSideAllowance, gridHeight);
    const QSize label = Label1->sizeHint();
    Label1->setGeometry((w - label.width()) / 2, gridTop + (gridHeight - label.height()) / 2, label.width(),
                        label.height());
    const int bandTop = gridTop + gridHeight;
    fraBottom2->move(w - fraBottom2->width() - kRightMargin, bandTop);
    fraBottom1->setGeometry(0, bandTop, std::max(w - fraBottom2->width() - kRightMargin, 0),
                            fraBottom1->height());
}

void frmSortConstraints::closeEvent(QCloseEvent* e)
{
    // An action that pumps events (an analysis) still uses this window when it returns.
    if (actionRunning_ && IsBusy()) {
        RefuseWhileBusy();
        e->ignore();
        return;
    }
    SingleWindow::closeEvent(e);
}

} // namespace varnix
