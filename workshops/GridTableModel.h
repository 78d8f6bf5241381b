#pragma once
// A table model over a grid's content (GridContent): data row r of the model is grid row
// r + 1, and the horizontal header shows grid row 0, the title row. Cells are formatted when
// a view asks for them; nothing is stored here. The selected block is drawn in the palette's
// highlight colours (the title row's part in the header), result columns on light yellow.
#include "workshops/GridContent.h"

#include <QAbstractTableModel>
#include <QColor>

namespace varnix {

// The background of result columns: red 255, green 255, blue 204.
inline const QColor kShadeColor(255, 255, 204);

class GridTableModel : public QAbstractTableModel, public GridObserver {
    Q_OBJECT
public:
    explicit GridTableModel(GridContent& content, QObject* parent = nullptr);
    ~GridTableModel() override;

    GridContent& content() const { return content_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // GridObserver.
    void RowsReset() override;
    void CellsChanged(std::int32_t first, std::int32_t last) override;
    void RowsReordered() override;
    void CursorChanged(const GridCursor& before) override;
    void CursorPlaced() override;

signals:
    // The rows or the texts of the cells of columns `first` to `last` changed (not their order
    // alone).
    void textsChanged(int first, int last);
    // The content placed the current cell itself.
    void cursorPlaced();

private:
    void cellsChanged(int first, int last);
    void blockChanged(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right);

    GridContent& content_;
};

} // namespace varnix
