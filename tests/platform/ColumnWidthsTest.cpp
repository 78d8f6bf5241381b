// Column widths that let every cell be read: the widest text found without laying out every
// text, the layouts of number texts, the least width and the cap of a column, and a table
// view whose columns follow its table and whose cut cells show their text as a tooltip.
#include "platform/ColumnWidths.h"
#include "platform/NumberFormat.h"
#include "tests/support/NumberLayoutOf.h"

#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

using testing_support::layoutOf;

namespace {

// Lays the text out as a whole, so kerning between neighbours counts. Bytes that are not valid
// UTF-8 become replacement characters and are measured as such.
int laidOut(const QFont& font, const std::string& text)
{
    return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// The exact answer that the estimate is held against: each text is laid out in full, and an empty
// list gives 0.
int widestLaidOut(const QFont& font, const std::vector<std::string>& texts)
{
    int widest = 0;
    for (const std::string& t : texts)
        widest = std::max(widest, laidOut(font, t));
    return widest;
}

// Adds the texts one by one and asks for the width once at the end, so the result may depend on
// what the object kept from earlier texts.
int widestText(const QFont& font, const std::vector<std::string>& texts)
{
    platform::WidestText w(font);
    for (const std::string& t : texts)
        w.add(t);
    return w.width();
}

} // namespace

TEST(WidestText, IsNeverNarrowerThanTheWidestTextAndHardlyWider)
{
    const QFont font = QApplication::font();
    const std::vector<std::vector<std::string>> sets = {
        {"x1", "flow_123", "DEMAND.99999", "Cap_7"},
        {"AVAVAVAVAV", "To To To", "WWWWWWWW", "iiiiiiiiiiiiiiii"}, // kerned pairs, wide and narrow
        {"Less than a constant", "Greater than a constant", "Convex and concave"},
        {"Éléphant", "Größe", "naïve café"},                       // beyond ASCII
        {"変数名", "制約条件その一", "x"},                          // wide characters
        {"a\xcc\x81", "broken \xff\xfe bytes", "cut \xe2\x82"},     // a combining mark, bad UTF-8
    };
    for (const auto& texts : sets) {
        const int exact = widestLaidOut(font, texts);
        const int found = widestText(font, texts);
        // Too narrow by even one pixel would cut a cell, so the lower bound has no tolerance; the
        // upper one allows two pixels of excess.
        EXPECT_GE(found, exact) << texts.front();
        EXPECT_LE(found, exact + 2) << texts.front();
    }
    EXPECT_EQ(widestText(font, {}), 0);
}

TEST(WidestText, ADigitStandsForEveryDigit)
{
    const QFont font = QApplication::font();
    // Only "1111" is added; whichever digit is widest, four of it fit.
    const int found = widestText(font, {"1111"});
    // Tries "0000" to "9999" in turn, since in a proportional font the digits need not be equally
    // wide.
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_GE(found, laidOut(font, std::string(4, d))) << d;
}

TEST(WidestText, ManyRandomTextsAreCoveredWhicheverIsLaidOut)
{
    const QFont font = QApplication::font();
    // The fixed seed draws the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    const std::vector<std::string> alphabet = {"a", "m", "i", "W", "T", "o", "V", "A", "_", ".", " ", "0", "7",
                                               "-", "+", "E", "é", "ß", "Ω", "中"};
    std::vector<std::string> texts;
    for (int k = 0; k < 5000; ++k) {
        std::string t;
        // Between 1 and 24 pieces are joined. Pieces are whole characters, even those of several
        // bytes, so the text stays valid UTF-8.
        const int n = 1 + static_cast<int>(rng() % 24);
        for (int c = 0; c < n; ++c)
            t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    const int exact = widestLaidOut(font, texts);
    const int found = widestText(font, texts);
    EXPECT_GE(found, exact);
    EXPECT_LE(found, exact + 3);
}

TEST(NumberLayouts, TextLayoutAgreesWithTheText)
{
    const double inf = std::numeric_limits<double>::infinity();
    // These values sit around the changes of notation: 9.99999999999999e14 still has plain digits
    // while 1e15 is written 1E+15, and 1234567890123456 has one digit more than the fifteen that
    // are kept.
    std::vector<double> values = {0, -0.0, 1, -1, 0.5, 1e15, 9.99999999999999e14, 1e-4, 9.9999e-5, 1e-5, -123.456,
                                  1234567890123456.0, 0.1 + 0.2, 1e308, 5e-324, 2.5e-7, -1e100};
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-20, 25);
    // Powers from -20 to 25 reach well into exponent notation at both ends and cover the plain
    // range between them.
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    // Rounds to two decimals at most: 1.23456 becomes 12345.6, then 12346, then 123.46.
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::round(mantissa(rng) * 1e4) / 100); // few digits
    for (double x : values) {
        platform::NumberLayout layout;
        ASSERT_TRUE(platform::TextLayout(x, layout)) << x;
        // The layout worked out from the number must equal the one read off its finished text;
        // otherwise a column would be measured for the wrong shape.
        EXPECT_EQ(layout, layoutOf(platform::Text(x))) << x << " " << platform::Text(x);
    }
    platform::NumberLayout layout;
    // Infinity, NaN and the largest double get no layout. A caller has to check the result and
    // measure such a text itself, as the column test below does when AddTextNumber returns false.
    EXPECT_FALSE(platform::TextLayout(inf, layout));
    EXPECT_FALSE(platform::TextLayout(std::numeric_limits<double>::quiet_NaN(), layout));
    EXPECT_FALSE(platform::TextLayout(std::numeric_limits<double>::max(), layout)) << "next to the largest";
}

TEST(NumberLayouts, OneTextPerLayoutAndTheExtremesOfIntegers)
{
    platform::NumberTexts numbers;
    std::set<std::string> offered;
    // 1.5 (given twice) shares a layout with 2.5, 3.25 with 7.75, and 100 with 200; the sign sets
    // -1.5 apart.
    const std::vector<double> values = {1.5, 2.5, 3.25, -1.5, 100, 200, 1.5, 7.75};
    for (double x : values) {
        platform::NumberLayout layout;
        ASSERT_TRUE(platform::TextLayout(x, layout));
        numbers.Add(layout, x);
    }
    std::vector<platform::NumberLayout> layouts;
    numbers.Offer(3, [&](int column, std::string_view text) {
        EXPECT_EQ(column, 3);
        layouts.push_back(layoutOf(std::string(text)));
    }, [](double x) { return platform::Text(x); });
    // "1.5", "-1.5", "100", "3.25": four layouts, each offered once.
    EXPECT_EQ(layouts.size(), 4u);
    // Together with the size of four, a count of one for each value shows that no layout is
    // missing and none is offered twice.
    for (double x : values)
        EXPECT_EQ(std::count(layouts.begin(), layouts.end(), layoutOf(platform::Text(x))), 1) << x;

    platform::IntegerTexts integers;
    // The digits of an integer grow in number with its distance from zero, so the least and the
    // greatest value can stand for the rest: 3 and 5 lie between -12 and 70000 and are not
    // offered.
    for (std::int64_t n : {5, -12, 70000, 3})
        integers.Add(n);
    std::vector<std::string> texts;
    integers.Offer(1, [&](int, std::string_view t) { texts.emplace_back(t); });
    EXPECT_EQ(texts, (std::vector<std::string>{"-12", "70000"}));
}

TEST(NumberLayouts, TheNumbersOfAColumnAreCoveredByTheFewOffered)
{
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-7, 17);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i) {
        // Each round draws three kinds of number at one power of ten, which gives 9000 values in
        // all.
        const double p = std::pow(10.0, exponent(rng));
        values.push_back(mantissa(rng) * p);                           // every digit
        values.push_back(std::round(mantissa(rng) * 100) / 100 * p);   // a few digits
        // The factor runs from 1 down to 1 - 8e-15. A power of ten has one significant digit,
        // while 0.999999999999996 times it needs all fifteen, so close neighbours differ widely in
        // length.
        values.push_back((rng() % 2 ? 1 : -1) * p * (1 - 1e-15 * (rng() % 9))); // next to a power of ten
    }
    // As drawn, and those with the fewest digits first.
    std::vector<double> shortFirst = values;
    // The second order checks that coverage does not depend on which number of a layout comes
    // first, here a short one before the long ones.
    std::stable_sort(shortFirst.begin(), shortFirst.end(),
                     [](double a, double b) { return platform::Text(a).size() < platform::Text(b).size(); });
    const QFont font = QApplication::font();
    for (const auto* order : {&values, &shortFirst}) {
        platform::NumberTexts numbers;
        platform::WidestText offered(font);
        std::vector<std::string> all;
        for (double x : *order) {
            all.push_back(platform::Text(x));
            // A number that cannot be held as a layout is measured directly, so that its width
            // still counts.
            if (!platform::AddTextNumber(numbers, x))
                offered.add(all.back());
        }
        int offers = 0;
        // The comma counts the offer and measures its text in the same step.
        numbers.Offer(0, [&](int, std::string_view t) { ++offers, offered.add(t); },
                      [](double x) { return platform::Text(x); });
        EXPECT_GE(offered.width(), widestLaidOut(font, all));
        // With 9000 values the limit is 450 offers, which keeps the measuring cheap however long
        // the column is.
        EXPECT_LT(offers, static_cast<int>(order->size() / 20)) << "one text for many numbers";
    }
}

TEST(ColumnWidths, AColumnGrowsToItsTextsUpToItsCap)
{
    platform::ColumnWidths w;
    // Least widths also fix the number of columns, four here, and have to be set before any text
    // is fitted.
    w.SetLeast({40, 30, 50, 20});
    w.Fit(0, 100);
    w.Fit(1, 500);
    w.Fit(2, 10);
    w.Fit(3, 60);
    w.Fit(3, 25); // never shrinks
    w.Fit(7, 900); // no such column
    // At 900 the share is 300, so the 500 of column 1 is cut to 300, while 100 and 60 fit and
    // column 2 keeps its least 50 although it asked for 10. At 150 the share is 50. At 60 it is
    // 20, and the least widths win.
    const struct {
        int visible;
        std::vector<int> widths;
    } cases[] = {
        {900, {100, 300, 50, 60}}, // a third of 900 at most
        {150, {50, 50, 50, 50}},   // the least widths hold even beyond the share
        {60, {40, 30, 50, 20}},
    };
    for (const auto& c : cases)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(w.Width(col, c.visible), c.widths[static_cast<std::size_t>(col)]) << c.visible << " " << col;
    EXPECT_EQ(w.Cap(1, 900), 300);
    EXPECT_EQ(w.Cap(3, 900), 300);
    // Column 1 takes 300 and column 2 takes 50, which leaves 900 - 300 - 50 = 550.
    EXPECT_EQ(w.Cap(0, 900), 550) << "the first column takes what the next two leave";
    // The next two columns need 30 + 50 = 80 of 60, so nothing is left and the third, 20, applies.
    // Width still returns the least 40 in this case.
    EXPECT_EQ(w.Cap(0, 60), 20) << "and at least a third";

    // The table now has two columns, and the 500 fitted to column 1 before is dropped.
    w.SetLeast({40, 30});
    EXPECT_EQ(w.Width(1, 900), 30) << "new least widths forget the texts";
    // Column 1 is 30 wide, so the first column may take 900 - 30 = 870 of the 2000 it asks for.
    w.Fit(0, 2000);
    EXPECT_EQ(w.Width(0, 900), 870) << "beside a narrow second column";
    w.Fit(1, 800);
    EXPECT_EQ(w.Width(1, 900), 450) << "of two columns, the second takes half at most";
    EXPECT_EQ(w.Width(0, 900), 450);
    // A single column has no neighbours to leave room for, so its cap is the whole visible width.
    w.SetLeast({10});
    w.Fit(0, 2000);
    EXPECT_EQ(w.Width(0, 900), 900);
}

namespace {

// A table of texts that offers all of them.
class TextTable : public QAbstractTableModel, public platform::ColumnTextSource {
public:
    std::vector<std::vector<std::string>> rows;

    void set(std::vector<std::vector<std::string>> r)
    {
        // The reset signals tell attached views that all indexes and sizes are void; rows may
        // change only between the two calls.
        beginResetModel();
        rows = std::move(r);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles, such as font or alignment, get an empty value, so the view falls back on
        // its defaults.
        if (role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]);
    }
    // Offers each cell in row order, repeats included; the receiver has to find the widest.
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override
    {
        for (const auto& r : rows)
            for (int c = 0; c < 3; ++c)
                take(c, r[static_cast<std::size_t>(c)]);
    }
};

} // namespace

TEST(FittedColumns, ColumnsFollowTheTableAndCutCellsShowTheirText)
{
    TextTable table;
    QTableView view;
    view.setModel(&table);
    view.resize(600, 300);
    view.show();
    auto* fitted = new platform::FittedColumns(&view, table, {30, 30, 30});
    (void)fitted;
    // The cast relies on FittedColumns having put its own delegate on the view, so this line must
    // follow its construction.
    const auto* tips = static_cast<const platform::CellTipDelegate*>(view.itemDelegate());
    const QFontMetrics fm(view.font());
    // With an empty table there is no text to fit and the least width shows.
    EXPECT_EQ(view.columnWidth(0), 30);

    const std::string longName(120, 'W');
    table.set({{"x1", "Less than a constant", "7"}, {longName, "n.a.", "123456"}});
    QCoreApplication::processEvents(); // the texts are measured once the reset is over
    const int cap = view.columnWidth(0);
    EXPECT_LT(cap, fm.horizontalAdvance(QString::fromStdString(longName))) << "the long name is capped";
    EXPECT_GT(cap, 150);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            const QModelIndex index = table.index(row, col);
            const QString text = index.data().toString();
            // The room for text is less than the cell's width, so the delegate is asked for it
            // rather than comparing with the cell itself.
            const bool fits = fm.horizontalAdvance(text) <= tips->TextRoom(&view, view.visualRect(index).width());
            EXPECT_EQ(tips->CutText(&view, index), fits ? QString() : text) << row << " " << col;
            // Row 1, column 0 holds the 120 letters and is the one cell expected to be cut.
            EXPECT_EQ(fits, !(row == 1 && col == 0)) << row << " " << col;
        }

    // The tooltip of the cut cell is its whole text.
    const QRect cell = view.visualRect(table.index(1, 0));
    // Cells are placed in viewport coordinates, so the event carries a viewport position and goes
    // to the viewport, not to the view.
    QHelpEvent help(QEvent::ToolTip, cell.center(), view.viewport()->mapToGlobal(cell.center()));
    // sendEvent returns after the event is handled, so the tooltip text can be read at once.
    QApplication::sendEvent(view.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(longName));
    // The tooltip is shared by the whole application and would otherwise stay up for later tests.
    QToolTip::hideText();

    // Wider, the capped column grows; a refill with shorter texts keeps the widths.
    view.resize(1200, 300);
    // The cap follows the visible width, so a resize alone must widen the column, with no new
    // texts.
    EXPECT_GT(view.columnWidth(0), cap);
    const int wide = view.columnWidth(1);
    table.set({{"a", "b", "c"}});
    QCoreApplication::processEvents();
    EXPECT_EQ(view.columnWidth(1), wide);
}
