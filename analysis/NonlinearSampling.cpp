// Phase 2 of the bound tightening: each nonlinear constraint keeps the bounding box of its
// satisfying samples, and the candidate box becomes the intersection of those boxes.
#include "analysis/ShrinkBoxPhases.h"

#include "platform/Prompts.h"

#include <algorithm>

namespace varnix::tightening {

namespace {

bool hasLessThanSide(std::int16_t relation)
{
    return relation == c_LessThan || relation == c_Interval || relation == c_Equality;
}

bool hasGreaterThanSide(std::int16_t relation)
{
    return relation == c_GreaterThan || relation == c_Interval || relation == c_Equality;
}

bool isTwoSided(std::int16_t relation)
{
    return relation == c_Interval || relation == c_Equality;
}

void widen(std::vector<double>& min, std::vector<double>& max, const std::vector<std::int32_t>& vars,
           const std::vector<double>& point)
{
    for (std::size_t j = 0; j < vars.size(); ++j) {
        const double x = point[static_cast<std::size_t>(vars[j])];
        min[j] = std::min(min[j], x);
        max[j] = std::max(max[j], x);
    }
}

// The candidates of the constraint's variables shrink to the side's satisfying range, where
// the side had a satisfying sample.
void intersect(std::vector<double>& newLo, std::vector<double>& newUp, const std::vector<double>& min,
               const std::vector<double>& max, const std::vector<std::int32_t>& vars)
{
    for (std::size_t j = 0; j < vars.size(); ++j) {
        if (!(min[j] < kNoSampleMin))
            continue;
        const auto v = static_cast<std::size_t>(vars[j]);
        newLo[v] = std::max(newLo[v], min[j]);
        newUp[v] = std::min(newUp[v], max[j]);
    }
}

bool askAboutCrossingZones()
{
    return platform::MsgBox("Infeasibility caused by nonlinear constraints is likely.  Variable bounds restrict "
                            "search to only possible zone in which feasible region could occur.\r\n"
                            "Do you want to keep getting this message?",
                            platform::Buttons::YesNo, platform::Icon::None, "Varnix") == platform::Answer::Yes;
}

} // namespace

NonlinearPhase::NonlinearPhase(BoxTightening& box, std::vector<char>& satisfiable)
    : box_(box), satisfiable_(satisfiable)
{
    NewLo.reserve(Vars.size());
    NewUp.reserve(Vars.size());
    for (const VarData& x : Vars) {
        NewLo.push_back(x.TempLwrBnd);
        NewUp.push_back(x.TempUprBnd);
    }
}

bool NonlinearPhase::sample(std::int32_t i)
{
    const FuncData& f = Cons[static_cast<std::size_t>(i)];
    const std::vector<std::int32_t>& vars = f.VarList;
    if (vars.empty())
        return !box_.stopSeen();
    const std::size_t n = vars.size();
    if (hasLessThanSide(f.BoundType)) {
        MinLE.assign(n, kNoSampleMin);
        MaxLE.assign(n, kNoSampleMax);
    }
    if (hasGreaterThanSide(f.BoundType)) {
        MinGE.assign(n, kNoSampleMin);
        MaxGE.assign(n, kNoSampleMax);
    }
    bool satisfiable = false;
    bool lessThanSeen = false;
    bool greaterThanSeen = false;
    const std::int64_t work = static_cast<std::int64_t>(2 * n);
    BoxTightening::takeBounds(vars, lower_, upper_);
    for (std::int64_t s = 0; s < box_.samples(); ++s) {
        box_.drawAll(vars, lower_, upper_);
        box_.snap(vars);
        double value = 0;
        if (box_.evaluate(i, value)) {
            UpdateSatisfyingRanges(f, value);
            if (!satisfiable && box_.satisfies(f, value))
                satisfiable = true;
            if (!satisfiable && isTwoSided(f.BoundType)) {
                lessThanSeen = lessThanSeen || value <= f.RhsHigh;
                greaterThanSeen = greaterThanSeen || value >= f.RhsLow;
                satisfiable = lessThanSeen && greaterThanSeen;
            }
        }
        if (box_.poll(work))
            return false;
    }
    narrowCandidates(f);
    satisfiable_[static_cast<std::size_t>(i)] = satisfiable;
    return true;
}

// The comparisons are exact: a sample counts for a side when its value lies on it.
void NonlinearPhase::UpdateSatisfyingRanges(const FuncData& f, double value)
{
    if (hasLessThanSide(f.BoundType) && value <= f.RhsHigh)
        widen(MinLE, MaxLE, f.VarList, box_.point);
    if (hasGreaterThanSide(f.BoundType) && value >= f.RhsLow)
        widen(MinGE, MaxGE, f.VarList, box_.point);
}

void NonlinearPhase::narrowCandidates(const FuncData& f)
{
    if (hasLessThanSide(f.BoundType))
        intersect(NewLo, NewUp, MinLE, MaxLE, f.VarList);
    if (hasGreaterThanSide(f.BoundType))
        intersect(NewLo, NewUp, MinGE, MaxGE, f.VarList);
}

// Crossing candidates mean that the satisfying zones of two constraints do not overlap: the
// variable is given the gap between them, and the user is told (until he says No).
void NonlinearPhase::commit()
{
    bool ask = true;
    for (std::size_t v = 0; v < Vars.size(); ++v) {
        VarData& x = Vars[v];
        if (NewLo[v] <= NewUp[v]) {
            x.TempLwrBnd = NewLo[v];
            x.TempUprBnd = NewUp[v];
        } else if (NewLo[v] < kInfinity && NewUp[v] > -kInfinity) {
            if (ask)
                ask = askAboutCrossingZones();
            x.TempLwrBnd = NewUp[v];
            x.TempUprBnd = NewLo[v];
        }
    }
    MinLE.clear();
    MaxLE.clear();
    MinGE.clear();
    MaxGE.clear();
}

} // namespace varnix::tightening
