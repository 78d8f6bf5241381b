// The bound tightening ("tighten current bounds on all variables") on a generated MPS model:
// 1e5 rows, 2e5 columns, 1e6 nonzeros, plus ten rows of 20,000 entries each, every tenth
// constraint marked nonlinear (so phases 2 and 3 sample real rows), the default sampling
// settings. The progress display presses Stop 30 s into phase 4.
//
// Each phase runs by turns with a bare loop that does what the Part prescribes for it, the
// least that work can cost, from the bounds the routine's phase started from and with the same
// seed, so that both make the same draws:
//   1  one sparse gradient per linear constraint;
//   2  per nonlinear constraint NumLineSegments x NumPtsPerLine samples: its variables drawn
//      between their bounds, the constraint evaluated, and whether it was seen satisfied (as the
//      Part judges it, for phase 3);
//   3  per nonlinear constraint not seen satisfied, the scales 1 to 10000 while some nucleus
//      range is narrower than its variable's range: 100 samples in the ranges, each evaluated,
//      and the largest scale where the constraint could be met applied to the bounds;
//   4  the variables from the widest range down, slices cut off each end while a trial's
//      samples (the variables of the open constraints drawn, every open constraint evaluated)
//      leave a constraint open; as far as the routine got before Stop: every variable it
//      finished, and the one it was on until its bounds are the routine's (the routine's time
//      then holds the rest of that trial too).
// The bare loops draw from the bounds in compact arrays and evaluate through EvaluateFunction at
// one point of n_var coordinates. They count their own draws and evaluations (the routine counts
// nothing while it is timed), and the bounds each bare phase ends in are compared with the
// routine's. Times are the thread's processor time, except the run's end, which is timed from
// the moment Stop was pressed.
//
//   bench_shrink_box [SECONDS [long|short [ROUNDS]]]   how long phase 4 runs before Stop (default
//                                   30); "short" without the ten long rows; turns (default 3)
#include "access/Evaluation.h"
#include "access/SparseGradient.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/ShrinkBox.h"
#include "analysis/ShrinkBoxPhases.h"
#include "bench/GeneratedStore.h"
#include "bench/QuietPrompts.h"
#include "bench/RunFigures.h"
#include "core/ModelStore.h"
#include "core/Progress.h"
#include "platform/Random.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace varnix;
using bench_timing::TurnFigures;
using bench_timing::threadSeconds;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The temporary bounds of every variable.
struct Box {
    std::vector<double> lower, upper;

    static Box ofVars()
    {
        Box b;
        for (const VarData& x : Vars) {
            b.lower.push_back(x.TempLwrBnd);
            b.upper.push_back(x.TempUprBnd);
        }
        return b;
    }
    void intoVars() const
    {
        for (std::size_t v = 0; v < Vars.size(); ++v) {
            Vars[v].TempLwrBnd = lower[v];
            Vars[v].TempUprBnd = upper[v];
        }
    }
    bool operator==(const Box&) const = default;
};

// Notes when each phase begins and the bounds it starts from, and when the run ends; presses
// Stop once phase 4 has run for the given time, noting the variable it was on and whether Stop
// was seen at that variable's first look (before any of its trials).
class TimingDisplay : public ProgressDisplay {
public:
    explicit TimingDisplay(double stopAfter) : stopAfter_(stopAfter) {}
    void start(const std::string&, float, float maximum, const std::string&, bool) override
    {
        maximum_ = maximum;
        cpu[0] = threadSeconds();
    }
    void setValue(float value) override
    {
        stepLook_ = true;
        if (value == maximum_) // a phase's last step (the time is read there only: reading it costs)
            cpuAtValue_ = threadSeconds();
    }
    void setMessage(const std::string&) override {}
    void setCaption(const std::string& caption) override
    {
        for (std::size_t p = 1; p < 4; ++p)
            if (caption == captions[p]) {
                // Phase 4 begins where phase 3's last step ended: its caption comes after it
                // has ordered the variables. The bounds taken here count in no phase.
                const double before = threadSeconds();
                cpu[p] = p == 3 ? cpuAtValue_ : before;
                startBox[p] = Box::ofVars();
                if (p == 3)
                    phase4Begin_ = Clock::now();
                aside[p] = threadSeconds() - before;
            }
        const std::size_t at = caption.find('[');
        if (at != std::string::npos)
            position_ = std::atoll(caption.c_str() + at + 1) - 1;
        lastCaption = caption;
    }
    bool stopRequested() override
    {
        if (!pressed && phase4Begin_ != Clock::time_point{} && seconds(phase4Begin_, Clock::now()) >= stopAfter_) {
            pressed = true;
            pressedAt = Clock::now();
            cpuAtPress = threadSeconds();
            pressPosition = position_;
            pressedAtStep = stepLook_;
        }
        stepLook_ = false;
        return pressed;
    }
    void finish() override
    {
        end = Clock::now();
        cpuAtEnd = threadSeconds();
    }

    const std::array<const char*, 4> captions{kPhase1Caption, kPhase2Caption, kPhase3Caption, kPhase4Caption};
    std::array<double, 4> cpu{};   // the thread's processor time at each phase's beginning
    std::array<double, 4> aside{}; // of it, the time taken by the bench in each phase
    std::array<Box, 4> startBox; // phases 2 to 4
    Clock::time_point end{};
    Clock::time_point pressedAt{};
    double cpuAtPress = 0, cpuAtEnd = 0;
    bool pressed = false;
    std::int64_t pressPosition = -1; // the variable's position in phase 4's order
    bool pressedAtStep = false;      // seen at the position's first look: it was not begun
    std::string lastCaption;

private:
    double stopAfter_;
    Clock::time_point phase4Begin_{};
    std::int64_t position_ = -1;
    bool stepLook_ = false;
    double cpuAtValue_ = 0;
    float maximum_ = 0;
};

// The ten long rows: row r holds columns r, r + 10, r + 20, ..., 20,000 of them, each with 1,
// at most 1E+6.
void addLongRows()
{
    const std::int32_t first = MpsModel->NumberOfRows();
    for (int r = 0; r < 10; ++r) {
        const std::int32_t row = first + r;
        MpsModel->AddRow("LONG" + std::to_string(r));
        MpsModel->SetRowType(row, platform::Variant("L"));
        MpsModel->SetRowUpperBound(row, platform::Variant(1e6));
        for (int k = 0; k < 20000; ++k)
            MpsModel->AddElement(row, r + 10 * k, 1.0);
    }
}

// The run's messages: the infeasibility reports answered OK, the question about crossing zones
// No (it is then not asked again); both counted.
class CountingPrompts : public platform::Prompts {
public:
    CountingPrompts() : previous_(platform::setPrompts(this)) {}
    ~CountingPrompts() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        ++messages;
        return r.buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::OK;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

    std::int64_t messages = 0;

private:
    platform::Prompts* previous_;
};

// The bare loops: one point of n_var coordinates, the bounds in compact arrays, and the draws
// and evaluations they make.
class BareLoops {
public:
    BareLoops() : point_(Vars.size(), 0.0), samples_(std::int64_t{NumLineSegments} * NumPtsPerLine) {}

    std::int64_t draws = 0;
    std::int64_t evaluations = 0;

    // One sparse gradient per linear constraint.
    double gradients()
    {
        std::vector<double> entries;
        double sum = 0;
        for (std::size_t c = 0; c < Cons.size(); ++c)
            if (Cons[c].AlgShape == c_Linear) {
                EvaluateSparseGradient(c_Const, static_cast<std::int32_t>(c), point_, entries);
                sum += entries.empty() ? 0 : entries[0];
                ++evaluations;
            }
        return sum;
    }

    // Phase 2 from `box`; sets `satisfiable` per constraint as the Part judges it.
    double nonlinear(const Box& box, std::vector<char>& satisfiable)
    {
        satisfiable.assign(Cons.size(), 0);
        double sum = 0;
        for (std::size_t c = 0; c < Cons.size(); ++c) {
            const FuncData& f = Cons[c];
            if (f.AlgShape == c_Linear || f.VarList.empty())
                continue;
            const bool twoSided = f.BoundType == c_Interval || f.BoundType == c_Equality;
            bool seen = false, lessThan = false, greaterThan = false;
            for (std::int64_t s = 0; s < samples_; ++s) {
                for (std::int32_t v : f.VarList)
                    drawInto(v, box.lower[static_cast<std::size_t>(v)], box.upper[static_cast<std::size_t>(v)]);
                double value = 0;
                if (!evaluate(c, value))
                    continue;
                sum += value;
                if (seen)
                    continue;
                seen = meets(f, value);
                if (!seen && twoSided) {
                    lessThan = lessThan || value <= f.RhsHigh;
                    greaterThan = greaterThan || value >= f.RhsLow;
                    seen = lessThan && greaterThan;
                }
            }
            satisfiable[c] = seen;
        }
        return sum;
    }

    // Phase 3 over `box`, which it changes as the Part's nucleus rules say.
    double nucleus(Box& box, const std::vector<char>& satisfiable)
    {
        double sum = 0;
        for (std::size_t c = 0; c < Cons.size(); ++c) {
            const FuncData& f = Cons[c];
            if (satisfiable[c] || f.AlgShape == c_Linear || f.VarList.empty())
                continue;
            const bool oneSided = f.BoundType == c_LessThan || f.BoundType == c_GreaterThan;
            const std::size_t n = f.VarList.size();
            ranges_.resize(n);
            double chosen = 0;
            for (double s = 1; s <= 10000; s *= 10) {
                bool narrower = false;
                for (std::size_t j = 0; j < n; ++j) {
                    const auto v = static_cast<std::size_t>(f.VarList[j]);
                    ranges_[j] = nucleusRange(box, v, s);
                    narrower = narrower || ranges_[j].high - ranges_[j].low < box.upper[v] - box.lower[v];
                }
                if (!narrower)
                    break;
                bool met = false, below = false, above = false;
                for (int p = 0; p < 100; ++p) {
                    for (std::size_t j = 0; j < n; ++j)
                        drawInto(f.VarList[j], ranges_[j].low, ranges_[j].high);
                    double value = 0;
                    if (!evaluate(c, value))
                        continue;
                    sum += value;
                    if (oneSided)
                        met = met || meets(f, value);
                    else if (f.RhsLow <= value && value <= f.RhsHigh)
                        met = true;
                    else {
                        below = below || value <= f.RhsHigh;
                        above = above || value >= f.RhsLow;
                    }
                }
                if (met || (!oneSided && below && above))
                    chosen = s;
            }
            if (chosen == 0)
                continue;
            for (std::int32_t v : f.VarList) {
                const tightening::NucleusRange r = nucleusRange(box, static_cast<std::size_t>(v), chosen);
                box.lower[static_cast<std::size_t>(v)] = r.low;
                box.upper[static_cast<std::size_t>(v)] = r.high;
            }
        }
        return sum;
    }

    // Phase 4 over `box` at the positions of `order`: [0, complete) whole, then position
    // `complete` (when `partial`) until its variable's bounds are `target`'s.
    void cutEnds(Box& box, const std::vector<std::int32_t>& order, std::size_t complete, bool partial,
                 const Box& target)
    {
        for (std::size_t k = 0; k < complete + (partial ? 1 : 0) && k < order.size(); ++k) {
            const auto v = static_cast<std::size_t>(order[k]);
            const bool last = k == complete;
            auto reached = [&] {
                return last && box.lower[v] == target.lower[v] && box.upper[v] == target.upper[v];
            };
            if (reached() || Vars[v].VarType == c_Binary || !(box.upper[v] - box.lower[v] > 1))
                continue;
            const bool integer = Vars[v].VarType == c_Integer;
            for (;;) {
                const double f = fraction(box, v);
                double cut = box.lower[v] + (box.upper[v] - box.lower[v]) * (1 - f);
                if (!(box.upper[v] - cut > 1))
                    break;
                if (integer) {
                    if (std::floor(cut) - box.lower[v] < 1)
                        break;
                    cut = std::floor(cut);
                }
                if (!trial(box, v, true, cut) || reached())
                    break;
            }
            for (;;) {
                if (reached())
                    break;
                const double f = fraction(box, v);
                double cut = box.lower[v] + (box.upper[v] - box.lower[v]) * f;
                if (!(cut - box.lower[v] > 1))
                    break;
                if (integer) {
                    const double c = std::ceil(cut);
                    if (box.upper[v] - c < 1)
                        break;
                    cut = c;
                }
                if (!trial(box, v, false, cut))
                    break;
            }
        }
    }

private:
    void drawInto(std::int32_t v, double lower, double upper)
    {
        const double r = platform::Rnd();
        const double x = lower + r * (upper - lower);
        point_[static_cast<std::size_t>(v)] = std::isfinite(x) ? x : (1 - r) * lower + r * upper;
        ++draws;
    }
    bool evaluate(std::size_t c, double& value)
    {
        ++evaluations;
        return EvaluateFunction(c_Const, static_cast<std::int32_t>(c), point_, value) < 0;
    }
    static bool meets(const FuncData& f, double value)
    {
        return f.RhsLow - EqualityLimit <= value && value <= f.RhsHigh + EqualityLimit;
    }
    static tightening::NucleusRange nucleusRange(const Box& box, std::size_t v, double s)
    {
        return tightening::nucleus(box.lower[v], box.upper[v], s);
    }
    static double fraction(const Box& box, std::size_t v) { return box.upper[v] - box.lower[v] <= 1e9 ? 0.3 : 0.9; }

    // One trial: whether the slice beyond `cut` was cut off (then the bound is moved to it).
    bool trial(Box& box, std::size_t v, bool upperSide, double cut)
    {
        const VarData& x = Vars[v];
        if (x.VarType == c_Integer) {
            cut = std::trunc(cut);
            if (upperSide ? cut - box.lower[v] < 1 : box.upper[v] - cut < 1)
                return false;
        }
        if (!(box.lower[v] + EqualityLimit < cut && cut < box.upper[v] - EqualityLimit))
            return false;
        open_.clear();
        for (std::int32_t c : x.ConList)
            if (Cons[static_cast<std::size_t>(c)].SamplingRole != c_Ignore)
                open_.push_back(c);
        if (open_.empty())
            return false;
        sides_.assign(open_.size(), 0);
        double& moved = upperSide ? box.lower[v] : box.upper[v];
        const double saved = moved;
        moved = cut;
        bool changed = true;
        bool stayed = samples_ > 0;
        for (std::int64_t s = 0; s < samples_ && stayed; ++s) {
            if (changed)
                listVariables();
            for (std::int32_t w : vars_)
                drawInto(w, box.lower[static_cast<std::size_t>(w)], box.upper[static_cast<std::size_t>(w)]);
            std::size_t kept = 0;
            for (std::size_t o = 0; o < open_.size(); ++o) {
                const FuncData& f = Cons[static_cast<std::size_t>(open_[o])];
                double value = 0;
                const bool evaluated = evaluate(static_cast<std::size_t>(open_[o]), value);
                bool closed = evaluated && meets(f, value);
                if (!closed && evaluated && f.BoundType == c_Equality) {
                    sides_[o] |= value - f.RhsLow < 0 ? 1 : 2;
                    closed = sides_[o] == 3;
                }
                if (closed)
                    continue;
                open_[kept] = open_[o];
                sides_[kept++] = sides_[o];
            }
            changed = kept != open_.size();
            open_.resize(kept);
            sides_.resize(kept);
            stayed = !open_.empty();
        }
        moved = saved;
        if (stayed)
            (upperSide ? box.upper[v] : box.lower[v]) = cut;
        return stayed;
    }

    // Every variable of an open constraint, once each, in increasing index order.
    void listVariables()
    {
        vars_.clear();
        for (std::int32_t c : open_)
            vars_.insert(vars_.end(), Cons[static_cast<std::size_t>(c)].VarList.begin(),
                         Cons[static_cast<std::size_t>(c)].VarList.end());
        std::sort(vars_.begin(), vars_.end());
        vars_.erase(std::unique(vars_.begin(), vars_.end()), vars_.end());
    }

    std::vector<double> point_;
    std::int64_t samples_;
    std::vector<tightening::NucleusRange> ranges_; // nucleus ranges, one per VarList entry
    std::vector<std::int32_t> open_, vars_;
    std::vector<std::uint8_t> sides_;
};

// The variables from the widest range to the narrowest; equal ranges keep index order.
std::vector<std::int32_t> byDecreasingRange(const Box& box)
{
    std::vector<std::int32_t> order(box.lower.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&box](std::int32_t a, std::int32_t b) {
        const auto i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
        return box.upper[i] - box.lower[i] > box.upper[j] - box.lower[j];
    });
    return order;
}

std::int64_t changedVariables(const Box& before, const Box& after)
{
    std::int64_t n = 0;
    for (std::size_t v = 0; v < before.lower.size(); ++v)
        n += before.lower[v] != after.lower[v] || before.upper[v] != after.upper[v];
    return n;
}

// Per phase: the routine's and the bare loop's times, and the bare loop's evaluations and draws
// in the last round.
struct PhaseFigures {
    TurnFigures time;
    std::int64_t evaluations = 0, draws = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QuietPrompts quiet;
    InitAnalysisSettings();
    const double stopAfter = argc > 1 ? std::atof(argv[1]) : 30.0;
    const bool longRows = !(argc > 2 && std::string(argv[2]) == "short");
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

    loadGeneratedModel(100000, 200000, 1000000);
    if (longRows) {
        addLongRows();
        copyGeneratedModel();
    }
    std::int32_t nonlinear = 0;
    for (std::size_t i = 0; i < Cons.size(); i += 10, ++nonlinear)
        Cons[i].AlgShape = c_GenNonlinear;
    std::printf("model: %d constraints (%d marked nonlinear%s), %d columns, %d nonzeros\n", ModelStats.n_con,
                nonlinear, longRows ? "; 10 rows of 20000 entries" : "", ModelStats.n_var,
                ModelStats.nzc + ModelStats.nzo);
    std::printf("sampling: %d segments x %d points; Stop %.0f s into phase 4; %d turns\n\n", NumLineSegments,
                NumPtsPerLine, stopAfter, rounds);

    const Box initial = Box::ofVars();
    std::array<PhaseFigures, 4> phases;
    double afterStop = 0, checksum = 0;
    bool sameBounds = true;
    std::int64_t messages = 0, changed = 0, finished = 0;
    std::string lastCaption;
    for (int round = 0; round < rounds; ++round) {
        initial.intoVars();
        TimingDisplay display(stopAfter);
        SetProgressDisplay(&display);
        platform::Randomize(1);
        {
            CountingPrompts counting;
            TightenCurrentBoundsOnAllVariables();
            messages = counting.messages;
        }
        SetProgressDisplay(nullptr);
        const Box after = Box::ofVars();
        const std::array<double, 5> marks{display.cpu[0], display.cpu[1], display.cpu[2], display.cpu[3],
                                          display.pressed ? display.cpuAtPress : display.cpuAtEnd};
        for (std::size_t p = 0; p < 4; ++p)
            phases[p].time.routine.runs.push_back(marks[p + 1] - marks[p] - display.aside[p]);
        if (display.pressed)
            afterStop = std::max(afterStop, seconds(display.pressedAt, display.end));
        changed = changedVariables(initial, after);
        lastCaption = display.lastCaption;

        // The bare loops, from the bounds each phase of the routine started from.
        platform::Randomize(1);
        std::vector<char> satisfiable;
        Box box = display.startBox[2];
        const std::size_t complete = display.pressed ? static_cast<std::size_t>(std::max<std::int64_t>(display.pressPosition, 0))
                                                     : Vars.size();
        const bool partial = display.pressed && !display.pressedAtStep;
        finished = static_cast<std::int64_t>(complete);
        for (std::size_t p = 0; p < 4; ++p) {
            BareLoops bare;
            const double t0 = threadSeconds();
            switch (p) {
            case 0: checksum += bare.gradients(); break;
            case 1: checksum += bare.nonlinear(display.startBox[1], satisfiable); break;
            case 2: checksum += bare.nucleus(box, satisfiable); break;
            default: bare.cutEnds(box, byDecreasingRange(box), complete, partial, after); break;
            }
            phases[p].time.bare.runs.push_back(threadSeconds() - t0);
            phases[p].evaluations = bare.evaluations;
            phases[p].draws = bare.draws;
            if (p == 2) {
                sameBounds = sameBounds && box == display.startBox[3];
                box = display.startBox[3];
            }
        }
        sameBounds = sameBounds && box == after;
    }

    std::printf("%-6s %21s %21s %17s %7s %12s %14s\n", "phase", "routine best/median", "bare best/median",
                "ratio best/median", "goal", "evaluations", "draws");
    const std::array<const char*, 4> goals{"< 1 s", "2x", "2x", "2x"};
    for (std::size_t p = 0; p < 4; ++p) {
        const PhaseFigures& f = phases[p];
        std::printf("%-6zu %9.3f / %9.3f %9.3f / %9.3f %7.2fx / %6.2fx %7s %12lld %14lld\n", p + 1,
                    f.time.routine.best(), f.time.routine.median(), f.time.bare.best(), f.time.bare.median(),
                    f.time.bestRatio(), f.time.medianRatio(), goals[p], static_cast<long long>(f.evaluations),
                    static_cast<long long>(f.draws));
    }
    std::printf("(phase 4: until Stop, against the bare loop over the %lld variables the routine finished and the "
                "trials it made of the next)\n",
                static_cast<long long>(finished));
    std::printf("\nthe bare loops end in the routine's bounds: %s (checksum %.3g)\n", sameBounds ? "yes" : "NO",
                checksum);
    std::printf("last caption: %s\n", lastCaption.c_str());
    std::printf("the run ended at most %.3f s after Stop\n", afterStop);
    std::printf("variables with changed bounds: %lld of %d; messages answered: %lld\n", static_cast<long long>(changed),
                ModelStats.n_var, static_cast<long long>(messages));
    return 0;
}
