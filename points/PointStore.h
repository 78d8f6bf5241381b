#pragma once
// The point store: every point the points subsystem knows, as plain global data. It lives while
// a model is loaded; ResetPointStore() is what a model unload does to it.
//
//   PointData            one point (a value: copying a record copies its arrays)
//   CurrentPoint         the point shown in the Points Workshop
//   ClosestPoint         the point closest to feasibility found so far
//   BestFoundPoints      per objective, the best point found
//   BestFeasiblePoints   per objective, the best feasible point found
//   UserPoints           the user-defined points, in list order
//   BestPointsInitialized  the two per-objective arrays have been set up
//   SelectedPointTitle   name of the point last chosen in the Points Workshop; "none" at
//                        program start, "" after a model unload ("" means no point chosen)
#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

struct PointData {
    bool Defined = false;
    std::string Name;
    std::string Description;
    std::vector<double> Values;          // one per model variable, indexed like Vars
    std::vector<double> ObjGradient;     // gradient of the selected objective at the point
    bool ObjGradientKnown = false;
    double SINF = 0;                     // sum of infeasibilities
    std::int32_t NINF = 0;               // number of infeasibilities
    bool InfeasKnown = false;
    std::vector<std::int32_t> ConErrs;   // constraints whose evaluation failed
    std::vector<std::int32_t> ObjErrs;   // objectives whose evaluation failed
    bool EvalErrsKnown = false;
};

extern PointData CurrentPoint;
extern PointData ClosestPoint;
extern std::vector<PointData> BestFoundPoints;
extern std::vector<PointData> BestFeasiblePoints;
extern std::vector<PointData> UserPoints;
extern bool BestPointsInitialized;
extern std::string SelectedPointTitle;

// The closest and current points undefined, the per-objective and user-defined points erased,
// BestPointsInitialized false. SelectedPointTitle is left to the caller.
void ResetPointStore();

} // namespace varnix
