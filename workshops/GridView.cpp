/*
 * Shows one grid in two table views over a shared model: the left one holds the frozen columns,
 * the main one the rest, and their vertical scroll bars drive each other. An event filter takes
 * mouse and key events before the views do, maps them to grid rows and columns and moves the
 * content's cursor; the views' own selection is switched off. Column widths pass from
 * measureColumns to showColumnWidths to placeViews, in that order, because the frozen view's width
 * is the sum of its columns' widths.
 */
#include "workshops/GridView.h"

#include "workshops/GridContent.h"
#include "workshops/GridTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace varnix {

namespace {

// Room between a cell's edges and its text.
constexpr int kTextMargin = 4;

// Room between a column's edges and its widest text: a margin each side and one to spare
// (the grid line takes a pixel).
constexpr int kColumnMargins = 3 * kTextMargin;

// Paints a cell: its background, its text in one line clipped to the cell, and the focus
// frame on the grid's current cell (not on the view's own current index). Plainer and much
// quicker than the style's item painting, which lays out every text twice. A cut text is the
// cell's tooltip.
class CellDelegate : public platform::CellTipDelegate {
public:
    CellDelegate(const GridContent& content, const QWidget* grid, QObject* parent)
        : platform::CellTipDelegate(parent), content_(content), grid_(grid)
    {
    }

    // Must agree with the text rectangle in paint, or tooltips would appear for texts that fit. A
    // cell 100 pixels wide leaves 100 - 2 * 4 = 92 for its text.
    int TextRoom(const QWidget*, int cellWidth) const override { return cellWidth - 2 * kTextMargin; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid())
            painter->fillRect(option.rect, background.value<QColor>());
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(foreground.isValid() ? foreground.value<QColor>() : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        painter->drawText(option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0), int(align) | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        const GridCursor& c = content_.Cursor();
        // Model row 0 is grid row 1, hence the + 1; a current cell in the title row matches no
        // index here. hasFocus follows the focus proxy set in GridView's constructor, so the grid
        // counts as focused when the main view is.
        if (index.row() + 1 == c.row && index.column() == c.col && grid_->hasFocus() && option.widget) {
            QStyleOptionFocusRect frame;
            // Copies the part common to all style options, such as state and palette. It
            // overwrites the rectangle too, so the inset one is set afterwards.
            frame.QStyleOption::operator=(option);
            frame.rect = option.rect.adjusted(1, 1, -1, -1);
            frame.backgroundColor = option.palette.color(QPalette::Base);
            const QStyle* style = option.widget->style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, option.widget);
        }
    }

private:
    const GridContent& content_;
    const QWidget* grid_; // the whole grid, which has the focus through either view
};

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

GridView::GridView(GridContent& content, QWidget* parent)
    : QWidget(parent), content_(content), model_(new GridTableModel(content, this))
{
    // Set before the views are made, since makeView gives this height to their rows.
    rowHeight_ = fontMetrics().height() + 6;
    left_ = makeView();
    main_ = makeView();
    left_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left_);
    layout->addWidget(main_, 1);
    // The two connections form a loop that ends by itself: a scroll bar emits valueChanged only
    // when its value really changes.
    connect(main_->verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
    connect(left_->verticalScrollBar(), &QScrollBar::valueChanged, main_->verticalScrollBar(), &QScrollBar::setValue);
    connect(model_, &GridTableModel::textsChanged, this, &GridView::measureColumns);
    connect(model_, &GridTableModel::cursorPlaced, this, &GridView::scrollToCursorRow);
    // The content may already hold columns, and the model sent no textsChanged for them, so the
    // first measuring is asked for here.
    measureColumns(0, content_.Cols() - 1);
    setFocusProxy(main_);
}

QTableView* GridView::makeView()
{
    auto* v = new QTableView(this);
    v->setItemDelegate(new CellDelegate(content_, this, v));
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    v->setCornerButtonEnabled(false);
    QHeaderView* rows = v->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(rowHeight_);
    rows->setDefaultSectionSize(rowHeight_);
    QHeaderView* titles = v->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    // Mouse events arrive at the viewports and keys at the view itself, so the filter watches all
    // three objects; eventFilter tells them apart by the watched object.
    v->viewport()->installEventFilter(this);
    titles->viewport()->installEventFilter(this);
    v->installEventFilter(this);
    // The model last: a row height set afterwards would resize every row one by one.
    v->setModel(model_);
    return v;
}

void GridView::measureColumns(int first, int last)
{
    const int cols = content_.Cols();
    // The titles give each column its least width and are measured again only when the number of
    // columns changes. A title 50 pixels wide gives 50 + 12 = 62.
    if (widths_.Count() != cols) {
        const QFontMetrics fm = main_->horizontalHeader()->fontMetrics();
        std::vector<int> titles;
        for (int c = 0; c < cols; ++c)
            titles.push_back(fm.horizontalAdvance(QString::fromStdString(content_.CellText(0, c))) + kColumnMargins);
        widths_.SetLeast(std::move(titles));
    }
    // Marks the columns whose texts are to be measured. The bounds are cut to the grid, so an
    // empty range such as 0 to -1 marks none.
    std::vector<bool> wanted(static_cast<std::size_t>(cols), false);
    for (int c = std::max(first, 0); c <= last && c < cols; ++c)
        wanted[static_cast<std::size_t>(c)] = true;
    widths_.FitWidest(platform::WidestTexts(content_, cols, main_->font(), std::move(wanted)), kColumnMargins);
    showColumnWidths();
}

int GridView::visibleWidth() const
{
    return platform::VisibleTableWidth(main_, width());
}

int GridView::columnCap(int col) const
{
    return widths_.Cap(col, visibleWidth());
}

void GridView::fixColumnWidth(int col, int width)
{
    if (col < 0 || col >= content_.Cols())
        return;
    // New entries start at -1, meaning not fixed. With 5 columns, fixing column 2 at 80 gives -1,
    // -1, 80, -1, -1; any width from 0 up counts as fixed in showColumnWidths.
    fixedWidths_.resize(static_cast<std::size_t>(content_.Cols()), -1);
    fixedWidths_[static_cast<std::size_t>(col)] = width;
    showColumnWidths();
}

void GridView::showColumnWidths()
{
    const int visible = visibleWidth();
    for (int c = 0; c < widths_.Count(); ++c) {
        const bool fixed = static_cast<std::size_t>(c) < fixedWidths_.size() && fixedWidths_[static_cast<std::size_t>(c)] >= 0;
        const int width = fixed ? fixedWidths_[static_cast<std::size_t>(c)] : widths_.Width(c, visible);
        // Both views get every width, hidden columns included, so a column already has its width
        // when freezing moves it to the other view.
        main_->setColumnWidth(c, width);
        left_->setColumnWidth(c, width);
    }
    placeViews();
}

void GridView::setFrozenColumns(int n)
{
    frozen_ = std::clamp(n, 0, content_.Cols());
    placeViews();
}

void GridView::placeViews()
{
    const int cols = content_.Cols();
    int frozenWidth = 0;
    for (int c = 0; c < cols; ++c) {
        const bool frozen = c < frozen_;
        // Hidden or shown before its width is read below, because a hidden column reports a width
        // of 0.
        left_->setColumnHidden(c, !frozen);
        main_->setColumnHidden(c, frozen);
        if (frozen)
            frozenWidth += left_->columnWidth(c);
    }
    left_->setVisible(frozen_ > 0);
    // Both views keep a horizontal scroll bar while columns are frozen, so their rows line up.
    const Qt::ScrollBarPolicy sideways = frozen_ > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    main_->setHorizontalScrollBarPolicy(sideways);
    left_->setHorizontalScrollBarPolicy(sideways);
    // The frame takes room on both sides: frozen columns of 60 and 40 pixels with a frame of 1
    // need 102.
    left_->setFixedWidth(frozenWidth + 2 * left_->frameWidth());
    left_->verticalScrollBar()->setValue(main_->verticalScrollBar()->value());
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cap on a column depends on the visible width, so the widths are worked out again at each
    // new size.
    showColumnWidths();
}

void GridView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The cursor was placed when the rows were first written, before the grid was on screen.
    if (!shownOnce_) {
        // Only the first showing scrolls to the cursor; hiding and showing the grid later keeps
        // the user's scroll position.
        shownOnce_ = true;
        scrollToCursorRow();
    }
}

void GridView::scrollToCursorRow()
{
    // The title row is in the header and needs no scrolling.
    if (content_.Cursor().row < 1)
        return;
    main_->doItemsLayout(); // the scroll bars' ranges after a new set of rows
    scrollToCell(content_.Cursor().row, -1);
}

void GridView::scrollToCell(std::int32_t row, std::int32_t col)
{
    if (model_->rowCount() == 0)
        return;
    // A title row or a column that does not scroll is replaced by the first row or column in view,
    // so that direction stays put. With 2 frozen columns and column 5 leftmost in the main view, a
    // call for (8, 1) scrolls to model index (7, 5).
    const int shownRow = row >= 1 ? row - 1 : std::max(main_->rowAt(0), 0);
    const int shownCol = col >= frozen_ ? col : std::max(main_->columnAt(0), frozen_);
    // Fails when all columns are frozen, as the main view then has none to scroll to.
    if (shownCol < content_.Cols())
        main_->scrollTo(model_->index(shownRow, shownCol));
}

std::int32_t GridView::rowAt(const QPoint& global) const
{
    // The main view serves for points over the frozen columns too, since both views show the same
    // rows at the same heights.
    const QPoint p = main_->viewport()->mapFromGlobal(global);
    if (p.y() < 0)
        return 0; // the title row, above the rows
    int r = main_->rowAt(p.y());
    // Below the last row the last one is meant: with 10 data rows this gives 9, and so grid row
    // 10.
    if (r < 0)
        r = model_->rowCount() - 1;
    return r + 1;
}

std::int32_t GridView::colAt(const QPoint& global) const
{
    if (frozen_ > 0) {
        const QPoint p = left_->viewport()->mapFromGlobal(global);
        // Points left of the grid also land here and give column 0; a point in the frozen view but
        // on no column gives the last frozen one.
        if (p.x() < left_->viewport()->width()) {
            const int c = left_->columnAt(p.x());
            return c >= 0 ? c : (p.x() < 0 ? 0 : frozen_ - 1);
        }
    }
    const QPoint p = main_->viewport()->mapFromGlobal(global);
    const int c = main_->columnAt(p.x());
    if (c >= 0)
        return c;
    // Left of the main view's columns the first one in view is taken; right of them, the grid's
    // last column.
    if (p.x() < 0)
        return std::max(main_->columnAt(0), 0);
    return content_.Cols() - 1;
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // The views themselves are left out, so a mouse event is handled once, at a viewport.
        if (watched != main_ && watched != left_)
            return mouse(event);
        break;
    case QEvent::KeyPress:
        if (watched == main_ || watched == left_)
            return key(static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool GridView::mouse(QEvent* event)
{
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint global = m->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m->button() == Qt::LeftButton) {
            // The cell changes before any signal goes out, so a DblClick handler finds the new
            // current cell. A double-click also sets dragging_, so its release emits Click again.
            if (m->modifiers() & Qt::ShiftModifier)
                content_.ExtendSelection(rowAt(global), colAt(global));
            else
                content_.SetCell(rowAt(global), colAt(global));
            dragging_ = true;
            main_->setFocus(Qt::MouseFocusReason);
            if (event->type() == QEvent::MouseButtonDblClick)
                emit DblClick();
        }
        return true;
    case QEvent::MouseMove:
        if (dragging_ && (m->buttons() & Qt::LeftButton)) {
            const QPoint p = main_->viewport()->mapFromGlobal(global);
            // Scrolls one step per move event past the edge, before the cell under the pointer is
            // looked up, so the selection reaches the row or column just uncovered.
            if (p.y() > main_->viewport()->height())
                main_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            if (p.x() > main_->viewport()->width())
                main_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            content_.ExtendSelection(rowAt(global), colAt(global));
        }
        return true;
    case QEvent::MouseButtonRelease: {
        // Read before dragging_ is cleared: a release counts as a click only if the press was on
        // this grid. MouseUp goes out for every button, and before Click.
        const bool click = m->button() == Qt::LeftButton && dragging_;
        if (m->button() == Qt::LeftButton)
            dragging_ = false;
        emit MouseUp(buttonCode(m->button()));
        if (click)
            emit Click();
        return true;
    }
    default:
        return false;
    }
}

bool GridView::key(QKeyEvent* event)
{
    const std::int32_t lastRow = content_.Rows() - 1;
    const std::int32_t lastCol = content_.Cols() - 1;
    const int k = event->key();
    // Keys with text go to the handlers, Enter and Backspace among them. Tab and Escape also carry
    // text but are left out, so they fall through to the default case below and reach the view.
    if (!event->text().isEmpty() && k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Escape) {
        emit KeyPress(event->text());
        return true;
    }
    if (lastRow < 1 || lastCol < 0)
        return false;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const GridCursor& c = content_.Cursor();
    // Shift moves the selection's far end, so the step starts there and not at the current cell.
    std::int32_t row = extend ? c.rowSel : c.row;
    std::int32_t col = extend ? c.colSel : c.col;
    // One row less than fits, so a row of the old page stays in view: a viewport of 300 with rows
    // of 20 moves 14 rows. At least 1, however low the grid.
    const std::int32_t page = std::max(main_->viewport()->height() / rowHeight_ - 1, 1);
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        (event->modifiers() & Qt::ControlModifier) ? row = 1 : col = 0;
        break;
    case Qt::Key_End:
        (event->modifiers() & Qt::ControlModifier) ? row = lastRow : col = lastCol;
        break;
    default:
        return false;
    }
    // The keys move among the data rows; only the mouse reaches the title row.
    row = std::clamp(row, 1, lastRow);
    col = std::clamp(col, 0, lastCol);
    // A copy, because c refers to the content's own cursor, which the calls below change.
    const GridCursor before = c;
    if (extend)
        content_.ExtendSelection(row, col);
    else
        content_.SetCell(row, col);
    scrollToCell(row, col);
    // A key that runs into the edge, such as Up in row 1, leaves the cell where it was and emits
    // no Click, though SetCell has still collapsed the selection.
    if (!extend && (row != before.row || col != before.col))
        emit Click();
    return true;
}

} // namespace varnix
