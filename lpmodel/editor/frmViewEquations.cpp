// The model window: its layout, loading, filters, lists and details, navigation between the
// tabs, Help, About and closing. The editing commands are in frmViewEquationsCommands.cpp.
#include "lpmodel/editor/frmViewEquations.h"

#include "lpmodel/LPModel.h"
#include "lpmodel/editor/EquationBox.h"
#include "lpmodel/editor/FrameWithTitle.h"
#include "lpmodel/editor/Grids.h"
#include "lpmodel/editor/LibraryHelp.h"
#include "lpmodel/editor/ShownLists.h"

#include "platform/DoEvents.h"
#include "platform/Error.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <span>

namespace quillet {

namespace {

const char* const kTitle = "Quillet";
// These indexes follow the order of the addTab calls in buildForm, Columns first and Rows second.
// Reordering the pages means changing them too.
constexpr int kColumnsTab = 0;
constexpr int kRowsTab = 1;
QString count(std::int32_t n)
{
    return QString::number(n);
}

QString number(double x)
{
    return QString::fromStdString(platform::Text(x));
}

// Plain text format keeps Qt from reading a label as rich text when it contains something like a
// tag.
QLabel* plainLabel(const char* text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The tables are created first because buildForm hands them to the grids. buildMenus needs the
// layout made by buildForm, and loadForm comes last because it uses the filters, the grids and the
// menu items by name.
frmViewEquations::frmViewEquations(LPModel& model, QWidget* parent)
    : QDialog(parent), Parent(model), rowList_(new ShownListTable(model, Side::Rows, this)),
      colList_(new ShownListTable(model, Side::Columns, this)), rowElements_(new ElementsTable(model, Side::Rows, this)),
      colElements_(new ElementsTable(model, Side::Columns, this)), relation_(new TextLineTable(1, this)),
      bounds_(new TextLineTable(3, this))
{
    setObjectName("frmViewEquations");
    setWindowTitle(kTitle);
    setModal(true);
    setSizeGripEnabled(true);
    buildForm();
    buildMenus();
    resize(760, 580);
    loadForm();
}

frmViewEquations::~frmViewEquations()
{
    // The controls go after this part of the window: none of their signals may reach it.
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------------------
// Layout

void frmViewEquations::buildForm()
{
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName("Frame1");
    txtName = new QLineEdit(frame1);
    txtName->setObjectName("txtName");
    txtDescription = new QPlainTextEdit(frame1);
    txtDescription->setObjectName("txtDescription");
    // Tab moves on to the next control instead of entering a tab character in the description.
    txtDescription->setTabChangesFocus(true);
    // Room for three lines of text and a margin: with a line spacing of 15 pixels the box is 57
    // high.
    txtDescription->setFixedHeight(txtDescription->fontMetrics().lineSpacing() * 3 + 12);
    auto* frameLayout = new QGridLayout(frame1);
    frameLayout->addWidget(plainLabel("Name:", "Label3", frame1), 0, 0);
    frameLayout->addWidget(txtName, 0, 1);
    frameLayout->addWidget(plainLabel("Description:", "Label4", frame1), 1, 0, Qt::AlignTop);
    frameLayout->addWidget(txtDescription, 1, 1);

    sstViewEqns = new QTabWidget(this);
    sstViewEqns->setObjectName("sstViewEqns");

    // The Columns tab.
    auto* columnsPage = new QWidget;
    fraCols = new FrameWithTitle(columnsPage);
    fraCols->setObjectName("fraCols");
    cboColsShowOnly = new QComboBox(fraCols);
    cboColsShowOnly->setObjectName("cboColsShowOnly");
    chkColsInvert = new QCheckBox("Invert Selection", fraCols);
    chkColsInvert->setObjectName("chkColsInvert");
    // The list and its "Loading..." label share one place in the window, and fillColumnList
    // switches between them.
    colsStack_ = new QStackedWidget(fraCols);
    fgrdCols = MakeGrid(colsStack_, "fgrdCols", colList_, {2850, 960}, false);
    Label1 = plainLabel("Loading...", "Label1", colsStack_);
    Label1->setAlignment(Qt::AlignCenter);
    colsStack_->addWidget(fgrdCols);
    colsStack_->addWidget(Label1);
    fgrdColsBounds = MakeTextLine(fraCols, "fgrdColsBounds", bounds_, {1320, 1560, 1200});
    auto* colsFilter = new QHBoxLayout;
    colsFilter->addWidget(cboColsShowOnly, 1);
    colsFilter->addWidget(chkColsInvert);
    auto* colsLayout = new QVBoxLayout(fraCols);
    colsLayout->addLayout(colsFilter);
    colsLayout->addWidget(colsStack_, 1);
    colsLayout->addWidget(fgrdColsBounds);

    fraEqns = new FrameWithTitle(columnsPage);
    fraEqns->setObjectName("fraEqns");
    fgrdColsEqns = MakeGrid(fraEqns, "fgrdColsEqns", colElements_, {2280}, true);
    (new QVBoxLayout(fraEqns))->addWidget(fgrdColsEqns);

    txtColsEqn = new EquationBox(columnsPage);
    txtColsEqn->setObjectName("txtColsEqn");
    txtColsEqn->setMinimumHeight(txtColsEqn->fontMetrics().lineSpacing() * 4 + 8);
    auto* columnsLayout = new QGridLayout(columnsPage);
    columnsLayout->addWidget(fraCols, 0, 0);
    columnsLayout->addWidget(fraEqns, 0, 1);
    columnsLayout->addWidget(txtColsEqn, 1, 0, 1, 2);
    columnsLayout->setRowStretch(0, 3);
    columnsLayout->setRowStretch(1, 1);
    sstViewEqns->addTab(columnsPage, "Columns");

    // The Rows tab.
    auto* rowsPage = new QWidget;
    fraRows = new FrameWithTitle(rowsPage);
    fraRows->setObjectName("fraRows");
    cboRowsShowOnly = new QComboBox(fraRows);
    cboRowsShowOnly->setObjectName("cboRowsShowOnly");
    chkRowsInvert = new QCheckBox("Invert Selection", fraRows);
    chkRowsInvert->setObjectName("chkRowsInvert");
    rowsStack_ = new QStackedWidget(fraRows);
    fgrdRows = MakeGrid(rowsStack_, "fgrdRows", rowList_, {1920, 1080}, false);
    Label2 = plainLabel("Loading...", "Label2", rowsStack_);
    Label2->setAlignment(Qt::AlignCenter);
    rowsStack_->addWidget(fgrdRows);
    rowsStack_->addWidget(Label2);
    auto* rowsFilter = new QHBoxLayout;
    rowsFilter->addWidget(cboRowsShowOnly, 1);
    rowsFilter->addWidget(chkRowsInvert);
    auto* rowsLayout = new QVBoxLayout(fraRows);
    rowsLayout->addLayout(rowsFilter);
    rowsLayout->addWidget(rowsStack_, 1);

    fraVars = new FrameWithTitle(rowsPage);
    fraVars->setObjectName("fraVars");
    fgrdRowsVars = MakeGrid(fraVars, "fgrdRowsVars", rowElements_, {1800, 1320}, true);
    fgrdRowsType = MakeTextLine(fraVars, "fgrdRowsType", relation_, {3360});
    auto* varsLayout = new QVBoxLayout(fraVars);
    varsLayout->addWidget(fgrdRowsVars, 1);
    varsLayout->addWidget(fgrdRowsType);
    auto* rowsPageLayout = new QHBoxLayout(rowsPage);
    rowsPageLayout->addWidget(fraRows, 1);
    rowsPageLayout->addWidget(fraVars, 1);
    sstViewEqns->addTab(rowsPage, "Rows");
    // Done before currentChanged is connected, so building the window does not run
    // sstViewEqns_Click. loadForm sets mCurrentTab to match this choice.
    sstViewEqns->setCurrentIndex(kRowsTab);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(sstViewEqns, 1);

    // The user's actions. What the window selects itself runs its handling on its own.
    connect(cboRowsShowOnly, &QComboBox::activated, this, [this] { guarded([this] { cboRowsShowOnly_Click(); }); });
    connect(cboColsShowOnly, &QComboBox::activated, this, [this] { guarded([this] { cboColsShowOnly_Click(); }); });
    // Qt sends clicked only for the user's own clicks. The handlers can therefore call
    // setChecked(false) on the box without being entered again.
    connect(chkRowsInvert, &QCheckBox::clicked, this, [this] { guarded([this] { chkRowsInvert_Click(); }); });
    connect(chkColsInvert, &QCheckBox::clicked, this, [this] { guarded([this] { chkColsInvert_Click(); }); });
    // Unlike activated and clicked, currentChanged is also sent when the code changes the tab.
    // selectTab relies on this to run the tab's handling.
    connect(sstViewEqns, &QTabWidget::currentChanged, this, [this] { guarded([this] { sstViewEqns_Click(); }); });
    for (QTableView* list : {fgrdRows, fgrdCols, fgrdColsEqns})
        connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, list] { onListCurrentChanged(list); });
    connect(fgrdColsEqns, &QTableView::doubleClicked, this, [this] { guarded([this] { fgrdColsEqns_DblClick(); }); });
    connect(fgrdRowsVars, &QTableView::doubleClicked, this, [this] { guarded([this] { fgrdRowsVars_DblClick(); }); });
    // eventFilter sees the keys of these controls before they do. It handles Delete in the two
    // lists, typed characters in the filter boxes and menu shortcuts in the text boxes.
    for (QObject* watched : std::initializer_list<QObject*>{fgrdRows, fgrdCols, cboRowsShowOnly, cboColsShowOnly,
                                                            txtName, txtDescription})
        watched->installEventFilter(this);
}

// The name becomes the action's object name, which is the key menuItem searches by. A null
// shortcut leaves the action without one. The handler is copied into the connection, so it lives
// as long as the action does.
QAction* frmViewEquations::addItem(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                                   std::function<void()> handler, Changes changes)
{
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(name);
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    connect(action, &QAction::triggered, this, [this, handler, changes] {
        // In view mode the menus hide these commands; nothing reaches them either way.
        if (changes == Changes::Model && !mEditingIsEnabled)
            return;
        guarded(handler);
    });
    menu->addAction(action);
    return action;
}

// Each menu's own object name ends in "Menu", and the plain name goes to the action that stands
// for it. So menuItem("mnuEditRow") finds an action like any other, and disabling it closes off
// the whole submenu.
void frmViewEquations::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName("menuBar");
    layout()->setMenuBar(bar);

    QMenu* file = bar->addMenu("File");
    file->setObjectName("mnuFileMenu");
    file->menuAction()->setObjectName("mnuFile");
    addItem(file, "mnuFileNew", "New MPS File", "Ctrl+N", [this] { mnuFileNew_Click(); }, Changes::Model);
    file->addSeparator();
    addItem(file, "mnuFileOpen", "Open", "Ctrl+O", [this] { mnuFileOpen_Click(); }, Changes::Model);
    addItem(file, "mnuFileSave", "Save", "Ctrl+S", [this] { mnuFileSave_Click(); }, Changes::Model);
    addItem(file, "mnuFileSaveAs", "Save As...", "Ctrl+A", [this] { mnuFileSaveAs_Click(); }, Changes::Model);
    file->addSeparator();
    // Exit is not marked as changing the model, so it still works in view mode. The same holds for
    // the two Help commands.
    addItem(file, "mnuFileExit", "Exit", "Ctrl+Q", [this] { mnuFileExit_Click(); });

    QMenu* edit = bar->addMenu("Edit");
    edit->setObjectName("mnuEditMenu");
    edit->menuAction()->setObjectName("mnuEdit");
    // The state of the submenus is worked out afresh each time the Edit menu opens, so code that
    // changes tab or model need not keep it exact.
    connect(edit, &QMenu::aboutToShow, this, [this] { guarded([this] { mnuEdit_Opening(); }); });
    QMenu* row = edit->addMenu("Row");
    row->setObjectName("mnuEditRowMenu");
    row->menuAction()->setObjectName("mnuEditRow");
    addItem(row, "mnuEditRowAdd", "Add New", nullptr, [this] { mnuEditRowAdd_Click(); }, Changes::Model);
    addItem(row, "mnuEditRowDel", "Delete", nullptr, [this] { mnuEditRowDel_Click(); }, Changes::Model);
    addItem(row, "mnuEditRowRename", "Rename", nullptr, [this] { mnuEditRowRename_Click(); }, Changes::Model);
    addItem(row, "mnuEditRowChangeBnd", "Change Bound", nullptr, [this] { mnuEditRowChangeBnd_Click(); }, Changes::Model);
    row->addSeparator();
    addItem(row, "mnuEditRowAddEle", "Add Element", nullptr, [this] { mnuEditRowAddEle_Click(); }, Changes::Model);
    addItem(row, "mnuEditRowDelEle", "Delete Element", nullptr, [this] { mnuEditRowDelEle_Click(); }, Changes::Model);
    addItem(row, "mnuEditRowChangeEle", "Change Element Value", nullptr, [this] { mnuEditRowChangeEle_Click(); }, Changes::Model);
    QMenu* column = edit->addMenu("Column");
    column->setObjectName("mnuEditColMenu");
    column->menuAction()->setObjectName("mnuEditCol");
    addItem(column, "mnuEditColAdd", "Add New", nullptr, [this] { mnuEditColAdd_Click(); }, Changes::Model);
    addItem(column, "mnuEditColDel", "Delete", nullptr, [this] { mnuEditColDel_Click(); }, Changes::Model);
    addItem(column, "mnuEditColRename", "Rename", nullptr, [this] { mnuEditColRename_Click(); }, Changes::Model);
    addItem(column, "mnuEditColChangeTypeBnd", "Change Type and Bounds", nullptr,
            [this] { mnuEditColChangeTypeBnd_Click(); }, Changes::Model);
    column->addSeparator();
    addItem(column, "mnuEditColDelEle", "Delete Element", nullptr, [this] { mnuEditColDelEle_Click(); }, Changes::Model);
    addItem(column, "mnuEditColChangeEle", "Change Element Value", nullptr, [this] { mnuEditColChangeEle_Click(); }, Changes::Model);
    edit->addSeparator();
    addItem(edit, "mnuEditSimplify", "Simplify Model", nullptr, [this] { mnuEditSimplify_Click(); }, Changes::Model);

    QMenu* help = bar->addMenu("Help");
    help->setObjectName("mnuHelpMenu");
    help->menuAction()->setObjectName("mnuHelp");
    addItem(help, "mnuHelpHelp", "Help", nullptr, [this] { mnuHelpHelp_Click(); });
    addItem(help, "mnuHelpAbout", "About", nullptr, [this] { mnuHelpAbout_Click(); });
}

// The result is null for an unknown name, and the callers use it without a test. A name passed
// here has to match one given in buildMenus, letter for letter.
QAction* frmViewEquations::menuItem(const QString& name) const
{
    return findChild<QAction*>(name);
}

// Runs a handler on behalf of a Qt signal. Qt does not support exceptions passing through its
// event dispatch, so errors are turned into a message box here. Work the handler finished before
// the error stays done.
void frmViewEquations::guarded(const std::function<void()>& handler)
{
    // Nothing a handler meets may leave it: the model's errors end the command with their
    // message.
    try {
        handler();
    } catch (const platform::Error& e) {
        platform::MsgBox(e.description(), platform::Buttons::OK, platform::Icon::None, kTitle);
    } catch (const std::exception& e) {
        platform::MsgBox(e.what(), platform::Buttons::OK, platform::Icon::None, kTitle);
    }
}

// ---------------------------------------------------------------------------------------
// Opening and loading

void frmViewEquations::ShowRow(std::int32_t RowNum)
{
    // The tab goes first, because the details filled by makeCurrent depend on mCurrentTab.
    selectTab(Tab::Rows);
    makeCurrent(fgrdRows, RowNum - 1);
    platform::DoEventsNow();
    ShowModally();
}

// Works like ShowRow, with a column number that also counts from 1. The call comes back only after
// the modal dialog has ended.
void frmViewEquations::ShowCol(std::int32_t ColNum)
{
    selectTab(Tab::Columns);
    makeCurrent(fgrdCols, ColNum - 1);
    platform::DoEventsNow();
    ShowModally();
}

void frmViewEquations::ShowModally()
{
    raise();
    platform::ExecDialog(*this);
}

// The flag is also read by addItem's connection, the Delete key handling and closeEvent, so the
// menu states set here are not the only guard in view mode.
void frmViewEquations::EditMode(bool EditingIsEnabledFlag)
{
    mEditingIsEnabled = EditingIsEnabledFlag;
    menuItem("mnuEdit")->setEnabled(EditingIsEnabledFlag);
    if (EditingIsEnabledFlag)
        return;
    setItems({"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs"}, false);
    txtName->setEnabled(false);
    txtDescription->setEnabled(false);
}

// Fills both filters and both lists and makes the first line of each current. Because the fill
// functions work on the list of mCurrentTab, the tab is switched in the variable alone while the
// visible page stays put.
void frmViewEquations::loadForm()
{
    for (auto [box, items] : {std::pair{cboRowsShowOnly, std::span<const char* const>(kRowFilters)},
                              std::pair{cboColsShowOnly, std::span<const char* const>(kColumnFilters)}}) {
        // Clearing and adding entries changes the box's current index. The signals are held back
        // so that nothing reacts to a half-filled box.
        const QSignalBlocker blocker(box);
        box->clear();
        // The position of an entry is the filter number that refill receives, so the order of
        // these texts carries meaning. Entry 0 is the one that shows everything.
        for (const char* item : items)
            box->addItem(item);
    }
    // A model with rows but no columns, or the other way round, counts as empty here too. Both
    // lists are then filled regardless of the tab.
    const bool empty = Parent.NumRows() == 0 || Parent.NumCols() == 0;
    if (empty)
        FillBothLists();
    // Set for the fill that follows: selectFilter ends in FillCurrentList, which looks only at
    // this variable to decide which list to refill.
    mCurrentTab = Tab::Rows;
    selectFilter(cboRowsShowOnly, 0);
    mCurrentTab = Tab::Columns;
    selectFilter(cboColsShowOnly, 0);
    // Puts the variable back in step with the page the user sees, after the two fills moved it.
    mCurrentTab = sstViewEqns->currentIndex() == kColumnsTab ? Tab::Columns : Tab::Rows;
    if (empty)
        return;
    // The fills made the first entry of each list current.
    menuItem("mnuEditCol")->setEnabled(mCurrentTab == Tab::Columns);
    // The fills enabled both submenus through EnableRowMenu and EnableColumnMenu. Only the one for
    // the visible tab stays enabled.
    menuItem("mnuEditRow")->setEnabled(mCurrentTab == Tab::Rows);
    showModelText();
}

// Used after the model has changed as a whole. Both filters return to their first entry, and
// earlier current lines are lost.
void frmViewEquations::RefreshForm()
{
    ClearForm();
    loadForm();
}

void frmViewEquations::showModelText()
{
    txtName->setText(QString::fromStdString(Parent.ModelName()));
    QString description = QString::fromStdString(Parent.ModelDescription());
    // Line breaks are reduced to a single line feed for the text box, so "a\r\nb" is shown from
    // "a\nb".
    txtDescription->setPlainText(description.replace("\r\n", "\n"));
}

// ---------------------------------------------------------------------------------------
// Filters and lists

void frmViewEquations::selectFilter(QComboBox* box, int index)
{
    {
        // With the signals blocked the handler is called directly below. It therefore runs exactly
        // once, even when the box already stood at this index and Qt would have reported no
        // change.
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(index);
    }
    if (box == cboRowsShowOnly)
        cboRowsShowOnly_Click();
    else
        cboColsShowOnly_Click();
}

void frmViewEquations::cboRowsShowOnly_Click()
{
    if (!cboRowsShowOnly->isEnabled())
        return;
    // Inverting "show all" would leave nothing to show, so the check mark is taken off. That sends
    // no clicked signal, and the list is filled once, by the call below.
    if (cboRowsShowOnly->currentIndex() == 0)
        chkRowsInvert->setChecked(false);
    FillCurrentList();
}

void frmViewEquations::cboColsShowOnly_Click()
{
    if (!cboColsShowOnly->isEnabled())
        return;
    if (cboColsShowOnly->currentIndex() == 0)
        chkColsInvert->setChecked(false);
    FillCurrentList();
}

void frmViewEquations::chkRowsInvert_Click()
{
    // An inverted "show all" is refused.
    if (cboRowsShowOnly->currentIndex() == 0)
        chkRowsInvert->setChecked(false);
    else
        FillCurrentList();
}

void frmViewEquations::chkColsInvert_Click()
{
    if (cboColsShowOnly->currentIndex() == 0)
        chkColsInvert->setChecked(false);
    else
        FillCurrentList();
}

// Goes back to the entry that shows all rows and refills. The refill goes to the list of
// mCurrentTab, so the Rows tab has to be the current one for the row list to change.
void frmViewEquations::ResetRowsFilter()
{
    const QSignalBlocker blocker(cboRowsShowOnly);
    cboRowsShowOnly->setCurrentIndex(0);
    cboRowsShowOnly_Click();
}

// The counterpart for columns, which in the same way needs the Columns tab to be current.
void frmViewEquations::ResetColumnsFilter()
{
    const QSignalBlocker blocker(cboColsShowOnly);
    cboColsShowOnly->setCurrentIndex(0);
    cboColsShowOnly_Click();
}

// Which list is filled depends on mCurrentTab, not on the control that asked for it. Callers set
// the tab before they come here.
void frmViewEquations::FillCurrentList()
{
    if (mCurrentTab == Tab::Rows)
        fillRowList();
    else if (mCurrentTab == Tab::Columns)
        fillColumnList(false);
}

// Fills both lists whatever the tab. The detail grids still follow mCurrentTab, so only the
// current tab's first line gets its details.
void frmViewEquations::FillBothLists()
{
    // The column part leaves the column items as they are.
    fillRowList();
    fillColumnList(true);
}

void frmViewEquations::fillRowList()
{
    ClearRowsGrids();
    rowsStack_->setCurrentWidget(Label2);
    const std::int32_t lines =
        rowList_->refill(cboRowsShowOnly->currentIndex(), chkRowsInvert->isChecked());
    if (lines == 0) {
        DisableRowMenu();
    } else {
        // Needed after each refill, because the model reset has left the grid without a current
        // line.
        makeCurrent(fgrdRows, 0);
        EnableRowMenu();
    }
    rowsStack_->setCurrentWidget(fgrdRows);
    // The title counts the model's rows, not the shown lines: with 10 rows of which a filter
    // selects 3, it reads "Rows (10)". It replaces the "Rows (0)" set by ClearRowsGrids.
    fraRows->setTitleText("Rows (" + count(Parent.NumRows()) + ")");
}

// With editMenuOnly set, only the Column submenu as a whole is switched on or off and its single
// commands keep their state. Otherwise the commands that need a column are switched as well.
void frmViewEquations::fillColumnList(bool editMenuOnly)
{
    ClearColumnsGrids();
    colsStack_->setCurrentWidget(Label1);
    const std::int32_t lines =
        colList_->refill(cboColsShowOnly->currentIndex(), chkColsInvert->isChecked());
    if (lines == 0) {
        if (editMenuOnly)
            menuItem("mnuEditCol")->setEnabled(false);
        else
            DisableColumnMenu();
    } else {
        makeCurrent(fgrdCols, 0);
        if (editMenuOnly)
            menuItem("mnuEditCol")->setEnabled(true);
        else
            EnableColumnMenu();
    }
    colsStack_->setCurrentWidget(fgrdCols);
    fraCols->setTitleText("Columns (" + count(Parent.NumCols()) + ")");
}

// Empties the window without touching the model or the filters. RefreshForm follows it with
// loadForm.
void frmViewEquations::ClearForm()
{
    txtName->clear();
    txtDescription->clear();
    ClearRowsGrids();
    ClearColumnsGrids();
}

void frmViewEquations::ClearRowsGrids()
{
    rowList_->clear();
    relation_->clear();
    // The vector number -1 stands for no row: the grid keeps its header and has no lines.
    rowElements_->show(-1);
    fraRows->setTitleText("Rows (0)");
    fraVars->setTitleText("");
}

void frmViewEquations::ClearColumnsGrids()
{
    colList_->clear();
    txtColsEqn->clear();
    colElements_->show(-1);
    bounds_->clear();
    fraCols->setTitleText("Columns (0)");
    fraEqns->setTitleText("");
}

// ---------------------------------------------------------------------------------------
// Menu groups

void frmViewEquations::setItems(std::initializer_list<const char*> names, bool enabled)
{
    // Each name must belong to an existing action, since the result of menuItem is used directly.
    for (const char* name : names)
        menuItem(name)->setEnabled(enabled);
}

// "Add New" is missing from this list because it needs no current row. Neither this function nor
// DisableRowMenu changes it.
void frmViewEquations::EnableRowMenu()
{
    menuItem("mnuEditRow")->setEnabled(true);
    setItems({"mnuEditRowAddEle", "mnuEditRowChangeBnd", "mnuEditRowChangeEle", "mnuEditRowDel", "mnuEditRowDelEle",
              "mnuEditRowRename"},
             true);
}

// The submenu itself stays as it is, so that "Add New" can still be reached when the list is
// empty.
void frmViewEquations::DisableRowMenu()
{
    setItems({"mnuEditRowAddEle", "mnuEditRowChangeBnd", "mnuEditRowChangeEle", "mnuEditRowDel", "mnuEditRowDelEle",
              "mnuEditRowRename"},
             false);
}

void frmViewEquations::EnableColumnMenu()
{
    menuItem("mnuEditCol")->setEnabled(true);
    setItems({"mnuEditColChangeTypeBnd", "mnuEditColChangeEle", "mnuEditColDel", "mnuEditColDelEle",
              "mnuEditColRename"},
             true);
}

// Leaves the Column submenu and its "Add New" alone, for the same reason as with rows.
void frmViewEquations::DisableColumnMenu()
{
    setItems({"mnuEditColChangeTypeBnd", "mnuEditColChangeEle", "mnuEditColDel", "mnuEditColDelEle",
              "mnuEditColRename"},
             false);
}

void frmViewEquations::mnuEdit_Opening()
{
    menuItem("mnuEditCol")->setEnabled(mCurrentTab == Tab::Columns);
    menuItem("mnuEditRow")->setEnabled(mCurrentTab == Tab::Rows);
    // Simplifying is offered only for a model that has at least one element.
    menuItem("mnuEditSimplify")->setEnabled(Parent.NumberOfElements() != 0);
}

// ---------------------------------------------------------------------------------------
// Current lines and details

std::int32_t frmViewEquations::currentLine(const QTableView* view) const
{
    // The -1 for no current line can go straight into modelNumber, which answers it with -1 again.
    // Callers then need only one test for a negative number.
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Selects a line from code and shows its details. The details are filled even if the line was
// current already, when Qt would send no change signal.
void frmViewEquations::makeCurrent(QTableView* view, std::int32_t line)
{
    // Qt's table models give an invalid index for a line outside the table, such as -1 or the
    // first line of an empty list. The call then changes nothing.
    const QModelIndex index = view->model()->index(line, 0);
    if (!index.isValid())
        return;
    // Makes onListCurrentChanged ignore the signal sent by the next statement. Without it the
    // details would be filled twice, once by the signal and once by the direct call below.
    selecting_ = true;
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selecting_ = false;
    view->scrollTo(index);
    // Setting a list's current line is entering a cell of it: its details follow, once.
    if (view == fgrdRows)
        fgrdRows_Click();
    else if (view == fgrdCols)
        fgrdCols_Click();
}

// Handles moves of the current line by mouse or keyboard, for three grids through one slot. The
// two lists refill their details, and the grid of a column's rows changes only the equation shown.
void frmViewEquations::onListCurrentChanged(QTableView* view)
{
    if (selecting_)
        return;
    guarded([this, view] {
        if (view == fgrdRows)
            fgrdRows_Click();
        else if (view == fgrdCols)
            fgrdCols_Click();
        else
            fgrdColsEqns_Click();
    });
}

void frmViewEquations::fgrdRows_Click()
{
    const std::int32_t line = currentLine(fgrdRows);
    if (line >= 0)
        FillDetailGrids(line);
}

void frmViewEquations::fgrdCols_Click()
{
    const std::int32_t line = currentLine(fgrdCols);
    if (line >= 0)
        FillDetailGrids(line);
}

// The position is a line of the current tab's list, not a model number. The two fill functions
// translate it through modelNumber.
void frmViewEquations::FillDetailGrids(std::int32_t position)
{
    if (mCurrentTab == Tab::Rows)
        fillRowDetails(position);
    else if (mCurrentTab == Tab::Columns)
        fillColumnDetails(position);
}

void frmViewEquations::fillRowDetails(std::int32_t position)
{
    const std::int32_t row = rowList_->modelNumber(position);
    // The list may be older than the model, so the number is checked before anything is read. For
    // a row that is gone the previous details stay.
    if (row < 0 || row >= Parent.NumRows())
        return;
    const std::int32_t elements = Parent.rowCount(row);
    rowElements_->show(row);
    // Changing or deleting an element makes sense only when the row has one.
    setItems({"mnuEditRowChangeEle", "mnuEditRowDelEle"}, elements >= 1);
    const QString name = modelText(Parent.rowName(row));
    QString relation;
    // Only the side that matters for the type is written. A range from 2 to 8 on a row named R1
    // reads "2 <= R1 <= 8", while an equality takes its value from the upper bound. An unknown
    // type leaves the text empty.
    switch (Parent.rowType(row)) {
    case 'N': relation = "Objective"; break;
    case 'L': relation = "<=  " + number(Parent.rowUpper(row)); break;
    case 'G': relation = ">=  " + number(Parent.rowLower(row)); break;
    case 'E': relation = "=  " + number(Parent.rowUpper(row)); break;
    case 'R': relation = number(Parent.rowLower(row)) + " <= " + name + " <= " + number(Parent.rowUpper(row)); break;
    default: break;
    }
    relation_->setTexts({relation});
    fraRows->setTitleText("Rows (" + count(Parent.NumRows()) + ")");
    // For a row named R1 with 4 elements the title reads "Variables in R1 (4):".
    fraVars->setTitleText("Variables in " + name + " (" + count(elements) + "):");
}

void frmViewEquations::fillColumnDetails(std::int32_t position)
{
    const std::int32_t column = colList_->modelNumber(position);
    if (column < 0 || column >= Parent.NumCols())
        return;
    const std::int32_t elements = Parent.colCount(column);
    colElements_->show(column);
    setItems({"mnuEditColChangeEle", "mnuEditColDelEle"}, elements >= 1);
    // The equation box starts with the first row the column appears in. Index 0 exists only when
    // there is at least one element, hence the test.
    if (elements >= 1)
        showRowLabel(Parent.colRows(column)[0]);
    const QString name = modelText(Parent.colName(column));
    fraEqns->setTitleText("Rows that " + name + " appears in" + " (" + count(elements) + "):");
    // One text for each of the three cells of the bounds line. A column X from 0 to 5 gives "0",
    // "<= X <=" and "5".
    bounds_->setTexts({number(Parent.colLower(column)), "<= " + name + " <=", number(Parent.colUpper(column))});
}

void frmViewEquations::showRowLabel(std::int32_t row)
{
    txtColsEqn->showRow(Parent, row);
}

// Shows the equation of the row picked in the grid beside the column list. The grid line is the
// element's position in the column, and colRows turns it into a row number.
void frmViewEquations::fgrdColsEqns_Click()
{
    const std::int32_t column = colList_->modelNumber(currentLine(fgrdCols));
    const std::int32_t element = currentLine(fgrdColsEqns);
    // The negative tests come first because the later ones use the numbers to ask the model. They
    // cover a missing current line in either grid.
    if (column < 0 || element < 0 || column >= Parent.NumCols() || element >= Parent.colCount(column))
        return;
    showRowLabel(Parent.colRows(column)[element]);
}

// ---------------------------------------------------------------------------------------
// Tabs and navigation

void frmViewEquations::selectTab(Tab tab)
{
    // Selecting another tab runs the tab's handling (sstViewEqns_Click) once.
    sstViewEqns->setCurrentIndex(tab == Tab::Columns ? kColumnsTab : kRowsTab);
}

// Brings the variable, the submenus and the details in line with the page now visible. mCurrentTab
// is set first because FillDetailGrids reads it.
void frmViewEquations::sstViewEqns_Click()
{
    if (sstViewEqns->currentIndex() == kColumnsTab) {
        mCurrentTab = Tab::Columns;
        // Without lines there are no details to fill, and the submenus are left to
        // mnuEdit_Opening, which sets them when the Edit menu opens.
        if (colList_->lines() == 0)
            return;
        menuItem("mnuEditCol")->setEnabled(true);
        menuItem("mnuEditRow")->setEnabled(false);
        fgrdCols_Click();
        return;
    }
    mCurrentTab = Tab::Rows;
    if (rowList_->lines() == 0)
        return;
    menuItem("mnuEditRow")->setEnabled(true);
    menuItem("mnuEditCol")->setEnabled(false);
    fgrdRows_Click();
}

// Jumps from a row in a column's element grid to that row on the Rows tab. The row number is
// worked out before the tab changes, while the Columns grids still define it.
void frmViewEquations::fgrdColsEqns_DblClick()
{
    const std::int32_t column = colList_->modelNumber(currentLine(fgrdCols));
    const std::int32_t element = currentLine(fgrdColsEqns);
    if (column < 0 || element < 0 || column >= Parent.NumCols() || element >= Parent.colCount(column))
        return;
    const std::int32_t row = Parent.colRows(column)[element];
    selectTab(Tab::Rows);
    // Has to come after selectTab, since the refill follows mCurrentTab. It also makes the next
    // call right: only with all rows shown can the model number serve as the list line.
    selectFilter(cboRowsShowOnly, 0);
    makeCurrent(fgrdRows, row);
    fgrdRows->setFocus();
    platform::DoEventsNow();
    // The line's first cell, in view.
    fgrdRows->scrollTo(fgrdRows->model()->index(row, 0));
}

// The same jump in the other direction, from a variable of the current row to its line on the
// Columns tab. The column filter is reset so that the column number is also the list line.
void frmViewEquations::fgrdRowsVars_DblClick()
{
    const std::int32_t row = rowList_->modelNumber(currentLine(fgrdRows));
    const std::int32_t element = currentLine(fgrdRowsVars);
    if (row < 0 || element < 0 || row >= Parent.NumRows() || element >= Parent.rowCount(row))
        return;
    const std::int32_t column = Parent.rowColumns(row)[element];
    selectTab(Tab::Columns);
    selectFilter(cboColsShowOnly, 0);
    makeCurrent(fgrdCols, column);
    fgrdCols->setFocus();
    platform::DoEventsNow();
    fgrdCols->scrollTo(fgrdCols->model()->index(column, 0));
}

// ---------------------------------------------------------------------------------------
// Help, About, Exit and closing

void frmViewEquations::mnuHelpHelp_Click()
{
    ShowLibraryHelp(this);
}

void frmViewEquations::mnuHelpAbout_Click()
{
    Parent.DisplayAuthor();
}

void frmViewEquations::mnuFileExit_Click()
{
    close();
}

// In view mode the window closes at once, otherwise askToSave decides.
void frmViewEquations::closeEvent(QCloseEvent* event)
{
    bool closes = !mEditingIsEnabled;
    // If askToSave ends in an error, guarded shows the message and closes keeps its starting value
    // false. The window then stays open and the user's changes are not lost.
    if (mEditingIsEnabled)
        guarded([&] { closes = askToSave(); });
    if (!closes) {
        event->ignore();
        return;
    }
    // The model is told before the dialog ends, and only once closing is certain.
    Parent.put_frmViewEquationsIsShowing(false);
    event->accept();
    // Ends the modal run directly. QDialog's usual way through reject() would do nothing here,
    // because that function is overridden with an empty body.
    done(QDialog::Rejected);
}

void frmViewEquations::reject()
{
    // Escape closes nothing: the window closes by File > Exit or its close box.
}

void frmViewEquations::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Lines made current before the window had its size come into view now.
    for (QTableView* list : {fgrdRows, fgrdCols})
        if (list->currentIndex().isValid())
            list->scrollTo(list->currentIndex());
}

// Returning true means the event is used up and the control never gets it. Whatever is not handled
// here goes on to QDialog.
bool frmViewEquations::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only choosing from the list changes a filter: typed characters are discarded.
        if ((watched == cboRowsShowOnly || watched == cboColsShowOnly) && !key->text().isEmpty()
            && key->text().at(0).isPrint())
            return true;
        // Delete counts only without modifier keys, and only in the two lists, so it keeps its
        // normal meaning in the text boxes.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier
            && (watched == fgrdRows || watched == fgrdCols)) {
            if (mEditingIsEnabled)
                guarded([this, watched] {
                    if (watched == fgrdRows)
                        mnuEditRowDel_Click();
                    else
                        mnuEditColDel_Click();
                });
            // The key is used up in view mode as well, where nothing is deleted.
            return true;
        }
    }
    // Qt sends this event first to ask whether the focused control wants the key for itself. A
    // text box would claim Ctrl+A for selecting all; stopping the event here lets the key reach
    // the menu's "Save As...".
    if (event->type() == QEvent::ShortcutOverride && (watched == txtName || watched == txtDescription)) {
        // The menu's shortcuts go to the menu also from the text boxes.
        auto* key = static_cast<QKeyEvent*>(event);
        // Key and modifiers are joined into one sequence so that it can be compared with the
        // actions' shortcuts. A disabled action is passed over, and the text box then gets its
        // say.
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : findChildren<QAction*>())
            if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// What the window shows

std::int32_t frmViewEquations::shownRow(std::int32_t position) const
{
    // Translates a list line, counted from 0, into a model row. It is -1 when the list has no such
    // line, and it depends on the filter in force at the last fill.
    return rowList_->modelNumber(position);
}

std::int32_t frmViewEquations::shownColumn(std::int32_t position) const
{
    return colList_->modelNumber(position);
}

std::int32_t frmViewEquations::shownRowCount() const
{
    // Counts the lines the filter has selected, which can be fewer than the number in the frame's
    // title.
    return rowList_->lines();
}

std::int32_t frmViewEquations::shownColumnCount() const
{
    return colList_->lines();
}

std::string frmViewEquations::equationText() const
{
    return txtColsEqn->text();
}

} // namespace quillet
