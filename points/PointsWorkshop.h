#pragma once
// What the Points Workshop computes without a window: its lists item by item at their fixed
// indexes, where the shown point came from, the special points it builds, the gradients of
// the selected functions, the texts of its information frame and the bound position texts.
//
//   PointSourceKind / PointSourceIndex   where CurrentPoint came from (kind, index in the
//        source); they outlive the window: reopening it shows the same kind of point
//   MakeSpecialPoint(choice, p)          the points of items 0 to 8 (6 to 8 also write
//        CurrentPoint, as the profiler's and the closest point are copied through it)
//   LoadBestPoint(choice)                items 9 and 10 into CurrentPoint
//   StorePointInSource(p, choice)        copies p back to the record it came from
//   EvaluateShownPoint()                 NINF, SINF, the constraint list and the error lists,
//        by what CurrentPoint already knows
//   CompleteEvalErrors(choice)           the objectives' errors when not known yet
#include "points/PointStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

inline constexpr int kPointsHelpContext = 520;

// cboTitle.
namespace PointChoice {
enum : std::int16_t {
    BoundsLower = 0,
    BoundsMiddle = 1,
    BoundsUpper = 2,
    TempLower = 3,
    TempMiddle = 4,
    TempUpper = 5,
    ProfilerA = 6,
    ProfilerB = 7,
    Closest = 8,
    BestFound = 9,
    BestFeasible = 10,
    UserDefined = 11,
    MakeNew = 12,
};
inline constexpr std::array<const char*, 13> kTexts = {
    "pt at variable bounds:  lower",
    "pt at variable bounds:  middle",
    "pt at variable bounds:  upper",
    "pt at variable temp bounds:  lower",
    "pt at variable temp bounds:  middle",
    "pt at variable temp bounds:  upper",
    "profiler:  pt A",
    "profiler:  pt B",
    "pt closest to feasibility",
    "best found pt for current objective",
    "best found feas pt for current objective",
    "user-defined points...",
    "make new user-defined point",
};
} // namespace PointChoice

// cboPointAction.
namespace PointAction {
enum : std::int16_t {
    RandomSampling = 0,
    PercentBox = 1,
    ObjectiveFlatness = 2,
    AddToUserPoints = 3,
    ReadFromFile = 4,
    WriteToFile = 5,
    MakeNewPoint = 6,
    RemovePoint = 7,
    NearFeasiblePoint = 8,
};
inline constexpr std::array<const char*, 9> kTexts = {
    "do random sampling to look for points of interest",
    "reset temp bnds to x% around this point",
    "look at objective flatness in surrounding space",
    "add to user-defined points list",
    "read point from file",
    "write point to file",
    "make a new point",
    "remove this point",
    "get a near-feasible point",
};
} // namespace PointAction

// cboShowOnly.
namespace PointShowOnly {
enum : std::int16_t { All = 0, InSelectedObjective = 1, InSelectedConstraint = 2 };
inline constexpr std::array<const char*, 3> kTexts = {"all", "in selected objective", "in selected constraint"};
} // namespace PointShowOnly

// Values of PointSourceKind.
namespace PointSource {
enum : std::int16_t { Special = 0, BestFound = 1, BestFeasible = 2, User = 3 };
} // namespace PointSource

extern std::int16_t PointSourceKind;
extern std::int32_t PointSourceIndex;

// The descriptions of points that cannot be built yet.
inline constexpr const char* kNoSamplingDescription =
    "No point sampling has been done.  Select 'do random sampling to look for points of interest' from the "
    "perform action list";
inline constexpr const char* kNoObjectiveDescription =
    "There is no objective selected, so there is no point to show.  Select an objective in the Objective "
    "Workshop (ctrl+o)";
inline constexpr const char* kNoFeasibleDescription =
    "No feasible point has been found yet.\r\nSelect 'do random sampling to look for points of interest' from "
    "the perform action list";
inline constexpr const char* kNoProfilerDescription =
    "The profiler has not been activated yet.  To do so, go to the Constraint Workshop or Objective Workshop "
    "and select 'profile selected (constraint or objective) within temp variable bounds' in the Perform Action "
    "dropdown box.";
inline constexpr const char* kNoUserPointsDescription = "There are no user-defined points";

// Items 0 to 8 (p is built from an empty record). A defined point gets the selected objective's
// gradient.
void MakeSpecialPoint(std::int16_t choice, PointData& p);
// The profiler's point A ("A") or B (anything else) into CurrentPoint; PointSourceIndex 6 or 7.
void GetProfilerPoint(const std::string& which);
// Items 9 and 10: the best (feasible) point of the selected objective into CurrentPoint, or
// CurrentPoint undefined with the reason as its description; kind 1 or 2, index CurrentObj.
void LoadBestPoint(std::int16_t choice);
// p back into the record PointSourceKind and PointSourceIndex name; a special point only when it
// is the closest point shown under item 8 (`choice`, the item cboTitle shows).
void StorePointInSource(const PointData& p, std::int16_t choice);

// p's gradient of the selected objective (ObjGradientKnown false without one or on failure).
void GetSelObjGradient(PointData& p);
// The selected constraint's gradient at p, when there is a selected constraint and p is
// defined; the evaluation's result is not tested.
void GetSelConGradient(const PointData& p, std::vector<double>& gradient);

// NINF, SINF, the constraint list and the error lists of CurrentPoint, evaluating only what is
// not known. Known errors without a known infeasibility cannot happen: the "A1A1" message shows
// and everything is evaluated again.
void EvaluateShownPoint();
// When the objectives' errors are not known: finds them, marks them known and stores the point.
void CompleteEvalErrors(std::int16_t choice);
// "0" for an error list without failures, else the number of failures.
std::string ErrorCountText(const std::vector<std::int32_t>& errors);
// True when the list holds at least one failing function.
bool HasFailures(const std::vector<std::int32_t>& errors);

// lblSelObjVal: the selected objective at CurrentPoint.
std::string SelObjValueText();
// lblNumPoints for the item cboTitle shows.
std::string NumFeasiblePointsText(std::int16_t choice);

// A filter needing a selection that is missing is not accepted.
bool ShowOnlyAccepted(std::int16_t filter);
// The variables an accepted filter lists, in its order (all variables for any other filter).
std::vector<std::int32_t> ShowOnlyVariables(std::int16_t filter);

// Where x lies between lower and upper: "(no range: 0)" for equal bounds, else the share
// (x - lower) / (upper - lower) as "0.#########" from 1E-05 to 1000000, else "0.#####E+00".
std::string BoundPositionText(double x, double lower, double upper);
// The share it shows; false for equal bounds. The share's text; as "0.#########" or not.
bool BoundPositionShare(double x, double lower, double upper, double& share);
std::string BoundShareText(double share);
inline bool ShareInDecimals(double share)
{
    return share >= 1E-05 && share <= 1000000;
}
void TempBndPositionText(std::int32_t k, std::string& text);
void OrigBndPositionText(std::int32_t k, std::string& text);

} // namespace varnix
