/*
 * Creates read-only table views whose column widths are given in twips and scaled to the font in
 * use. MakeGrid sets up the general grid, then either hands the least widths to a column fitter or
 * applies them directly, depending on what the table offers. MakeTextLine starts from such a grid
 * and turns it into a fixed-size strip, so its settings must come after MakeGrid's to replace
 * them.
 */
#include "lpmodel/editor/Grids.h"

#include "platform/ColumnWidths.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace quillet {

namespace {

constexpr int kTwipsPerPixel = 15;
// The widths were chosen for a font whose digits are 6 pixels wide.
constexpr double kDesignDigitWidth = 6.0;

// Converts twips to whole pixels, rounding the scaled result to the nearest. With digits 9 pixels
// wide, 1500 twips give 100 pixels, times 1.5, so 150.
int pixels(const QWidget* widget, int twips)
{
    // The scale is never below 1: a font with digits 5 pixels wide still gets the design width.
    const double scale = std::max(1.0, widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) / kDesignDigitWidth);
    return static_cast<int>(twips / kTwipsPerPixel * scale + 0.5);
}

} // namespace

QTableView* MakeGrid(QWidget* parent, const char* name, QAbstractItemModel* table, std::initializer_list<int> twips,
                     bool header)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(table);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The line height follows the view's own font, with 6 pixels to spare.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setVisible(header);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
    std::vector<int> least;
    for (int width : twips)
        least.push_back(pixels(view, width));
    // The cast gives null when the table does not offer its texts; the columns then simply get
    // their least widths. The list is moved only in the branch that no longer needs it afterwards.
    if (const auto* texts = dynamic_cast<const platform::ColumnTextSource*>(table))
        new platform::FittedColumns(view, *texts, std::move(least));
    else
        for (std::size_t column = 0; column < least.size(); ++column)
            view->setColumnWidth(static_cast<int>(column), least[column]);
    return view;
}

QTableView* MakeTextLine(QWidget* parent, const char* name, QAbstractItemModel* table, std::initializer_list<int> twips)
{
    QTableView* view = MakeGrid(parent, name, table, twips, false);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFixedHeight(view->verticalHeader()->defaultSectionSize() + 2 * view->frameWidth());
    // The frame takes room on both sides, so columns of 100 and 200 pixels in a frame 1 pixel wide
    // need 302.
    int width = 2 * view->frameWidth();
    for (int twip : twips)
        width += pixels(view, twip);
    view->setFixedWidth(width);
    // The view is already as wide as its columns, so the last one keeps its own width instead of
    // being stretched.
    view->horizontalHeader()->setStretchLastSection(false);
    return view;
}

} // namespace quillet
