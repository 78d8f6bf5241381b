/*
 * Measures the texts a table offers and turns them into column widths that suit the view.
 * WidestTexts ranks texts by the sum of their character advances and lays out just the few leading
 * ones; ColumnWidths keeps the resulting needs and limits them by the visible room. FittedColumns
 * does both at its construction and after a model reset, but on a resize it only applies the
 * stored needs again. Those needs grow from one refit to the next and do not shrink. A cell that
 * is still too narrow shows its whole text as a tooltip.
 */
#include "platform/ColumnWidths.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace platform {

// The advances of the characters of one font: those of ASCII in two tables (one with every
// digit at the widest digit's), the others looked up once each.
class TextAdvances {
public:
    explicit TextAdvances(const QFont& font) : metrics_(font)
    {
        double widestDigit = 0;
        for (int c = 0; c < 128; ++c) {
            own_[static_cast<std::size_t>(c)] = metrics_.horizontalAdvance(QChar(c));
            if (c >= '0' && c <= '9')
                widestDigit = std::max(widestDigit, own_[static_cast<std::size_t>(c)]);
        }
        // The second table differs from the first in the ten digits alone. If "1" advances 5 and
        // the widest digit 7, "111" sums to 15 in the first and 21 in the second.
        digitsWidest_ = own_;
        for (int c = '0'; c <= '9'; ++c)
            digitsWidest_[static_cast<std::size_t>(c)] = widestDigit;
    }

    // One object per font, for the life of the program.
    static const TextAdvances& Of(const QFont& font)
    {
        static QHash<QString, std::shared_ptr<TextAdvances>> fonts;
        // The hash holds pointers, so a reference returned earlier stays valid when the hash grows
        // and moves its entries.
        std::shared_ptr<TextAdvances>& a = fonts[font.key()];
        if (!a)
            a = std::make_shared<TextAdvances>(font);
        return *a;
    }

    // The sum of the advances of a UTF-8 text's characters.
    double Sum(std::string_view text, bool digitsAtWidest) const
    {
        const std::array<double, 128>& ascii = digitsAtWidest ? digitsWidest_ : own_;
        double sum = 0;
        const std::size_t n = text.size();
        // The loop header has no step: an ASCII byte moves i by one, and decode moves it past a
        // longer sequence.
        for (std::size_t i = 0; i < n;) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (b < 0x80) {
                sum += ascii[b];
                ++i;
            } else {
                sum += other(decode(text, i));
            }
        }
        return sum;
    }

private:
    // The code point of the sequence at `i`, which moves past it; U+FFFD for a broken one.
    static char32_t decode(std::string_view text, std::size_t& i)
    {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length and the rest begin the code point. E2 82
        // AC has length 3 and starts with 2; the next two bytes add six bits each, giving U+20AC.
        const int length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        char32_t c = length == 2 ? b & 0x1Fu : length == 3 ? b & 0x0Fu : b & 0x07u;
        // A stray continuation byte, or a sequence cut off by the end of the text, uses up one
        // byte, so the caller's loop still advances.
        if (length == 1 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            return 0xFFFD;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                // Skips only the bytes accepted so far. The byte that broke the sequence is read
                // again as the start of a character, so a plain letter there keeps its own
                // advance.
                i += static_cast<std::size_t>(k);
                return 0xFFFD;
            }
            c = (c << 6) | (next & 0x3Fu);
        }
        i += static_cast<std::size_t>(length);
        return c;
    }

    // The cache is mutable because Sum is const; a character outside ASCII is measured at its
    // first use and then looked up.
    double other(char32_t c) const
    {
        const auto found = others_.find(c);
        if (found != others_.end())
            return found->second;
        const double advance = metrics_.horizontalAdvance(QString::fromUcs4(&c, 1));
        others_.emplace(c, advance);
        return advance;
    }

    QFontMetricsF metrics_;
    std::array<double, 128> own_{};
    std::array<double, 128> digitsWidest_{};
    mutable std::unordered_map<char32_t, double> others_;
};

// WidestText ---------------------------------------------------------------------------------

WidestText::WidestText(const QFont& font) : font_(font), advances_(TextAdvances::Of(font))
{
}

// Keeps the candidates sorted from widest to narrowest, and drops a text no wider than the last.
// In a list of three with sums 90, 70 and 50, a text of 80 pushes out 50, moves 70 down and takes
// the second place.
void WidestText::add(std::string_view utf8)
{
    const double sum = advances_.Sum(utf8, true);
    if (sum <= widest_.back().sum)
        return;
    std::size_t k = widest_.size() - 1;
    for (; k > 0 && widest_[k - 1].sum < sum; --k)
        widest_[k] = std::move(widest_[k - 1]);
    widest_[k].sum = sum;
    widest_[k].text.assign(utf8);
}

int WidestText::width() const
{
    // A negative sum marks a place not yet filled; with none filled the column had no text, and
    // FitWidest skips the 0.
    if (widest_.front().sum < 0)
        return 0;
    const QFontMetrics metrics(font_);
    int widest = 0;
    double added = 0; // the most that laying a text out added to the sum of its advances
    for (const Candidate& c : widest_) {
        if (c.sum < 0)
            break;
        const int laidOut = metrics.horizontalAdvance(QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())));
        widest = std::max(widest, laidOut);
        added = std::max(added, laidOut - advances_.Sum(c.text, false));
    }
    // Laying out can add to the plain sum, so the largest such excess goes onto the widest-digit
    // sum. With a sum of 70, or 62.5 by the real digits, and a laid out width of 64, the excess is
    // 1.5 and the result 72. The small subtraction keeps rounding noise from adding a whole pixel.
    return std::max(widest, static_cast<int>(std::ceil(widest_.front().sum + added - 1e-9)));
}

std::vector<int> WidestTexts(const ColumnTextSource& source, int columns, const QFont& font,
                             std::vector<bool> wanted)
{
    std::vector<WidestText> meters(static_cast<std::size_t>(std::max(columns, 0)), WidestText(font));
    const ColumnTextSink take(
        [&meters, &wanted](int column, std::string_view text) {
            // A source may offer unwanted columns all the same, so they are filtered again here
            // and end with width 0. A list that is not empty must have an entry for every column.
            if (column >= 0 && static_cast<std::size_t>(column) < meters.size() &&
                (wanted.empty() || wanted[static_cast<std::size_t>(column)]))
                meters[static_cast<std::size_t>(column)].add(text);
        },
        wanted);
    source.OfferColumnTexts(take);
    std::vector<int> widths;
    widths.reserve(meters.size());
    for (const WidestText& m : meters)
        widths.push_back(m.width());
    return widths;
}

// ColumnWidths -------------------------------------------------------------------------------

void ColumnWidths::SetLeast(std::vector<int> least)
{
    least_ = std::move(least);
    // Copies from the member because the parameter has been moved out. Needs gathered by earlier
    // fits are forgotten.
    needed_ = least_;
}

// Raises a need and never lowers it, so fits may come in any order; a column out of range is
// ignored.
void ColumnWidths::Fit(int column, int width)
{
    if (column >= 0 && column < Count())
        needed_[static_cast<std::size_t>(column)] = std::max(needed_[static_cast<std::size_t>(column)], width);
}

void ColumnWidths::FitWidest(const std::vector<int>& widest, int margins)
{
    // A width of 0 means no text, and adding margins to it could widen an empty column beyond its
    // least width.
    for (std::size_t c = 0; c < widest.size(); ++c)
        if (widest[c] > 0)
            Fit(static_cast<int>(c), widest[c] + margins);
}

int ColumnWidths::Cap(int column, int visible) const
{
    // With 900 visible and five columns, each column but the first may take 300. If the next two
    // show 100 and 150, the first may take 650. Two columns get half each as their limit, and a
    // single one the whole.
    const int third = std::max(visible, 0) / std::clamp(Count(), 1, 3);
    if (column != 0)
        return third;
    int next = 0; // the two columns beside the first, as they are shown
    // Width calls Cap again, but for these columns Cap returns before this loop, so the recursion
    // ends there.
    for (int c = 1; c < std::min(Count(), 3); ++c)
        next += Width(c, visible);
    return std::max(third, visible - next);
}

int ColumnWidths::Width(int column, int visible) const
{
    if (column < 0 || column >= Count())
        return 0;
    const auto c = static_cast<std::size_t>(column);
    // The least width wins over the cap. With a least of 80 and a need of 500, a cap of 300 gives
    // 300, but a cap of 60 gives 80, so the columns together can exceed the view.
    return std::max(least_[c], std::min(needed_[c], Cap(column, visible)));
}

int VisibleTableWidth(const QTableView* view, int outerWidth)
{
    // The scroll bar's room is taken off whether or not it is showing, so its appearance does not
    // change the widths.
    return outerWidth - 2 * view->frameWidth() - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

// CellTipDelegate ----------------------------------------------------------------------------

int CellTipDelegate::TextRoom(const QWidget* view, int cellWidth) const
{
    const QStyle* style = view ? view->style() : QApplication::style();
    // The style's margin plus one pixel lies on both sides of the text. For a margin of 2, a cell
    // of 100 leaves 94 and a cell of 0 gives -6, which Refit uses to get the margins alone.
    return cellWidth - 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

QString CellTipDelegate::CutText(const QAbstractItemView* view, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    const int room = TextRoom(view, view->visualRect(index).width());
    // A text that fits exactly is not cut; the empty result tells helpEvent to leave the tip to
    // the base class.
    return QFontMetrics(view->font()).horizontalAdvance(text) > room ? text : QString();
}

bool CellTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    if (event && view && event->type() == QEvent::ToolTip) {
        const QString whole = CutText(view, index);
        if (!whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), whole, view->viewport(), view->visualRect(index));
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// FittedColumns ------------------------------------------------------------------------------

FittedColumns::FittedColumns(QTableView* view, const ColumnTextSource& texts, std::vector<int> least)
    : QObject(view), view_(view), texts_(texts)
{
    view_->setItemDelegate(new CellTipDelegate(view_));
    widths_.SetLeast(std::move(least));
    // Listens to the model the view has now, so it must be set before construction, and a model
    // set later is not followed.
    connect(view_->model(), &QAbstractItemModel::modelReset, this, &FittedColumns::refitSoon);
    view_->installEventFilter(this);
    Refit();
}

// The view's repaint is a posted event of low priority: the call queued here comes first.
void FittedColumns::refitSoon()
{
    // Several resets before the queued call runs share one refit.
    if (refitPending_)
        return;
    refitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refit, so that a reset during it can queue another.
            refitPending_ = false;
            Refit();
        },
        Qt::QueuedConnection);
}

void FittedColumns::Refit()
{
    // The cast relies on the delegate installed by the constructor; replacing it with another type
    // would break this.
    const auto* tips = static_cast<const CellTipDelegate*>(view_->itemDelegate());
    // A cell is its column's width less the grid line; the text has that less the margins.
    const int margins = -tips->TextRoom(view_, 0) + (view_->showGrid() ? 1 : 0);
    // With a style margin of 2 and the grid shown, the margins are 6 + 1, so a text of 50 needs a
    // column of 57.
    widths_.FitWidest(WidestTexts(texts_, widths_.Count(), view_->font()), margins);
    apply();
}

int FittedColumns::visibleWidth() const
{
    return VisibleTableWidth(view_, view_->width());
}

void FittedColumns::apply()
{
    const int visible = visibleWidth();
    for (int c = 0; c < widths_.Count(); ++c)
        view_->setColumnWidth(c, widths_.Width(c, visible));
}

bool FittedColumns::eventFilter(QObject* watched, QEvent* event)
{
    // The needs do not depend on the view's size, so nothing is measured again. The event is then
    // passed on, and the view still handles its own resize.
    if (watched == view_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
