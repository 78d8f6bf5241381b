#pragma once
// "Profile Math Errors" without its widgets: the error points of the last profile plot and the
// grid of the chosen point's coordinates, one row per variable of the profiled function:
//
//   0  the model variable's index    1  its name    2  its coordinate at the chosen point
//
// The coordinate of point k is A + (B - A) x (k x SegFraction), from Points A and B as they
// are when a cell is shown (so a new Point A shows at the next paint), rounded to seven
// significant digits and shown in plain form.
#include "points/Profiler.h"
#include "workshops/GridContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

inline constexpr int kProfileErrorHelpContext = 180;

class ProfileErrorGrid : public GridContent {
public:
    static constexpr std::int32_t kColumns = 3;
    static const char* const kFormatString;

    // Form_Load: the profiler's SegFraction, the rows of its function's variables; the point
    // shown is its first error point.
    explicit ProfileErrorGrid(const Profiler& profiler);

    double SegFraction() const { return segFraction_; }
    // The point shown: its number k (the data of the chosen item).
    std::int32_t PointNum() const { return pointNum_; }
    void ShowErrorPointValues(std::int32_t pointNum);

    // The coordinate of position i at the point shown, before rounding.
    double Coordinate(std::size_t i) const;

    // "Trace this point": the trace block of the point shown.
    void cmdTrace_Click() const;

    // GridContent.
    std::int32_t Rows() const override { return static_cast<std::int32_t>(vars_.size()) + 1; }
    std::int32_t Cols() const override { return kColumns; }
    std::string CellText(std::int32_t row, std::int32_t col) const override;
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;
    CellAlign Align(std::int32_t col) const override;
    bool Shaded(std::int32_t, std::int32_t) const override { return false; }

private:
    std::string function_; // "constraint: " or "objective: " and the function's name
    std::vector<std::int32_t> vars_;
    double segFraction_ = 0;
    std::int32_t pointNum_ = 0;
};

} // namespace varnix
