#include "points/PointEvaluation.h"

#include "access/Evaluation.h"
#include "core/ModelStore.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "points/Characters.h"

#include <algorithm>
#include <cmath>

namespace varnix {

ConstraintStatusList ConstraintDistances;

namespace {

constexpr std::size_t kLineNameLength = 30;

std::int32_t numConstraints()
{
    return static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max(ModelStats.n_con, 0)),
                                                            Cons.size()));
}

// The slack by the relation, chosen without a branch: in a pass over constraints of mixed
// relations the processor could not foresee one. MinReal(a, b) is b when a > b, otherwise a.
double slackOf(std::int16_t relation, double rhsLow, double rhsHigh, double v)
{
    static_assert(c_GreaterThan == c_LessThan + 1 && c_Interval == c_LessThan + 2 && c_Equality == c_LessThan + 3);
    const double toLow = v - rhsLow;
    const double toHigh = rhsHigh - v;
    const double slacks[] = {0, toHigh, toLow, toLow > toHigh ? toHigh : toLow, -std::fabs(toLow)};
    const auto k = static_cast<std::uint32_t>(relation - c_LessThan);
    return slacks[k < 4 ? k + 1 : 0];
}

// A pass over the constraints spends long on each evaluation, too long for the processor to
// reach the next records by itself: the relation and limits of the constraint this far ahead
// are asked from memory now, and the list line that will be written for it.
constexpr std::int32_t kFetchAhead = 32;

void fetchAhead(std::int32_t i, std::int32_t n, const ConstraintStatus* line = nullptr)
{
    if (i + kFetchAhead >= n)
        return;
    const FuncData& c = Cons[static_cast<std::size_t>(i + kFetchAhead)];
    __builtin_prefetch(&c.BoundType, 0, 0);
    __builtin_prefetch(&c.RhsHigh, 0, 0);
    if (line)
        __builtin_prefetch(line + kFetchAhead, 1, 0);
}

// One evaluation of constraint i: its value (0 unless the evaluation gives one) and its slack.
// The record's fields are read after the evaluation: nothing then is kept across the call.
std::int16_t evaluate(std::int32_t i, std::span<const double> values, ConstraintStatus& status)
{
    status.value = 0;
    const std::int16_t r = EvaluateFunction(c_Const, i, values, status.value);
    status.evaluated = r < 0;
    const FuncData& c = Cons[static_cast<std::size_t>(i)];
    status.slack = slackOf(c.BoundType, c.RhsLow, c.RhsHigh, status.value);
    return r;
}

bool violated(double slack)
{
    return slack < -kPointTolerance;
}

// NINF and SINF as they add up. The sums take no branch on the slack, whose sign a pass over
// many constraints cannot predict.
struct Infeasibility {
    std::int32_t ninf = 0;
    double sinf = 0;

    void add(const ConstraintStatus& s, bool countFailed)
    {
        const bool isViolated = s.evaluated & violated(s.slack);
        ninf += static_cast<std::int32_t>(isViolated | (countFailed & !s.evaluated));
        sinf += -s.slack * static_cast<double>(isViolated);
    }
    void storeIn(PointData& p) const
    {
        p.NINF = ninf;
        p.SINF = sinf;
    }
};

// The case of a constraint. An interval row whose slack is exactly -tolerance is tight at the
// limit that gives the slack.
ConstraintCase classify(const FuncData& c, const ConstraintStatus& s)
{
    if (!s.evaluated)
        return ConstraintCase::Error;
    if (s.slack >= kPointTolerance)
        return ConstraintCase::Satisfied;
    if (c.BoundType != c_Interval)
        return violated(s.slack) ? ConstraintCase::Violated : ConstraintCase::Tight;
    const double toLower = s.value - c.RhsLow;
    if (violated(s.slack))
        return toLower < 0 ? ConstraintCase::ViolatedLower : ConstraintCase::ViolatedUpper;
    const bool atLower = s.slack == -kPointTolerance ? toLower <= c.RhsHigh - s.value
                                                     : std::fabs(toLower) < kPointTolerance;
    return atLower ? ConstraintCase::TightLower : ConstraintCase::TightUpper;
}

const char* caseText(ConstraintCase kind)
{
    switch (kind) {
    case ConstraintCase::Error: return "      (error)";
    case ConstraintCase::Violated: return "      (violated) ";
    case ConstraintCase::Tight: return "      (tight) ";
    case ConstraintCase::Satisfied: return "      (satisfied) ";
    case ConstraintCase::TightLower: return "      (tight lwr bnd) ";
    case ConstraintCase::TightUpper: return "      (tight upr bnd) ";
    case ConstraintCase::ViolatedLower: return "      (violated lwr bnd) ";
    case ConstraintCase::ViolatedUpper: return "      (violated upr bnd) ";
    }
    return "";
}

// Closes an error list: the single element -1 when nothing failed.
void closeErrorList(std::vector<std::int32_t>& errors)
{
    if (errors.empty())
        errors.push_back(-1);
}

void selectCurrentConstraint(std::int32_t count)
{
    std::int32_t& selected = ConstraintDistances.selected;
    selected = CurrentCon == -1 && count > 0 ? 0 : CurrentCon;
    if (selected < 0 || selected >= count)
        selected = -1;
}

// Refills the list from one evaluation per constraint at p; with `count`, also p's NINF, SINF
// and ConErrs (a failed constraint is an error there, not an infeasibility).
void fillConstraintList(PointData& p, bool count)
{
    const std::int32_t n = numConstraints();
    std::vector<ConstraintStatus>& lines = ConstraintDistances.lines;
    lines.resize(static_cast<std::size_t>(n));
    Infeasibility sum;
    if (count)
        p.ConErrs.clear();
    for (std::int32_t i = 0; i < n; ++i) {
        ConstraintStatus& s = lines[static_cast<std::size_t>(i)];
        fetchAhead(i, n, &s);
        evaluate(i, p.Values, s);
        if (!count)
            continue;
        sum.add(s, false);
        if (!s.evaluated)
            p.ConErrs.push_back(i);
    }
    selectCurrentConstraint(n);
    if (count) {
        sum.storeIn(p);
        closeErrorList(p.ConErrs);
    }
}

} // namespace

ConstraintCase ConstraintStatusCase(std::int32_t i)
{
    return classify(Cons[static_cast<std::size_t>(i)], ConstraintDistances.lines[static_cast<std::size_t>(i)]);
}

std::string ConstraintStatusLine(std::int32_t i)
{
    const ConstraintStatus& s = ConstraintDistances.lines[static_cast<std::size_t>(i)];
    const ConstraintCase kind = ConstraintStatusCase(i);
    std::string line(FirstCharacters(Cons[static_cast<std::size_t>(i)].Name, kLineNameLength));
    line += caseText(kind);
    if (kind != ConstraintCase::Error)
        line += platform::Format(kind == ConstraintCase::Satisfied ? s.slack : std::fabs(s.slack), "0.####E+00");
    return line;
}

std::int16_t ConstraintSlack(std::int32_t i, std::span<const double> values, double& slack)
{
    ConstraintStatus s;
    const std::int16_t r = evaluate(i, values, s);
    slack = s.slack;
    return r;
}

void CalcPointInfeasibility(PointData& p)
{
    p.InfeasKnown = true;
    const std::int32_t n = numConstraints();
    Infeasibility sum;
    ConstraintStatus s;
    for (std::int32_t i = 0; i < n; ++i) {
        fetchAhead(i, n);
        evaluate(i, p.Values, s);
        sum.add(s, true);
    }
    sum.storeIn(p);
}

void FindObjectiveEvalErrors()
{
    std::vector<std::int32_t>& errors = CurrentPoint.ObjErrs;
    errors.clear();
    const std::int32_t n = static_cast<std::int32_t>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(ModelStats.n_obj, 0)), Objs.size()));
    for (std::int32_t j = 0; j < n; ++j) {
        double value = 0;
        if (EvaluateFunction(c_Obj, j, CurrentPoint.Values, value) >= 0)
            errors.push_back(j);
    }
    closeErrorList(errors);
}

void UpdateCurrentPointConstraintInfo()
{
    fillConstraintList(CurrentPoint, true);
    FindObjectiveEvalErrors();
    CurrentPoint.InfeasKnown = true;
    CurrentPoint.EvalErrsKnown = true;
}

void UpdateCurrentPointInfeasibility()
{
    fillConstraintList(CurrentPoint, true);
}

void ListConstraintStatus()
{
    fillConstraintList(CurrentPoint, false);
}

} // namespace varnix
