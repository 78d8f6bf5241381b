#include "points/PointStore.h"

#include "access/Evaluation.h"
#include "core/ModelStore.h"
#include "platform/Prompts.h"
#include "points/PointEvaluation.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace varnix {

PointData CurrentPoint;
PointData ClosestPoint;
std::vector<PointData> BestFoundPoints;
std::vector<PointData> BestFeasiblePoints;
std::vector<PointData> UserPoints;
bool BestPointsInitialized = false;
std::string SelectedPointTitle = "none";
std::int32_t ClosestUpdateCount = 0;
std::int32_t BestFoundUpdateCount = 0;
std::int32_t BestFeasibleUpdateCount = 0;

namespace {

std::size_t numObjectives()
{
    return static_cast<std::size_t>(std::max(ModelStats.n_obj, 0));
}

const std::string& objectiveName(std::int32_t j)
{
    return Objs[static_cast<std::size_t>(j)].Name;
}

void showNotice(const std::string& text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::None, "Varnix");
}

// Stores a copy of p as a special point under its name and description, and counts it.
void storeSpecial(PointData& record, const PointData& p, std::string name, std::string description,
                  std::int32_t& count)
{
    record = p;
    record.Name = std::move(name);
    record.Description = std::move(description);
    record.Defined = true;
    ++count;
}

// One record per objective, the existing ones kept; then, unless element 0 already holds a
// point (which `message` reports), each record gets the name and description that `texts`
// gives for its objective and loses its flags; its other fields stay.
template <class Texts>
void fillFirstTime(std::vector<PointData>& points, const char* message, Texts texts)
{
    if (numObjectives() == 0)
        return;
    points.resize(numObjectives());
    if (points[0].Defined) {
        showNotice(message);
        return;
    }
    for (std::size_t j = 0; j < points.size(); ++j) {
        PointData& p = points[j];
        std::tie(p.Name, p.Description) = texts(Objs[j].Name);
        p.Defined = false;
        p.ObjGradientKnown = false;
        p.InfeasKnown = false;
        p.EvalErrsKnown = false;
    }
}

// True when `candidate` is strictly better than `stored` under the objective's sense; an
// objective of neither sense never improves.
bool isBetter(std::int16_t sense, double candidate, double stored)
{
    if (sense == c_Maximize)
        return candidate > stored;
    if (sense == c_Minimize)
        return candidate < stored;
    return false;
}

// The objective's value at a stored point; a failed evaluation counts as 0.
double storedValue(std::int32_t j, const PointData& stored)
{
    double value = 0;
    EvaluateFunction(c_Obj, j, stored.Values, value);
    return value;
}

void offerToClosest(const PointData& p)
{
    if (!ClosestPoint.Defined || p.NINF < ClosestPoint.NINF
        || (p.NINF == ClosestPoint.NINF && p.SINF < ClosestPoint.SINF))
        SetClosestToFeasibility(p);
}

// The first point after a load: best found for every objective, and best feasible for every
// objective when it is feasible; nothing is evaluated.
void fillBestPointsFirstTime(const PointData& p)
{
    InitBestFoundPoints();
    InitBestFeasiblePoints();
    BestPointsInitialized = true;
    for (std::int32_t j = 0; j < ModelStats.n_obj; ++j) {
        SetBestFoundPoint(p, j);
        if (p.NINF == 0)
            SetBestFeasiblePoint(p, j);
    }
}

void offerToObjective(const PointData& p, std::int32_t j)
{
    double value = 0;
    if (EvaluateFunction(c_Obj, j, p.Values, value) >= 0)
        return; // not comparable for this objective
    const std::int16_t sense = Objs[static_cast<std::size_t>(j)].BoundType;
    const std::size_t k = static_cast<std::size_t>(j);
    // An invalidated best found point still serves as the benchmark.
    if (isBetter(sense, value, storedValue(j, BestFoundPoints[k])))
        SetBestFoundPoint(p, j);
    if (p.NINF != 0)
        return;
    if (!BestFeasiblePoints[k].Defined || isBetter(sense, value, storedValue(j, BestFeasiblePoints[k])))
        SetBestFeasiblePoint(p, j);
}

bool anyReplacement()
{
    return ClosestUpdateCount >= 1 || BestFoundUpdateCount >= 1 || BestFeasibleUpdateCount >= 1;
}

} // namespace

void ResetPointStore()
{
    ClosestPoint.Defined = false;
    CurrentPoint.Defined = false;
    BestFoundPoints.clear();
    BestFeasiblePoints.clear();
    UserPoints.clear();
    BestPointsInitialized = false;
    // The constraint list names the old model's constraints.
    ConstraintDistances = {};
}

void ClearPointRecord(PointData& record)
{
    record = PointData{};
    const std::size_t n = static_cast<std::size_t>(std::max(ModelStats.n_var, 0));
    record.Values.assign(n, 0.0);
    record.ObjGradient.assign(n, 0.0);
}

std::int32_t GetNumUserPoints()
{
    return static_cast<std::int32_t>(UserPoints.size());
}

bool ArrayHasIndex(const std::vector<PointData>& points, std::int64_t index)
{
    return !points.empty() && index <= static_cast<std::int64_t>(points.size()) - 1;
}

void ResetSpecialPointCounters()
{
    ClosestUpdateCount = 0;
    BestFoundUpdateCount = 0;
    BestFeasibleUpdateCount = 0;
}

void SetClosestToFeasibility(const PointData& p)
{
    storeSpecial(ClosestPoint, p, "Closest to feasibility",
                 "The closest found point to feasibility.  If there are feasible points, this is a feasible point "
                 "that was found.",
                 ClosestUpdateCount);
}

void SetBestFoundPoint(const PointData& p, std::int32_t j)
{
    storeSpecial(BestFoundPoints[static_cast<std::size_t>(j)], p, "Best found point for " + objectiveName(j),
                 "Best found point for objective " + objectiveName(j), BestFoundUpdateCount);
}

void SetBestFeasiblePoint(const PointData& p, std::int32_t j)
{
    storeSpecial(BestFeasiblePoints[static_cast<std::size_t>(j)], p, "Best found feasible point for " + objectiveName(j),
                 "Best found feasible point for objective " + objectiveName(j), BestFeasibleUpdateCount);
}

void InitBestFoundPoints()
{
    fillFirstTime(BestFoundPoints, "ERROR:  best found points almost got erased!  Please report how this occurred",
                  [](const std::string& objective) {
                      return std::pair{"Best found for " + objective, "Best found point for objective " + objective};
                  });
}

void InitBestFeasiblePoints()
{
    fillFirstTime(BestFeasiblePoints, "ERROR:  best found points almost got erased!  Please report how this occured",
                  [](const std::string& objective) {
                      return std::pair{"Best found feasible point for " + objective,
                                       std::string("No feasible point has been found yet")};
                  });
}

bool UpdateSpecialPoints(PointData& p)
{
    if (!p.InfeasKnown)
        CalcPointInfeasibility(p);
    offerToClosest(p);
    if (!BestPointsInitialized) {
        fillBestPointsFirstTime(p);
    } else {
        // Records the objectives workshop or a caller left short are not compared past their end.
        const std::int32_t objectives = static_cast<std::int32_t>(
            std::min({numObjectives(), BestFoundPoints.size(), BestFeasiblePoints.size()}));
        for (std::int32_t j = 0; j < objectives; ++j)
            offerToObjective(p, j);
    }
    return anyReplacement();
}

void ReportPointMadeSpecial()
{
    const std::string n = std::to_string(ModelStats.n_obj);
    std::string text;
    if (ClosestUpdateCount > 0)
        text += "This point has been made the point closest to feasibility.\r\n";
    if (BestFoundUpdateCount > 0)
        text += "This point was made the best found point for " + std::to_string(BestFoundUpdateCount) + " of " + n
                + " Objectives.\r\n";
    if (BestFeasibleUpdateCount > 0)
        text += "This point was made the best found feasible point for " + std::to_string(BestFeasibleUpdateCount)
                + " of " + n + " Objectives.";
    if (!text.empty())
        showNotice(text);
}

void ReportNewSpecialPoints()
{
    std::string text;
    if (ClosestUpdateCount > 0)
        text += "A new point closest to feasibility has been recorded.\r\n";
    if (BestFoundUpdateCount > 0)
        text += "There were new best found points\r\n";
    if (BestFeasibleUpdateCount > 0)
        text += "There were new best found feasible points";
    if (!text.empty())
        showNotice(text);
}

} // namespace varnix
