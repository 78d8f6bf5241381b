/*
 * Takes bounds typed as text, checks them and stores them as the temporary bounds in the shared
 * Vars. Each dialog object keeps only variable indices and fills its two boxes from Vars when
 * built; the window then edits the boxes' Text, and Save reads them back, checks them and writes
 * to Vars. When the code rewrites a box itself, it calls BoxesWritten so that the window can
 * follow. Refusals and notices go out as message boxes, and a false result means that nothing was
 * stored.
 */
#include "workshops/BoundChange.h"

#include "core/ModelStore.h"
#include "core/TextEntryChecks.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cmath>

namespace varnix {

using platform::Buttons;
using platform::Icon;

namespace {
void dataEntryError(const char* text)
{
    platform::MsgBox(text, Buttons::OK, Icon::None, "Data Entry Error");
}

void warn(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::Exclamation, "Varnix");
}

// Calling an empty std::function throws, and BoxesWritten may be left unset.
void call(const std::function<void()>& f)
{
    if (f)
        f();
}

bool discrete(const VarData& v)
{
    return v.VarType == c_Integer || v.VarType == c_Binary;
}

// Below the original lower bound, unless both are minus infinity.
bool belowOriginal(double lower, double original)
{
    return lower < original && !(original <= -kInfinity && lower <= -kInfinity);
}

// With an original upper bound of 1E+10 an entry of 5E+10 passes, and ChangeABound then stores it
// as typed, not cut to 1E+10.
bool aboveOriginal(double upper, double original)
{
    return upper > original && !(original >= kInfinity && upper >= kInfinity);
}

const char* const kSnapReversesBounds =
    "Integer/binary variable bounds snap to the next closest value inside the proposed range.  This will cause "
    "reversed bounds in this case, so the suggested bound changes will be ignored for integer/binary variables";
} // namespace

double SnapLowerBound(double lower)
{
    return std::ceil(lower);
}

double SnapUpperBound(double upper)
{
    return std::floor(upper);
}

void BoundBox::Write(double value)
{
    // Both strings get the same text, so Read can tell an untouched box by comparing them.
    Text = written_ = platform::Text(value);
    writtenValue_ = value;
}

bool BoundBox::Read(double& value) const
{
    // Without the test for an empty string, a box never written to would read as 0 instead of
    // going to the number check.
    if (!written_.empty() && Text == written_) {
        value = writtenValue_;
        return true;
    }
    return IsNumberText(Text, value);
}

// Single variable ------------------------------------------------------------------------------

ChangeABound::ChangeABound(std::int32_t variable) : variable_(variable)
{
    // at() throws on an index outside the store; a negative index becomes a huge unsigned one and
    // is caught as well.
    const VarData& v = Vars.at(static_cast<std::size_t>(variable));
    Lower.Write(v.TempLwrBnd);
    Upper.Write(v.TempUprBnd);
}

bool ChangeABound::Save()
{
    double lower = 0;
    double upper = 0;
    if (!Lower.Read(lower) || !Upper.Read(upper)) {
        dataEntryError("Entries must be numeric!");
        return false;
    }
    VarData& v = Vars.at(static_cast<std::size_t>(variable_));
    if (discrete(v)) {
        const double snappedLower = SnapLowerBound(lower);
        const double snappedUpper = SnapUpperBound(upper);
        // The checks below use the snapped numbers: 2.2 to 2.8 becomes 3 to 2 and is then refused
        // as reversed, with 3 and 2 left in the boxes.
        if (snappedLower != lower || snappedUpper != upper) {
            lower = snappedLower;
            upper = snappedUpper;
            Lower.Write(lower);
            Upper.Write(upper);
            call(BoxesWritten);
            warn("Suggested bounds converted to closest more restrictive integer.");
        }
    }
    if (belowOriginal(lower, v.OrigLwrBnd) || aboveOriginal(upper, v.OrigUprBnd)) {
        dataEntryError("New bounds cannot be outside original bounds!");
        return false;
    }
    if (upper < lower) {
        dataEntryError("Bounds are reversed!");
        return false;
    }
    v.TempLwrBnd = lower;
    v.TempUprBnd = upper;
    return true;
}

// Group of variables ---------------------------------------------------------------------------

ChangeBounds::ChangeBounds(std::vector<std::int32_t> group) : group_(std::move(group))
{
    defaultLower_ = defaultUpper_ = 0;
    bool first = true;
    for (std::int32_t j : group_) {
        const VarData& v = Vars.at(static_cast<std::size_t>(j));
        // The first variable replaces the starting 0, which would otherwise win: lower bounds 3
        // and 5 must give 3.
        defaultLower_ = first ? v.TempLwrBnd : std::min(defaultLower_, v.TempLwrBnd);
        defaultUpper_ = first ? v.TempUprBnd : std::max(defaultUpper_, v.TempUprBnd);
        first = false;
    }
    Lower.Write(defaultLower_);
    Upper.Write(defaultUpper_);
}

void ChangeBounds::writeBack(BoundBox& box, double value)
{
    box.Write(value);
    call(BoxesWritten);
}

bool ChangeBounds::left(BoundBox& box, double fallback)
{
    // The check gets a copy, so the box itself changes only through writeBack.
    std::string text = box.Text;
    if (!CheckNumberEntry(text, platform::Text(fallback))) {
        writeBack(box, fallback);
        return false;
    }
    double lower = 0;
    double upper = 0;
    // If the other box holds no number, the comparison is skipped; that box is refused by its own
    // check.
    if (Lower.Read(lower) && Upper.Read(upper) && lower > upper) {
        warn("Lower bound cannot be greater than upper bound");
        writeBack(box, fallback);
        return false;
    }
    return true;
}

bool ChangeBounds::LowerLeft()
{
    return left(Lower, defaultLower_);
}

bool ChangeBounds::UpperLeft()
{
    return left(Upper, defaultUpper_);
}

bool ChangeBounds::Save()
{
    // When the lower box is refused, the upper one is not checked, so one Save shows one refusal
    // at most.
    if (!LowerLeft() || !UpperLeft())
        return false;
    LowerUpdated = UpperUpdated = Kept = 0;
    double lower = 0;
    double upper = 0;
    Lower.Read(lower);
    Upper.Read(upper);
    const double intLower = SnapLowerBound(lower);
    const double intUpper = SnapUpperBound(upper);
    // A range of 2.2 to 2.8 holds no integer (3 to 2), so integer and binary variables are passed
    // over without counting as kept; real ones still get the range.
    const bool skipDiscrete = intUpper < intLower;
    if (skipDiscrete)
        warn(kSnapReversesBounds);

    for (std::int32_t j : group_) {
        VarData& v = Vars[static_cast<std::size_t>(j)];
        const bool real = v.VarType == c_Real;
        if (!real && skipDiscrete)
            continue;
        // The proposed range clipped to the original one; a variable whose original range
        // lies outside the proposed one keeps its bounds.
        const double newUpper = std::min(real ? upper : intUpper, v.OrigUprBnd);
        const double newLower = std::max(real ? lower : intLower, v.OrigLwrBnd);
        // For a proposed 5 to 20, an original range of 0 to 10 gives 5 to 10, while 0 to 3 gives 5
        // to 3 and is left alone.
        if (newLower > newUpper) {
            ++Kept;
            continue;
        }
        // Each comparison adds 0 or 1 and must come before the assignments, which would make both
        // sides equal.
        UpperUpdated += newUpper != v.TempUprBnd;
        LowerUpdated += newLower != v.TempLwrBnd;
        v.TempUprBnd = newUpper;
        v.TempLwrBnd = newLower;
    }

    const std::string n = std::to_string(group_.size());
    std::string summary = std::to_string(LowerUpdated) + " of " + n + " lower bounds updated\r\n" +
                          std::to_string(UpperUpdated) + " of " + n + " upper bounds updated";
    if (Kept > 0)
        summary += "\r\n" + std::to_string(Kept) + " of " + n +
                   " variables kept their bounds: the proposed range lies outside their original bounds";
    platform::MsgBox(summary, Buttons::OK, Icon::None, "Varnix");
    return true;
}

} // namespace varnix
