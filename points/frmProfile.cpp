/*
 * Builds the three-tab profile window and carries traffic both ways between its controls and the
 * profiler_ it owns. Clicks, option choices and typed text go down into the profiler's handlers or
 * its public fields; results come back through Changed, whose bit mask picks which parts of the
 * window are refilled from the profiler's state. The controls must exist before they are
 * connected, and the profiler gets its view after both. Open is the way in from outside: it stores
 * the function to profile, then shows the window so that activation sets it up. Closing detaches
 * the profiler from the window again.
 */
#include "points/frmProfile.h"

#include "core/EntryFocus.h"
#include "core/HelpKey.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "core/frmHelp.h"
#include "platform/NumberFormat.h"
#include "points/ProfileChart.h"
#include "points/frmPointsWorkshop.h"
#include "points/frmProfileError.h"
#include "workshops/GridView.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace varnix {

namespace {

// 12300 x 8400 twips.
constexpr int kWidth = 820;
// Both sizes are the twips divided by 15: 12300 / 15 = 820 and 8400 / 15 = 560.
constexpr int kHeight = 560;

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Plain text keeps Qt from reading a value or function name that contains angle brackets as rich
// text.
QLabel* label(QWidget* parent, const char* name, const char* text = "")
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

// The code becomes the button's id in its group, so a click delivers the source code directly and
// showControls can find the button again from it. The frame must have its layout already, because
// frame->layout() is used without a check.
QRadioButton* option(QGroupBox* frame, QButtonGroup* group, const char* name, const char* caption, int code)
{
    auto* o = new QRadioButton(caption, frame);
    o->setObjectName(name);
    group->addButton(o, code);
    frame->layout()->addWidget(o);
    return o;
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// The two function variables are set before anything else, so an activation set off by the showing
// finds the new function and not the previous one.
void frmProfile::Open(std::int16_t kind, std::int32_t index)
{
    ProfileFuncKind = kind;
    ProfileFuncIndex = index;
    frmProfile* w = Get();
    // Showing a window that is the active child already activates nothing.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // This has to be read before ShowChildWindow, since afterwards the window may be in front in
    // either case. A window without a sub-window gives null from the cast and counts as not
    // active.
    const bool active = sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    ShowChildWindow(w, false, [w](QMdiSubWindow* sub) { w->placeFirstTime(sub); });
    // With the window in front already, a second Open for another function would change only the
    // stored kind and index; calling the handler by hand brings the display up to date.
    if (active)
        w->Form_Activate();
}

// Members are destroyed after this body but before the QWidget base deletes its children, which is
// why the view can't be left to its parent. Deleting a child by hand also takes it off the
// parent's list, so it isn't deleted twice.
frmProfile::~frmProfile()
{
    // The grid view watches the profiler's grid, a member that goes before the window's children.
    delete fgrdProfilePoints;
}

// The control pointers have no initial values, so nothing may touch them until the three build
// methods have run.
frmProfile::frmProfile() : SingleWindow("frmProfile", nullptr)
{
    setWindowIcon(MainIcon());
    setWindowTitle("Function Profile");
    sstProfile = new QTabWidget(this);
    sstProfile->setObjectName("sstProfile");
    // The order fixes the tab indexes 0, 1 and 2; checkNumPlotPts relies on the set-up page being
    // index 1.
    sstProfile->addTab(buildPlotTab(), "Profile Plot");
    sstProfile->addTab(buildSetupTab(), "Profile Setup");
    sstProfile->addTab(buildPointsTab(), "Profile Points");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(sstProfile);

    // Needs all three pages: it dereferences their controls and searches the window for its
    // buttons.
    connectControls();
    SetHelpKey(this, kProfileHelpContext);
    profiler_.SetView(this);
    // This first refresh is called directly to bring the new controls in line with the profiler's
    // starting state. PointNumber isn't asked for, because showChart fills that box as well.
    Changed(Chart | Labels | Controls);
}

// The page is made without a parent; addTab in the constructor gives it to the tab widget. The
// controls have the page as their parent and are destroyed with it.
QWidget* frmProfile::buildPlotTab()
{
    auto* tab = new QWidget;
    grphProfile = new ProfileChart(tab);
    grphProfile->setObjectName("grphProfile");
    cmdPlotReplot = button(tab, "cmdPlotReplot", "Plot/Replot");
    cmdErrors = button(tab, "cmdErrors", "See Errors");
    cmdTrace = button(tab, "cmdTrace", "Trace");
    lblLineLength = label(tab, "lblLineLength");
    lblNumErrors = label(tab, "lblNumErrors");
    lblNextPointA = label(tab, "lblNextPointA", "Select Pt. No. >");
    sldSelectPointNumber = new QSlider(Qt::Horizontal, tab);
    sldSelectPointNumber->setObjectName("sldSelectPointNumber");
    sldSelectPointNumber->setTickPosition(QSlider::TicksBelow);
    txtNextPointA = new QLineEdit(tab);
    txtNextPointA->setObjectName("txtNextPointA");
    // Room for six digits and 16 pixels of margin. This limits the width of the box, not the
    // length of what can be typed.
    txtNextPointA->setMaximumWidth(txtNextPointA->fontMetrics().horizontalAdvance("000000") + 16);
    cmdHelp = button(tab, "cmdHelp", "Help");
    cmdExit = button(tab, "cmdExit", "Exit");

    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel("Line Length:", tab), 0, 0);
    figures->addWidget(lblLineLength, 0, 1);
    figures->addWidget(new QLabel("Errors:", tab), 1, 0);
    figures->addWidget(lblNumErrors, 1, 1);
    // Reserves the width of a long number in exponent form, so that values up to that width leave
    // the column as it is.
    figures->setColumnMinimumWidth(1, lblLineLength->fontMetrics().horizontalAdvance("-8.88888E+888") + 8);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdPlotReplot);
    commands->addWidget(cmdErrors);
    commands->addWidget(cmdTrace);
    commands->addSpacing(16);
    commands->addLayout(figures);
    commands->addStretch(1);
    commands->addWidget(cmdHelp);
    commands->addWidget(cmdExit);
    auto* slider = new QHBoxLayout;
    slider->addWidget(lblNextPointA);
    slider->addWidget(sldSelectPointNumber, 1);
    slider->addWidget(txtNextPointA);
    auto* layout = new QVBoxLayout(tab);
    // Only the chart has a stretch factor in this layout, so extra height goes to it and not to
    // the slider or button rows.
    layout->addWidget(grphProfile, 1);
    layout->addLayout(slider);
    layout->addLayout(commands);
    return tab;
}

QWidget* frmProfile::buildSetupTab()
{
    auto* tab = new QWidget;
    lblFunctionProfiled = label(tab, "lblFunctionProfiled");
    frameNumPoints = frame(tab, "frameNumPoints", "Number of Plot Points?");
    // "100" stands only until the first showControls, which replaces it if the profiler holds a
    // different text.
    txtNumPlotPts = new QLineEdit("100", frameNumPoints);
    txtNumPlotPts->setObjectName("txtNumPlotPts");
    txtNumPlotPts->setMaximumWidth(txtNumPlotPts->fontMetrics().horizontalAdvance("00000000") + 16);
    (new QHBoxLayout(frameNumPoints))->addWidget(txtNumPlotPts);

    frameSourceA = frame(tab, "frameSourceA", "Source of Point A");
    frameStaticA = frame(frameSourceA, "frameStaticA", "Static");
    // Installed before the options are made, since option() adds each button to the frame's
    // existing layout.
    new QVBoxLayout(frameStaticA);
    (new QVBoxLayout(frameSourceA))->addWidget(frameStaticA);
    // A group of its own makes the Point A options exclusive among themselves and independent of
    // Point B. Ids need to be unique only within a group, so both groups can use the same code,
    // such as EndpointSource::Midpoint.
    optA = new QButtonGroup(this);
    optAStaticVLB = option(frameStaticA, optA, "optAStaticVLB", "All variables at temp lower bounds", EndpointSource::LowerBounds);
    optAStaticVMP = option(frameStaticA, optA, "optAStaticVMP", "All variables at midpoint of temp bounds", EndpointSource::Midpoint);
    optAStaticVUB = option(frameStaticA, optA, "optAStaticVUB", "All variables at temp upper bounds", EndpointSource::UpperBounds);
    optAStaticMan = option(frameStaticA, optA, "optAStaticMan", "Read from Profile Points grid", EndpointSource::FromGrid);
    optAStaticRandom = option(frameStaticA, optA, "optAStaticRandom", "Random", EndpointSource::Random);
    // These three sources depend on an earlier plot; showControls enables them only while
    // LastPlotSourcesAvailable is set.
    optASeqMinPt = option(frameStaticA, optA, "optASeqMinPt", "From last plot: minimum point", EndpointSource::LastMinimum);
    optASeqMaxPt = option(frameStaticA, optA, "optASeqMaxPt", "From last plot: maximum point", EndpointSource::LastMaximum);
    optASeqSlider = option(frameStaticA, optA, "optASeqSlider", "From last plot: set manually on slider", EndpointSource::SliderPoint);

    frameSourceB = frame(tab, "frameSourceB", "Source of Point B");
    new QVBoxLayout(frameSourceB);
    optB = new QButtonGroup(this);
    optBVLB = option(frameSourceB, optB, "optBVLB", "All variables at temp lower bounds", EndpointSource::LowerBounds);
    optBVMid = option(frameSourceB, optB, "optBVMid", "All variables as midpoint of temp bounds", EndpointSource::Midpoint);
    optBVUB = option(frameSourceB, optB, "optBVUB", "All variables at upper temp bounds", EndpointSource::UpperBounds);
    optBManual = option(frameSourceB, optB, "optBManual", "Read from Profile Points grid", EndpointSource::FromGrid);
    optBRandom = option(frameSourceB, optB, "optBRandom", "Random", EndpointSource::Random);
    // The two gradient directions are taken at Point A, so they are offered for Point B alone.
    optBGradDir = option(frameSourceB, optB, "optBGradDir", "Gradient direction at Point A", EndpointSource::Gradient);
    optBRevGradDir = option(frameSourceB, optB, "optBRevGradDir", "Reverse gradient direction at Point A",
                            EndpointSource::ReverseGradient);
    // layout() returns the base type, which has no addStretch. The cast holds because this frame
    // was given a QVBoxLayout above; another kind of layout there would need a change here.
    static_cast<QVBoxLayout*>(frameSourceB->layout())->addStretch(1);

    auto* sources = new QHBoxLayout;
    // Top alignment lets each group keep its own height, although the two hold different numbers
    // of options.
    sources->addWidget(frameSourceA, 1, Qt::AlignTop);
    sources->addWidget(frameSourceB, 1, Qt::AlignTop);
    auto* top = new QHBoxLayout;
    top->addWidget(frameNumPoints);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(lblFunctionProfiled);
    layout->addLayout(top);
    layout->addLayout(sources);
    layout->addStretch(1);
    return tab;
}

QWidget* frmProfile::buildPointsTab()
{
    auto* tab = new QWidget;
    lblFuncProfiledPts = label(tab, "lblFuncProfiledPts");
    lblSelectedVariable = label(tab, "lblSelectedVariable");
    lblMinValue = label(tab, "lblMinValue");
    lblMaxValue = label(tab, "lblMaxValue");
    // The view is built on the grid inside profiler_, so both show the same cells, and the view
    // must not outlive the profiler.
    fgrdProfilePoints = new GridView(profiler_.fgrdProfilePoints(), tab);
    fgrdProfilePoints->setObjectName("fgrdProfilePoints");
    cmdGetPointAFromPtsWS = button(tab, "cmdGetPointAFromPtsWS", "Set Point A to point showing in the Points Workshop");
    cmdGetPointBFromPtsWS = button(tab, "cmdGetPointBFromPtsWS", "Set Point B to point showing in the Points Workshop");
    cmdReadPointA = button(tab, "cmdReadPointA", "Read Point A from file");
    cmdReadPointB = button(tab, "cmdReadPointB", "Read Point B from file");
    cmdPointsTrace = button(tab, "cmdPointsTrace", "Trace");
    cmdPtsHelp = button(tab, "cmdPtsHelp", "Help");

    auto* labels = new QGridLayout;
    labels->addWidget(lblFuncProfiledPts, 0, 0);
    labels->addWidget(lblMinValue, 0, 1);
    labels->addWidget(lblSelectedVariable, 1, 0);
    labels->addWidget(lblMaxValue, 1, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdGetPointAFromPtsWS, 0, 0);
    buttons->addWidget(cmdReadPointA, 0, 1);
    buttons->addWidget(cmdPointsTrace, 0, 2);
    buttons->addWidget(cmdGetPointBFromPtsWS, 1, 0);
    buttons->addWidget(cmdReadPointB, 1, 1);
    buttons->addWidget(cmdPtsHelp, 1, 2);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(labels);
    layout->addWidget(fgrdProfilePoints, 1);
    layout->addLayout(buttons);
    return tab;
}

// Buttons lead to named handlers, while options and text boxes write straight into the profiler's
// fields. idClicked comes only from the user, so checking an option in showControls doesn't write
// back. textChanged also fires on setText, but then it stores the text that was just read from the
// profiler.
void frmProfile::connectControls()
{
    connect(cmdPlotReplot, &QPushButton::clicked, this, &frmProfile::cmdPlotReplot_Click);
    connect(cmdErrors, &QPushButton::clicked, this, &frmProfile::cmdErrors_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmProfile::cmdExit_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmProfile::cmdHelp_Click);
    connect(cmdPtsHelp, &QPushButton::clicked, this, &frmProfile::cmdPtsHelp_Click);
    connect(fgrdProfilePoints, &GridView::Click, this, &frmProfile::fgrdProfilePoints_Click);
    connect(cmdGetPointAFromPtsWS, &QPushButton::clicked, this, &frmProfile::cmdGetPointAFromPtsWS_Click);
    connect(cmdGetPointBFromPtsWS, &QPushButton::clicked, this, &frmProfile::cmdGetPointBFromPtsWS_Click);
    connect(cmdReadPointA, &QPushButton::clicked, this, &frmProfile::cmdReadPointA_Click);
    connect(cmdReadPointB, &QPushButton::clicked, this, &frmProfile::cmdReadPointB_Click);
    connect(cmdTrace, &QPushButton::clicked, this, &frmProfile::cmdTrace_Click);
    connect(cmdPointsTrace, &QPushButton::clicked, this, &frmProfile::cmdPointsTrace_Click);
    connect(optA, &QButtonGroup::idClicked, this, [this](int id) { profiler_.SourceA = static_cast<std::int16_t>(id); });
    connect(optB, &QButtonGroup::idClicked, this, [this](int id) { profiler_.SourceB = static_cast<std::int16_t>(id); });
    // Runs on each change, so the profiler's text can be half typed: entering 250 in an empty box
    // stores "2", "25" and "250". Whether it is acceptable is decided later, in checkNumPlotPts.
    connect(txtNumPlotPts, &QLineEdit::textChanged, this,
            [this](const QString& t) { profiler_.txtNumPlotPts = t.toStdString(); });
    connect(txtNextPointA, &QLineEdit::textChanged, this,
            [this](const QString& t) { profiler_.txtNextPointA = t.toStdString(); });
    // Lets eventFilter see the slider's mouse releases without a subclass of QSlider.
    sldSelectPointNumber->installEventFilter(this);
    // The box is checked when the focus moves on inside the window (once per edit) and by
    // Plot/Replot; the buttons take the focus by the keyboard only, so a click leaves it there.
    focus_ = new EntryFocus(this, {txtNumPlotPts}, [](int) {}, [this](int) { return checkNumPlotPts(); });
    // The search goes through all nested levels, so it finds the buttons on the three pages. A
    // button created after this point would be left out.
    for (QPushButton* b : findChildren<QPushButton*>())
        EntryFocus::keyboardFocusOnly(b);
}

// Public procedures ---------------------------------------------------------------------------

void frmProfile::CopyErrorPts(QComboBox* list) const
{
    // The point's number travels as item data beside its text; the error window looks the point up
    // by that number. Items are appended and nothing is cleared, so the caller passes an empty
    // list.
    for (const ErrorPointItem& item : profiler_.CopyErrorPts())
        list->addItem(qs(item.text), item.number);
}

// Handlers ------------------------------------------------------------------------------------

void frmProfile::Form_Activate()
{
    profiler_.Activate();
}

// Serves both as the focus check and as the second check before a plot. It copies the box into the
// profiler first, so that what is judged is exactly what is on screen; anything but Accepted
// returns false and leads the user back.
bool frmProfile::checkNumPlotPts()
{
    profiler_.txtNumPlotPts = txtNumPlotPts->text().toStdString();
    if (profiler_.txtNumPlotPts_LostFocus() == PlotPointsCheck::Accepted)
        return true;
    // Back to the box, on its tab.
    sstProfile->setCurrentIndex(1);
    // Comes after the tab change because a box on a hidden page can't take the keyboard focus.
    txtNumPlotPts->setFocus();
    return false;
}

// Two gates stand before the plot. The first settles an edit whose check is still due; the second
// compares the box with the count in use. With a count of 100, "100" passes straight through,
// while "abc" left from a refused entry differs and is checked again. A mere difference in
// spelling, such as "0100", only causes the check to run once more.
void frmProfile::cmdPlotReplot_Click()
{
    if (!focus_->checkPending())
        return;
    // An entry refused earlier and left in the box is refused again.
    if (txtNumPlotPts->text().toStdString() != platform::Text(profiler_.NumPlotPts) && !checkNumPlotPts())
        return;
    profiler_.cmdPlotReplot_Click();
}

void frmProfile::cmdErrors_Click()
{
    profiler_.cmdErrors_Click();
}

void frmProfile::cmdExit_Click()
{
    Unload();
}

void frmProfile::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kProfileHelpContext);
}

void frmProfile::cmdPtsHelp_Click()
{
    frmHelp::ShowMyHelp(kProfileHelpContext);
}

void frmProfile::fgrdProfilePoints_Click()
{
    profiler_.fgrdProfilePoints_Click();
}

void frmProfile::cmdGetPointAFromPtsWS_Click()
{
    // 1 means Point A and 2 means Point B, here and in ReadPointFromFile.
    profiler_.SetPointFromPointsWorkshop(1);
}

void frmProfile::cmdGetPointBFromPtsWS_Click()
{
    profiler_.SetPointFromPointsWorkshop(2);
}

void frmProfile::cmdReadPointA_Click()
{
    // Both read buttons hand over the same request object.
    profiler_.ReadPointFromFile(1, CommonDialogGetPointsABFile);
}

void frmProfile::cmdReadPointB_Click()
{
    profiler_.ReadPointFromFile(2, CommonDialogGetPointsABFile);
}

void frmProfile::cmdTrace_Click()
{
    profiler_.cmdTrace_Click();
}

void frmProfile::cmdPointsTrace_Click()
{
    profiler_.cmdPointsTrace_Click();
}

// What the profiler changed -------------------------------------------------------------------

void frmProfile::Changed(unsigned parts)
{
    // The bits are tested one by one and can be combined: Chart | Labels refreshes those two and
    // leaves the options and the plot-point box alone.
    if (parts & Chart)
        showChart();
    if (parts & Labels)
        showLabels();
    if (parts & Controls)
        showControls();
    // Updates the number by itself, without redrawing the chart; showChart sets the same box when
    // the chart is refreshed.
    if (parts & PointNumber)
        txtNextPointA->setText(qs(profiler_.txtNextPointA));
}

void frmProfile::ShowErrorWindow()
{
    // The error window needs this window to copy the list of points from and to reach the
    // profiler.
    frmProfileError::Show(*this);
}

void frmProfile::UnloadErrorWindow()
{
    frmProfileError::Unload();
}

void frmProfile::ShowPointsWorkshop()
{
    frmPointsWorkshop::Open();
}

void frmProfile::showChart()
{
    grphProfile->Show(profiler_);
    // setRange may clamp the old position, for example from 80 to 50 when the new range ends at
    // 50, and would report a value nobody chose. The slider stays silent until the method returns.
    const QSignalBlocker blocker(sldSelectPointNumber);
    // The range goes in before the value: setting 80 while the old range still ended at 50 would
    // leave the slider at 50.
    sldSelectPointNumber->setRange(0, profiler_.SliderMax);
    sldSelectPointNumber->setTickInterval(profiler_.SliderTickFrequency);
    sldSelectPointNumber->setValue(profiler_.SliderValue);
    txtNextPointA->setText(qs(profiler_.txtNextPointA));
}

void frmProfile::showLabels()
{
    // An empty caption keeps the title already showing, at first the one from the constructor.
    if (!profiler_.Caption.empty())
        setWindowTitle(qs(profiler_.Caption));
    lblFunctionProfiled->setText(qs(profiler_.lblFunctionProfiled));
    lblFuncProfiledPts->setText(qs(profiler_.lblFuncProfiledPts));
    lblSelectedVariable->setText(qs(profiler_.lblSelectedVariable));
    lblLineLength->setText(qs(profiler_.lblLineLength));
    lblNumErrors->setText(qs(profiler_.lblNumErrors));
    lblMinValue->setText(qs(profiler_.lblMinValue));
    lblMaxValue->setText(qs(profiler_.lblMaxValue));
}

void frmProfile::showControls()
{
    const QString points = qs(profiler_.txtNumPlotPts);
    // setText moves the cursor to the end, so equal text is left alone. While the user types, the
    // profiler already holds the same text, and a refresh doesn't disturb the edit.
    if (txtNumPlotPts->text() != points)
        txtNumPlotPts->setText(points);
    // Disabling an option doesn't uncheck it; which one is marked follows from SourceA below.
    for (QRadioButton* o : {optASeqMinPt, optASeqMaxPt, optASeqSlider})
        o->setEnabled(profiler_.LastPlotSourcesAvailable);
    // A code the group doesn't offer gives null here, and the present choice stays marked.
    if (QAbstractButton* a = optA->button(profiler_.SourceA))
        a->setChecked(true);
    if (QAbstractButton* b = optB->button(profiler_.SourceB))
        b->setChecked(true);
}

// Events --------------------------------------------------------------------------------------

bool frmProfile::event(QEvent* e)
{
    // In its sub-window, before it first shows: activation is becoming the MDI area's active
    // child, the first time included.
    if (e->type() == QEvent::ParentChange)
        CallWhenActivated(this, [this] { Form_Activate(); });
    // Shown without a main window.
    if (e->type() == QEvent::Show && !sized_) {
        // The flag is shared with placeFirstTime. Once either has run, showing the window again
        // keeps the size the user has given it.
        sized_ = true;
        resize(kWidth, kHeight);
    }
    return SingleWindow::event(e);
}

// The first size, centred in the main window's workspace.
void frmProfile::placeFirstTime(QMdiSubWindow* sub)
{
    sized_ = true;
    // The viewport is measured because sub-windows are positioned inside it, without the area's
    // frame and scroll bars. With 1220 x 760 of room the window lands at (1220 - 820) / 2 = 200
    // and (760 - 560) / 2 = 100.
    const QSize room = sub->mdiArea()->viewport()->size();
    sub->resize(kWidth, kHeight);
    sub->move((room.width() - kWidth) / 2, (room.height() - kHeight) / 2);
}

// Only listens: the release still goes on to the slider. Moves by keyboard or wheel bring no mouse
// release and so aren't copied here.
bool frmProfile::eventFilter(QObject* watched, QEvent* e)
{
    // Any mouse button released on the slider copies its position.
    if (watched == sldSelectPointNumber && e->type() == QEvent::MouseButtonRelease)
        profiler_.sldSelectPointNumber_MouseUp(sldSelectPointNumber->value());
    return SingleWindow::eventFilter(watched, e);
}

// The base class decides first whether the window closes. If the close is refused, the profiler
// keeps its state and its view.
void frmProfile::closeEvent(QCloseEvent* e)
{
    SingleWindow::closeEvent(e);
    if (e->isAccepted()) {
        // Runs while the view is still attached, so that a call back such as UnloadErrorWindow can
        // reach this window; only then is the view taken away.
        profiler_.Form_Unload();
        profiler_.SetView(nullptr);
    }
}

} // namespace varnix
