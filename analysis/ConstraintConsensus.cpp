#include "analysis/ConstraintConsensus.h"

#include "access/Evaluation.h"
#include "access/SparseGradient.h"
#include "core/ModelStore.h"
#include "core/Progress.h"
#include "platform/DoEvents.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace varnix {

double FeasDistTol = 100;
double MoveTol = 0.5;
std::int32_t MaxItns = 500;
std::int32_t NumRandomPts = 100;
bool HaltSearch = false;
bool BootstrapCancel = false;

namespace {

constexpr std::int64_t kVisitsPerLook = 1000;
constexpr double kGradientLimit = 1e10;

// The shared progress window as the search writes it: loaded hidden when no one else has loaded
// it, and then unloaded at the search's end.
class SearchProgress {
public:
    explicit SearchProgress(std::int64_t maximum) : display_(progressDisplay())
    {
        if (!display_)
            return;
        own_ = !display_->loaded();
        if (own_)
            display_->start("", 1.0f, static_cast<float>(maximum), "", false);
        else
            display_->setRange(1.0f, static_cast<float>(maximum));
    }
    ~SearchProgress()
    {
        if (own_)
            display_->finish();
    }
    SearchProgress(const SearchProgress&) = delete;
    SearchProgress& operator=(const SearchProgress&) = delete;

    // Shows the visit counter, yields and reads Stop.
    bool look(std::int64_t visits)
    {
        if (display_) {
            display_->setValue(static_cast<float>(visits));
            const double maximum = display_->maximum();
            const double share = maximum > 0 ? static_cast<double>(visits) / maximum : 0.0;
            display_->setCaption("Progress: Finding Near-Feasible Point [" + platform::Format(share, "#0.000") + "]");
        }
        platform::DoEvents();
        return display_ && display_->stopRequested();
    }

private:
    ProgressDisplay* display_;
    bool own_ = false;
};

// The consensus vector of one iteration: per variable the sum of the feasibility-vector
// components it received and their count, kept in two arrays as long as the search and cleared
// only where an iteration touched them; and the move of the point by it, clipped to the
// original bounds.
class ConsensusVector {
public:
    ConsensusVector() : sums_(Vars.size(), 0.0), counts_(Vars.size(), 0)
    {
        bounds_.reserve(Vars.size());
        for (const VarData& var : Vars)
            bounds_.push_back({var.OrigLwrBnd, var.OrigUprBnd});
    }

    void clear()
    {
        for (std::int32_t v : touched_) {
            sums_[static_cast<std::size_t>(v)] = 0;
            counts_[static_cast<std::size_t>(v)] = 0;
        }
        touched_.clear();
    }

    // The feasibility vector scale x gradient of constraint c over its variables; a variable
    // listed twice (its whole coefficient in its first entry) counts once.
    void add(std::int32_t c, const std::vector<std::int32_t>& vars, const double* gradient, double scale)
    {
        if (hasTwice(c, vars)) {
            addOnce(vars, gradient, scale);
            return;
        }
        for (std::size_t j = 0; j < vars.size(); ++j) {
            const auto v = static_cast<std::size_t>(vars[j]);
            if (counts_[v]++ == 0)
                touched_.push_back(vars[j]);
            sums_[v] += scale * gradient[j];
        }
    }

    // Adds the vector to x; false when it is shorter than MoveTol or not a number.
    bool move(std::span<double> x)
    {
        double squares = 0;
        for (std::int32_t v : touched_) {
            double& t = sums_[static_cast<std::size_t>(v)];
            t /= counts_[static_cast<std::size_t>(v)];
            squares += t * t;
        }
        if (!(std::sqrt(squares) >= MoveTol))
            return false;
        for (std::int32_t v : touched_)
            if (!std::isfinite(sums_[static_cast<std::size_t>(v)]))
                return false;
        // The first move clips every coordinate (a start may lie outside the original bounds),
        // later ones only those that moved. When most moved, one pass in order over all costs
        // less than the moved ones in the order they came.
        if (!moved_ || touched_.size() > sums_.size() / 8) {
            moved_ = true;
            for (std::size_t v = 0; v < sums_.size(); ++v)
                x[v] = clip(v, x[v] + sums_[v]);
        } else {
            for (std::int32_t v : touched_)
                x[static_cast<std::size_t>(v)] = clip(static_cast<std::size_t>(v), x[static_cast<std::size_t>(v)] +
                                                                                        sums_[static_cast<std::size_t>(v)]);
        }
        return true;
    }

private:
    struct Bounds {
        double lower;
        double upper;
    };

    double clip(std::size_t v, double x) const { return std::min(std::max(x, bounds_[v].lower), bounds_[v].upper); }

    // Whether the constraint lists a variable twice; found out once per search.
    bool hasTwice(std::int32_t c, const std::vector<std::int32_t>& vars)
    {
        if (twice_.empty())
            twice_.assign(Cons.size(), kUnknown);
        std::int8_t& known = twice_[static_cast<std::size_t>(c)];
        if (known == kUnknown) {
            known = kNo;
            stamp(vars, [&known] { known = kYes; });
        }
        return known == kYes;
    }

    void addOnce(const std::vector<std::int32_t>& vars, const double* gradient, double scale)
    {
        stamp(vars, nullptr, [&](std::size_t j) {
            const auto v = static_cast<std::size_t>(vars[j]);
            if (counts_[v]++ == 0)
                touched_.push_back(vars[j]);
            sums_[v] += scale * gradient[j];
        });
    }

    // Marks the variables with a mark of their own; calls `again` for a variable met a second
    // time and `first` with the position of each first meeting.
    void stamp(const std::vector<std::int32_t>& vars, const std::function<void()>& again,
               const std::function<void(std::size_t)>& first = nullptr)
    {
        if (marks_.empty())
            marks_.assign(Vars.size(), 0);
        const std::int64_t mark = ++lastMark_;
        for (std::size_t j = 0; j < vars.size(); ++j) {
            std::int64_t& m = marks_[static_cast<std::size_t>(vars[j])];
            if (m == mark) {
                if (again)
                    again();
                continue;
            }
            m = mark;
            if (first)
                first(j);
        }
    }

    static constexpr std::int8_t kUnknown = -1, kNo = 0, kYes = 1;
    std::vector<double> sums_;
    std::vector<std::int32_t> counts_;
    std::vector<Bounds> bounds_;
    std::vector<std::int32_t> touched_;
    std::vector<std::int8_t> twice_;    // per constraint, once known
    std::vector<std::int64_t> marks_;   // per variable, for the rows that list one twice
    std::int64_t lastMark_ = 0;
    bool moved_ = false;
};

// The gradients of the violated constraints on their own variables, clipped to +-1E+10, with
// their norms. A linear constraint's gradient is the same at every point: it is evaluated once
// per search and kept; the others are evaluated at every visit.
class Gradients {
public:
    // The gradient of constraint c at x into `entries` (one per VarList entry) and its norm;
    // false when the evaluation failed.
    bool at(std::int32_t c, std::span<const double> x, const double*& entries, double& norm)
    {
        const FuncData& f = Cons[static_cast<std::size_t>(c)];
        const bool linear = f.AlgShape == c_Linear;
        if (linear && !kept_.empty() && kept_[static_cast<std::size_t>(c)].start != kNone) {
            const Kept& k = kept_[static_cast<std::size_t>(c)];
            entries = keptEntries_.data() + k.start;
            norm = k.norm;
            return true;
        }
        if (EvaluateSparseGradient(c_Const, c, x, gradient_) >= 0 || gradient_.size() != f.VarList.size())
            return false;
        double squares = 0;
        for (double& g : gradient_) {
            g = std::clamp(g, -kGradientLimit, kGradientLimit);
            squares += g * g;
        }
        norm = std::sqrt(squares);
        entries = gradient_.data();
        if (linear) {
            if (kept_.empty())
                kept_.assign(Cons.size(), Kept{});
            kept_[static_cast<std::size_t>(c)] = {keptEntries_.size(), norm};
            keptEntries_.insert(keptEntries_.end(), gradient_.begin(), gradient_.end());
        }
        return true;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Kept {
        std::size_t start = kNone;
        double norm = 0;
    };
    std::vector<double> gradient_;
    std::vector<Kept> kept_;              // per constraint, once its gradient is kept
    std::vector<double> keptEntries_;
};

// One search: the active constraints in index order, the visit counter and the consensus
// vector of the current iteration.
class Search {
public:
    Search(std::span<double> x, const std::vector<bool>& active)
        : x_(x), progress_(static_cast<std::int64_t>(Cons.size()) * std::max(MaxItns, 0))
    {
        for (std::size_t c = 0; c < Cons.size() && c < active.size(); ++c)
            if (active[c])
                active_.push_back(static_cast<std::int32_t>(c));
    }

    // success, and the number of moves made before the accepting pass (-1 without success);
    // after HaltSearch both stay as they were set on entry.
    void run(bool& success, std::int32_t& itns)
    {
        for (std::int32_t k = 1; k <= MaxItns; ++k) {
            if (k == 1 && progress_.look(visits_))
                return end(success, itns, false, k);
            if (HaltSearch)
                return; // success false, itns 0
            if (gather() == Pass::Stopped)
                return end(success, itns, false, k);
            if (contributing_ == 0)
                return end(success, itns, !failure_, k);
            if (!consensus_.move(x_))
                return end(success, itns, false, k);
        }
        end(success, itns, false, MaxItns + 1);
    }

private:
    enum class Pass { Done, Stopped };

    static void end(bool& success, std::int32_t& itns, bool succeeded, std::int32_t k)
    {
        success = succeeded;
        itns = succeeded ? k - 1 : -1;
    }

    // Counts the visits up to constraint c (the last one: to the end of the pass); true when a
    // thousandth visit among them read Stop.
    bool visitUpTo(std::int32_t c)
    {
        const std::int64_t before = visits_;
        visits_ += c - lastVisited_;
        lastVisited_ = c;
        if (visits_ / kVisitsPerLook == before / kVisitsPerLook)
            return false;
        return progress_.look(visits_);
    }

    Pass gather()
    {
        consensus_.clear();
        contributing_ = 0;
        failure_ = false;
        lastVisited_ = -1;
        for (std::int32_t c : active_) {
            if (visitUpTo(c))
                return Pass::Stopped;
            visit(c);
        }
        return visitUpTo(static_cast<std::int32_t>(Cons.size()) - 1) ? Pass::Stopped : Pass::Done;
    }

    // The violation d of constraint f at its value and the direction that reduces it; d is 0
    // when f holds. The tests are exact.
    static double violation(const FuncData& f, double value, double& direction)
    {
        if (f.BoundType < c_LessThan || f.BoundType > c_Equality)
            return 0;
        if (f.BoundType != c_LessThan && value < f.RhsLow) {
            direction = 1;
            return f.RhsLow - value;
        }
        if (f.BoundType != c_GreaterThan && value > f.RhsHigh) {
            direction = -1;
            return value - f.RhsHigh;
        }
        return 0;
    }

    void visit(std::int32_t c)
    {
        const FuncData& f = Cons[static_cast<std::size_t>(c)];
        double value = 0;
        if (EvaluateFunction(c_Const, c, x_, value) >= 0) {
            failure_ = true;
            return;
        }
        double direction = 0;
        const double d = violation(f, value, direction);
        if (!(d > 0))
            return;
        const double* gradient = nullptr;
        double norm = 0;
        if (!gradients_.at(c, x_, gradient, norm)) {
            failure_ = true;
            return;
        }
        const double distance = d / norm;
        if (!(norm > 0) || !std::isfinite(distance)) {
            failure_ = true; // a zero gradient cannot show the way
            return;
        }
        if (distance <= FeasDistTol)
            return;
        ++contributing_;
        consensus_.add(c, f.VarList, gradient, direction * distance / norm);
    }

    std::span<double> x_;
    std::vector<std::int32_t> active_;
    Gradients gradients_;
    ConsensusVector consensus_;
    std::int64_t visits_ = 1;
    std::int32_t lastVisited_ = -1;
    std::int32_t contributing_ = 0;
    bool failure_ = false;
    SearchProgress progress_;
};

} // namespace

void ConstraintConsensus(std::span<double> x, const std::vector<bool>& active, bool& success, std::int32_t& itns)
{
    HaltSearch = false;
    success = false;
    itns = 0;
    if (x.size() < Vars.size())
        return;
    Search search(x, active);
    search.run(success, itns);
}

} // namespace varnix
