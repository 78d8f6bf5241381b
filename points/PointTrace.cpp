/*
 * Writes the point the user is looking at to the trace as one block of fixed-width text.
 * TracePoint first turns away an unusable point and stops when tracing is off, then asks its
 * question, and only after that opens the block and runs the header, the optional distance list
 * and the variable table in that order. The three writers build their lines from the same margin
 * text and pass them to TraceLine. The table takes values and gradient from the record it is
 * given, but the bound position texts read CurrentPoint themselves, so the record has to be
 * CurrentPoint.
 */
#include "points/PointTrace.h"

#include "core/ModelCode.h"
#include "core/ModelStore.h"
#include "core/Trace.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/Characters.h"
#include "points/PointEvaluation.h"
#include "points/PointStore.h"
#include "points/PointsWorkshop.h"

#include <algorithm>

namespace varnix {

namespace {

const std::string kMargin = "|     ";
const std::string kDots = "\xC2\xB7\xC2\xB7\xC2\xB7"; // three middle dots
const std::string kShortRule = kMargin + std::string(50, '-');
const std::string kLongRule = kMargin + std::string(178, '-');

// Counts the bytes that start a UTF-8 character: continuation bytes have the top bits 10 and are
// skipped. kDots, six bytes long, counts as 3.
std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The order of the tests matters: with tolerance t, a slack of t or more is satisfied, one from -t
// up to just below t is tight, and the rest is violated. A NaN slack fails both comparisons and is
// reported as violated.
std::string statusText(double slack)
{
    if (slack >= kPointTolerance)
        return " (satisfied)";
    if (slack >= -kPointTolerance)
        return " (tight)";
    return " (violated)";
}

void traceHeader(const PointData& p)
{
    TraceLine("");
    TraceSeparator();
    TraceLine(kMargin + "POINT TRACE");
    TraceSeparator();
    TraceLine(kMargin + p.Name);
    TraceLine(kMargin + TraceTimeAndDate());
    TraceSeparator();
    TraceLine("|");
    TraceLine(kMargin + "DESCRIPTION:  " + p.Description);
    TraceLine("|");
    // Until InfeasKnown is set, SINF and NINF may be defaults or belong to earlier coordinates, so
    // they are left out.
    if (p.InfeasKnown) {
        TraceLine(kMargin + "SINF:  " + platform::Text(p.SINF));
        TraceLine(kMargin + "NINF:  " + std::to_string(p.NINF));
    }
    TraceLine("|");
}

void traceDistances(const PointData& p)
{
    TraceLine(kShortRule);
    TraceLine(kMargin + "|Constraint Distances");
    TraceLine(kShortRule);
    TraceLine(kMargin + "|");
    // Bounded by both the model's count and the size of Cons, so a negative or too large n_con
    // cannot lead to an index outside Cons.
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max(ModelStats.n_con, 0)),
                                                                   Cons.size()));
    for (std::int32_t i = 0; i < n; ++i) {
        double slack = 0;
        const std::string start = kMargin + "|" + Cons[static_cast<std::size_t>(i)].Name + "  " + kDots + "  ";
        // -1 is the success result here; with any other result slack is not used and the
        // constraint is listed as an error.
        if (ConstraintSlack(i, p.Values, slack) == -1)
            TraceLine(start + platform::Format(slack, "0.####E+00") + statusText(slack));
        else
            TraceLine(start + "(error (violated))");
    }
    TraceLine(kShortRule);
    TraceLine("|");
}

void traceCoordinates(const PointData& p)
{
    TraceLine(kLongRule);
    TraceLine(kMargin + "|variable                 | type | value            |" +
              " temp lwr bnd    | tmp bnd position | temp upr bnd    |" +
              " orig lwr bnd    | org bnd position | orig upr bnd    |" + " gradient value");
    TraceLine(kLongRule);
    // Only the rows depend on this flag: the heading names the gradient column even when no row
    // fills it.
    const bool gradient = p.ObjGradientKnown;
    std::string tempPosition;
    std::string origPosition;
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        const VarData& v = Vars[j];
        const auto k = static_cast<std::int32_t>(j);
        TempBndPositionText(k, tempPosition);
        OrigBndPositionText(k, origPosition);
        const double x = j < p.Values.size() ? p.Values[j] : 0.0;
        std::string line = kMargin + "|" + PadTraceField(v.Name, 25) + "| " +
                           std::string(FirstCharacters(CodeText(v.VarType), 3)) + "  " + "| " +
                           PadTraceField(platform::Text(x), 17) + "| " + PadTraceField(platform::Text(v.TempLwrBnd), 16) +
                           "| " + PadTraceField(tempPosition, 17) + "| " + PadTraceField(platform::Text(v.TempUprBnd), 16) +
                           "| " + PadTraceField(platform::Text(v.OrigLwrBnd), 16) + "| " + PadTraceField(origPosition, 17) +
                           "| " + PadTraceField(platform::Text(v.OrigUprBnd), 16);
        if (gradient)
            line += "| " + PadTraceField(platform::Text(j < p.ObjGradient.size() ? p.ObjGradient[j] : 0.0), 14);
        TraceLine(line);
    }
    TraceLine(kLongRule);
    TraceLine("|");
    TraceSeparator();
}

} // namespace

// With width 5, "abcdef" becomes "abcd " and "ab" becomes "ab" and three blanks.
std::string PadTraceField(const std::string& text, std::size_t width)
{
    // width is unsigned, so without this test width - 1 would wrap to a huge number.
    if (width == 0)
        return {};
    std::string field(FirstCharacters(text, width - 1));
    // The blanks are counted in characters, not bytes, to keep columns aligned for names with
    // multi-byte characters. The subtraction relies on the cut above leaving fewer than width
    // characters.
    field.append(width - characterCount(field), ' ');
    return field;
}

void TracePoint()
{
    // The values of a point that is not defined may be missing or another model's.
    if (!CurrentPoint.Defined || CurrentPoint.Values.size() < Vars.size()) {
        platform::MsgBox("Can not trace this point.  This point is currently invalid.", platform::Buttons::OK,
                         platform::Icon::Exclamation, "Varnix");
        return;
    }
    if (!TracingIsOn())
        return;
    // Asked before the block is opened, so no message box comes up while the block is being
    // written.
    const bool distances = platform::MsgBox("Print constraint distance information?", platform::Buttons::YesNo,
                                            platform::Icon::None, "Varnix") == platform::Answer::Yes;
    const PointData& p = CurrentPoint;
    TraceBlock block;
    traceHeader(p);
    if (distances)
        traceDistances(p);
    traceCoordinates(p);
}

} // namespace varnix
