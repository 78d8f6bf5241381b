#pragma once
// The rules of the settings dialogs' boxes, on the boxes' texts and without any widget: the
// dialogs (frmSample, frmShape, frmHistSetup) copy their boxes in and out around each call.
// Every refusal and warning is a message box; a refused entry puts back what was there before.
//
// Sampling (frmSample): each count box is checked when it loses the focus: a number, not
// beyond 2E+9, not negative ("Only positive numbers", and the box shows the setting again);
// a very large or very small count only warns. OK stores both counts as whole numbers
// (halves to even); 0 is accepted.
//
// Shape cells (frmShape): twelve boxes, the negative side (0 to 5) always the mirror of the
// positive side (11 to 6). With N cells the boxes (12 - N) / 2 to (12 + N) / 2 - 1 are used.
// Blanking a used box removes its pair of cells (at least 4 cells stay); typing beyond the
// last used box adds a pair (the number moves next to the last used box). An entry must be a
// number or blank, not beyond 1E+307, above 0, not above 1E+10 and between its neighbours;
// otherwise every box returns to the texts it had when a box last got the focus.
//
// Histogram cells (frmHistSetup): ten boxes, the first `count` used; blanking a used box
// removes its cell (at least 1 stays), typing beyond adds one (moved next to the last). The
// same checks, by neighbours; slope and line length limits must be above 0.
#include "analysis/AnalysisSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnix {

// The message that refuses a cell limit out of ascending order, in both cell dialogs.
inline constexpr const char* kCellOrderMessage = "Cell upper limits must increase from each box to the next.";

// A numeric text as a whole number: rounded to the nearest, halves to even ("2.5" -> 2,
// "3.5" -> 4); 0 when the text is no number.
std::int32_t WholeNumber(std::string_view text);

enum class SampleBox { LineSegments, PointsPerLine };
// The check of a count box when it loses the focus; false when it refused the entry and put
// the setting's current value into `text`. The warnings about very large or very small counts
// do not refuse it.
bool CheckSampleCount(SampleBox box, std::string& text);
// OK: both counts from their boxes.
void StoreSampleCounts(std::string_view lineSegments, std::string_view pointsPerLine);
// Trace: the current settings (not the boxes), when tracing is on.
void TraceSamplingSettings();

class ShapeCellBoxes {
public:
    static constexpr int kBoxes = 12;
    std::array<std::string, kBoxes> boxes;

    // The boxes from the settings; the unused ones blank.
    void load();
    // A box got the focus: the texts to return to after a refused entry.
    void saveTexts() { saved_ = boxes; }
    // Box `index` lost the focus; false when the entry was refused.
    bool lostFocus(int index);
    // OK: the used boxes into their slots, the equality and almost limits, the cell count.
    // False (nothing stored) when a used box holds no number.
    bool store() const;
    // Reset: the default limits in all twelve boxes and 12 cells; the equality and almost
    // limits change at once, the cells only with OK.
    void reset();

    int count() const { return count_; }
    int first() const { return first_; }
    int last() const { return last_; }

private:
    void removePair(int index);
    void addPair(int& index);
    void undoAddedPair();
    bool outOfOrder(int index, double x) const;
    void mirror();
    void restore();

    std::array<std::string, kBoxes> saved_;
    int count_ = 0;
    int first_ = 0;
    int last_ = -1;
    bool added_ = false;
};

enum class HistogramKind { Slope = 0, FuncVal = 1, Line = 2 };

class HistogramCellBoxes {
public:
    static constexpr int kBoxes = 10;
    std::array<std::string, kBoxes> boxes;

    // The kind's limits into the boxes; the others blank.
    void load(HistogramKind kind);
    HistogramKind kind() const { return kind_; }
    void saveTexts() { saved_ = boxes; }
    bool lostFocus(int index);
    // OK: the kind's count and limits; false (nothing stored) when a used box holds no number.
    bool store() const;
    // Reset: the kind's default limits in all ten boxes and 10 cells; the settings change
    // only with OK.
    void reset();

    int count() const { return count_; }

private:
    void RemoveHistogramCell(int index);
    void BlankToNumber(int& index, int& count);
    bool outOfOrder(int index, double x) const;
    void restore();

    HistogramKind kind_ = HistogramKind::Slope;
    std::array<std::string, kBoxes> saved_;
    int count_ = 0;
    bool added_ = false;
};

} // namespace varnix
