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

std::string fiveDecimals(double x)
{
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

void ProfilePointsGrid::PointCells::Set(std::size_t i, double x, PointCellForm f)
{
    value[i] = x;
    form[i] = f;
}

void ProfilePointsGrid::PointCells::SetAsRead(std::size_t i, double x, std::string_view field)
{
    if (textAt.size() != value.size())
        textAt.resize(value.size());
    textAt[i] = TextSpan{text.size(), field.size()};
    text.append(field);
    Set(i, x, PointCellForm::AsRead);
}

std::string_view ProfilePointsGrid::PointCells::TextAsRead(std::size_t i) const
{
    if (i >= textAt.size())
        return {};
    return std::string_view(text).substr(textAt[i].start, textAt[i].length);
}

void ProfilePointsGrid::PointCells::DropStaleTexts()
{
    std::size_t live = 0;
    for (std::size_t i = 0; i < textAt.size(); ++i)
        live += form[i] == PointCellForm::AsRead ? textAt[i].length : 0;
    if (text.size() <= 2 * live + 4096)
        return;
    std::string kept;
    kept.reserve(live);
    for (std::size_t i = 0; i < textAt.size(); ++i) {
        if (form[i] != PointCellForm::AsRead)
            continue;
        const std::size_t start = kept.size();
        kept.append(TextAsRead(i));
        textAt[i].start = start;
    }
    text = std::move(kept);
}

void ProfilePointsGrid::SetPointColumn(std::int32_t col, std::span<const double> point, PointCellForm form)
{
    PointCells& column = pointColumn(col);
    column.value.assign(point.begin(), point.end());
    column.form.assign(point.size(), form);
    column.text.clear();
    column.textAt.clear();
    NotifyCellsChanged();
}

void ProfilePointsGrid::SetPointCells(std::int32_t col, PointCells cells)
{
    pointColumn(col) = std::move(cells);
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

void ProfilePointsGrid::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    platform::IntegerTexts indexes;
    platform::NumberTexts sixes[kColumns];
    platform::NumberTexts fives[kColumns];
    const auto six = [&](std::int32_t col, double x) {
        if (!AddScientific(sixes[col], x, 6))
            take(col, sixDigits(x));
    };
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const auto j = static_cast<std::size_t>(vars_[i]);
        indexes.Add(vars_[i]);
        if (j < Vars.size())
            take(1, Vars[j].Name);
        six(2, lower_[i]);
        six(5, upper_[i]);
        // A set-up offers the rows before it has written the two point columns.
        for (std::int32_t col : {kPointACol, kPointBCol}) {
            const PointCells& cells = PointColumn(col);
            if (i >= cells.form.size())
                continue;
            if (cells.form[i] == PointCellForm::SixDigits)
                six(col, cells.value[i]);
            else if (cells.form[i] == PointCellForm::AsRead || !AddScientific(fives[col], cells.value[i], 5))
                take(col, pointCell(cells, i));
        }
        if (plotted_ && i < plotA_.size() && i < plotB_.size()) {
            six(6, plotted(minIndex_, i));
            six(7, plotted(maxIndex_, i));
        }
    }
    indexes.Offer(0, take);
    for (std::int32_t col = 2; col < kColumns; ++col) {
        sixes[col].Offer(col, take, sixDigits);
        fives[col].Offer(col, take, fiveDecimals);
    }
    if (!plotted_ && !vars_.empty()) {
        take(6, "n.a.");
        take(7, "n.a.");
    }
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

double ProfilePointsGrid::plotted(std::int32_t index, std::size_t i) const
{
    const double a = plotA_[i];
    return a + (plotB_[i] - a) * (index * segFraction_);
}

std::string ProfilePointsGrid::plottedCell(std::int32_t index, std::size_t i) const
{
    return plotted_ ? sixDigits(plotted(index, i)) : "n.a.";
}

} // namespace varnix
