/*
 * Serves a GridContent to Qt's table views and passes the content's notices on as model signals.
 * Reads go straight to the content at each request, so there is no cached text to refresh. In the
 * other direction the content calls the observer methods, which turn grid rows and columns into
 * the ranges of dataChanged and headerDataChanged. Notices that can alter a column's texts also
 * raise textsChanged, while a reordering or a cursor move only has cells drawn again.
 */
#include "workshops/GridTableModel.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace varnix {

GridTableModel::GridTableModel(GridContent& content, QObject* parent)
    : QAbstractTableModel(parent), content_(content)
{
    content_.SetObserver(this);
}

GridTableModel::~GridTableModel()
{
    // Detaches the model so that no notice reaches it once destroyed; the content must therefore
    // still be alive here.
    content_.SetObserver(nullptr);
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children. The max gives 0, not -1,
    // for a grid without even a title row.
    return parent.isValid() ? 0 : std::max(content_.Rows() - 1, 0);
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : content_.Cols();
}

namespace {
QVariant alignment(CellAlign align)
{
    return int((align == CellAlign::Left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

// Colours of a cell at grid row `row`: the selection's, the shading, or none.
QVariant cellColour(const GridContent& content, std::int32_t row, std::int32_t col, int role)
{
    // Tested before the shading, so a selected cell of a result column shows the highlight.
    const bool selected = content.Cursor().Contains(row, col);
    if (role == Qt::BackgroundRole) {
        if (selected)
            return QApplication::palette().color(QPalette::Highlight);
        if (content.Shaded(row, col))
            return kShadeColor;
        return {};
    }
    if (selected)
        return QApplication::palette().color(QPalette::HighlightedText);
    return {};
}
} // namespace

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const std::int32_t row = index.row() + 1;
    const std::int32_t col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(content_.CellText(row, col));
    case Qt::TextAlignmentRole:
        return alignment(content_.Align(col));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        return cellColour(content_, row, col, role);
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= content_.Cols())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(content_.CellText(0, section));
    case Qt::TextAlignmentRole:
        return alignment(content_.Align(section));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // Asked only inside the selection, so shading does not reach the titles and the header
        // keeps its default colours elsewhere.
        return content_.Cursor().Contains(0, section) ? cellColour(content_, 0, section, role) : QVariant();
    default:
        return {};
    }
}

void GridTableModel::RowsReset()
{
    beginResetModel();
    endResetModel();
    // Sent after the reset, when the views already have the new column count and can take widths
    // for it.
    emit textsChanged(0, columnCount() - 1);
}

void GridTableModel::CellsChanged(std::int32_t first, std::int32_t last)
{
    cellsChanged(first, last);
    emit textsChanged(first, last);
}

void GridTableModel::RowsReordered()
{
    // No textsChanged here: each column holds the same texts in another order, so its widest text
    // is unchanged.
    cellsChanged(0, columnCount() - 1);
}

void GridTableModel::CursorPlaced()
{
    emit cursorPlaced();
}

void GridTableModel::cellsChanged(int first, int last)
{
    if (rowCount() > 0 && first <= last)
        emit dataChanged(index(0, first), index(rowCount() - 1, last));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridTableModel::CursorChanged(const GridCursor& before)
{
    const GridCursor& now = content_.Cursor();
    // The smallest block that covers the old and the new selection, so one is cleared and the
    // other drawn. Moving from cell (2, 1) to (5, 3) repaints rows 2 to 5, columns 1 to 3.
    blockChanged(std::min(before.Top(), now.Top()), std::max(before.Bottom(), now.Bottom()),
                 std::min(before.Left(), now.Left()), std::max(before.Right(), now.Right()));
}

// Grid rows top to bottom, columns left to right.
void GridTableModel::blockChanged(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right)
{
    const int lastRow = rowCount() - 1;
    const int lastCol = columnCount() - 1;
    left = std::clamp(left, 0, std::max(lastCol, 0));
    right = std::clamp(right, 0, std::max(lastCol, 0));
    if (top == 0 && lastCol >= 0)
        emit headerDataChanged(Qt::Horizontal, left, right);
    // Grid rows become model rows by subtracting 1. Grid rows 0 to 3 give model rows 0 to 2, with
    // the header handled above; the title row alone gives last = -1 and no dataChanged.
    const int first = std::max(top, 1) - 1;
    const int last = std::min(bottom - 1, lastRow);
    if (first <= last && lastCol >= 0)
        emit dataChanged(index(first, left), index(last, right));
}

} // namespace varnix
