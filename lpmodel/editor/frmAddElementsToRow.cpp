/*
 * Lets the user pick a column that a row lacks and stores a coefficient for it in the model. Begin
 * works out the free columns and hands them to the dialog, which keeps them in freeColumns_. The
 * grid's table reads that same vector by reference, so a grid line and an index into freeColumns_
 * mean the same column. OK turns the current line into a column number, asks for a value until it
 * is usable, adds the element and closes.
 */
#include "lpmodel/editor/frmAddElementsToRow.h"

#include "lpmodel/LPModel.h"
#include "lpmodel/editor/BoundBoxes.h"
#include "lpmodel/editor/Grids.h"
#include "lpmodel/editor/TypedNumbers.h"
#include "lpmodel/editor/ViewTables.h"

#include "platform/Prompts.h"
#include "platform/WindowPlacement.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <string>

namespace quillet {

namespace {

// The columns a row does not contain: type code, 0-based number, name.
class FreeColumnsTable : public QAbstractTableModel, public platform::ColumnTextSource {
public:
    // The vector is kept by reference, not copied. It has to outlive the table and must not change
    // while the grid shows it, since no reset is announced here.
    FreeColumnsTable(const LPModel& model, const std::vector<std::int32_t>& columns, QObject* parent)
        : QAbstractTableModel(parent), model_(model), columns_(columns)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole)
            return TextAlignment(index.column() == 1);
        if (role != Qt::DisplayRole)
            return {};
        // The grid line is only a position in the list. The model is asked with the column number
        // stored there.
        const std::int32_t column = columns_[index.row()];
        switch (index.column()) {
        case 0: return QString(QChar::fromLatin1(model_.colType(column)));
        case 1: return QString::number(column);
        default: return modelText(model_.colName(column));
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::TextAlignmentRole)
            return TextAlignment(section == 1);
        if (role != Qt::DisplayRole)
            return {};
        const char* const headers[] = {"type", "  i.d.", "name                "};
        return QString(headers[section]);
    }
    // Names are offered as they come, while type codes and numbers are collected over the whole
    // list and offered once after it. Each code is measured as a one-character string, as data()
    // shows it.
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override
    {
        platform::CharCodeTexts types;
        platform::IntegerTexts numbers;
        for (std::int32_t column : columns_) {
            types.Add(model_.colType(column));
            numbers.Add(column);
            take(2, model_.colName(column));
        }
        types.Offer(0, take, [](char type) { return std::string(1, type); });
        numbers.Offer(1, take);
    }

private:
    const LPModel& model_;
    const std::vector<std::int32_t>& columns_;
};

} // namespace

void frmAddElementsToRow::Begin(std::int32_t row, LPModel& Model, QWidget* owner)
{
    if (Model.NumCols() == 0)
        return DialogMessage("Error: No column has been added yet. Please add columns first");
    // Each column starts as free and the row's own columns are struck out. With 5 columns and a
    // row holding columns 1 and 3, the second loop collects {0, 2, 4}, in rising order.
    std::vector<bool> free(static_cast<size_t>(Model.NumCols()), true);
    for (std::int32_t column : Model.rowColumns(row))
        free[column] = false;
    std::vector<std::int32_t> freeColumns;
    for (std::int32_t column = 0; column < Model.NumCols(); ++column)
        if (free[column])
            freeColumns.push_back(column);
    frmAddElementsToRow dialog(row, Model, std::move(freeColumns), owner);
    // Replaces the general title set by the constructor with the name of the row.
    dialog.setWindowTitle(QString::fromStdString(Model.RowName(row)));
    platform::ExecDialog(dialog);
}

// Members are built in the order the class declares them, so freeColumns_ is filled before the
// table takes its reference to it. Moving it below fgrdCols in the class would break that.
frmAddElementsToRow::frmAddElementsToRow(std::int32_t row, LPModel& model, std::vector<std::int32_t> freeColumns,
                                         QWidget* parent)
    : QDialog(parent), row_(row), model_(model), freeColumns_(std::move(freeColumns)),
      fgrdCols(MakeGrid(this, "fgrdCols", new FreeColumnsTable(model_, freeColumns_, this), {720, 960, 2400}, true)),
      cmdOK(new QPushButton("OK", this))
{
    setObjectName("frmAddElementsToRow");
    setWindowTitle("Add Elements to Row");
    setModal(true);
    auto* label = new QLabel("Select a Column to Add:", this);
    label->setObjectName("Label1");
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    // OK starts disabled and is switched on by the first valid current line, through the
    // connection below.
    cmdOK->setEnabled(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(fgrdCols, 1);
    layout->addLayout(buttons);
    resize(360, 420);
    // OK is for a column line: it follows the grid's current line however that is set.
    connect(fgrdCols->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { cmdOK->setEnabled(current.isValid()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddElementsToRow::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAddElementsToRow::cmdOK_Click()
{
    const QModelIndex current = fgrdCols->currentIndex();
    if (!current.isValid())
        return DialogMessage("Please select a column");
    // The grid line indexes the same vector the table was built on, which gives back the model's
    // column number.
    const std::int32_t column = freeColumns_[static_cast<size_t>(current.row())];
    const std::string prompt = "Enter a coefficient value for the element at column " + model_.ColName(column)
                               + ", row " + model_.RowName(row_);
    double value = 0;
    // Repeats until a value passes each test. An empty or cancelled answer leaves the function
    // without accept(), so the dialog stays open and another column can be chosen.
    for (;;) {
        const std::string answer = platform::prompts().input({prompt, "Quillet", "1"}).value_or("");
        if (answer.empty())
            return;
        if (!ReadTypedNumber(answer, value))
            continue;
        // Zero is refused because it would be no element at all. The range test includes its ends:
        // a value equal to InfiniteBound or -InfiniteBound passes.
        if (value == 0)
            DialogMessage("Cannot have an element with coefficient 0");
        else if (value < -InfiniteBound || value > InfiniteBound)
            DialogMessage("Invalid input");
        else
            break;
    }
    // This is a warning only; the value is added unchanged after it.
    if (TooLongForMpsField(value))
        DialogMessage(kLongValueWarning);
    model_.AddElement(row_, column, value);
    accept();
}

} // namespace quillet
