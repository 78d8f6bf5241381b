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

// Out of line, so that the members that may raise it stay small.
[[noreturn, gnu::noinline, gnu::cold]] void raiseOutside()
{
    platform::raiseSubscriptError(kSource);
}

// A row's value at a point shorter than the model's columns, which fails only when the row
// uses a column beyond it (Answer is then the sum so far).
[[gnu::noinline]] double shortPointValue(std::span<const std::int32_t> columns, std::span<const double> values,
                                         std::span<const double> point, double& answer)
{
    double sum = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
        if (static_cast<size_t>(columns[k]) >= point.size()) {
            answer = sum;
            raiseOutside();
        }
        sum = values[k] * point[columns[k]] + sum;
    }
    return sum;
}
} // namespace

std::int16_t LPModel::RowBodyValue(std::int32_t RowNum, std::span<const double> Point, double& Answer)
{
    // The usual call (a row in range, lists in order, a point as long as the model is wide)
    // calls nothing, so it needs no frame; any other goes the long way.
    if (rowOutside(RowNum) || rowLists_.untidy() || Point.size() < static_cast<size_t>(NumCols()))
        return rowBodyValueAnyCall(RowNum, Point, Answer);
    const std::int32_t* columns = rowLists_.index(RowNum).data();
    const double* values = rowLists_.payloadData() + (columns - rowLists_.indexData());
    const size_t n = static_cast<size_t>(rowLists_.count(RowNum));
    const double* x = Point.data();
    double sum = 0;
    for (size_t k = 0; k < n; ++k)
        sum = values[k] * x[columns[k]] + sum;
    if (!std::isfinite(sum)) {
        Answer = 0;
        return kMathError;
    }
    Answer = sum;
    return kStatusOK;
}

std::int16_t LPModel::rowBodyValueAnyCall(std::int32_t RowNum, std::span<const double> Point, double& Answer)
{
    Answer = 0;
    if (rowOutside(RowNum))
        raiseOutside();
    rowLists_.tidy();
    if (Point.size() >= static_cast<size_t>(NumCols()))
        return LPModel::RowBodyValue(RowNum, Point, Answer); // in order now: the usual way
    const double sum = shortPointValue(rowLists_.index(RowNum), rowLists_.payload(RowNum), Point, Answer);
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
    const auto columns = rowLists_.index(RowNum);
    const auto values = rowLists_.payload(RowNum);
    for (size_t k = 0; k < columns.size(); ++k)
        Gradient[columns[k]] += values[k];
    return kStatusOK;
}

std::string LPModel::RowEquation(std::int32_t i) const
{
    checkRow(i);
    std::string text = rowEquationHead(i);
    for (std::int32_t k = 0; k < rowLists_.count(i); ++k)
        appendRowEquationTerm(text, i, k);
    return text + rowEquationTail(i);
}

std::string LPModel::rowEquationHead(std::int32_t r) const
{
    using platform::Text;
    const char type = rows_.type[r];
    const double lower = rows_.lower[r], upper = rows_.upper[r];
    if (rowLists_.count(r) > 0)
        return type == 'R' ? Text(lower) + "  <=  " : std::string();
    std::string text = "This row has no elements.  ";
    if (type == 'N')
        text += "It is a non-binding/objective row.";
    else if (type == 'L')
        text += "It is a less-than constraint row with upper bound " + Text(upper) + ".";
    else if (type == 'R')
        text += "It is a ranged constraint row with lower bound " + Text(lower) + " and upper bound " + Text(upper)
                + ".";
    else if (type == 'G')
        text += "It is a greater-than constraint row with lower bound " + Text(lower) + ".";
    else if (type == 'E')
        text += "It is an equality constraint row equal to " + Text(upper) + ".";
    return text;
}

void LPModel::appendRowEquationTerm(std::string& text, std::int32_t r, std::int32_t k) const
{
    const double value = rowLists_.payload(r)[k];
    text += value >= 0 ? " + " : " - ";
    text += platform::Text(std::fabs(value));
    text += "*";
    text += colName(rowLists_.index(r)[k]);
}

std::string LPModel::rowEquationTail(std::int32_t r) const
{
    using platform::Text;
    if (rowLists_.count(r) == 0)
        return {};
    switch (rows_.type[r]) {
    case 'L':
    case 'R': return "  <=  " + Text(rows_.upper[r]);
    case 'G': return "  >=  " + Text(rows_.lower[r]);
    case 'E': return "  =  " + Text(rows_.upper[r]);
    case 'N': return "  (non-binding/objective)";
    default: return {};
    }
}

} // namespace quillet
