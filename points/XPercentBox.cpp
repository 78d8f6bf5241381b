/*
 * Replaces the temporary bounds of each variable with a box around a point, sized as a percentage
 * of the variable's range. CheckBoxPercent vets the typed percentage, and ApplyXPercentBox turns
 * it into a fraction and gets each variable's edges from XPercentEdges.
 */
#include "points/XPercentBox.h"

#include "core/ModelStore.h"
#include "core/TextEntryChecks.h"
#include "platform/Prompts.h"

namespace varnix {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

bool CheckBoxPercent(const std::string& text, double& p)
{
    double value = 0;
    if (!IsNumberText(text, value)) {
        platform::MsgBox("Please enter a number", Buttons::OK, Icon::None, "Varnix");
        return false;
    }
    // Written as a negation so that NaN is refused too; 0 and 100 themselves are also refused. `p`
    // keeps its old value on every refusal.
    if (!(value > 0 && value < 100)) {
        platform::MsgBox("Please enter a real number between 0 and 100", Buttons::OK, Icon::None, "Varnix");
        return false;
    }
    p = value;
    return true;
}

namespace {
BoxEdges edgesAround(double x, double lower, double upper, double h, bool shift)
{
    double lo = x - h;
    double hi = x + h;
    if (lo >= lower) {
        if (hi > upper) {
            // Shifting keeps the full width: x = 9 in 0 to 10 with h = 2 gives 7 to 11, then 6 to
            // 10. Without it the box is cut to 7 to 10.
            if (shift)
                lo -= hi - upper;
            hi = upper;
        }
    } else {
        // The upper bound needs no test here while h is at most half the range: the box then ends
        // no higher than lower + 2h.
        if (shift)
            hi += lower - lo;
        lo = lower;
    }
    return {lo, hi};
}
} // namespace

BoxEdges XPercentEdges(double x, double lower, double upper, double f, bool shift)
{
    const double h = (upper - lower) * f;
    const BoxEdges box = edgesAround(x, lower, upper, h, shift);
    if (box.lo <= box.hi)
        return box;
    // Only a cut edge turns a box inside out: the point lies beyond a bound by more than h.
    return edgesAround(x > upper ? upper : lower, lower, upper, h, shift);
}

void ApplyXPercentBox(const PointData& point, double p, bool useTemp, bool shift)
{
    if (!PointIsUsable(point))
        return;
    // Half the percentage goes to each side: p = 10 gives 0.05, so a range of 50 gets h = 2.5 and
    // a box 5 wide.
    const double f = p / 200;
    bool warnings = true;
    for (std::size_t i = 0; i < Vars.size(); ++i) {
        VarData& v = Vars[i];
        const double x = point.Values[i];
        double lower = v.OrigLwrBnd;
        double upper = v.OrigUprBnd;
        if (useTemp) {
            if (v.TempLwrBnd <= x && x <= v.TempUprBnd) {
                lower = v.TempLwrBnd;
                upper = v.TempUprBnd;
            } else if (warnings) {
                const Answer a = platform::MsgBox("The value of variable " + v.Name +
                                                      " at this point is outside the current temp bounds\r\n"
                                                      "Do you wish to continue receiving this error message?",
                                                  Buttons::YesNo, Icon::Exclamation, "Varnix");
                // Answering No silences the message for the rest of this call only. Such variables
                // still get a box, measured from their original bounds.
                warnings = a != Answer::No;
            }
        }
        const BoxEdges box = XPercentEdges(x, lower, upper, f, shift);
        v.TempLwrBnd = box.lo;
        v.TempUprBnd = box.hi;
    }
}

bool PointIsUsable(const PointData& point)
{
    return point.Defined && point.Values.size() == Vars.size();
}

} // namespace varnix
