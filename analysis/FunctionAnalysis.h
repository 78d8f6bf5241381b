#pragma once
// Function analysis by line sampling: studies one constraint or objective without solving
// anything. It draws random segments inside the box of the temporary bounds of the function's
// own variables, evaluates the function at both ends and at evenly spaced interior points,
// and compares each interior value with the chord between the end values. The deviations
// (chord minus value: positive on the convex side) give the empirical shape; the end values a
// constraint's effectiveness or an objective's best value and point.
//
//   AnalyzeSelectedFunction(kind)   CurrentCon (c_Const) or CurrentObj (c_Obj) with all four
//                                   histograms and the trace report; refused while the program
//                                   is busy; the workshop of that kind shows the hourglass
//   AnalyzeFunction(kind, index, withHistograms)   the analysis; returns the shape code it
//                                   wrote into EmpShape. Also writes EmpEffect and StatText
//                                   (and an objective's BestPoint). An index outside Objs or
//                                   Cons, or a kind other than c_Obj / c_Const, changes nothing
//                                   and returns c_Unknown
//   GetMathErrors / GetLineErrors   the failed evaluations and rejected segments of the last
//                                   analysis
//   ClearHistograms()               releases the four histograms (shape, function value, line
//                                   length, slope), which closes their chart windows
//
// A failed evaluation or a value beyond 1E+10 (or not a number) is a math error; at a segment
// end it also rejects the segment (a line error) and counts as a constraint evaluation error.
// It never reaches a histogram, a deviation, a count or a best value. Evaluation goes only
// through EvaluateFunction, into point buffers of n_var entries in which only the function's
// own coordinates are ever written (and set back to 0 after the function).
//
// While the program is busy (the two entries hold the busy scope) the analysis pumps events
// now and then, so a function of very many variables never freezes the windows.
#include "analysis/AnalysisSettings.h"
#include "analysis/Histogram.h"
#include "core/ModelStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace varnix {

void AnalyzeSelectedFunction(std::int16_t kind);
std::int16_t AnalyzeFunction(std::int16_t kind, std::int32_t index, std::int32_t withHistograms);
std::int64_t GetMathErrors();
std::int64_t GetLineErrors();
void ClearHistograms();

// The histograms of the last analysis (each absent or one object).
extern std::unique_ptr<Histogram> FuncValHistogram;
extern std::unique_ptr<Histogram> LineHistogram;
extern std::unique_ptr<Histogram> SlopeHistogram;
extern std::unique_ptr<Histogram> ShapeHistogram;

// The workshop of a function kind shows the hourglass (true) or its default pointer (false)
// while AnalyzeSelectedFunction runs (the Constraints Workshop's also while the region analysis
// searches its start point); installed by that workshop, nullptr removes it.
void SetAnalysisHourglass(std::int16_t kind, std::function<void(bool busy)> show);
// Switches the installed pointer of that workshop; nothing without one.
void ShowAnalysisHourglass(std::int16_t kind, bool busy);

// The samples of the last analysis.
struct SampleCounts {
    std::int64_t mathErrors = 0;
    std::int64_t lineErrors = 0;
    std::int64_t satisfied = 0;
    std::int64_t violated = 0;
    std::int64_t evalErrors = 0;
    std::int64_t eqWithin = 0;
    std::int64_t eqBelow = 0;
    std::int64_t eqAbove = 0;
};
const SampleCounts& LastSampleCounts();

// The five deviation bands of a shape histogram around its first positive cell f: cells 0 to
// f - 2, f - 1, f, f + 1, and f + 2 up to the count above the last limit. Only cells that
// exist are read, each once.
struct ShapeBands {
    std::int64_t stronglyNegative = 0;
    std::int64_t slightlyNegative = 0;
    std::int64_t nearZero = 0;
    std::int64_t slightlyPositive = 0;
    std::int64_t stronglyPositive = 0;
};
ShapeBands ReduceShapeHistogram(const Histogram& shape);

// Runs analyses with the settings of its creation and one set of point buffers, so that many
// analyses in a row (the analysis of all functions) allocate nothing per function.
class FunctionAnalyzer {
public:
    FunctionAnalyzer();
    std::int16_t analyze(std::int16_t kind, std::int32_t index, bool withHistograms);

private:
    struct VarBox {
        double lower;
        double upper;
        double range;
        std::int16_t type;
    };
    void start(FuncData& function, std::int16_t kind, std::int32_t index, bool withHistograms);
    void sampleFunctionLine();
    bool drawSegment(double& length);
    bool evaluateEnd(const std::vector<double>& end, double& value);
    void countConstraintSample(std::int16_t status, double value);
    void sampleInterior(double valueA, double valueB);
    void pumpEvents();
    std::int16_t finish();

    SamplingSettings settings_;
    std::vector<double> endA_, endB_, interior_, snapped_;
    std::vector<VarBox> boxes_;                  // the function's variables, VarList order
    std::vector<double> drawnA_, drawnB_;        // the segment's draws, VarList order
    std::int64_t workSincePump_ = 0;

    // The analysis under way.
    FuncData* function_ = nullptr;
    std::int16_t kind_ = c_Const;
    std::int32_t index_ = 0;
    bool withHistograms_ = false;
    bool snap_ = false;
    bool pump_ = false;
    double interiorStep_ = 0;
    // The histograms being filled; they become the last analysis's histograms at its end, so
    // nothing done while events are pumped can release them under the analysis.
    std::unique_ptr<Histogram> funcVal_, line_, slope_, shape_;
};

} // namespace varnix
