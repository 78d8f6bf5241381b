#pragma once
// Column widths that let every cell of a grid be read. A column is never narrower than its
// design width (its least width) and grows to the widest text it has shown, but no wider than
// lets the first column (the names) and the two next ones stay in view together: each of the
// others takes at most a third of the grid's visible width, the first what those two leave
// (at least a third). A cell that this cap still cuts shows its whole text as its tooltip.
//
//   WidestText       the width of the widest of many texts, without laying out each of them
//   WidestTexts      the widest text of each column that a ColumnTextSource offers
//   ColumnWidths     each column's least width and widest text, and the width it is shown at
//   FittedColumns    keeps a table view's columns fitted to what its table offers
//   CellTipDelegate  the style's cell painting; a cut cell's tooltip is its whole text
#include "platform/ColumnTexts.h"

#include <QFont>
#include <QObject>
#include <QStyledItemDelegate>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class QTableView;

namespace platform {

class TextAdvances;

// The width in pixels of the widest of the texts added, in one font. A text is first summed
// from the advances of its characters, each digit counted at the widest digit's; the few
// texts with the highest sums are then laid out as a painter lays them out. The width is the
// largest of these, and never below the highest sum (plus what laying out added to a sum), so
// a text that was not laid out is covered too. 1e5 texts cost about as much as reading them.
class WidestText {
public:
    explicit WidestText(const QFont& font);
    void add(std::string_view utf8);
    // 0 when nothing was added.
    int width() const;

private:
    struct Candidate {
        double sum = -1;
        std::string text;
    };
    QFont font_;
    const TextAdvances& advances_;
    std::array<Candidate, 4> widest_; // the highest sums, highest first
};

// The width in pixels of the widest text that `source` offers for each of `columns` columns
// (0 for a column without any), of the columns marked in `wanted` (all when it is empty).
std::vector<int> WidestTexts(const ColumnTextSource& source, int columns, const QFont& font,
                             std::vector<bool> wanted = {});

class ColumnWidths {
public:
    // The columns and their least widths; the texts they had shown are forgotten.
    void SetLeast(std::vector<int> least);
    // Column `column` shows a text that needs `width` pixels: it grows to it, never shrinks.
    void Fit(int column, int width);
    // Each column whose widest text is `widest[column]` pixels wide (0: none) grows to it and
    // `margins` more.
    void FitWidest(const std::vector<int>& widest, int margins);
    // The width of a column in a grid whose visible width is `visible` pixels.
    int Width(int column, int visible) const;
    // The most that a column grows to in a grid `visible` pixels wide.
    int Cap(int column, int visible) const;
    int Count() const { return static_cast<int>(least_.size()); }

private:
    std::vector<int> least_;
    std::vector<int> needed_;
};

// The width that the columns of `view` have in a widget `outerWidth` pixels wide: its frame
// and a vertical scroll bar left out.
int VisibleTableWidth(const QTableView* view, int outerWidth);

// Paints cells as the style's delegate does; the tooltip of a cell whose text its column cuts
// is the whole text.
class CellTipDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The whole text of cell `index` of `view` when its column is too narrow for it, else "".
    QString CutText(const QAbstractItemView* view, const QModelIndex& index) const;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The room that the text has in a cell `cellWidth` pixels wide (the style's margins off).
    virtual int TextRoom(const QWidget* view, int cellWidth) const;
};

// Keeps the columns of `view` fitted: at least `least` pixels wide, grown to the widest text
// that `texts` offers once the view's model has been reset (once for the resets of one turn of
// the event loop, before the view paints), and capped again whenever the view is resized. The
// view paints its cells through a CellTipDelegate. Belongs to the view.
class FittedColumns : public QObject {
    Q_OBJECT
public:
    FittedColumns(QTableView* view, const ColumnTextSource& texts, std::vector<int> least);
    // Measures the texts again (the model is reset: that is done already).
    void Refit();
    // The most that a column grows to, at the view's present width.
    int Cap(int column) const { return widths_.Cap(column, visibleWidth()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refitSoon();
    void apply();
    int visibleWidth() const;

    QTableView* view_;
    const ColumnTextSource& texts_;
    ColumnWidths widths_;
    bool refitPending_ = false;
};

} // namespace platform
