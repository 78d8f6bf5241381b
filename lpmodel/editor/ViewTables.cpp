/*
 * Supplies Qt views with the names, type words and coefficients of an LP model, reading the model
 * when a cell is asked for. ShownListTable keeps a vector of model numbers picked by a filter, and
 * ElementsTable keeps one row or column number with its element count. TextLineTable differs: it
 * stores finished strings handed to it. The two model-backed tables swap their stored numbers
 * inside a model reset and check them against the model's present counts before each cell is read.
 */
#include "lpmodel/editor/ViewTables.h"

#include "lpmodel/LPModel.h"
#include "lpmodel/editor/Grids.h"
#include "lpmodel/editor/ShownLists.h"

#include "platform/NumberFormat.h"

namespace quillet {

ShownListTable::ShownListTable(const LPModel& model, Side side, QObject* parent)
    : QAbstractTableModel(parent), model_(model), side_(side)
{
}

// The index in shown_ is the line in the view and the value there is the model number. The reset
// makes attached views drop their current line, so a caller that wants one must set it again
// afterwards.
std::int32_t ShownListTable::refill(int filter, bool invert)
{
    beginResetModel();
    if (side_ == Side::Rows)
        SelectShownRows(model_, filter, invert, shown_);
    else
        SelectShownColumns(model_, filter, invert, shown_);
    endResetModel();
    return lines();
}

void ShownListTable::clear()
{
    beginResetModel();
    shown_.clear();
    endResetModel();
}

// With shown_ holding {2, 5}, position 1 gives 5, while positions -1 and 2 both give -1.
std::int32_t ShownListTable::modelNumber(std::int32_t position) const
{
    return position >= 0 && position < lines() ? shown_[position] : -1;
}

int ShownListTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lines();
}

// Qt asks with a valid parent for the children of a cell. A flat table has none, hence the 0.
int ShownListTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ShownListTable::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const std::int32_t n = modelNumber(index.row());
    if (side_ == Side::Rows) {
        if (n < 0 || n >= model_.NumRows())
            return QString();
        return index.column() == 0 ? modelText(model_.rowName(n)) : QString(RowTypeWord(model_.rowType(n)));
    }
    if (n < 0 || n >= model_.NumCols())
        return QString();
    return index.column() == 0 ? modelText(model_.colName(n)) : QString(ColumnTypeWord(model_.colType(n)));
}

// Names are handed on one by one, while type codes are gathered and offered after the loop. They
// go through the same word functions as in data(), so the widths are measured on the words that
// are drawn.
void ShownListTable::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    const bool rows = side_ == Side::Rows;
    const std::int32_t count = rows ? model_.NumRows() : model_.NumCols();
    platform::CharCodeTexts types;
    for (std::int32_t n : shown_) {
        if (n >= count)
            continue;
        take(0, rows ? model_.rowName(n) : model_.colName(n));
        types.Add(rows ? model_.rowType(n) : model_.colType(n));
    }
    types.Offer(1, take, rows ? RowTypeWord : ColumnTypeWord);
}

ElementsTable::ElementsTable(const LPModel& model, Side side, QObject* parent)
    : QAbstractTableModel(parent), model_(model), side_(side)
{
}

// The count is taken once, so the table keeps this many lines until the next call even if the
// model changes meanwhile. That is why data() compares each line with the live count again.
void ElementsTable::show(std::int32_t vector)
{
    beginResetModel();
    vector_ = vector;
    // The negative case is tested first, so the model is never asked for the count of vector -1.
    count_ = vector < 0 ? 0 : side_ == Side::Rows ? model_.rowCount(vector) : model_.colCount(vector);
    endResetModel();
}

int ElementsTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

int ElementsTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : side_ == Side::Rows ? 2 : 1;
}

QVariant ElementsTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return TextAlignment(index.column() == 1);
    if (role != Qt::DisplayRole)
        return {};
    const std::int32_t k = index.row();
    if (side_ == Side::Rows) {
        // The order of the tests matters: the element count is asked for only once vector_ is
        // known to be a row of the model.
        if (vector_ >= model_.NumRows() || k >= model_.rowCount(vector_))
            return QString();
        if (index.column() == 0)
            return modelText(model_.colName(model_.rowColumns(vector_)[k]));
        return QString::fromStdString(platform::Text(model_.rowValues(vector_)[k]));
    }
    if (vector_ >= model_.NumCols() || k >= model_.colCount(vector_))
        return QString();
    const std::int32_t row = model_.colRows(vector_)[k];
    return row < model_.NumRows() ? modelText(model_.rowName(row)) : QString();
}

void ElementsTable::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    if (vector_ < 0)
        return;
    if (side_ == Side::Columns) {
        if (vector_ >= model_.NumCols())
            return;
        for (std::int32_t row : model_.colRows(vector_))
            if (row < model_.NumRows())
                take(0, model_.rowName(row));
        return;
    }
    if (vector_ >= model_.NumRows())
        return;
    const auto columns = model_.rowColumns(vector_);
    const auto values = model_.rowValues(vector_);
    platform::NumberTexts coefficients;
    for (std::int32_t k = 0; k < model_.rowCount(vector_); ++k) {
        take(0, model_.colName(columns[k]));
        // A value that AddTextNumber does not take is offered at once as its own text. The others
        // wait in coefficients and are offered after the loop with the same formatting.
        if (!platform::AddTextNumber(coefficients, values[k]))
            take(1, platform::Text(values[k]));
    }
    coefficients.Offer(1, take, [](double x) { return platform::Text(x); });
}

QVariant ElementsTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return TextAlignment(section == 1);
    if (role != Qt::DisplayRole)
        return {};
    if (side_ == Side::Columns)
        return QString("Row Name");
    return QString(section == 0 ? "Variable" : "Coefficient");
}

TextLineTable::TextLineTable(int cells, QObject* parent) : QAbstractTableModel(parent), cells_(cells)
{
}

// The line keeps its cells_ cells whatever the vector's length, so a change notice is enough and
// no reset is needed. For three cells it covers columns 0 to 2. text() gives an empty string past
// the end of the vector, which is how clear() blanks the line.
void TextLineTable::setTexts(std::vector<QString> texts)
{
    texts_ = std::move(texts);
    emit dataChanged(index(0, 0), index(0, cells_ - 1));
}

int TextLineTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

int TextLineTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cells_;
}

QVariant TextLineTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    return text(index.column());
}

} // namespace quillet
