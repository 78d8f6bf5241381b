/*
 * Decides which sampling role a constraint may have and writes it to Cons. EnclosureRoleOf makes
 * the judgement from bound type, region effect and shape; SaveSamplingRole applies it to one
 * constraint at the user's choice, and ResetSamplingRoles to all of them. Both report their edit
 * through enclosureEdited, which updates the shared EnclosurePointState.
 */
#include "analysis/SamplingEnclosure.h"

#include "analysis/RegionState.h"
#include "core/TextEntryChecks.h"
#include "platform/Prompts.h"

namespace varnix {

namespace {
const char* const kNotAppropriate =
    "Constraint cannot be part of sampling enclosure (equality, or does not have a convex region effect).";
const char* const kIntervalHundredPercent =
    "This interval constraint is 100% effective.  The bound selected for the enclosure may cause the 100% "
    "effectiveness. If so, the sampling enclosure will itself be infeasible. Consider omitting this constraint "
    "from the enclosure set.";
const char* const kExcludedHundredPercent =
    "This constraint is 100% effective. The sampling enclosure will be infeasible if this constraint is part of "
    "it, so it is excluded.";
const char* const kMaximumWarning =
    "Some enclosure constraints are 100% effective.  If these are inequalities, or the wrong half of an interval "
    "constraint, then the sampling enclosure will be infeasible.  Inspect and remove problem constraints from the "
    "sampling enclosure. List of 100% effective constraints coming up next...";
const char* const kMinimumWarning =
    "Some enclosure constraints are 100% effective, so the sampling enclosure will also be infeasible. Inspect and "
    "remove problem constraints from the sampling enclosure. List of 100% effective constraints coming up next...";

void warn(const char* text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
}

// Has to run after any written role. States other than 2 are left alone, so a second edit in a row
// changes nothing more.
void enclosureEdited()
{
    if (EnclosurePointState == 2)
        EnclosurePointState = 1;
}

bool isNumber(const std::string& text)
{
    double value = 0;
    return IsNumberText(text, value);
}

// The role a reset gives a constraint that is neither an equality nor appropriate.
std::int16_t otherRole(const FuncData& c, EnclosureReset kind)
{
    if (kind == EnclosureReset::Maximum)
        return c_Analyze;
    // A minimum reset ignores an equality only when its shape is known and its effectiveness is a
    // number; if either is missing, it stays with Analyze.
    if (c.BoundType == c_Equality)
        return c.EmpShape == c_Unknown || !isNumber(c.StatText) ? c_Analyze : c_Ignore;
    // For the remaining constraints the shape alone decides, whatever StatText holds.
    return c.EmpShape == c_Unknown ? c_Analyze : c_Ignore;
}
} // namespace

bool IsHundredPercentEffective(const FuncData& c)
{
    double value = 0;
    return IsNumberText(c.StatText, value) && value == 1.0;
}

// The convex effect is tested first, so an interval that has it gets both sides and not just one.
// Otherwise a convex function bounded from above, or a concave one bounded from below, still gives
// a convex region, which is why one side of such an interval can serve. The result 0 stands for no
// role, and callers must test for it before storing.
std::int16_t EnclosureRoleOf(const FuncData& c)
{
    if (c.BoundType != c_Equality && c.EmpEffect == c_EffConvex)
        return c_Enclosure;
    if (c.BoundType == c_Interval && c.EmpShape == c_ShapeConvex)
        return c_EnclosureUpper;
    if (c.BoundType == c_Interval && c.EmpShape == c_ShapeConcave)
        return c_EnclosureLower;
    return 0;
}

bool IsEnclosureRole(std::int16_t role)
{
    return role == c_Enclosure || role == c_EnclosureLower || role == c_EnclosureUpper;
}

std::int32_t CurrentConstraint()
{
    // The negative case is ruled out before the cast, which would turn -1 into a huge index.
    return CurrentCon >= 0 && static_cast<std::size_t>(CurrentCon) < Cons.size() ? CurrentCon : -1;
}

std::optional<RoleChoice> ChoiceOfRole(std::int16_t role)
{
    // Three roles share one option, so the side is lost here; SaveSamplingRole works it out afresh
    // from the constraint's present effect and shape.
    if (IsEnclosureRole(role))
        return RoleChoice::Enclosure;
    if (role == c_Analyze)
        return RoleChoice::Analyze;
    if (role == c_Ignore)
        return RoleChoice::Ignore;
    return std::nullopt;
}

bool SaveSamplingRole(std::int32_t con, RoleChoice choice)
{
    if (con < 0 || static_cast<std::size_t>(con) >= Cons.size())
        return false;
    FuncData& c = Cons[static_cast<std::size_t>(con)];
    if (choice == RoleChoice::Analyze) {
        c.SamplingRole = c_Analyze;
    } else if (choice == RoleChoice::Ignore) {
        c.SamplingRole = c_Ignore;
    } else {
        // Worked out before anything is written, so a refusal leaves both the old role and
        // EnclosurePointState as they were.
        const std::int16_t role = EnclosureRoleOf(c);
        if (role == 0) {
            warn(kNotAppropriate);
            return false;
        }
        c.SamplingRole = role;
        if (IsHundredPercentEffective(c)) {
            // An interval keeps its role because the 100% may come from the bound that is not in
            // the enclosure. An inequality has only one bound, so it is taken out again.
            if (c.BoundType == c_Interval) {
                warn(kIntervalHundredPercent);
            } else {
                warn(kExcludedHundredPercent);
                c.SamplingRole = c_Analyze;
            }
        }
    }
    enclosureEdited();
    return true;
}

// Unlike SaveSamplingRole, this leaves 100% effective inequalities in the enclosure and only
// counts them, for the message and the caller's list.
std::int32_t ResetSamplingRoles(EnclosureReset kind)
{
    std::int32_t hundredPercent = 0;
    for (FuncData& c : Cons) {
        const std::int16_t role = EnclosureRoleOf(c);
        if (role != 0) {
            c.SamplingRole = role;
            hundredPercent += IsHundredPercentEffective(c) ? 1 : 0;
        } else {
            c.SamplingRole = otherRole(c, kind);
        }
    }
    enclosureEdited();
    // Shown once after the loop, when all roles are final, and not once per constraint.
    if (hundredPercent > 0)
        warn(kind == EnclosureReset::Maximum ? kMaximumWarning : kMinimumWarning);
    return hundredPercent;
}

} // namespace varnix
