#pragma once
// A grid on screen: a table view over a GridTableModel whose header is the title row, with
// rows of one fixed height and column widths taken from the title cells (nothing is measured
// from the data, so a grid of 1e5 rows opens at once). The mouse and the keyboard move the
// grid's own cursor (GridContent): a click makes a cell current, shift-click and dragging
// extend the selection, the title row included. Frozen columns stay in view in a second view
// at the left while the rest scrolls sideways.
//
// Signals, as the workshops' handlers expect them:
//   Click()          the left button was released after a press on the grid
//   MouseUp(button)  any button was released over the grid (1 left, 2 right, 4 middle)
//   DblClick()       a double-click of the left button, after it made its cell current
//   KeyPress(text)   a key that carries a character and moves nothing was pressed
#include <QWidget>

class QTableView;

namespace varnix {

class GridContent;
class GridTableModel;

class GridView : public QWidget {
    Q_OBJECT
public:
    GridView(GridContent& content, QWidget* parent = nullptr);

    // Columns 0 to n - 1 stay in view (0: none).
    void setFrozenColumns(int n);
    int frozenColumns() const { return frozen_; }

    GridTableModel* model() const { return model_; }
    // The view that scrolls sideways, and the view of the frozen columns.
    QTableView* mainView() const { return main_; }
    QTableView* frozenView() const { return left_; }
    // Brings grid row `row`, column `col` into view.
    void scrollToCell(std::int32_t row, std::int32_t col);
    int rowHeight() const { return rowHeight_; }

signals:
    void Click();
    void MouseUp(int button);
    void DblClick();
    void KeyPress(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableView* makeView();
    void setColumnWidths();
    void placeViews();
    // The grid row and column under a point of the screen; clamped to the grid.
    std::int32_t rowAt(const QPoint& global) const;
    std::int32_t colAt(const QPoint& global) const;
    bool mouse(QEvent* event);
    bool key(QKeyEvent* event);

    GridContent& content_;
    GridTableModel* model_;
    QTableView* main_;
    QTableView* left_;
    int frozen_ = 0;
    int rowHeight_ = 0;
    bool dragging_ = false;
};

} // namespace varnix
