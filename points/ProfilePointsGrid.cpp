#include "points/ProfilePointsGrid.h"

#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"

#include <array>

namespace varnix {

const char* const ProfilePointsGrid::kFormatString =
    "> I.D.|< variable name |> temp lwr bnd |>            Point A |>            Point B |"
    "> temp upr bnd  |> min profiled pt |> max profiled pt ";

namespace {

struct TitleCell {
    std::string text;
    CellAlign align;
};

// The format string's pieces: the alignment character, then the title with its blanks.
const std::array<TitleCell, ProfilePointsGrid::kColumns>& titleCells()
{
    static const auto cells = [] {
        std::array<TitleCell, ProfilePointsGrid::kColumns> out;
        std::string_view rest = ProfilePointsGrid::kFormatString;
        for (TitleCell& cell : out) {
            const std::size_t bar = rest.find('|');
            const std::string_view piece = rest.substr(0, bar);
            cell.align = piece.front() == '<' ? CellAlign::Left : CellAlign::Right;
            cell.text = std::string(piece.substr(1));
            rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        }
        return out;
    }();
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

void ProfilePointsGrid::SetPointColumn(std::int32_t col, std::span<const double> point)
{
    PointCells& column = pointColumn(col);
    column.value.assign(point.begin(), point.end());
    column.form.assign(point.size(), PointCellForm::SixDigits);
    NotifyCellsChanged();
}

void ProfilePointsGrid::RestorePointColumn(std::int32_t col, const PointCells& cells)
{
    pointColumn(col) = cells;
    NotifyCellsChanged();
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
    NotifyCellsChanged();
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

std::string ProfilePointsGrid::pointCell(const PointCells& column, std::size_t i) const
{
    switch (column.form[i]) {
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
