#pragma once
// The four phases of the bound tightening, each over one constraint or variable at a time,
// with the working lists it keeps between them (modShrinkBox inside; ShrinkBox.h tells what
// they do). A phase object lives for one run, or for one call of a routine used on its own.
#include "analysis/BoxTightening.h"

#include <cstdint>
#include <vector>

namespace varnix::tightening {

// Phase 1 on one linear constraint.
class LinearPhase {
public:
    explicit LinearPhase(BoxTightening& box) : box_(box) {}
    void LinearIntervalAnalysis(std::int32_t i);

private:
    // One side of the row: upper (the row's smallest rest against RhsHigh) or lower.
    void tightenSide(std::int32_t i, bool upperSide);

    BoxTightening& box_;
    std::vector<double> a_;        // the row's coefficients, one per VarList entry
    std::vector<double> suffix_;   // rest-of-row sums over the positions not reached yet
};

// Phase 2 on the nonlinear constraints, and the commit of its candidate bounds.
class NonlinearPhase {
public:
    // `satisfiable`: one flag per constraint, set for those seen satisfied.
    NonlinearPhase(BoxTightening& box, std::vector<char>& satisfiable);
    // Samples constraint i and narrows the candidates; false when Stop came inside (then the
    // constraint's samples count for nothing).
    bool sample(std::int32_t i);
    // The candidates become the temporary bounds (with the question about crossing zones).
    void commit();

private:
    void UpdateSatisfyingRanges(const FuncData& f, double value);
    void narrowCandidates(const FuncData& f);

    BoxTightening& box_;
    std::vector<char>& satisfiable_;
    std::vector<double> lower_, upper_;   // the sampled constraint's bounds, one per VarList entry
    std::vector<double> NewLo, NewUp;
    std::vector<double> MinLE, MaxLE, MinGE, MaxGE;
};

// The nucleus rules of phase 3 for a variable's range [lower, upper] at scale s: a range
// starting or ending at 0 reaches at most s from it, a range wholly above or below zero stays
// whole, one around zero is clipped to [-s, s].
struct NucleusRange {
    double low;
    double high;
};
NucleusRange nucleus(double lower, double upper, double s);

// Phase 3 on one constraint.
class NucleusPhase {
public:
    explicit NucleusPhase(BoxTightening& box) : box_(box) {}
    void FindFeasibleNucleus(std::int32_t i);

private:
    // Draws 100 points in the nucleus ranges; whether the scale lets the constraint be met.
    // Sets `stopped` when Stop came inside.
    bool scaleSucceeds(std::int32_t i, bool& stopped);

    BoxTightening& box_;
    std::vector<double> low_, high_;   // nucleus ranges, one per VarList entry
};

// Phase 4: the trials of one variable's ends.
class CutPhase {
public:
    explicit CutPhase(BoxTightening& box);
    // Cuts both ends of variable v as far as trials allow.
    void cutEnds(std::int32_t v);
    bool TryCutRangeEnd(std::int32_t v, std::int16_t side, double& cut);

private:
    // Samples the slice; true when a constraint stayed open through every sample.
    bool someConstraintStaysOpen();
    void openConstraintsOf(std::int32_t v);
    void closeConstraint(std::int32_t c);
    // Drops the variables no open constraint holds any more, and their bounds.
    void dropUnusedVariables();
    void clearCounts();

    BoxTightening& box_;
    std::vector<std::int32_t> open_;       // constraints still waiting for a satisfying sample
    std::vector<std::uint8_t> sides_;      // per open constraint: 1 below RhsLow seen, 2 at or above
    std::vector<std::int32_t> vars_;       // variables of the open constraints, increasing
    std::vector<double> lower_, upper_;    // their bounds during the trial, one per entry of vars_
    bool varsStale_ = false;
};

} // namespace varnix::tightening
