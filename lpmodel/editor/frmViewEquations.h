#pragma once
// The model window: the model of one LPModel object by columns and by rows, in filtered
// lists, with the elements, bounds and equation of the selected column or row. With editing
// enabled its File and Edit menus change the model (frmViewEquationsCommands.cpp); in view
// mode nothing in it can change the model, its name, its description or its file.
//
// The viewing members of LPModel create it, show it modally and destroy it when it closes.
// A list position becomes a model row or column only through the lists' maps.
#include "lpmodel/editor/ViewTables.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace quillet {

class LPModel;
class EquationBox;
class FrameWithTitle;

class frmViewEquations : public QDialog {
    Q_OBJECT
public:
    enum class Tab { Columns, Rows, None };

    frmViewEquations(LPModel& model, QWidget* parent = nullptr);
    ~frmViewEquations() override;

    // Public procedures. ShowRow and ShowCol take 1-based numbers and show the window
    // modally; ShowModally shows it as it loaded.
    void ShowRow(std::int32_t RowNum);
    void ShowCol(std::int32_t ColNum);
    void ShowModally();
    void RefreshForm();
    void EditMode(bool EditingIsEnabledFlag);

    // Event handling, as the user's actions reach it.
    void cboRowsShowOnly_Click();
    void chkRowsInvert_Click();
    void cboColsShowOnly_Click();
    void chkColsInvert_Click();
    void fgrdRows_Click();
    void fgrdCols_Click();
    void fgrdColsEqns_Click();
    void fgrdColsEqns_DblClick();
    void fgrdRowsVars_DblClick();
    void sstViewEqns_Click();
    void mnuEdit_Opening();
    void mnuHelpHelp_Click();
    void mnuHelpAbout_Click();
    void mnuFileExit_Click();

    // The editing commands. Save and the save question answer whether the model was
    // written, or may be discarded.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    bool mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuEditSimplify_Click();
    void mnuEditRowAdd_Click();
    void mnuEditRowDel_Click();
    void mnuEditRowRename_Click();
    void mnuEditRowChangeBnd_Click();
    void mnuEditRowAddEle_Click();
    void mnuEditRowDelEle_Click();
    void mnuEditRowChangeEle_Click();
    void mnuEditColAdd_Click();
    void mnuEditColDel_Click();
    void mnuEditColRename_Click();
    void mnuEditColChangeTypeBnd_Click();
    void mnuEditColDelEle_Click();
    void mnuEditColChangeEle_Click();

    // What the window shows, for its tests and its user.
    Tab currentTab() const { return mCurrentTab; }
    bool editingIsEnabled() const { return mEditingIsEnabled; }
    std::int32_t shownRow(std::int32_t position) const;
    std::int32_t shownColumn(std::int32_t position) const;
    std::int32_t shownRowCount() const;
    std::int32_t shownColumnCount() const;
    std::string equationText() const;
    QAction* menuItem(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildForm();
    enum class Changes { Nothing, Model };
    QAction* addItem(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                     std::function<void()> handler, Changes changes = Changes::Nothing);
    // Runs a handler; an error of the model ends it with its message.
    void guarded(const std::function<void()>& handler);

    // Loading and refilling.
    void loadForm();
    void selectFilter(QComboBox* box, int index);
    void ResetRowsFilter();
    void ResetColumnsFilter();
    void FillCurrentList();
    void FillBothLists();
    void fillRowList();
    // With `editMenuOnly` only the Column submenu follows what the list shows.
    void fillColumnList(bool editMenuOnly);
    void FillDetailGrids(std::int32_t position);
    void fillRowDetails(std::int32_t position);
    void fillColumnDetails(std::int32_t position);
    void ClearForm();
    void ClearRowsGrids();
    void ClearColumnsGrids();
    void showModelText();
    void EnableRowMenu();
    void DisableRowMenu();
    void EnableColumnMenu();
    void DisableColumnMenu();
    void setItems(std::initializer_list<const char*> names, bool enabled);

    // Current lines: a line the window makes current runs its handling once.
    std::int32_t currentLine(const QTableView* view) const;
    void makeCurrent(QTableView* view, std::int32_t line);
    void selectTab(Tab tab);
    void onListCurrentChanged(QTableView* view);
    void showRowLabel(std::int32_t row);

    // The editing commands' selections: -1 when there is none.
    std::int32_t selectedRow() const;
    std::int32_t selectedColumn() const;
    std::int32_t selectedRowElement(std::int32_t row) const;
    // The selected element of the selected column: its row, and its place in the row.
    bool selectedColumnElement(std::int32_t column, std::int32_t& row, std::int32_t& place) const;
    bool askToSave();
    void deleteRowElement(std::int32_t row, std::int32_t element);
    void addNew(Side side);
    void rename(Side side);
    void changeBounds(Side side);
    void refreshRowDetails();
    void reselect(QTableView* view, std::int32_t line);

    LPModel& Parent;
    bool mEditingIsEnabled = true;
    Tab mCurrentTab = Tab::None;
    bool selecting_ = false;
    // After an Open that read no model the file it names is not this model's: saves go
    // through the Save As dialog until an Open or a Save As succeeds.
    bool mSaveNeedsDialog = false;

    QLineEdit* txtName;
    QPlainTextEdit* txtDescription;
    QTabWidget* sstViewEqns;
    FrameWithTitle* fraCols;
    QComboBox* cboColsShowOnly;
    QCheckBox* chkColsInvert;
    QStackedWidget* colsStack_;
    QTableView* fgrdCols;
    QLabel* Label1;
    QTableView* fgrdColsBounds;
    FrameWithTitle* fraEqns;
    QTableView* fgrdColsEqns;
    EquationBox* txtColsEqn;
    FrameWithTitle* fraRows;
    QComboBox* cboRowsShowOnly;
    QCheckBox* chkRowsInvert;
    QStackedWidget* rowsStack_;
    QTableView* fgrdRows;
    QLabel* Label2;
    FrameWithTitle* fraVars;
    QTableView* fgrdRowsVars;
    QTableView* fgrdRowsType;

    ShownListTable* rowList_;
    ShownListTable* colList_;
    ElementsTable* rowElements_;
    ElementsTable* colElements_;
    TextLineTable* relation_;
    TextLineTable* bounds_;
};

} // namespace quillet
