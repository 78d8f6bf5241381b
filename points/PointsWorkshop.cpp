/*
 * Builds, loads and evaluates the point shown in CurrentPoint and produces the texts that describe
 * it. A point comes from the variable bounds, the profiler, the closest point or the best-point
 * arrays, and PointSourceKind with PointSourceIndex remembers which record it belongs to.
 * EvaluateShownPoint then fills in what the record's flags say is unknown, and CompleteEvalErrors,
 * which must follow it, adds the objective errors and writes the result back through
 * StorePointInSource. The known flags steer all of this, so code that changes coordinates has to
 * clear them. The remaining functions only read the point and the model's selection to make
 * counts, variable lists and bound positions.
 */
#include "points/PointsWorkshop.h"

#include "access/Evaluation.h"
#include "core/ModelCode.h"
#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "points/PointEvaluation.h"
#include "points/Profiler.h"

#include <algorithm>

namespace varnix {

std::int16_t PointSourceKind = PointSource::Special;
// Its meaning depends on PointSourceKind: a position in one of the point arrays, or the item
// number 6 or 7 that GetProfilerPoint stores. It can be negative, because LoadBestPoint copies
// CurrentObj unchecked.
std::int32_t PointSourceIndex = 0;

namespace {

// The table below is indexed directly by the choice, so its order must stay that of PointChoice
// items 0 to 5.
struct BoundPoint {
    const char* name;
    const char* description;
};

// Items 0 to 5.
constexpr std::array<BoundPoint, 6> kBoundPoints = {{
    {"variable bounds:  lower", "The point comprised of the lower bounds of all variables"},
    {"Point at variable bounds:  middle", "centre of all variable bounds.  The centre-most point."},
    {"variable bounds:  upper", "The point comprised of the upper bounds of all variables"},
    {"variable temp bounds:  lower", "The point comprised of the temporary lower bounds of all variables"},
    {"variable temp bounds:  middle",
     "The point in the centre of all variable temporary bounds.  The centre-most point in the temporary bounds."},
    {"variable temp bounds:  upper", "The point comprised of the temporary upper bounds of all variables"},
}};

// The default case serves TempUpper, the one bound choice without its own label. Bounds of 2 and
// 10 give a middle of 6.
double boundValue(std::int16_t choice, const VarData& v)
{
    switch (choice) {
    case PointChoice::BoundsLower: return v.OrigLwrBnd;
    case PointChoice::BoundsMiddle: return (v.OrigLwrBnd + v.OrigUprBnd) / 2;
    case PointChoice::BoundsUpper: return v.OrigUprBnd;
    case PointChoice::TempLower: return v.TempLwrBnd;
    case PointChoice::TempMiddle: return (v.TempLwrBnd + v.TempUprBnd) / 2;
    default: return v.TempUprBnd;
    }
}

// choice indexes the table unchecked; MakeSpecialPoint has already limited it to 0 to 5. The known
// flags stay false from the blank record, so the point counts as not evaluated.
void makeBoundPoint(std::int16_t choice, PointData& p)
{
    const BoundPoint& b = kBoundPoints[static_cast<std::size_t>(choice)];
    p.Defined = true;
    p.Name = b.name;
    p.Description = b.description;
    p.Values.resize(Vars.size());
    for (std::size_t i = 0; i < Vars.size(); ++i)
        p.Values[i] = boundValue(choice, Vars[i]);
}

// Name, Values and the known flags keep what the previous point left there, so readers must test
// Defined before using them.
void undefine(const char* description)
{
    CurrentPoint.Defined = false;
    CurrentPoint.Description = description;
}

// The reason items 9 and 10 show no point when no objective is selected or nothing was sampled.
const char* noBestPointReason()
{
    return BestPointsInitialized ? kNoObjectiveDescription : kNoSamplingDescription;
}

// How many of the points have NINF 0 (defined ones only).
std::int32_t countFeasible(const std::vector<PointData>& points)
{
    // Defined has to be tested as well, because a blank record also has NINF 0.
    return static_cast<std::int32_t>(
        std::count_if(points.begin(), points.end(), [](const PointData& p) { return p.Defined && p.NINF == 0; }));
}

} // namespace

// A choice outside 0 to 8 yields the blank, undefined record. For the bound points and the closest
// point, PointSourceKind and PointSourceIndex are left as they were; only the profiler branch can
// change them.
void MakeSpecialPoint(std::int16_t choice, PointData& p)
{
    p = PointData{};
    if (choice >= PointChoice::BoundsLower && choice <= PointChoice::TempUpper) {
        makeBoundPoint(choice, p);
    } else if (choice == PointChoice::ProfilerA || choice == PointChoice::ProfilerB) {
        GetProfilerPoint(choice == PointChoice::ProfilerA ? "A" : "B");
        p = CurrentPoint;
    } else if (choice == PointChoice::Closest) {
        CurrentPoint = ClosestPoint;
        p = CurrentPoint;
        // The text goes into p only: ClosestPoint keeps its own description.
        if (!p.Defined)
            p.Description = kNoSamplingDescription;
    }
    // An undefined point has no coordinates at which a gradient could be evaluated.
    if (p.Defined)
        GetSelObjGradient(p);
}

void GetProfilerPoint(const std::string& which)
{
    // An upper bound of -1 means the profiler's array is empty. Only the name, description and
    // Defined change then; the source kind and index stay as they were.
    if (SafeUBound(ProfilerPointA) == -1) {
        CurrentPoint.Name = "Profiler point";
        CurrentPoint.Description = kNoProfilerDescription;
        CurrentPoint.Defined = false;
        return;
    }
    const bool a = which == "A";
    CurrentPoint.Name = a ? "Profiler Point A" : "Profiler Point B";
    PointSourceIndex = a ? PointChoice::ProfilerA : PointChoice::ProfilerB;
    getWPointCoordsFromProfilerPoint(which, CurrentPoint.Values);
    PointSourceKind = PointSource::Special;
    CurrentPoint.Description = "The Point currently in the profiler as point " + which;
    // The coordinates have just been replaced, so everything computed for the previous ones is
    // void. Leaving a flag true would make EvaluateShownPoint show old results for the new point.
    CurrentPoint.EvalErrsKnown = false;
    CurrentPoint.ObjGradientKnown = false;
    CurrentPoint.InfeasKnown = false;
    CurrentPoint.Defined = true;
}

void LoadBestPoint(std::int16_t choice)
{
    const bool found = choice == PointChoice::BestFound;
    std::vector<PointData>& records = found ? BestFoundPoints : BestFeasiblePoints;
    // The sign of CurrentObj is tested separately because ArrayHasIndex accepts negative indexes.
    if (CurrentObj >= 0 && BestPointsInitialized && ArrayHasIndex(records, CurrentObj)) {
        const PointData& best = records[static_cast<std::size_t>(CurrentObj)];
        // An undefined best found record is still copied, with its own name and description; an
        // undefined best feasible record is replaced by the reason that none has been found.
        if (found || best.Defined)
            CurrentPoint = best;
        else
            undefine(kNoFeasibleDescription);
    } else {
        undefine(noBestPointReason());
    }
    // The source is recorded even when no point could be loaded. An index of -1 does no harm
    // later, since StorePointInSource drops it.
    PointSourceKind = found ? PointSource::BestFound : PointSource::BestFeasible;
    PointSourceIndex = CurrentObj;
}

void StorePointInSource(const PointData& p, std::int16_t choice)
{
    const auto index = static_cast<std::size_t>(PointSourceIndex);
    // An index outside the array is ignored without a message. The sign test is needed because a
    // negative PointSourceIndex turns into a huge value in the unsigned index.
    const auto store = [&](std::vector<PointData>& records) {
        if (PointSourceIndex >= 0 && index < records.size())
            records[index] = p;
    };
    switch (PointSourceKind) {
    case PointSource::BestFound: store(BestFoundPoints); break;
    case PointSource::BestFeasible: store(BestFeasiblePoints); break;
    case PointSource::User: store(UserPoints); break;
    // The bound and profiler points have no stored record to go back to, so nothing is written for
    // them.
    case PointSource::Special:
        if (choice == PointChoice::Closest)
            ClosestPoint = p;
        break;
    default: break;
    }
}

void GetSelObjGradient(PointData& p)
{
    if (CurrentObj < 0 || !p.Defined) {
        p.ObjGradientKnown = false;
        return;
    }
    // The gradient array gets one zero per variable before the call. Only a result of -1 marks it
    // known; after any other result its contents must not be used.
    p.ObjGradient.assign(static_cast<std::size_t>(std::max(ModelStats.n_var, 0)), 0.0);
    p.ObjGradientKnown = EvaluateGradient(c_Obj, CurrentObj, p.Values, p.ObjGradient) == -1;
}

void GetSelConGradient(const PointData& p, std::vector<double>& gradient)
{
    // Returning here leaves gradient untouched, so the caller may still hold the values of an
    // earlier call.
    if (CurrentCon < 0 || !p.Defined)
        return;
    gradient.assign(static_cast<std::size_t>(std::max(ModelStats.n_var, 0)), 0.0);
    EvaluateGradient(c_Const, CurrentCon, p.Values, gradient);
}

// With both flags set, only the constraint list is refreshed; with just the infeasibility known,
// the update for that case runs; with neither, the full constraint update does.
void EvaluateShownPoint()
{
    PointData& p = CurrentPoint;
    if (p.EvalErrsKnown && !p.InfeasKnown) {
        platform::MsgBox("unexpected occurence!\r\nVarnix was able to correct, but it is a bug.  Report this bug "
                         "code number:  A1A1",
                         platform::Buttons::OK, platform::Icon::None, "Varnix");
        // Clearing the flag sends the point into the last branch below, which handles it as not
        // evaluated at all.
        p.EvalErrsKnown = false;
    }
    if (p.InfeasKnown && p.EvalErrsKnown)
        ListConstraintStatus();
    else if (p.InfeasKnown)
        UpdateCurrentPointInfeasibility();
    else
        UpdateCurrentPointConstraintInfo();
}

void CompleteEvalErrors(std::int16_t choice)
{
    if (CurrentPoint.EvalErrsKnown)
        return;
    FindObjectiveEvalErrors();
    // ConErrs were rebuilt with the list just before: both error lists are known now.
    CurrentPoint.EvalErrsKnown = true;
    // Storing the completed record keeps both error lists and the flag, so showing the same record
    // again does not repeat the search. For points without a stored record the result stays in
    // CurrentPoint only.
    StorePointInSource(CurrentPoint, choice);
}

bool HasFailures(const std::vector<std::int32_t>& errors)
{
    // An empty list and one starting with -1 both mean no failures; {4, 7} holds two.
    return !errors.empty() && errors.front() != -1;
}

std::string ErrorCountText(const std::vector<std::int32_t>& errors)
{
    return HasFailures(errors) ? std::to_string(errors.size()) : "0";
}

std::string SelObjValueText()
{
    if (CurrentObj < 0)
        return "no objective selected";
    double value = 0;
    // A negative result is success here, and value is used only then.
    if (EvaluateFunction(c_Obj, CurrentObj, CurrentPoint.Values, value) < 0)
        return platform::Format(value, "#.#####E+00");
    return "error finding value";
}

std::string NumFeasiblePointsText(std::int16_t choice)
{
    const std::string objectives = std::to_string(ModelStats.n_obj);
    switch (choice) {
    case PointChoice::UserDefined:
        return std::to_string(countFeasible(UserPoints)) + "/" + std::to_string(GetNumUserPoints()) +
               " feasible user-defined points";
    case PointChoice::BestFound:
        // Until the per-objective arrays have been set up the count is given as 0, whatever they
        // hold.
        return std::to_string(BestPointsInitialized ? countFeasible(BestFoundPoints) : 0) + " of " + objectives +
               " best found points are feasible";
    case PointChoice::BestFeasible:
        return std::to_string(BestPointsInitialized ? countFeasible(BestFeasiblePoints) : 0) + " of " + objectives +
               " best found feasible points are valid";
    default: return "";
    }
}

// Besides answering the caller, this guards ShowOnlyVariables, which indexes Objs or Cons with the
// selection only after a true result.
bool ShowOnlyAccepted(std::int16_t filter)
{
    switch (filter) {
    case PointShowOnly::All: return true;
    case PointShowOnly::InSelectedObjective: return CurrentObj >= 0 && static_cast<std::size_t>(CurrentObj) < Objs.size();
    case PointShowOnly::InSelectedConstraint: return CurrentCon >= 0 && static_cast<std::size_t>(CurrentCon) < Cons.size();
    default: return false;
    }
}

std::vector<std::int32_t> ShowOnlyVariables(std::int16_t filter)
{
    std::vector<std::int32_t> list;
    if (ShowOnlyAccepted(filter) && filter != PointShowOnly::All) {
        const FuncData& f = filter == PointShowOnly::InSelectedObjective ? Objs[static_cast<std::size_t>(CurrentObj)]
                                                                          : Cons[static_cast<std::size_t>(CurrentCon)];
        list.reserve(f.VarList.size());
        // Entries that do not name a variable of Vars are skipped, so callers can index Vars with
        // the result directly.
        for (std::int32_t j : f.VarList)
            if (j >= 0 && static_cast<std::size_t>(j) < Vars.size())
                list.push_back(j);
        return list;
    }
    // Reached for the "all" filter and also for one that is not accepted, so a missing selection
    // lists every variable in index order.
    list.resize(Vars.size());
    for (std::size_t j = 0; j < list.size(); ++j)
        list[j] = static_cast<std::int32_t>(j);
    return list;
}

// x = 3 between 1 and 5 gives 0.5. The share is not clamped: x = 7 gives 1.5 and x = 0 gives
// -0.25. On false, share is left unchanged.
bool BoundPositionShare(double x, double lower, double upper, double& share)
{
    if (upper - lower == 0)
        return false;
    share = (x - lower) / (upper - lower);
    return true;
}

std::string BoundPositionText(double x, double lower, double upper)
{
    double p = 0;
    if (!BoundPositionShare(x, lower, upper, p))
        return "(no range: 0)";
    return BoundShareText(p);
}

std::string BoundShareText(double share)
{
    // ShareInDecimals has a positive lower limit, so a share of 0 and negative shares take the
    // exponent form, while 0.25 is shown as "0.25".
    if (ShareInDecimals(share))
        return platform::Format(share, "0.#########");
    return platform::Format(share, "0.#####E+00");
}

namespace {
// A coordinate the point does not have counts as 0, which keeps the position texts usable when
// Values is shorter than Vars. k must not be negative.
double pointValue(std::int32_t k)
{
    const auto i = static_cast<std::size_t>(k);
    return i < CurrentPoint.Values.size() ? CurrentPoint.Values[i] : 0.0;
}
} // namespace

// k indexes Vars unchecked, so it must be a valid variable index; the coordinate is taken from
// CurrentPoint.
void TempBndPositionText(std::int32_t k, std::string& text)
{
    const VarData& v = Vars[static_cast<std::size_t>(k)];
    text = BoundPositionText(pointValue(k), v.TempLwrBnd, v.TempUprBnd);
}

void OrigBndPositionText(std::int32_t k, std::string& text)
{
    const VarData& v = Vars[static_cast<std::size_t>(k)];
    text = BoundPositionText(pointValue(k), v.OrigLwrBnd, v.OrigUprBnd);
}

} // namespace varnix
