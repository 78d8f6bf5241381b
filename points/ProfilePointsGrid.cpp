/*
 * Keeps the profiled variables as parallel arrays, one position per variable, and makes cell texts
 * from them on request; row r shows position r - 1, under a title row. SetUp comes first: it
 * copies the temporary bounds, starts Points A and B on them and withdraws the last plot's
 * results. Later calls replace a point's column or hand over a new plot, each announcing just the
 * columns it changed. The two plotted columns are computed from copies of A and B taken at the
 * plot, so editing a point afterwards does not move them.
 */
#include "points/ProfilePointsGrid.h"

#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "workshops/ColumnTexts.h"

#include <utility>

namespace varnix {

// The order of the pieces fixes the column numbers, 0 to 7, so moving a piece means changing the
// cases in CellText and the columns in OfferColumnTexts too.
const char* const ProfilePointsGrid::kFormatString =
    "> I.D.|< variable name |> temp lwr bnd |>            Point A |>            Point B |"
    "> temp upr bnd  |> min profiled pt |> max profiled pt ";

// Cuts the string at its bars, so n bars give n + 1 cells, and an empty string gives one empty
// cell. Only the leading mark is removed: "< variable name " becomes a left-aligned " variable
// name " with its spaces. A piece without a mark is kept whole and aligned right.
std::vector<TitleCell> TitleCells(std::string_view formatString)
{
    std::vector<TitleCell> out;
    std::string_view rest = formatString;
    for (;;) {
        const std::size_t bar = rest.find('|');
        // Without a further bar the length is npos, which takes all that is left.
        const std::string_view piece = rest.substr(0, bar);
        const bool aligned = !piece.empty() && (piece.front() == '<' || piece.front() == '>');
        out.push_back({std::string(aligned ? piece.substr(1) : piece),
                       aligned && piece.front() == '<' ? CellAlign::Left : CellAlign::Right});
        if (bar == std::string_view::npos)
            return out;
        rest = rest.substr(bar + 1);
    }
}

namespace {

// The format string's pieces, once.
const std::vector<TitleCell>& titleCells()
{
    static const std::vector<TitleCell> cells = TitleCells(ProfilePointsGrid::kFormatString);
    return cells;
}

std::string sixDigits(double x)
{
    return FormatScientific(x, 6);
}

// The same text as "#.#####E+00": a scientific text always has its digit before the point.
std::string fiveDecimals(double x)
{
    // The # places drop trailing zeros: 1234.5 gives 1.2345E+03.
    return platform::Format(x, "0.#####E+00");
}

} // namespace

void ProfilePointsGrid::SetUp(std::span<const std::int32_t> funcVars)
{
    const std::size_t n = funcVars.size();
    vars_.assign(funcVars.begin(), funcVars.end());
    lower_.resize(n);
    upper_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The index is not checked here, so each one must be valid in Vars at set-up.
        const VarData& v = Vars[static_cast<std::size_t>(vars_[i])];
        lower_[i] = v.TempLwrBnd;
        upper_[i] = v.TempUprBnd;
    }
    // The bounds are copied into the point columns, so later changes to a point leave the bound
    // columns alone.
    SetPointColumn(kPointACol, lower_);
    SetPointColumn(kPointBCol, upper_);
    // The earlier plot belongs to the former variables, and its arrays may have another length.
    plotted_ = false;
    PlaceCursor(GridCursor{});
    // Sent last, once every column has the new number of rows.
    NotifyRowsReset();
}

std::string_view ProfilePointsGrid::PointCells::TextAsRead(std::size_t i) const
{
    // A column filled from plain numbers has no text entries, so the answer is empty. A view
    // returned below is good only until the text buffer changes.
    if (i >= textAt.size())
        return {};
    return std::string_view(text).substr(textAt[i].start, textAt[i].length);
}

void ProfilePointsGrid::PointCells::CopyCell(std::size_t i, const PointCells& from)
{
    // A cell shown as read needs its text brought along from the other buffer; the other forms can
    // be rebuilt from the value.
    if (from.form[i] == PointCellForm::AsRead)
        SetAsRead(i, from.value[i], from.TextAsRead(i));
    else
        Set(i, from.value[i], from.form[i]);
}

void ProfilePointsGrid::SetPointColumn(std::int32_t col, std::span<const double> point, PointCellForm form)
{
    PointCells& column = pointColumn(col);
    column.value.assign(point.begin(), point.end());
    column.form.assign(point.size(), form);
    // The stored texts belong to the values just replaced.
    column.text.clear();
    column.textAt.clear();
    NotifyCellsChanged(col, col);
}

void ProfilePointsGrid::SetPointCells(std::int32_t col, PointCells cells)
{
    // The column is taken over whole and must have one cell per row, since pointCell indexes it
    // without a check.
    pointColumn(col) = std::move(cells);
    NotifyCellsChanged(col, col);
}

void ProfilePointsGrid::SwapPointCells(std::int32_t col, PointCells& cells)
{
    // The caller gets the former column back, so a second call with the same cells restores it.
    std::swap(pointColumn(col), cells);
    NotifyCellsChanged(col, col);
}

void ProfilePointsGrid::SetPlotted(std::span<const double> a, std::span<const double> b, std::int32_t minIndex,
                                   std::int32_t maxIndex, double segFraction)
{
    // Both points need a value for every row, because plottedValue indexes the copies unchecked.
    plotA_.assign(a.begin(), a.end());
    plotB_.assign(b.begin(), b.end());
    minIndex_ = minIndex;
    maxIndex_ = maxIndex;
    segFraction_ = segFraction;
    plotted_ = true;
    NotifyCellsChanged(6, 7);
}

CellAlign ProfilePointsGrid::Align(std::int32_t col) const
{
    // Unlike CellText, which answers an unknown column with an empty text, this throws for one.
    return titleCells().at(static_cast<std::size_t>(col)).align;
}

std::string ProfilePointsGrid::CellText(std::int32_t row, std::int32_t col) const
{
    if (col < 0 || col >= kColumns)
        return {};
    if (row == 0)
        return titleCells()[static_cast<std::size_t>(col)].text;
    if (row < 1 || row > Positions())
        return {};
    const auto i = static_cast<std::size_t>(row - 1);
    switch (col) {
    case 0:
        return platform::Text(vars_[i]);
    case 1:
        // Vars is looked up at each call, so an index beyond its present size gives a blank name.
        return Vars.size() > static_cast<std::size_t>(vars_[i]) ? Vars[static_cast<std::size_t>(vars_[i])].Name
                                                                : std::string();
    case 2:
        return sixDigits(lower_[i]);
    case kPointACol:
        return pointCell(pointA_, i);
    case kPointBCol:
        return pointCell(pointB_, i);
    case 5:
        return sixDigits(upper_[i]);
    case 6:
        return plottedCell(minIndex_, i);
    default:
        return plottedCell(maxIndex_, i);
    }
}

// Every column offers the texts it holds; the columns of numbers by the layouts of their texts
// (AddScientific), so that a pass over 1e5 rows formats only the few numbers whose layout only
// their text tells.
void ProfilePointsGrid::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    if (vars_.empty())
        return;
    // Each column is asked about first, so an unwanted one costs no pass over the rows.
    if (take.Wants(0)) {
        platform::IntegerTexts indexes;
        for (std::int32_t j : vars_)
            indexes.Add(j);
        indexes.Offer(0, take);
    }
    if (take.Wants(1))
        for (std::int32_t j : vars_)
            if (static_cast<std::size_t>(j) < Vars.size())
                take(1, Vars[static_cast<std::size_t>(j)].Name);
    for (std::int32_t col : {2, 5})
        if (take.Wants(col))
            offerSixDigits(col, take, [&](std::size_t i) { return col == 2 ? lower_[i] : upper_[i]; });
    for (std::int32_t col : {kPointACol, kPointBCol})
        if (take.Wants(col))
            offerPointCells(col, take);
    for (std::int32_t col : {6, 7}) {
        if (!take.Wants(col))
            continue;
        if (!plotted_) {
            // Every cell of the column reads the same before a plot, so one text stands for all.
            take(col, "n.a.");
            continue;
        }
        const std::int32_t index = col == 6 ? minIndex_ : maxIndex_;
        offerSixDigits(col, take, [&](std::size_t i) { return plottedValue(index, i); });
    }
}

void ProfilePointsGrid::offerSixDigits(std::int32_t col, const platform::ColumnTextSink& take,
                                       const std::function<double(std::size_t)>& valueAt) const
{
    platform::NumberTexts numbers;
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const double x = valueAt(i);
        // False means that only the finished text tells the layout, so that number is formatted
        // and offered at once.
        if (!AddScientific(numbers, x, 6))
            take(col, sixDigits(x));
    }
    // The formatter must be the one CellText uses for these columns, or offered and shown texts
    // would differ.
    numbers.Offer(col, take, sixDigits);
}

void ProfilePointsGrid::offerPointCells(std::int32_t col, const platform::ColumnTextSink& take) const
{
    const PointCells& cells = PointColumn(col);
    // One column can mix forms, and each form has its own number of decimals and its own
    // formatter, hence two collections.
    platform::NumberTexts six, five;
    for (std::size_t i = 0; i < cells.form.size(); ++i) {
        const double x = cells.value[i];
        switch (cells.form[i]) {
        case PointCellForm::SixDigits:
            if (!AddScientific(six, x, 6))
                take(col, sixDigits(x));
            break;
        case PointCellForm::FiveDecimals:
            if (!AddScientific(five, x, 5))
                take(col, fiveDecimals(x));
            break;
        case PointCellForm::AsRead:
            take(col, cells.TextAsRead(i));
            break;
        }
    }
    six.Offer(col, take, sixDigits);
    five.Offer(col, take, fiveDecimals);
}

std::string ProfilePointsGrid::pointCell(const PointCells& column, std::size_t i) const
{
    switch (column.form[i]) {
    case PointCellForm::FiveDecimals:
        return fiveDecimals(column.value[i]);
    case PointCellForm::AsRead:
        return std::string(column.TextAsRead(i));
    case PointCellForm::SixDigits:
    default:
        return sixDigits(column.value[i]);
    }
}

double ProfilePointsGrid::plottedValue(std::int32_t index, std::size_t i) const
{
    const double a = plotA_[i];
    // With A = 10, B = 20, index 3 and a fraction of 0.1 this gives 10 + 10 x 0.3 = 13.
    return a + (plotB_[i] - a) * (index * segFraction_);
}

std::string ProfilePointsGrid::plottedCell(std::int32_t index, std::size_t i) const
{
    // The flag has to be tested first: before a plot the copies of A and B may be empty or of
    // another length.
    return plotted_ ? sixDigits(plottedValue(index, i)) : "n.a.";
}

} // namespace varnix
