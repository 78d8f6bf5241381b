#pragma once
// The roles constraints play in the region analysis (FuncData::SamplingRole), as the sampling
// enclosure dialog sets them for the current constraint or for all constraints at once:
// 39-41 part of the enclosure, 42 analysed, 43 ignored.
//
//   100% effective    StatText reads as a number (C locale) that equals 1 exactly
//   appropriate       not an equality and region effect "Convex": 39 (both sides); otherwise
//                     an interval of shape "Convex": 41 (its upper side), "Concave": 40 (its
//                     lower side)
//
// Every change of roles here (a saved role, either reset) turns EnclosurePointState 2 into 1,
// so that the next region analysis tests its stored start point again; a refused Save
// changes nothing. Messages: title "Varnix", exclamation icon, OK.
#include "core/ModelStore.h"

#include <cstdint>
#include <optional>

namespace varnix {

bool IsHundredPercentEffective(const FuncData& c);
// The enclosure role of an appropriate constraint; 0 when it is not appropriate.
std::int16_t EnclosureRoleOf(const FuncData& c);
bool IsEnclosureRole(std::int16_t role);
// CurrentCon when it names a constraint of Cons, else -1.
std::int32_t CurrentConstraint();

// The dialog's three option buttons.
enum class RoleChoice { Enclosure, Analyze, Ignore };
// The option that shows a role; none for a code that is no role.
std::optional<RoleChoice> ChoiceOfRole(std::int16_t role);

// Save and Exit for constraint `con`: false when refused (the enclosure for a constraint that
// is not appropriate; its message shown, nothing changed, the dialog stays open); true when the
// role was written (a 100% effective constraint given the enclosure gets its message, and any
// but an interval goes back to "Analyze").
bool SaveSamplingRole(std::int32_t con, RoleChoice choice);

// The two reset buttons: every constraint's role, in index order. Returns the number of 100%
// effective constraints given an enclosure role; when there are any, their message has been
// shown, and the caller lists them next.
enum class EnclosureReset { Maximum, Minimum };
std::int32_t ResetSamplingRoles(EnclosureReset kind);

} // namespace varnix
