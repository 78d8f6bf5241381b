#pragma once
// The filter and action lists of the three model workshops, item by item at its fixed index.
// Other windows select these items by index (a region window picks a constraint filter, the
// model roads pick the variables' "unbounded"), so the order is part of each window's
// interface: add nothing in between.
#include <array>
#include <cstddef>
#include <cstdint>

namespace varnix {

// The items of two lists one after the other.
template <std::size_t N, std::size_t M>
constexpr std::array<const char*, N + M> JoinItems(const std::array<const char*, N>& first,
                                                   const std::array<const char*, M>& second)
{
    std::array<const char*, N + M> items{};
    for (std::size_t i = 0; i < N; ++i)
        items[i] = first[i];
    for (std::size_t i = 0; i < M; ++i)
        items[N + i] = second[i];
    return items;
}

// Items 0 to 12 of the constraints' and the objectives' filter lists.
inline constexpr std::array<const char*, 13> kFunctionFilterTexts = {
    "all",
    "analyzed",
    "errors: function, shape, math",
    "algebraic shape: linear",
    "algebraic shape: quadratic",
    "algebraic shape: general nonlinear",
    "empirical shape: convex and almost convex",
    "empirical shape: concave and almost concave",
    "empirical shape: convex and concave",
    "variables: only binary",
    "variables: only binary or integer",
    "variables: only real",
    "variables: mixed",
};

// Constraints Workshop: cboShowOnly.
namespace ConstraintShowOnly {
enum : std::int16_t {
    All = 0,
    Analyzed = 1,
    Errors = 2,
    AlgebraicLinear = 3,
    AlgebraicQuadratic = 4,
    AlgebraicGeneralNonlinear = 5,
    EmpiricalConvex = 6,
    EmpiricalConcave = 7,
    EmpiricalConvexConcave = 8,
    OnlyBinary = 9,
    OnlyBinaryOrInteger = 10,
    OnlyReal = 11,
    Mixed = 12,
    Effectiveness0 = 13,
    Effectiveness100 = 14,
    RegionConvex = 15,
    RegionConvexNot0Or100 = 16,
    RegionNonconvex = 17,
    Equality = 18,
    ContainingSelectedVariable = 19,
    EnclosureRedundant = 20,
    EnclosureIgnored = 21,
    EnclosurePartOf = 22,
};
inline constexpr std::array<const char*, 23> kTexts = JoinItems(kFunctionFilterTexts, std::array<const char*, 10>{
    "effectiveness: 0%",
    "effectiveness: 100%",
    "region effect: convex",
    "region effect: convex (0% and 100% eff. Not shown)",
    "region effect: nonconvex and almost convex",
    "relationship type: equality",
    "containing selected variable",
    "sampling enclosure: redundant or weakly redundant",
    "sampling enclosure: ignored",
    "sampling enclosure: part of",
});
} // namespace ConstraintShowOnly

// Constraints Workshop: cboAction. The last item is listed only for a model read from an MPS
// file.
namespace ConstraintAction {
enum : std::int16_t {
    AnalyzeAll = 0,
    AnalyzeSelected = 1,
    Profile = 2,
    ShowVariables = 3,
    ChangeEnclosure = 4,
    AnalyzeEnclosure = 5,
    ShowEquations = 6,
};
inline constexpr std::array<const char*, 7> kTexts = {
    "analyze all functions within temp variable bounds",
    "analyze selected constraint within temp variable bounds",
    "profile selected constraint within temp variable bounds",
    "show variables in selected constraint",
    "change convex sampling enclosure",
    "analyze all functions in convex sampling enclosure",
    "show constraint equations",
};
} // namespace ConstraintAction

// Objectives Workshop: cboShowOnly. Items 0 to 12 are the Constraints Workshop's, with their
// texts; item 1 tests the empirical shape instead of the effectiveness.
namespace ObjectiveShowOnly {
enum : std::int16_t {
    All = 0,
    Analyzed = 1,
    GlobalOptimumPossible = 13,
    SenseMaximize = 14,
    ContainingSelectedVariable = 15,
};
inline constexpr std::array<const char*, 16> kTexts = JoinItems(kFunctionFilterTexts, std::array<const char*, 3>{
    "optimum effect: global optimum possible",
    "sense: maximize",
    "containing selected variable",
});
} // namespace ObjectiveShowOnly

// Objectives Workshop: cboAction. The last item is listed only for a model read from an MPS
// file.
namespace ObjectiveAction {
enum : std::int16_t {
    AnalyzeAll = 0,
    AnalyzeSelected = 1,
    Profile = 2,
    ShowVariables = 3,
    ShowBestPoint = 4,
    SwitchSense = 5,
    OpenSenseWindow = 6,
    ShowEquations = 7,
};
inline constexpr std::array<const char*, 8> kTexts = {
    "analyze all functions within temp variable bounds",
    "analyze selected objective within temp variable bounds",
    "profile selected objective within temp variable bounds",
    "show variables in selected objective",
    "show best sample point for selected objective",
    "switch sense of selected objective",
    "open the objective sense-setting window",
    "show objective equations",
};
} // namespace ObjectiveAction

// Variables Workshop: cboShowOnly.
namespace VariableShowOnly {
enum : std::int16_t {
    All = 0,
    TypeBinary = 1,
    TypeGeneralInteger = 2,
    TypeReal = 3,
    BoundsReset = 4,
    Unbounded = 5,
    InSelectedConstraint = 6,
    InSelectedObjective = 7,
    RedundantBounds = 8,
};
inline constexpr std::array<const char*, 9> kTexts = {
    "all",
    "type: binary",
    "type: general integer",
    "type: real",
    "bounds reset",
    "unbounded",
    "in selected constraint",
    "in selected objective",
    "redundant or weakly redundant",
};
} // namespace VariableShowOnly

// Variables Workshop: cboAction.
namespace VariableAction {
enum : std::int16_t {
    ChangeBound = 0,
    ChangeVisibleBounds = 1,
    ResetOriginalBounds = 2,
    ShowConstraints = 3,
    ShowObjectives = 4,
    ReplaceWithSampled = 5,
    TightenBounds = 6,
    TightenByConsensus = 7,
};
inline constexpr std::array<const char*, 8> kTexts = {
    "change bound on selected variable",
    "change bounds on visible group",
    "reset original bounds",
    "show constraints containing selected variable",
    "show objectives containing selected variable",
    "replace current bounds with max/min sampled values",
    "tighten current bounds on all variables",
    "tighten current bounds via constraint consensus method",
};
} // namespace VariableAction

// The sort lists (cboSortType, the variables' cboSortOrder).
inline constexpr std::array<const char*, 2> kSortTypeTexts = {"ascending", "descending"};

} // namespace varnix
