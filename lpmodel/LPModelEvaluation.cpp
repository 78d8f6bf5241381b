// A row as a linear function of the columns: its value and gradient at a point, and its
// equation as text.
#include "lpmodel/LPModel.h"
#include "lpmodel/LPModelErrors.h"

#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <cmath>

namespace quillet {

namespace {
const char* const kSource = "LPModel";
constexpr std::int16_t kMathError = 0;
} // namespace

std::int16_t LPModel::RowBodyValue(std::int32_t RowNum, std::span<const double> Point, double& Answer)
{
    Answer = 0;
    if (rowOutside(RowNum))
        platform::raiseSubscriptError(kSource);
    const std::vector<ElementData>& elements = mRows[RowNum].Elements;
    double sum = 0;
    if (Point.size() >= static_cast<size_t>(NumCols())) {
        for (const ElementData& e : elements)
            sum = e.Value * Point[e.Index] + sum;
    } else {
        // A short point fails only when the row uses a column beyond it.
        for (const ElementData& e : elements) {
            if (static_cast<size_t>(e.Index) >= Point.size()) {
                Answer = sum;
                platform::raiseSubscriptError(kSource);
            }
            sum = e.Value * Point[e.Index] + sum;
        }
    }
    if (!std::isfinite(sum))
        return kMathError;
    Answer = sum;
    return kStatusOK;
}

std::int16_t LPModel::RowGradient(std::int32_t RowNum, std::span<double> Gradient)
{
    if (Gradient.size() < static_cast<size_t>(NumCols()))
        platform::raiseSubscriptError(kSource);
    std::fill(Gradient.begin(), Gradient.begin() + NumCols(), 0.0);
    if (rowOutside(RowNum))
        platform::raiseSubscriptError(kSource);
    // Two entries for one column add up, as they do in the row's value.
    for (const ElementData& e : mRows[RowNum].Elements)
        Gradient[e.Index] += e.Value;
    return kStatusOK;
}

std::string LPModel::RowEquation(std::int32_t i) const
{
    checkRow(i);
    using platform::Text;
    const VectorData& row = mRows[i];
    const std::string& type = row.Type;
    if (row.Elements.empty()) {
        std::string text = "This row has no elements.  ";
        if (type == "N")
            text += "It is a non-binding/objective row.";
        else if (type == "L")
            text += "It is a less-than constraint row with upper bound " + Text(row.Upper) + ".";
        else if (type == "R")
            text += "It is a ranged constraint row with lower bound " + Text(row.Lower) + " and upper bound "
                    + Text(row.Upper) + ".";
        else if (type == "G")
            text += "It is a greater-than constraint row with lower bound " + Text(row.Lower) + ".";
        else if (type == "E")
            text += "It is an equality constraint row equal to " + Text(row.Upper) + ".";
        return text;
    }
    std::string text;
    if (type == "R")
        text = Text(row.Lower) + "  <=  ";
    for (const ElementData& e : row.Elements) {
        text += e.Value >= 0 ? " + " : " - ";
        text += Text(std::fabs(e.Value));
        text += "*";
        text += mCols[e.Index].Name;
    }
    if (type == "L" || type == "R")
        text += "  <=  " + Text(row.Upper);
    else if (type == "G")
        text += "  >=  " + Text(row.Lower);
    else if (type == "E")
        text += "  =  " + Text(row.Upper);
    else if (type == "N")
        text += "  (non-binding/objective)";
    return text;
}

} // namespace quillet
