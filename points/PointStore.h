#pragma once
// The point store: every point the points subsystem knows, as plain global data, and the rules
// by which a newly evaluated point replaces one of the special points. It lives while a model is
// loaded; ResetPointStore() is what a model unload does to it.
//
//   PointData            one point (a value: copying a record copies its arrays)
//   CurrentPoint         the point shown in the Points Workshop
//   ClosestPoint         the point closest to feasibility found so far (fewest NINF, then
//                        smallest SINF)
//   BestFoundPoints      per objective, the best point found, by the objective's sense
//   BestFeasiblePoints   per objective, the best point with NINF 0 found
//   UserPoints           the user-defined points, in list order
//   BestPointsInitialized  the two per-objective arrays have been set up
//   SelectedPointTitle   name of the point last chosen in the Points Workshop; "none" at
//                        program start, "" after a model unload ("" means no point chosen)
//   Closest/BestFound/BestFeasibleUpdateCount   replacements since ResetSpecialPointCounters
//
// How the Points Workshop offers points:
//   showing a point        ResetSpecialPointCounters, UpdateSpecialPoints(p), ReportPointMadeSpecial
//   random sampling        ResetSpecialPointCounters once, UpdateSpecialPoints per point,
//                          ReportNewSpecialPoints at the end
//   near-feasible search   CalcPointInfeasibility, ResetSpecialPointCounters, UpdateSpecialPoints,
//                          ReportPointMadeSpecial when it returned true
#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

struct PointData {
    bool Defined = false;                // false: only Name and Description mean anything
    std::string Name;
    std::string Description;
    std::vector<double> Values;          // one per model variable, indexed like Vars
    std::vector<double> ObjGradient;     // gradient of the selected objective at the point
    bool ObjGradientKnown = false;
    double SINF = 0;                     // sum of infeasibilities
    std::int32_t NINF = 0;               // number of infeasibilities
    bool InfeasKnown = false;
    std::vector<std::int32_t> ConErrs;   // constraints whose evaluation failed; {-1}: none
    std::vector<std::int32_t> ObjErrs;   // objectives whose evaluation failed; {-1}: none
    bool EvalErrsKnown = false;
};

extern PointData CurrentPoint;
extern PointData ClosestPoint;
extern std::vector<PointData> BestFoundPoints;
extern std::vector<PointData> BestFeasiblePoints;
extern std::vector<PointData> UserPoints;
extern bool BestPointsInitialized;
extern std::string SelectedPointTitle;
extern std::int32_t ClosestUpdateCount;
extern std::int32_t BestFoundUpdateCount;
extern std::int32_t BestFeasibleUpdateCount;

// The closest and current points undefined, the per-objective and user-defined points erased,
// BestPointsInitialized false, the constraint list (ConstraintDistances) emptied.
// SelectedPointTitle and the counters are left to the callers.
void ResetPointStore();

// A blank record for the loaded model: not defined, no name or description, n_var zeros in
// Values and ObjGradient, no error lists, every flag false, SINF and NINF 0.
void ClearPointRecord(PointData& record);

std::int32_t GetNumUserPoints();

// True when `points` has elements and `index` is not above its last index (the lower end is
// not tested, so a negative index gives true).
bool ArrayHasIndex(const std::vector<PointData>& points, std::int64_t index);

void ResetSpecialPointCounters();

// Stores a copy of p as the special point with the store's name and description, defined, and
// counts the replacement.
void SetClosestToFeasibility(const PointData& p);
void SetBestFoundPoint(const PointData& p, std::int32_t j);
void SetBestFeasiblePoint(const PointData& p, std::int32_t j);

// With objectives: one record per objective (existing ones kept); when element 0 is not
// defined every record gets its first name and description and its flags cleared, otherwise
// nothing is filled and the "almost got erased" message shows. Without objectives nothing.
void InitBestFoundPoints();
void InitBestFeasiblePoints();

// Offers p to the special points; computes p's NINF and SINF first when they are not known
// (the only change made to p). True when any counter is above 0 after the call.
bool UpdateSpecialPoints(PointData& p);

// The replacements counted since the last reset, as one message (none when there were none):
// the first for a point the user is looking at, the second for a sampling run.
void ReportPointMadeSpecial();
void ReportNewSpecialPoints();

} // namespace varnix
