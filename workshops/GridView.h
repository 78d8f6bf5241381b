#pragma once
// A grid on screen: a table view over a GridTableModel whose header is the title row, with
// rows of one fixed height. A column is as wide as its title cell and grows to the widest
// text that the content offers for it (the texts are not laid out one by one, so a grid of
// 1e5 rows opens at once), but to no more than a third of the grid's width; a cell cut by that
// shows its whole text as its tooltip. The mouse and the keyboard move the grid's own cursor
// (GridContent): a click makes a cell current, shift-click and dragging extend the selection,
// the title row included; a key that moves the current cell acts as a click on its new cell.
// When the content places the current cell itself, its row is brought into view. Frozen
// columns stay in view in a second view at the left while the rest scrolls sideways.
//
// Signals, as the workshops' handlers expect them:
//   Click()          the left button was released after a press on the grid, or a key moved
//                    the current cell
//   MouseUp(button)  any button was released over the grid (1 left, 2 right, 4 middle)
//   DblClick()       a double-click of the left button, after it made its cell current
//   KeyPress(text)   a key that carries a character and moves nothing was pressed
#include "platform/ColumnWidths.h"

#include <QWidget>

#include <vector>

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
    // Brings grid row `row`, column `col` into view (a column of -1 or a frozen one: the
    // columns in view stay).
    void scrollToCell(std::int32_t row, std::int32_t col);
    int rowHeight() const { return rowHeight_; }
    // The most that column `col` grows to, at the grid's present width.
    int columnCap(int col) const;
    // Column `col` takes `width` pixels whatever it shows (-1: as wide as it shows again).
    void fixColumnWidth(int col, int width);

signals:
    void Click();
    void MouseUp(int button);
    void DblClick();
    void KeyPress(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTableView* makeView();
    // The widths from the title cells and the texts the content offers for columns `first`
    // to `last`; then shown.
    void measureColumns(int first, int last);
    void showColumnWidths();
    int visibleWidth() const;
    void scrollToCursorRow();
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
    platform::ColumnWidths widths_;
    std::vector<int> fixedWidths_; // by column, -1 for none
    int frozen_ = 0;
    int rowHeight_ = 0;
    bool dragging_ = false;
    bool shownOnce_ = false;
};

} // namespace varnix
