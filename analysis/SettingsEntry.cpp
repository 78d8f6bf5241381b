/*
 * Checks the texts typed for sampling counts, shape cells and histogram cells, and writes accepted
 * values to the store. The two cell classes work on a copy: load fills the boxes, lostFocus checks
 * one box and keeps the used ones without gaps, and store writes back only when every used box
 * holds a number. Until then the settings stay as they were, also after reset. Shape cells are
 * symmetric about zero, so only the upper half is edited and the lower half is derived from it.
 */
#include "analysis/SettingsEntry.h"

#include "core/TextEntryChecks.h"
#include "core/Trace.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace varnix {

namespace {

using platform::Buttons;
using platform::Icon;

// The checks refuse only what is above this, so 1e10 itself passes.
constexpr double kLargestLimit = 1e10;

void warn(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::Exclamation, "Varnix");
}

// The number in a box; false when it holds none.
bool numberIn(const std::string& box, double& x)
{
    return IsNumberText(box, x);
}

// The number of an entry that is no blank and passed CheckNumberOrBlank; false, after the
// overflow message, when it is too large or too long.
bool entryNumber(const std::string& entry, double& x)
{
    if (CheckRealOverflow(entry))
        return false;
    numberIn(entry, x);
    return true;
}

// Fills the first count boxes and clears the rest, so no text from an earlier load stays behind.
// With a count of 3, boxes 0 to 2 get numbers.
template <std::size_t N>
void showLimits(std::span<const double> limits, std::size_t count, std::array<std::string, N>& boxes)
{
    for (std::size_t i = 0; i < N; ++i)
        boxes[i] = i < count && i < limits.size() ? platform::Text(limits[i]) : std::string();
}

// Sampling -----------------------------------------------------------------------------------

struct CountRules {
    // Points at the setting in the store itself, so the value read through it is the current one.
    std::int32_t* setting;
    std::int32_t largest;
    const char* large;
    std::int32_t smallest;
    const char* small;
};

// The limits themselves draw no warning: 10000 line segments pass silently, 10001 do not.
CountRules rulesOf(SampleBox box)
{
    if (box == SampleBox::LineSegments)
        return {&NumLineSegments, 10000, "Warning: Number of line segments is extremely large!!", 4,
                "Warning: Number of line segments is extremely small!!"};
    return {&NumPtsPerLine, 50, "Warning: Number of points per segments is extremely large!!", 2,
            "Warning: Number of points per segments is extremely small!"};
}

} // namespace

// Text that is no number gives 0, which a caller cannot tell from a typed 0 without its own test.
std::int32_t WholeNumber(std::string_view text)
{
    double x = 0;
    if (!IsNumberText(text, x))
        return 0;
    // The default rounding mode takes halves to even.
    const double n = std::nearbyint(x);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, since converting a double outside the 32-bit range is undefined.
    // "3e9" becomes 2147483647, and "2.5" becomes 2 by the rounding above.
    return static_cast<std::int32_t>(std::clamp(n, lowest, highest));
}

// Only checks the entry; the setting is written later by StoreSampleCounts. The previous value
// comes from the store and replaces a negative entry.
bool CheckSampleCount(SampleBox box, std::string& text)
{
    const CountRules rules = rulesOf(box);
    const std::string previous = std::to_string(*rules.setting);
    if (!CheckNumberEntry(text, previous))
        return false;
    if (CheckLongOverflow(text, previous))
        return false;
    const std::int32_t n = WholeNumber(text);
    bool accepted = true;
    if (n < 0) {
        platform::MsgBox("Only positive numbers", Buttons::OK, Icon::None, "Varnix");
        text = previous;
        accepted = false;
    }
    // The size warnings are advice and do not refuse the entry: 20000 line segments bring the
    // message and are still accepted.
    if (n > rules.largest)
        warn(rules.large);
    else if (n < rules.smallest)
        warn(rules.small);
    return accepted;
}

// The two settings are stored independently. The number test is needed because WholeNumber would
// turn unreadable text into 0 and overwrite a good setting.
void StoreSampleCounts(std::string_view lineSegments, std::string_view pointsPerLine)
{
    double x = 0;
    if (IsNumberText(lineSegments, x))
        NumLineSegments = WholeNumber(lineSegments);
    if (IsNumberText(pointsPerLine, x))
        NumPtsPerLine = WholeNumber(pointsPerLine);
}

void TraceSamplingSettings()
{
    if (!TracingIsOn())
        return;
    TraceBlock block;
    TraceLine("Settings for Sampling");
    TraceLine("=====================");
    TraceLine("  " + std::to_string(NumLineSegments) + " line segments");
    TraceLine("  " + std::to_string(NumPtsPerLine) + " interior points per line");
}

// Shape cells ----------------------------------------------------------------------------------

void ShapeCellBoxes::load()
{
    const ShapeSlotRange used = UsedShapeSlots(NumShapeCells);
    count_ = static_cast<int>(used.count);
    first_ = static_cast<int>(used.first);
    last_ = first_ + count_ - 1;
    for (int i = 0; i < kBoxes; ++i)
        boxes[static_cast<std::size_t>(i)] =
            i >= first_ && i <= last_ ? platform::Text(ShapeCellLimits[static_cast<std::size_t>(i)]) : std::string();
    added_ = false;
    // The copy that restore goes back to, and the source of the old text for a refused entry.
    saved_ = boxes;
}

bool ShapeCellBoxes::lostFocus(int index)
{
    // Boxes of the lower half need no check, because mirror rewrites them from the upper half.
    if (index < kBoxes / 2 || index >= kBoxes)
        return true;
    std::string& text = boxes[static_cast<std::size_t>(index)];
    if (!CheckNumberOrBlank(text, saved_[static_cast<std::size_t>(index)]))
        return false;
    if (text.empty()) {
        // A blank box beyond the used run is its normal state, so there is nothing to do.
        if (index > last_)
            return true;
        // At least 4 cells must stay, two on each side of zero, because store takes EqualityLimit
        // and AlmostLimit from the first two positive boxes.
        if (count_ > 4) {
            removePair(index);
            mirror();
            return true;
        }
        warn("This cell cannot be blank");
        text = saved_[static_cast<std::size_t>(index)];
        return false;
    }
    added_ = false;
    // The pair is added before the number is checked, so every refusal below must go through
    // restore to take back the count as well as the text.
    if (index > last_)
        addPair(index);
    double x = 0;
    // Read through index and not through text: addPair may have moved the number to another box
    // and changed index, while text still refers to the old, now empty one.
    if (!entryNumber(boxes[static_cast<std::size_t>(index)], x)) {
        restore();
        return false;
    }
    // Errors are collected so that each fault gets its message. 2e10 typed in front of a 5 is both
    // too large and out of order: two messages, one restore.
    bool error = false;
    if (x <= 0) {
        warn("Only strictly positive numbers");
        error = true;
    }
    if (x > kLargestLimit) {
        platform::MsgBox("Too large.  Should be less than " + platform::Text(kLargestLimit), Buttons::OK,
                         Icon::None, "Varnix");
        error = true;
    }
    if (outOfOrder(index, x)) {
        warn(kCellOrderMessage);
        error = true;
    }
    if (error) {
        restore();
        return false;
    }
    mirror();
    return true;
}

// Closes the gap by moving the higher limits down: 1, blank, 3 becomes 1, 3, blank. The count
// drops by 2 because the negative counterpart goes too, but the lower texts are right only after
// the caller runs mirror.
void ShapeCellBoxes::removePair(int index)
{
    for (int i = index; i < last_; ++i)
        boxes[static_cast<std::size_t>(i)] = boxes[static_cast<std::size_t>(i + 1)];
    boxes[static_cast<std::size_t>(last_)].clear();
    count_ -= 2;
    --last_;
    ++first_;
}

// Expects index to lie beyond last_. A number typed further out moves next to the run: with last_
// at 7, an entry in box 9 goes to box 8 and index becomes 8.
void ShapeCellBoxes::addPair(int& index)
{
    if (index != last_ + 1) {
        boxes[static_cast<std::size_t>(last_ + 1)] = boxes[static_cast<std::size_t>(index)];
        boxes[static_cast<std::size_t>(index)].clear();
        index = last_ + 1;
    }
    count_ += 2;
    ++last_;
    --first_;
    added_ = true;
}

void ShapeCellBoxes::restore()
{
    boxes = saved_;
    // The texts are always put back, but the run shrinks only if this entry had widened it;
    // otherwise a good pair would be lost.
    if (!added_)
        return;
    count_ -= 2;
    --last_;
    ++first_;
    added_ = false;
}

bool ShapeCellBoxes::outOfOrder(int index, double x) const
{
    double before = 0;
    double after = 0;
    // The first positive box is not compared with its left neighbour, a mirrored negative value;
    // the test for positive numbers covers it.
    const bool hasBefore = index > kBoxes / 2 && numberIn(boxes[static_cast<std::size_t>(index - 1)], before);
    const bool hasAfter = index < last_ && numberIn(boxes[static_cast<std::size_t>(index + 1)], after);
    // The order is strict, so a limit equal to a neighbour is refused. A neighbour without a
    // number sets no bound.
    return (hasBefore && !(x > before)) || (hasAfter && !(x < after));
}

// Box i takes the negative of box kBoxes - 1 - i, so the largest positive limit becomes the lowest
// negative one and the row stays ascending. A blank upper box blanks its counterpart.
void ShapeCellBoxes::mirror()
{
    for (int i = 0; i < kBoxes / 2; ++i) {
        const std::string& positive = boxes[static_cast<std::size_t>(kBoxes - 1 - i)];
        double x = 0;
        boxes[static_cast<std::size_t>(i)] = numberIn(positive, x) ? platform::Text(-x) : std::string();
    }
}

bool ShapeCellBoxes::store() const
{
    std::array<double, kBoxes> limits{};
    // All texts are read into a local array first, so a box without a number ends the method
    // before any setting has changed.
    for (int i = first_; i <= last_; ++i)
        if (!numberIn(boxes[static_cast<std::size_t>(i)], limits[static_cast<std::size_t>(i)]))
            return false;
    for (int i = first_; i <= last_; ++i)
        ShapeCellLimits[static_cast<std::size_t>(i)] = limits[static_cast<std::size_t>(i)];
    // The two smallest positive limits double as separate settings and must be written together
    // with the cells.
    EqualityLimit = limits[kBoxes / 2];
    AlmostLimit = limits[kBoxes / 2 + 1];
    NumShapeCells = count_;
    return true;
}

void ShapeCellBoxes::reset()
{
    std::array<double, kBoxes> limits{};
    std::int32_t count = 0;
    SetDefaultShapeBins(limits, count);
    // Passing the full size fills every box, in step with first_ and last_ set to the whole row
    // below.
    showLimits<kBoxes>(limits, limits.size(), boxes);
    count_ = count;
    first_ = 0;
    last_ = kBoxes - 1;
    added_ = false;
}

// Histogram cells -----------------------------------------------------------------------------

namespace {

// Pointers into the store, so that load and store share one code path for all three histograms.
struct KindSettings {
    std::array<double, kCellSlots>* limits;
    std::int32_t* count;
};

KindSettings settingsOf(HistogramKind kind)
{
    switch (kind) {
    case HistogramKind::FuncVal: return {&FuncValCellLimits, &NumFuncValCells};
    case HistogramKind::Line: return {&LineCellLimits, &NumLineCells};
    // Slope leaves the switch for the final return, which gives every path a result.
    case HistogramKind::Slope: break;
    }
    return {&SlopeCellLimits, &NumSlopeCells};
}

} // namespace

void HistogramCellBoxes::load(HistogramKind kind)
{
    kind_ = kind;
    const KindSettings s = settingsOf(kind);
    // Clamped so that a stored count outside the row cannot lead to a box that does not exist.
    count_ = std::clamp<int>(*s.count, 0, kBoxes);
    showLimits<kBoxes>(*s.limits, static_cast<std::size_t>(count_), boxes);
    added_ = false;
    saved_ = boxes;
}

// Goes through the same steps as the shape cells, but the run starts at box 0, nothing is mirrored
// and a single cell may remain.
bool HistogramCellBoxes::lostFocus(int index)
{
    if (index < 0 || index >= kBoxes)
        return true;
    std::string& text = boxes[static_cast<std::size_t>(index)];
    if (!CheckNumberOrBlank(text, saved_[static_cast<std::size_t>(index)]))
        return false;
    if (text.empty()) {
        if (index >= count_)
            return true;
        if (count_ >= 2) {
            RemoveHistogramCell(index);
            return true;
        }
        warn("Histogram cannot have less than 1 cell");
        text = saved_[static_cast<std::size_t>(index)];
        return false;
    }
    added_ = false;
    // May move the entry and change index, so the number is read below through index and not
    // through text.
    if (index >= count_)
        BlankToNumber(index, count_);
    double x = 0;
    if (!entryNumber(boxes[static_cast<std::size_t>(index)], x)) {
        restore();
        return false;
    }
    bool error = false;
    if (outOfOrder(index, x)) {
        warn(kCellOrderMessage);
        error = true;
    }
    // Function values may be negative or zero; limits for lines and slopes may not.
    if (kind_ != HistogramKind::FuncVal && x <= 0) {
        warn("Only strictly positive numbers");
        error = true;
    }
    if (x > kLargestLimit) {
        warn("Too Large.  Cell limits should be less than " + platform::Text(kLargestLimit));
        error = true;
    }
    if (error) {
        restore();
        return false;
    }
    return true;
}

// Expects index to be a used box. Removing box 1 from 10, 20, 30 leaves 10, 30 and a blank, and
// the count goes from 3 to 2.
void HistogramCellBoxes::RemoveHistogramCell(int index)
{
    for (int i = index; i < count_ - 1; ++i)
        boxes[static_cast<std::size_t>(i)] = boxes[static_cast<std::size_t>(i + 1)];
    boxes[static_cast<std::size_t>(count_ - 1)].clear();
    --count_;
}

// Changes both arguments: with 3 cells, a number typed in box 6 moves to box 3, index becomes 3
// and the count 4. The flag lets restore undo this.
void HistogramCellBoxes::BlankToNumber(int& index, int& count)
{
    if (index != count) {
        boxes[static_cast<std::size_t>(count)] = boxes[static_cast<std::size_t>(index)];
        boxes[static_cast<std::size_t>(index)].clear();
        index = count;
    }
    ++count;
    added_ = true;
}

void HistogramCellBoxes::restore()
{
    boxes = saved_;
    // Takes back only a cell added by the entry being refused.
    if (added_)
        --count_;
    added_ = false;
}

// Only neighbours inside the used run are compared. After 10 and 20, a third limit of 20 is
// refused because equal limits would leave an empty cell.
bool HistogramCellBoxes::outOfOrder(int index, double x) const
{
    double before = 0;
    double after = 0;
    const bool hasBefore = index > 0 && numberIn(boxes[static_cast<std::size_t>(index - 1)], before);
    const bool hasAfter = index < count_ - 1 && numberIn(boxes[static_cast<std::size_t>(index + 1)], after);
    return (hasBefore && !(x > before)) || (hasAfter && !(x < after));
}

bool HistogramCellBoxes::store() const
{
    std::array<double, kBoxes> limits{};
    for (int i = 0; i < count_; ++i)
        if (!numberIn(boxes[static_cast<std::size_t>(i)], limits[static_cast<std::size_t>(i)]))
            return false;
    const KindSettings s = settingsOf(kind_);
    // Copies the used limits only; slots beyond the count keep their old values and are blanked by
    // load.
    std::copy_n(limits.begin(), count_, s.limits->begin());
    *s.count = count_;
    return true;
}

void HistogramCellBoxes::reset()
{
    std::array<double, kBoxes> limits{};
    std::int32_t count = 0;
    // Function values have their own defaults; the other two kinds share the positive ones, in
    // keeping with the check in lostFocus.
    if (kind_ == HistogramKind::FuncVal)
        SetDefaultValueBins(limits, count);
    else
        SetDefaultPositiveBins(limits, count);
    showLimits<kBoxes>(limits, limits.size(), boxes);
    count_ = count;
    added_ = false;
}

} // namespace varnix
