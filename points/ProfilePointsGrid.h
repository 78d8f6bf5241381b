#pragma once
// The profiler's points grid: one row per variable of the profiled function (row i + 1 for
// position i), eight columns:
//
//   0  the model variable's index           4  Point B
//   1  its name                             5  its temporary upper bound at the set-up
//   2  its temporary lower bound at set-up  6  the minimum point of the last plot
//   3  Point A                              7  the maximum point of the last plot
//
// Nothing is stored as text: the set-up bounds are kept as numbers (the profiler compares them
// with the current bounds), columns 3 and 4 keep a value and a display form per cell, and
// columns 6 and 7 are computed from the last plot's ends when a cell is shown, so a plot of a
// function over 1e5 variables formats only the rows on screen. The title row holds the pieces
// of the grid's format string, blanks kept (they set the column widths).
#include "workshops/GridContent.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// A title cell of a grid's format string: its text, blanks kept, and its column's alignment.
struct TitleCell {
    std::string text;
    CellAlign align;
};
// The pieces of a format string, split at "|", each led by its alignment character ("<" left,
// ">" right).
std::vector<TitleCell> TitleCells(std::string_view formatString);

// How a cell of column 3 or 4 shows its value.
enum class PointCellForm : std::uint8_t {
    SixDigits,    // "#.######E+00": set-up and computed endpoints
    FiveDecimals, // "0.#####E+00": a point taken from the Points Workshop
    AsRead,       // the value's text as a point file gave it
};

class ProfilePointsGrid : public GridContent {
public:
    static constexpr std::int32_t kColumns = 8;
    static constexpr std::int32_t kPointACol = 3;
    static constexpr std::int32_t kPointBCol = 4;

    // The format string of the grid: its pieces, split at "|", are the title cells, each led
    // by its alignment character.
    static const char* const kFormatString;

    // The values and forms of column 3 or 4. The texts of cells read from a file are kept one
    // after another in one buffer.
    struct PointCells {
        struct TextSpan {
            std::size_t start = 0;
            std::size_t length = 0;
        };
        std::vector<double> value;
        std::vector<PointCellForm> form;
        std::string text;             // the texts read, one after another
        std::vector<TextSpan> textAt; // per cell, its text in `text` (AsRead cells); sized on need

        void Set(std::size_t i, double x, PointCellForm f)
        {
            value[i] = x;
            form[i] = f;
        }
        void SetAsRead(std::size_t i, double x, std::string_view field)
        {
            SetAsReadAt(i, x, TextSpan{text.size(), field.size()});
            text.append(field);
        }
        // The same with the text already in `text`, at `at`.
        void SetAsReadAt(std::size_t i, double x, TextSpan at)
        {
            if (textAt.size() != value.size())
                textAt.resize(value.size());
            textAt[i] = at;
            Set(i, x, PointCellForm::AsRead);
        }
        std::string_view TextAsRead(std::size_t i) const;
        // Cell i as it stands in `from`.
        void CopyCell(std::size_t i, const PointCells& from);
    };

    // The set-up: one row per variable, the temporary bounds of the variables as they are now,
    // Points A and B at those bounds, columns 6 and 7 "n.a.".
    void SetUp(std::span<const std::int32_t> funcVars);
    // A point into column 3 (Point A) or 4 (Point B), every cell in one form.
    void SetPointColumn(std::int32_t col, std::span<const double> point,
                        PointCellForm form = PointCellForm::SixDigits);
    // Column 3 or 4 as it stands, and replaced by cells made from a copy of it.
    const PointCells& PointColumn(std::int32_t col) const { return col == kPointACol ? pointA_ : pointB_; }
    void SetPointCells(std::int32_t col, PointCells cells);
    // Column 3 or 4 and `cells` trade places.
    void SwapPointCells(std::int32_t col, PointCells& cells);
    // The minimum and maximum points of a plot from its ends: A + (B - A) x (index x fraction).
    void SetPlotted(std::span<const double> a, std::span<const double> b, std::int32_t minIndex,
                    std::int32_t maxIndex, double segFraction);

    // Position i's variable and its bounds at the set-up.
    std::int32_t Variable(std::int32_t position) const { return vars_[static_cast<std::size_t>(position)]; }
    double SetUpLower(std::int32_t position) const { return lower_[static_cast<std::size_t>(position)]; }
    double SetUpUpper(std::int32_t position) const { return upper_[static_cast<std::size_t>(position)]; }
    std::int32_t Positions() const { return static_cast<std::int32_t>(vars_.size()); }

    // GridContent.
    std::int32_t Rows() const override { return Positions() + 1; }
    std::int32_t Cols() const override { return kColumns; }
    std::string CellText(std::int32_t row, std::int32_t col) const override;
    CellAlign Align(std::int32_t col) const override;
    bool Shaded(std::int32_t, std::int32_t) const override { return false; }
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;

private:
    std::string pointCell(const PointCells& column, std::size_t i) const;
    double plottedValue(std::int32_t index, std::size_t i) const;
    std::string plottedCell(std::int32_t index, std::size_t i) const;
    // Offers the texts of a column of "#.######E+00" numbers, `valueAt` each row's number.
    void offerSixDigits(std::int32_t col, const platform::ColumnTextSink& take,
                        const std::function<double(std::size_t)>& valueAt) const;
    // Offers the texts of column 3 or 4, each cell in its form.
    void offerPointCells(std::int32_t col, const platform::ColumnTextSink& take) const;
    PointCells& pointColumn(std::int32_t col) { return col == kPointACol ? pointA_ : pointB_; }

    std::vector<std::int32_t> vars_;
    std::vector<double> lower_;
    std::vector<double> upper_;
    PointCells pointA_;
    PointCells pointB_;
    // The last plot's ends, its minimum and maximum point numbers and its step.
    bool plotted_ = false;
    std::vector<double> plotA_;
    std::vector<double> plotB_;
    std::int32_t minIndex_ = -1;
    std::int32_t maxIndex_ = -1;
    double segFraction_ = 0;
};

} // namespace varnix
