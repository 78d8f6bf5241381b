#pragma once
// Judging a point against the model: the slack of each constraint, the number (NINF) and sum
// (SINF) of infeasibilities, the functions that cannot be evaluated, and the status of every
// constraint as the Points Workshop lists it ("Distance from  Con.").
//
// Slack of constraint i from its value v, by its relation (negative when violated):
//   c_GreaterThan  v - RhsLow          c_LessThan  RhsHigh - v
//   c_Interval     MinReal(v - RhsLow, RhsHigh - v)
//   c_Equality     -|v - RhsLow|       any other relation: 0
// A constraint is violated when it evaluates and its slack is below -kPointTolerance; a failed
// evaluation (v = 0) counts as violated in CalcPointInfeasibility and as an error (ConErrs, not
// NINF) in the routines that fill the list. Every routine evaluates each constraint once.
//
// Error lists (ConErrs, ObjErrs): the failing indexes in increasing order, or the single
// element -1 when nothing failed.
#include "points/PointStore.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnix {

// The fixed tolerance of every test on a point (not the settable EqualityLimit).
inline constexpr double kPointTolerance = 0.0001;

// The case of one constraint at the point, as its line in the list names it.
enum class ConstraintCase : std::uint8_t {
    Error,          // the evaluation failed
    Violated,       // not an interval, slack < -tolerance
    Tight,          // not an interval, -tolerance <= slack < tolerance
    Satisfied,      // slack >= tolerance
    TightLower,     // interval, tight at its lower limit (-tolerance <= slack < tolerance)
    TightUpper,     // interval, tight at its upper limit
    ViolatedLower,  // interval, below its lower limit
    ViolatedUpper,  // interval, above its upper limit
};

struct ConstraintStatus {
    double slack = 0;
    double value = 0;       // the constraint's value v (0 when the evaluation failed)
    bool evaluated = false; // false: the evaluation failed
};

// The Points Workshop's list "Distance from  Con.": one entry per constraint, in index order,
// and the selected line (-1: none). Its cases and line texts are made on demand.
struct ConstraintStatusList {
    std::vector<ConstraintStatus> lines;
    std::int32_t selected = -1;
};
extern ConstraintStatusList ConstraintDistances;

// The case of constraint i in the list.
ConstraintCase ConstraintStatusCase(std::int32_t i);

// The line of constraint i: the first 30 characters of its name, then its status, e.g.
// "ROW7      (violated) 2.5E-01"; "(error)" for a failed evaluation.
std::string ConstraintStatusLine(std::int32_t i);

// Evaluates constraint i at the point and gives its slack; the result is the evaluation's status
// (negative on success). A failed evaluation gives the slack of the value 0.
std::int16_t ConstraintSlack(std::int32_t i, std::span<const double> values, double& slack);

// p's NINF and SINF over every constraint (a failed evaluation counts in NINF); InfeasKnown set.
// The error lists and the list are not touched.
void CalcPointInfeasibility(PointData& p);

// CurrentPoint.ObjErrs from an evaluation of every objective.
void FindObjectiveEvalErrors();

// The full evaluation of CurrentPoint: NINF, SINF, ConErrs, the list with its selection, then
// ObjErrs; InfeasKnown and EvalErrsKnown set.
void UpdateCurrentPointConstraintInfo();
// The same without the objectives and without setting the two flags.
void UpdateCurrentPointInfeasibility();
// Only the list (lines and selection) from fresh evaluations; CurrentPoint is not changed.
void ListConstraintStatus();

} // namespace varnix
