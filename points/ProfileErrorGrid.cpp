/*
 * Serves a three-column grid and a trace block for one plot point on the segment from Point A to
 * Point B. The constructor copies the variable indexes and the segment fraction; after that only
 * the point number changes. Coordinate works out a value afresh at each call, so nothing has to be
 * recalculated when a point is edited. CellText and OfferColumnTexts round through the same
 * function, which keeps the offered texts equal to the cells.
 */
#include "points/ProfileErrorGrid.h"

#include "core/ModelStore.h"
#include "core/Trace.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "points/ProfilePointsGrid.h"
#include "workshops/CellNumbers.h"
#include "workshops/ColumnTexts.h"

namespace varnix {

const char* const ProfileErrorGrid::kFormatString = ">var. I.D.|< variable name  |> variable value ";

namespace {

const std::vector<TitleCell>& titleCells()
{
    static const std::vector<TitleCell> cells = TitleCells(ProfileErrorGrid::kFormatString);
    return cells;
}

// Seven significant digits, in plain form: through "#.######E+00" and back to a number.
std::string roundedText(double x)
{
    // The trip through text does the rounding: 1234.56789 becomes 1.234568E+03, which parses back
    // to 1234.568. A text that does not parse is shown as it is.
    const std::string scientific = FormatScientific(x, 6);
    double rounded = 0;
    return platform::ParseNumber(scientific, rounded) ? platform::Text(rounded) : scientific;
}

} // namespace

ProfileErrorGrid::ProfileErrorGrid(const Profiler& profiler)
    : function_(profiler.ProfiledFunctionName("constraint: ", "objective: ")), vars_(profiler.FuncVars)
{
    profiler.GetSegFraction(segFraction_);
    // Without error points the number stays 0, which puts the grid on Point A itself.
    if (!profiler.ErrorPts.empty())
        pointNum_ = profiler.ErrorPts.front();
}

void ProfileErrorGrid::ShowErrorPointValues(std::int32_t pointNum)
{
    pointNum_ = pointNum;
    // Only column 2 depends on the chosen point.
    NotifyCellsChanged(2, 2);
}

double ProfileErrorGrid::Coordinate(std::size_t i) const
{
    // The points are read live and may be shorter than the variable list; a missing entry counts
    // as 0.
    if (i >= ProfilerPointA.size() || i >= ProfilerPointB.size())
        return 0;
    const double a = ProfilerPointA[i];
    // With A = 2, B = 6, point 25 and a fraction of 0.01 this gives 2 + 4 x 0.25 = 3.
    return a + (ProfilerPointB[i] - a) * (pointNum_ * segFraction_);
}

CellAlign ProfileErrorGrid::Align(std::int32_t col) const
{
    return titleCells().at(static_cast<std::size_t>(col)).align;
}

std::string ProfileErrorGrid::CellText(std::int32_t row, std::int32_t col) const
{
    if (col < 0 || col >= kColumns)
        return {};
    if (row == 0)
        return titleCells()[static_cast<std::size_t>(col)].text;
    if (row < 1 || row > static_cast<std::int32_t>(vars_.size()))
        return {};
    const auto i = static_cast<std::size_t>(row - 1);
    const std::int32_t j = vars_[i];
    switch (col) {
    case 0:
        return platform::Text(j);
    case 1:
        return Vars[static_cast<std::size_t>(j)].Name;
    default:
        return roundedText(Coordinate(i));
    }
}

void ProfileErrorGrid::OfferColumnTexts(const platform::ColumnTextSink& take) const
{
    platform::IntegerTexts indexes;
    platform::NumberTexts values;
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        indexes.Add(vars_[i]);
        take(1, Vars[static_cast<std::size_t>(vars_[i])].Name);
        const double x = Coordinate(i);
        NumberLayout layout;
        // A value whose layout cannot be told from the number alone is formatted here and offered
        // as text.
        if (RoundedCellLayout(x, 6, layout))
            values.Add(layout, x);
        else
            take(2, roundedText(x));
    }
    indexes.Offer(0, take);
    values.Offer(2, take, roundedText);
}

void ProfileErrorGrid::cmdTrace_Click() const
{
    if (!TracingIsOn())
        return;
    TraceBlock block;
    TraceLine(" ");
    TraceLine("Profile error point (number " + platform::Text(pointNum_) + " for "
              + function_ + ")");
    TraceLine("===================");
    TraceLine(" ");
    TraceLine("variable i.d. | variable name | variable value");
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const std::int32_t j = vars_[i];
        // The trace keeps the scientific form, so it shows 1.234568E+03 where the grid shows
        // 1234.568.
        TraceLine("  " + platform::Text(j) + ", " + Vars[static_cast<std::size_t>(j)].Name + ", "
                  + FormatScientific(Coordinate(i), 6));
    }
}

} // namespace varnix
