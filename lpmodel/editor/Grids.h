#pragma once
// The grids of the model window and its dialogs: table views over tables that format their
// cells on demand, with fixed line heights, whole lines selected, nothing edited in place.
// A grid over a table that offers its texts (platform::ColumnTextSource) has its columns
// fitted to them whenever the table is reset (platform::FittedColumns).
#include <QVariant>

#include <initializer_list>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace quillet {

// A grid over `table` with columns of at least the given widths in twips (in pixels of the
// grid's font, wide enough for the same digits), and a header line or none.
QTableView* MakeGrid(QWidget* parent, const char* name, QAbstractItemModel* table, std::initializer_list<int> twips,
                     bool header);
// A grid of one line of texts, exactly as wide as its columns: no header, nothing to select.
QTableView* MakeTextLine(QWidget* parent, const char* name, QAbstractItemModel* table, std::initializer_list<int> twips);

// The alignment of a cell's or a header's text.
inline QVariant TextAlignment(bool right)
{
    return QVariant::fromValue((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

} // namespace quillet
