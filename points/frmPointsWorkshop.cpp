/*
 * Runs the window that chooses a point, evaluates it and shows its values, feasibility, errors and
 * variable rows. A choice in cboTitle goes through LoadSelectedPoint, which fills the global
 * CurrentPoint and its source, and then ShowCurrentPoint, which evaluates and displays it.
 * Becoming the active MDI child takes the same path, so opening code only selects the item.
 * editMode_ decides which of the two grids the shared buttons work on and holds off reloading on
 * activation.
 */
#include "points/frmPointsWorkshop.h"

#include "core/HelpKey.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "core/frmHelp.h"
#include "platform/NumberFormat.h"
#include "points/ConstraintDistancesModel.h"
#include "points/PointEvaluation.h"
#include "points/PointTrace.h"
#include "points/PointsWorkshop.h"
#include "points/frmPointFuncEvalErrs.h"
#include "workshops/GridView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace varnix {

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an autoDefault button can be pressed by Enter from another control. Enter has
    // its own uses here: changing a coordinate and performing the chosen action.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Plain text keeps names and descriptions with angle brackets from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QComboBox* list(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Never measured from its items: a list may hold 1e5 of them.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The closed box asks for room for 12 characters, whatever its items are.
    c->setMinimumContentsLength(12);
    return c;
}

// To be called once the items are in: the width is that of the widest item plus both frame edges
// and a scroll bar. An item of 180, a frame of 1 and a scroll bar of 17 give 180 + 2 + 17 = 199
// pixels. Measuring the items takes time in a long list, so the constraint and user point lists do
// not come through here.
void fitDropDown(QComboBox* box)
{
    QAbstractItemView* view = box->view();
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + scrollBar);
}

// Fills a list of fixed texts; its drop-down opens wide enough for the longest of them, even
// when the box is narrower.
template <std::size_t N>
void addItems(QComboBox* box, const std::array<const char*, N>& items)
{
    for (const char* item : items)
        box->addItem(item);
    fitDropDown(box);
}

// Together with str this is the crossing between Qt texts and the model's strings; both directions
// use UTF-8, so names survive the round trip.
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string str(const QString& s)
{
    return s.toStdString();
}

// Swallows every key that carries a character; with `onEnter`, Enter runs it instead.
class CharacterFilter : public QObject {
public:
    CharacterFilter(QObject* parent, std::function<void()> onEnter = {})
        : QObject(parent), onEnter_(std::move(onEnter))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // An empty function means that Enter is swallowed and nothing runs.
            if (onEnter_)
                onEnter_();
            return true;
        }
        // True stops the key. Arrows and function keys have no text and pass, so the list can
        // still be walked; letters, digits and the space bar are stopped, which keeps typing from
        // changing the choice. Tab, Backtab and Escape are named because they can carry a control
        // character as their text and would be stopped too.
        return !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
               key->key() != Qt::Key_Escape;
    }

private:
    std::function<void()> onEnter_;
};

// A list whose drop-down opens below it, as a plain list: a style that opens it as a popup
// over the combo box measures every item first (a second for 1e5 constraints).
class ListBelowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// Loading -------------------------------------------------------------------------------------

frmPointsWorkshop::frmPointsWorkshop() : SingleWindow("frmPointsWorkshop", nullptr)
{
    setWindowIcon(MainIcon());
    setWindowTitle("Points Workshop");
    // Has to exist before buildInfoFrame, which gives this model to the distances list.
    distances_ = new ConstraintDistancesModel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addLayout(buildTop());
    layout->addWidget(buildInfoFrame());
    // The two mode frames share one place; exactly one is visible.
    auto* modes = new QGridLayout;
    modes->addWidget(buildInfoMode(), 0, 0);
    modes->addWidget(buildEditMode(), 0, 0);
    layout->addLayout(modes, 1);
    layout->addWidget(buildCommon());
    fraPointModeEdit->hide();
    // Filled before connectControls, so that adding items reaches no handler. restorePointChoice
    // comes last: it needs the items to select one, and it relies on SetTitleQuietly to hold off
    // the handler connected by then.
    fillLists();
    connectControls();
    SetHelpKey(this, kPointsHelpContext);
    // Both check boxes start unchecked, so this first call narrows columns 3 to 8.
    SetPointGridColumns();
    restorePointChoice();
}

frmPointsWorkshop::~frmPointsWorkshop()
{
    // The grid views watch the two grids, members that go before the window's children.
    delete fgrdPoint;
    // A widget deleted by hand leaves its parent's list of children, so Qt does not delete either
    // view a second time.
    delete fgrdEditPoint;
}

QLayout* frmPointsWorkshop::buildTop()
{
    lblPointTitle = label(this, "lblPointTitle", "Point Title:");
    cboTitle = list(this, "cboTitle");
    cboTitleSub = list(this, "cboTitleSub");
    cboTitleSub->setEnabled(false);
    // Editable with a read-only line edit: the box can show a text that is not one of its items,
    // such as the hint below or the message that there are no user-defined points, and the user
    // still cannot type into it.
    cboTitleSub->setEditable(true);
    cboTitleSub->lineEdit()->setReadOnly(true);
    cboTitleSub->setInsertPolicy(QComboBox::NoInsert);
    cboTitleSub->setEditText("select user-defined point");
    lblNumPoints = label(this, "lblNumPoints", "0 valid points available");
    lblDescription = label(this, "lblDescription", "Description:");
    txtPointDescription = new QPlainTextEdit("point description", this);
    txtPointDescription->setObjectName("txtPointDescription");
    txtPointDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Two text lines plus 12 pixels for the edges: a line spacing of 16 gives 44.
    txtPointDescription->setFixedHeight(txtPointDescription->fontMetrics().lineSpacing() * 2 + 12);

    auto* rows = new QGridLayout;
    rows->addWidget(lblPointTitle, 0, 0);
    rows->addWidget(cboTitle, 0, 1);
    rows->addWidget(cboTitleSub, 0, 2);
    rows->addWidget(lblNumPoints, 0, 3);
    rows->addWidget(lblDescription, 1, 0, Qt::AlignTop);
    rows->addWidget(txtPointDescription, 1, 1, 1, 3);
    rows->setColumnStretch(1, 2);
    rows->setColumnStretch(2, 2);
    rows->setColumnStretch(3, 1);
    return rows;
}

QGroupBox* frmPointsWorkshop::buildInfoFrame()
{
    fraPointInfo = new QGroupBox("Information for this Point", this);
    fraPointInfo->setObjectName("fraPointInfo");
    QWidget* f = fraPointInfo;
    Label9 = label(f, "Label9", "Sel. Obj. Value at this Point:");
    lblSelObjVal = label(f, "lblSelObjVal", "the object LHS value");
    lblSINFtitle = label(f, "lblSINFtitle", "SINF:");
    lblSINF = label(f, "lblSINF", "the sinf");
    lblNINFTitle = label(f, "lblNINFTitle", "NINF:");
    lblNINF = label(f, "lblNINF", "the ninf");
    Label5 = label(f, "Label5", "Distance from  Con.");
    cboConstraintsDistances = list(f, "cboConstraintsDistances");
    cboConstraintsDistances->setModel(distances_);
    // With uniform sizes the view measures one row and uses it for the rest, which matters for a
    // model with a great many constraints.
    if (auto* view = qobject_cast<QListView*>(cboConstraintsDistances->view()))
        view->setUniformItemSizes(true);
    auto* style = new ListBelowStyle;
    style->setParent(this); // goes after the list, which is deleted with its frame first
    cboConstraintsDistances->setStyle(style);
    Label4 = label(f, "Label4", "Constraint Evaluation Errors: ");
    lblFuncEvalErrsCons = label(f, "lblFuncEvalErrsCons", "num errors");
    cmdViewFuncEvalErrsCons = button(f, "cmdViewFuncEvalErrsCons", "view");
    Label6 = label(f, "Label6", "Objective Evaluation Errors: ");
    lblFuncEvalErrsObjs = label(f, "lblFuncEvalErrsObjs", "num errors");
    cmdViewFuncEvalErrsObjs = button(f, "cmdViewFuncEvalErrsObjs", "view");

    auto* g = new QGridLayout(f);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(2);
    g->addWidget(Label9, 0, 0);
    g->addWidget(lblSelObjVal, 0, 1);
    g->addWidget(lblSINFtitle, 0, 2, Qt::AlignRight);
    g->addWidget(lblSINF, 0, 3);
    g->addWidget(lblNINFTitle, 0, 4, Qt::AlignRight);
    g->addWidget(lblNINF, 0, 5);
    g->addWidget(Label5, 1, 0);
    g->addWidget(cboConstraintsDistances, 1, 1, 1, 5);
    auto* errors = new QHBoxLayout;
    errors->addWidget(Label4);
    errors->addWidget(lblFuncEvalErrsCons);
    errors->addWidget(cmdViewFuncEvalErrsCons);
    errors->addSpacing(24);
    errors->addWidget(Label6);
    errors->addWidget(lblFuncEvalErrsObjs);
    errors->addWidget(cmdViewFuncEvalErrsObjs);
    errors->addStretch(1);
    g->addLayout(errors, 2, 0, 1, 6);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    return fraPointInfo;
}

QGroupBox* frmPointsWorkshop::buildInfoMode()
{
    fraPointModeInfo = new QGroupBox("Point Info Mode", this);
    fraPointModeInfo->setObjectName("fraPointModeInfo");
    QWidget* f = fraPointModeInfo;
    lblPointNotYetDefined = label(f, "lblPointNotYetDefined", "");
    lblPointNotYetDefined->setAlignment(Qt::AlignCenter);
    lblPointNotYetDefined->setWordWrap(true);
    fgrdPoint = new GridView(pointGrid_, f);
    fgrdPoint->setObjectName("fgrdPoint");
    // A header does not make a column narrower than its minimum section size. It is lowered to the
    // sliver width so that SetPointGridColumns can narrow its columns that far.
    fgrdPoint->mainView()->horizontalHeader()->setMinimumSectionSize(kSliverWidth);
    chkShowTempBndInfo = new QCheckBox("Show Temp Bnd Info", f);
    chkShowTempBndInfo->setObjectName("chkShowTempBndInfo");
    chkShowOrigBndInfo = new QCheckBox("Show Orig Bnd Info", f);
    chkShowOrigBndInfo->setObjectName("chkShowOrigBndInfo");
    cmdSort = button(f, "cmdSort", "Sort on selected column(s) >");
    cboSortType = list(f, "cboSortType");
    cmdAction = button(f, "cmdAction", "Perform Action >");
    cboPointAction = list(f, "cboPointAction");
    cmdEdit = button(f, "cmdEdit", "Edit this Point");

    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(4, 2, 4, 2);
    auto* place = new QGridLayout;
    // The label and the grid share one cell. showUndefinedPoint hides the grid, and the label with
    // the point's description shows in its place.
    place->addWidget(lblPointNotYetDefined, 0, 0);
    place->addWidget(fgrdPoint, 0, 0); // in front of the label
    v->addLayout(place, 1);
    auto* view = new QHBoxLayout;
    view->addWidget(chkShowTempBndInfo);
    view->addWidget(chkShowOrigBndInfo);
    view->addStretch(1);
    view->addWidget(cmdSort);
    view->addWidget(cboSortType);
    v->addLayout(view);
    auto* actions = new QHBoxLayout;
    actions->addWidget(cmdAction);
    actions->addWidget(cboPointAction, 1);
    actions->addSpacing(24);
    actions->addWidget(cmdEdit);
    v->addLayout(actions);
    return fraPointModeInfo;
}

QGroupBox* frmPointsWorkshop::buildEditMode()
{
    fraPointModeEdit = new QGroupBox("Point Edit Mode", this);
    fraPointModeEdit->setObjectName("fraPointModeEdit");
    QWidget* f = fraPointModeEdit;
    txtEditPointName = new QLineEdit(f);
    txtEditPointName->setObjectName("txtEditPointName");
    txtEditPointDescription = new QLineEdit(f);
    txtEditPointDescription->setObjectName("txtEditPointDescription");
    // Edit mode has its own grid content, so its rows and selection are separate from those of
    // pointGrid_.
    fgrdEditPoint = new GridView(editGrid_, f);
    fgrdEditPoint->setObjectName("fgrdEditPoint");
    cmdDone = button(f, "cmdDone", "Exit Edit Mode");
    cmdUndo = button(f, "cmdUndo", "Undo Changes");
    cmdReadPtFromFile = button(f, "cmdReadPtFromFile", "Read Point From File");
    cmdWritePointToFile = button(f, "cmdWritePointToFile", "Write Point To File");
    cmdUpdateInfoFrame = button(f, "cmdUpdateInfoFrame", "Update Information Frame");
    cmdDelete = button(f, "cmdDelete", "Delete");
    cmdSortEdit = button(f, "cmdSortEdit", "Sort on selected column(s) >");
    cboSortTypeEdit = list(f, "cboSortTypeEdit");

    auto* texts = new QGridLayout;
    texts->addWidget(label(f, "lblEditName", "Name"), 0, 0);
    texts->addWidget(txtEditPointName, 0, 1);
    texts->addWidget(label(f, "lblEditDescription", "Description"), 1, 0);
    texts->addWidget(txtEditPointDescription, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(texts);
    left->addWidget(label(f, "lblEditCoordinates", "Coordinates:  (press 'Enter' or double-click to change value)"));
    left->addWidget(fgrdEditPoint, 1);
    auto* sort = new QHBoxLayout;
    sort->addWidget(cmdSortEdit);
    sort->addWidget(cboSortTypeEdit);
    sort->addStretch(1);
    left->addLayout(sort);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdDone, cmdUndo, cmdReadPtFromFile, cmdWritePointToFile, cmdUpdateInfoFrame, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(4, 2, 4, 2);
    h->addLayout(left, 1);
    h->addLayout(buttons);
    return fraPointModeEdit;
}

QGroupBox* frmPointsWorkshop::buildCommon()
{
    // This frame stays visible in both modes; its search and show-only buttons ask editMode_ which
    // grid to use.
    fraCommon = new QGroupBox(this);
    fraCommon->setObjectName("fraCommon");
    QWidget* f = fraCommon;
    cmdShowOnly = button(f, "cmdShowOnly", "Show only >");
    cboShowOnly = list(f, "cboShowOnly");
    cmdFindVar = button(f, "cmdFindVar", "Find Variable");
    cmdTrace = button(f, "cmdTrace", "Trace");
    cmdHelp = button(f, "cmdHelp", "Help");
    cmdExit = button(f, "cmdExit", "Exit");
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(cmdShowOnly);
    h->addWidget(cboShowOnly);
    h->addWidget(cmdFindVar);
    h->addStretch(1);
    h->addWidget(cmdTrace);
    h->addWidget(cmdHelp);
    h->addWidget(cmdExit);
    return fraCommon;
}

void frmPointsWorkshop::fillLists()
{
    addItems(cboPointAction, PointAction::kTexts);
    {
        // The first item added to an empty list becomes the current one. With signals blocked this
        // is not reported as a choice of the user.
        const QSignalBlocker blocker(cboTitle);
        addItems(cboTitle, PointChoice::kTexts);
        cboTitle->setCurrentIndex(0);
    }
    addItems(cboShowOnly, PointShowOnly::kTexts);
    for (QComboBox* sort : {cboSortType, cboSortTypeEdit}) {
        // The order counts: the sort handlers pass false for item 0 and true for the other.
        sort->addItem("ascending");
        sort->addItem("descending");
        fitDropDown(sort);
    }
}

void frmPointsWorkshop::connectControls()
{
    connect(cboTitle, &QComboBox::currentIndexChanged, this, [this] { cboTitle_Click(); });
    connect(cboTitleSub, &QComboBox::currentIndexChanged, this, [this] { cboTitleSub_Click(); });
    connect(cmdShowOnly, &QPushButton::clicked, this, &frmPointsWorkshop::cmdShowOnly_Click);
    connect(cmdSort, &QPushButton::clicked, this, &frmPointsWorkshop::cmdSort_Click);
    connect(cmdSortEdit, &QPushButton::clicked, this, &frmPointsWorkshop::cmdSortEdit_Click);
    connect(cmdFindVar, &QPushButton::clicked, this, &frmPointsWorkshop::cmdFindVar_Click);
    connect(cmdTrace, &QPushButton::clicked, this, &frmPointsWorkshop::cmdTrace_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmPointsWorkshop::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPointsWorkshop::cmdExit_Click);
    connect(cmdAction, &QPushButton::clicked, this, &frmPointsWorkshop::cmdAction_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPointsWorkshop::cmdEdit_Click);
    connect(cmdDone, &QPushButton::clicked, this, &frmPointsWorkshop::cmdDone_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &frmPointsWorkshop::cmdUndo_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPointsWorkshop::cmdDelete_Click);
    connect(cmdUpdateInfoFrame, &QPushButton::clicked, this, &frmPointsWorkshop::cmdUpdateInfoFrame_Click);
    connect(cmdReadPtFromFile, &QPushButton::clicked, this, &frmPointsWorkshop::cmdReadPtFromFile_Click);
    connect(cmdWritePointToFile, &QPushButton::clicked, this, &frmPointsWorkshop::cmdWritePointToFile_Click);
    connect(cmdViewFuncEvalErrsCons, &QPushButton::clicked, this, &frmPointsWorkshop::cmdViewFuncEvalErrsCons_Click);
    connect(cmdViewFuncEvalErrsObjs, &QPushButton::clicked, this, &frmPointsWorkshop::cmdViewFuncEvalErrsObjs_Click);
    connect(chkShowTempBndInfo, &QCheckBox::clicked, this, &frmPointsWorkshop::SetPointGridColumns);
    connect(chkShowOrigBndInfo, &QCheckBox::clicked, this, &frmPointsWorkshop::SetPointGridColumns);
    connect(fgrdEditPoint, &GridView::DblClick, this, &frmPointsWorkshop::fgrdEditPoint_DblClick);
    // Only the first UTF-16 unit of the typed text is passed on as the key code. An empty text has
    // no first character and is dropped.
    connect(fgrdEditPoint, &GridView::KeyPress, this, [this](const QString& text) {
        if (!text.isEmpty())
            fgrdEditPoint_KeyPress(text.at(0).unicode());
    });
    // Typing goes straight into the global CurrentPoint, without a confirming step. textChanged
    // also fires when code changes the field, so filling these two boxes writes their texts to
    // CurrentPoint as well.
    connect(txtEditPointName, &QLineEdit::textChanged, this,
            [](const QString& t) { CurrentPoint.Name = str(t); });
    connect(txtEditPointDescription, &QLineEdit::textChanged, this,
            [](const QString& t) { CurrentPoint.Description = str(t); });
    cboTitle->installEventFilter(new CharacterFilter(this));
    cboTitleSub->installEventFilter(new CharacterFilter(this));
    // Enter in this list performs the action, as cmdAction does. In the two point lists above it
    // is swallowed without effect. The filters belong to the window and live as long as it does.
    cboPointAction->installEventFilter(new CharacterFilter(this, [this] { cmdAction_Click(); }));
}

// The choice of the last opening, or item 0 after a model load. Set quietly: the activation
// that follows the first show loads the point.
void frmPointsWorkshop::restorePointChoice()
{
    std::int16_t item = PointChoice::BoundsLower;
    // An empty title counts as no earlier choice, whatever source is stored. The source is reset
    // too, so that it agrees with the item selected below.
    if (SelectedPointTitle.empty()) {
        PointSourceKind = PointSource::Special;
        PointSourceIndex = 0;
    } else if (PointSourceKind == PointSource::Special) {
        // The stored index is forced into the range of the special items: -3 becomes 0, and a
        // value beyond Closest becomes Closest.
        item = static_cast<std::int16_t>(std::clamp(PointSourceIndex, 0, static_cast<std::int32_t>(PointChoice::Closest)));
    } else if (PointSourceKind == PointSource::BestFound) {
        item = PointChoice::BestFound;
    } else if (PointSourceKind == PointSource::BestFeasible) {
        item = PointChoice::BestFeasible;
    } else if (PointSourceKind == PointSource::User) {
        item = PointChoice::UserDefined;
    }
    SetTitleQuietly(item);
}

// Opening and requests ------------------------------------------------------------------------

frmPointsWorkshop* frmPointsWorkshop::Open()
{
    frmPointsWorkshop* w = Get();
    w->showInWorkspace();
    return w;
}

// False means that edit mode was open and saveOrDropEdits did not let it go; the choice is then
// left as it was. Edit mode has to end before the new choice, because loading a point overwrites
// CurrentPoint, where the edited name and description are kept.
bool frmPointsWorkshop::ShowPointChoice(std::int16_t choice)
{
    // Asked before Get, so that the question about edits concerns a window that was already there.
    const bool loaded = IsLoaded();
    frmPointsWorkshop* w = Get();
    if (loaded && w->editMode_) {
        if (!w->saveOrDropEdits())
            return false;
        w->showInfoMode();
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // Inside an MDI area the parent widget is the subwindow. With another parent or none the cast
    // gives null, and the window counts as not active.
    const bool active = sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    w->SetTitleQuietly(choice);
    // Becoming the active child loads the point; a window in front already loads it here.
    if (active)
        w->cboTitle_Click();
    w->showInWorkspace();
    return true;
}

void frmPointsWorkshop::Unload()
{
    if (!IsLoaded())
        return;
    // Set before closing, because closeEvent reads it to skip the question about unsaved edits.
    current()->unloading_ = true;
    CloseChildWindow(current());
}

// Selects an item without loading its point. setCurrentIndex still emits its signal, but
// cboTitle_Click returns at once while the list is disabled. The former state is put back, not
// simply true, so a list that was already disabled stays so. shownTitle_ is set here because the
// handler that otherwise sets it did no work.
void frmPointsWorkshop::SetTitleQuietly(std::int16_t item)
{
    const bool enabled = cboTitle->isEnabled();
    cboTitle->setEnabled(false);
    cboTitle->setCurrentIndex(item);
    cboTitle->setEnabled(enabled);
    shownTitle_ = item;
}

// Choosing and loading a point ----------------------------------------------------------------

void frmPointsWorkshop::cboTitle_Click()
{
    if (!cboTitle->isEnabled())
        return;
    LoadSelectedPoint();
    ShowCurrentPoint();
    // Set after loading and showing, so until then shownTitle_ still holds the former choice.
    shownTitle_ = static_cast<std::int16_t>(cboTitle->currentIndex());
}

// Turns the chosen item into CurrentPoint and records its source for the next opening. The second
// list is disabled first; FillUserPointsList enables it again when there are user points to choose
// from.
void frmPointsWorkshop::LoadSelectedPoint()
{
    cboTitleSub->setEnabled(false);
    const auto choice = static_cast<std::int16_t>(cboTitle->currentIndex());
    if (choice >= PointChoice::BoundsLower && choice <= PointChoice::Closest) {
        // Built in a new PointData, so that no error list, gradient or other value of the former
        // point stays behind in CurrentPoint.
        PointData p;
        MakeSpecialPoint(choice, p);
        CurrentPoint = std::move(p);
        PointSourceKind = PointSource::Special;
        PointSourceIndex = choice;
    } else if (choice == PointChoice::BestFound || choice == PointChoice::BestFeasible) {
        LoadBestPoint(choice);
    } else if (choice == PointChoice::UserDefined) {
        FillUserPointsList();
        PointSourceKind = PointSource::User;
        PointSourceIndex = 0;
    } else if (choice == PointChoice::MakeNew) {
        MakeNewUserPoint();
    }
    // restorePointChoice tests this title: once it is not empty, the next opening returns to the
    // stored source.
    SelectedPointTitle = CurrentPoint.Name;
    ShowPointInStatusBar();
}

void frmPointsWorkshop::FillUserPointsList()
{
    // Clearing and refilling change the current index. Unblocked, each change would run
    // cboTitleSub_Click and could evaluate and show a point in the middle of the fill.
    const QSignalBlocker blocker(cboTitleSub);
    cboTitleSub->clear();
    // A first point that is not defined counts as having no points at all.
    if (!UserPoints.empty() && UserPoints.front().Defined) {
        for (const PointData& p : UserPoints)
            cboTitleSub->addItem(qs(p.Name));
        // The point is shown by the caller, once.
        cboTitleSub->setCurrentIndex(0);
        cboTitleSub->setEnabled(true);
        CurrentPoint = UserPoints.front();
    } else {
        cboTitleSub->setEditText("there are no user-defined points");
        // Marked undefined, so that ShowCurrentPoint takes the branch that shows the description
        // below in place of the grid.
        CurrentPoint.Defined = false;
        CurrentPoint.Description = kNoUserPointsDescription;
    }
}

void frmPointsWorkshop::cboTitleSub_Click()
{
    const int selection = cboTitleSub->currentIndex();
    // The index is -1 when the list has no current item. The second test stops an index for which
    // UserPoints has no point.
    if (selection < 0 || static_cast<std::size_t>(selection) >= UserPoints.size())
        return;
    // CurrentPoint is a copy, so later changes to it do not reach UserPoints by themselves.
    CurrentPoint = UserPoints[static_cast<std::size_t>(selection)];
    PointSourceKind = PointSource::User;
    PointSourceIndex = selection;
    ShowCurrentPoint();
}

void frmPointsWorkshop::ShowPointInStatusBar()
{
    SetStatusPanelText(5, "Point: " + CurrentPoint.Name);
    RefreshStatusBar();
}

// Showing the point ---------------------------------------------------------------------------

void frmPointsWorkshop::ShowCurrentPoint()
{
    // An undefined point is neither evaluated nor handed back to its source.
    if (!CurrentPoint.Defined) {
        showUndefinedPoint();
        return;
    }
    // This call evaluates the point, so it goes before the steps that show or compare it. The
    // counters are reset before UpdateSpecialPoints and reported after it, so the report concerns
    // this point alone. StorePointInSource comes last and gets the point with what the earlier
    // steps filled in.
    ShowFeasibilityInfo();
    ShowSelObjValue();
    FillPointGrid();
    fgrdPoint->setVisible(true);
    ShowNumFeasiblePoints();
    ResetSpecialPointCounters();
    UpdateSpecialPoints(CurrentPoint);
    ReportPointMadeSpecial();
    StorePointInSource(CurrentPoint, static_cast<std::int16_t>(cboTitle->currentIndex()));
}

void frmPointsWorkshop::showUndefinedPoint()
{
    for (QLabel* l : {lblSelObjVal, lblFuncEvalErrsCons, lblFuncEvalErrsObjs, lblNINF, lblSINF})
        l->clear();
    SetStatusPanelText(5, "Point: " + CurrentPoint.Name);
    // Emptied before Reload, so that the list does not go on showing the distances of the former
    // point. A selection of -1 means no line.
    ConstraintDistances.lines.clear();
    ConstraintDistances.selected = -1;
    distances_->Reload();
    txtPointDescription->setPlainText(qs(CurrentPoint.Description));
    lblPointNotYetDefined->setText(qs(CurrentPoint.Description));
    fgrdPoint->setVisible(false);
    // The count belongs to the chosen list, whether or not its point can be shown.
    ShowNumFeasiblePoints();
}

void frmPointsWorkshop::ShowFeasibilityInfo()
{
    EvaluateShownPoint();
    // The model is reloaded between the evaluation and the selection: selected is an index into
    // the new lines, and set earlier it would be applied to the old ones.
    distances_->Reload();
    cboConstraintsDistances->setCurrentIndex(ConstraintDistances.selected);
    // An NINF of 0 counts as feasible. The sentence about it then takes the place of the SINF
    // value, so both titles are hidden. Otherwise NINF stands against the number of constraints: 3
    // with an n_con of 12 reads 3/12.
    const bool feasible = CurrentPoint.NINF == 0;
    if (feasible) {
        lblSINF->setText("This point is feasible");
        lblNINF->clear();
    } else {
        lblSINF->setText(qs(platform::Text(CurrentPoint.SINF)));
        lblNINF->setText(qs(std::to_string(CurrentPoint.NINF) + "/" + std::to_string(ModelStats.n_con)));
    }
    lblNINFTitle->setVisible(!feasible);
    lblSINFtitle->setVisible(!feasible);
    ShowFuncEvalErrorCounts();
}

void frmPointsWorkshop::ShowFuncEvalErrorCounts()
{
    // Goes first, because the counts and the button states below are read from ConErrs and
    // ObjErrs. A view button is enabled when its own list has failures, by the same test that the
    // error window uses.
    CompleteEvalErrors(static_cast<std::int16_t>(cboTitle->currentIndex()));
    lblFuncEvalErrsCons->setText(qs(ErrorCountText(CurrentPoint.ConErrs)));
    cmdViewFuncEvalErrsCons->setEnabled(HasFailures(CurrentPoint.ConErrs));
    lblFuncEvalErrsObjs->setText(qs(ErrorCountText(CurrentPoint.ObjErrs)));
    cmdViewFuncEvalErrsObjs->setEnabled(HasFailures(CurrentPoint.ObjErrs));
}

void frmPointsWorkshop::ShowSelObjValue()
{
    lblSelObjVal->setText(qs(SelObjValueText()));
}

void frmPointsWorkshop::ShowNumFeasiblePoints()
{
    lblNumPoints->setText(qs(NumFeasiblePointsText(static_cast<std::int16_t>(cboTitle->currentIndex()))));
}

void frmPointsWorkshop::FillPointGrid()
{
    txtPointDescription->setPlainText(qs(CurrentPoint.Description));
    // Hidden and disabled during the fill, so that half-filled rows are neither painted nor
    // clicked.
    fgrdPoint->setVisible(false);
    fgrdPoint->setEnabled(false);
    // One try per fill: a gradient that fails fails for every row alike.
    if (!CurrentPoint.ObjGradientKnown && CurrentObj > -1)
        GetSelObjGradient(CurrentPoint);
    std::vector<double> conGradient;
    GetSelConGradient(CurrentPoint, conGradient);
    // The two flags tell the grid whether an objective and a constraint are selected, since a
    // gradient without one has no meaning. conGradient is moved into the call and must not be read
    // after it.
    pointGrid_.Fill(ShowOnlyVariables(static_cast<std::int16_t>(cboShowOnly->currentIndex())), CurrentPoint,
                    CurrentObj > -1, std::move(conGradient), CurrentCon >= 0);
    SetPointGridColumns();
    fgrdPoint->setVisible(true);
    fgrdPoint->setEnabled(true);
}

void frmPointsWorkshop::SetPointGridColumns()
{
    // Columns are narrowed and not removed, so the column numbers stay the same whatever the check
    // boxes say. A narrowed column gets kSliverWidth, a shown one -1.
    const auto widths = [&](std::initializer_list<int> cols, bool shown) {
        for (int c : cols)
            fgrdPoint->fixColumnWidth(c, shown ? -1 : kSliverWidth);
    };
    widths({6, 7, 8}, chkShowOrigBndInfo->isChecked());
    widths({3, 4, 5}, chkShowTempBndInfo->isChecked());
}

// Activation ----------------------------------------------------------------------------------

void frmPointsWorkshop::Form_Activate()
{
    // The edits of edit mode stay until the user leaves it; a running point action (the main
    // window minimised and restored, a dialog of its own) shows what it found at its end.
    if (editMode_ || actionRunning_)
        return;
    CurrentPoint.ObjGradientKnown = false;
    // The same steps as in cboTitle_Click, without its test for a disabled list. This is where an
    // item that SetTitleQuietly only selected gets its point.
    LoadSelectedPoint();
    ShowCurrentPoint();
    shownTitle_ = static_cast<std::int16_t>(cboTitle->currentIndex());
}

// Becoming the MDI area's active child. The area also reports no active child while the main
// window is inactive (a message box, another program) and this child again when it comes back:
// neither is an activation.
void frmPointsWorkshop::followActivation(QMdiSubWindow* sub)
{
    // Can be reached more than once for one subwindow, as at each change of parent. The mark kept
    // on the subwindow prevents a second connection, which would handle each report twice.
    if (!sub || !sub->mdiArea() || sub->property("followed").toBool())
        return;
    sub->setProperty("followed", true);
    sub->installEventFilter(this);
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        // Traced: with this child in front active_ is true. Another program takes over, the area
        // reports null while its window is inactive, and active_ stays true, so the report on
        // return loads nothing. If another child comes to the front instead, active_ becomes false
        // and the next return runs Form_Activate.
        if (active == sub) {
            if (!active_) {
                active_ = true;
                Form_Activate();
            }
        } else if (active || sub->mdiArea()->isActiveWindow()) {
            active_ = false;
        }
    });
}

bool frmPointsWorkshop::event(QEvent* e)
{
    // Being put into a subwindow changes the parent, so this is the moment to start following it.
    // A parent of another kind casts to null and is ignored.
    if (e->type() == QEvent::ParentChange)
        followActivation(qobject_cast<QMdiSubWindow*>(parentWidget()));
    // Shown without a main window.
    if (e->type() == QEvent::Show && !sized_) {
        // The flag makes this first size apply once; later shows keep the size the window has by
        // then.
        sized_ = true;
        resize(kWidth, kHeight);
    }
    const bool handled = SingleWindow::event(e);
    // Controls that need more room (a larger font) widen the window at once.
    if (e->type() == QEvent::LayoutRequest && sized_)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            snapBack(sub);
    return handled;
}

// The first size, at the top left of the main window's workspace.
void frmPointsWorkshop::showInWorkspace()
{
    // The function passed here gives the subwindow its first size and place. It sets sized_ so
    // that the Show event does not also resize the inner widget as if it stood alone.
    ShowChildWindow(this, false, [this](QMdiSubWindow* sub) {
        sized_ = true;
        sub->resize(leastWidth(sub), kHeight);
        sub->move(0, 0);
    });
}

// The first width, or wider where the controls' captions need more (a larger font).
int frmPointsWorkshop::leastWidth(const QMdiSubWindow* sub)
{
    // If kWidth were 700, a size hint of 760 would give 760 and one of 650 would give 700.
    return std::max(kWidth, sub->minimumSizeHint().width());
}

// Resizing snaps back: never narrower than the first width, always the first height.
void frmPointsWorkshop::snapBack(QMdiSubWindow* sub)
{
    // In these states the size follows from the state itself, and forcing the usual height on the
    // subwindow would spoil it.
    if (sub->isMinimized() || sub->isMaximized() || sub->isShaded())
        return;
    const QSize size(std::max(sub->width(), leastWidth(sub)), kHeight);
    // The resize raises a Resize event, which comes back here through eventFilter. The comparison
    // ends that round, as the size then already fits.
    if (size != sub->size())
        sub->resize(size);
}

bool frmPointsWorkshop::eventFilter(QObject* watched, QEvent* e)
{
    // The filter reacts only to the subwindow that holds the window now. The event is not
    // swallowed, so the subwindow still lays itself out.
    if (e->type() == QEvent::Resize && watched == parentWidget())
        snapBack(static_cast<QMdiSubWindow*>(watched));
    return SingleWindow::eventFilter(watched, e);
}

void frmPointsWorkshop::closeEvent(QCloseEvent* e)
{
    // Comes before the question about edits and applies to an unload as well, because a running
    // action still shows its result in this window.
    if (refuseDuringAction()) {
        e->ignore();
        return;
    }
    // Exit and the close box ask about unsaved edits; an unload asks nothing.
    if (editMode_ && !unloading_ && !saveOrDropEdits()) {
        e->ignore();
        return;
    }
    SingleWindow::closeEvent(e);
}

// Buttons of both modes -----------------------------------------------------------------------

void frmPointsWorkshop::cmdShowOnly_Click()
{
    const auto filter = static_cast<std::int16_t>(cboShowOnly->currentIndex());
    if (!ShowOnlyAccepted(filter)) {
        // A refused filter falls back to All, and the handler runs again with that item, so that
        // the grid agrees with what the list says.
        cboShowOnly->setCurrentIndex(PointShowOnly::All);
        cmdShowOnly_Click();
        return;
    }
    if (!editMode_) {
        // For an undefined point the grid is hidden, and FillPointGrid would make it visible
        // again.
        if (CurrentPoint.Defined)
            FillPointGrid();
    } else {
        FillEditPointGrid();
    }
}

void frmPointsWorkshop::cmdSort_Click()
{
    pointGrid_.Sort(cboSortType->currentIndex() != 0);
}

void frmPointsWorkshop::cmdSortEdit_Click()
{
    editGrid_.Sort(cboSortTypeEdit->currentIndex() != 0);
}

GridView* frmPointsWorkshop::visibleGrid() const
{
    return editMode_ ? fgrdEditPoint : fgrdPoint;
}

VariableRowsGrid& frmPointsWorkshop::visibleContent()
{
    // The grids have different types. The casts to their common base give both branches one type
    // and make the result a reference to the live grid, so a selection set through it shows on
    // screen.
    return editMode_ ? static_cast<VariableRowsGrid&>(editGrid_) : static_cast<VariableRowsGrid&>(pointGrid_);
}

void frmPointsWorkshop::cmdFindVar_Click()
{
    const std::optional<std::string> name = platform::prompts().input(
        {"Enter the case-sensitive full name of the variable you are looking for:", "Variable Search", ""});
    // A cancelled prompt gives no value and an empty entry an empty text; both end the search
    // without a message.
    if (!name || name->empty())
        return;
    VariableRowsGrid& content = visibleContent();
    // The search covers the rows of the visible grid, so a variable left out by the show-only
    // filter is not found. Row 0 stands for not found, which means no variable can be in it.
    const std::int32_t row = content.FindRow(*name);
    if (row == 0) {
        platform::MsgBox("Variable not found among those currently displayed.", platform::Buttons::OK,
                         platform::Icon::None, "Variable Search");
        return;
    }
    // The selection starts at column 0 and is extended to the last one, so the whole row is
    // marked: with 9 columns it runs from 0 to 8. The view then takes the focus and scrolls, since
    // the row may lie outside the visible part.
    content.SetCell(row, 0);
    content.ExtendSelection(row, content.Cols() - 1);
    GridView* grid = visibleGrid();
    grid->mainView()->setFocus();
    grid->scrollToCell(row, 0);
}

void frmPointsWorkshop::cmdTrace_Click()
{
    TracePoint();
}

void frmPointsWorkshop::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kPointsHelpContext);
}

void frmPointsWorkshop::cmdExit_Click()
{
    CloseChildWindow(this);
}

void frmPointsWorkshop::cmdViewFuncEvalErrsCons_Click()
{
    // Until EvalErrsKnown is set the error lists say nothing about this point, and the click has
    // no effect. The argument 1 opens the window on the constraints.
    if (CurrentPoint.EvalErrsKnown)
        frmPointFuncEvalErrs::Show(1);
}

void frmPointsWorkshop::cmdViewFuncEvalErrsObjs_Click()
{
    // The same condition, with 0 for the objectives.
    if (CurrentPoint.EvalErrsKnown)
        frmPointFuncEvalErrs::Show(0);
}

} // namespace varnix
