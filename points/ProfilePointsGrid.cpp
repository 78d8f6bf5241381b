#include "points/ProfilePointsGrid.h"

#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "workshops/ColumnTexts.h"

#include <utility>

namespace varnix {

const char* const ProfilePointsGrid::kFormatString =
    "> I.D.|< variable name |> temp lwr bnd |>            Point A |>            Point B |"
    "> temp upr bnd  |> min profiled pt |> max profiled pt ";

std::vector<TitleCell> TitleCells(std::string_view formatString)
{
    std::vector<TitleCell> out;
    std::string_view rest = formatString;
    for (;;) {
        const std::size_t bar = rest.find('|');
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

} // namespace

void ProfilePointsGrid::SetUp(std::span<const std::int32_t> funcVars)
{
    const std::size_t n = funcVars.size();
    vars_.assign(funcVars.begin(), funcVars.end());
    lower_.resize(n);
    upper_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const VarData& v = Vars[static_cast<std::size_t>(vars_[i])];
        lower_[i] = v.TempLwrBnd;
        upper_[i] = v.TempUprBnd;
    }
    SetPointColumn(kPointACol, lower_);
    SetPointColumn(kPointBCol, upper_);
    plotted_ = false;
    PlaceCursor(GridCursor{});
    NotifyRowsReset();
}

std::string_view ProfilePointsGrid::PointCells::TextAsRead(std::size_t i) const
{
    if (i >= textAt.size())
        return {};
    return std::string_view(text).substr(textAt[i].start, textAt[i].length);
}

void ProfilePointsGrid::PointCells::CopyCell(std::size_t i, const PointCells& from)
{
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
    column.text.clear();
    column.textAt.clear();
    NotifyCellsChanged(col, col);
}

void ProfilePointsGrid::SetPointCells(std::int32_t col, PointCells cells)
{
    pointColumn(col) = std::move(cells);
    NotifyCellsChanged(col, col);
}

void ProfilePointsGrid::SwapPointCells(std::int32_t col, PointCells& cells)
{
    std::swap(pointColumn(col), cells);
    NotifyCellsChanged(col, col);
}

void ProfilePointsGrid::SetPlotted(std::span<const double> a, std::span<const double> b, std::int32_t minIndex,
                                   std::int32_t maxIndex, double segFraction)
{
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

// A plot sets both points and columns 6 and 7, which must not cost a pass over 1e5 rows: the
// columns of numbers written whole ("#.######E+00", "0.#####E+00") offer the widest text their
// format can write (a sign, every decimal, an exponent of three digits, of either sign); only
// the set-up's columns and points as read from a file offer what they hold.
void ProfilePointsGrid::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    if (vars_.empty())
        return;
    const auto widest = [&](std::int32_t col, const char* digits) {
        for (const char* exponent : {"E+000", "E-000"})
            take(col, std::string("-0.") + digits + exponent);
    };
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
    for (std::int32_t col : {2, 5}) {
        if (!take.Wants(col))
            continue;
        platform::NumberTexts bounds;
        for (double x : col == 2 ? lower_ : upper_)
            if (!AddScientific(bounds, x, 6))
                take(col, sixDigits(x));
        bounds.Offer(col, take, sixDigits);
    }
    for (std::int32_t col : {kPointACol, kPointBCol}) {
        if (!take.Wants(col))
            continue;
        // One pass: the texts as read are offered as they come, the other forms noted.
        const PointCells& cells = PointColumn(col);
        bool anySixDigits = false;
        bool anyFiveDecimals = false;
        for (std::size_t i = 0; i < cells.form.size(); ++i) {
            switch (cells.form[i]) {
            case PointCellForm::SixDigits:
                anySixDigits = true;
                break;
            case PointCellForm::FiveDecimals:
                anyFiveDecimals = true;
                break;
            case PointCellForm::AsRead:
                take(col, cells.TextAsRead(i));
                break;
            }
        }
        if (anySixDigits)
            widest(col, "000000");
        if (anyFiveDecimals)
            widest(col, "00000");
    }
    for (std::int32_t col : {6, 7}) {
        if (!take.Wants(col))
            continue;
        if (plotted_)
            widest(col, "000000");
        else
            take(col, "n.a.");
    }
}

std::string ProfilePointsGrid::pointCell(const PointCells& column, std::size_t i) const
{
    switch (column.form[i]) {
    case PointCellForm::FiveDecimals:
        return platform::Format(column.value[i], "0.#####E+00");
    case PointCellForm::AsRead:
        return std::string(column.TextAsRead(i));
    case PointCellForm::SixDigits:
    default:
        return sixDigits(column.value[i]);
    }
}

std::string ProfilePointsGrid::plottedCell(std::int32_t index, std::size_t i) const
{
    if (!plotted_)
        return "n.a.";
    const double a = plotA_[i];
    return sixDigits(a + (plotB_[i] - a) * (index * segFraction_));
}

} // namespace varnix
