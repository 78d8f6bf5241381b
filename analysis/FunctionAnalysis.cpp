/*
 * Samples a constraint or objective along random line segments and turns its deviations from the
 * chord into an empirical shape and effect. An analysis runs start, then for each segment the
 * draw, the two ends and the interior points, and last finish, which writes the results into the
 * function's record. The tallies live in one file-wide counts object that start resets, so
 * analyses must not overlap, whichever analyzer runs them. Histograms are filled in the analyzer's
 * members and reach the public pointers in finish.
 */
#include "analysis/FunctionAnalysis.h"

#include "access/Evaluation.h"
#include "analysis/AnalysisReport.h"
#include "analysis/Classification.h"
#include "analysis/EmpiricalOptimum.h"
#include "analysis/PointSnapping.h"
#include "core/Busy.h"
#include "core/Trace.h"
#include "platform/DoEvents.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace varnix {

std::unique_ptr<Histogram> FuncValHistogram;
std::unique_ptr<Histogram> LineHistogram;
std::unique_ptr<Histogram> SlopeHistogram;
std::unique_ptr<Histogram> ShapeHistogram;

namespace {

// Segments shorter than this cannot be measured.
constexpr double kShortestLine = 1e-6;
// Drawn coordinates and evaluated elements between two looks at the event queue (well under a
// millisecond of work); the pump itself runs at most every ~25 ms.
constexpr std::int64_t kWorkPerPump = 20000;

// Shared by all analyzers: the getters read it directly, so during an analysis they return the
// tallies so far.
SampleCounts counts;

std::function<void(bool)> constraintHourglass;
std::function<void(bool)> objectiveHourglass;

bool usable(double value)
{
    return std::fabs(value) <= kInfinity; // false for a NaN too
}

std::unique_ptr<Histogram> newHistogram(const std::string& name, std::span<const double> cells)
{
    auto h = std::make_unique<Histogram>();
    h->SetupHistogram(cells, static_cast<std::int64_t>(cells.size()));
    h->name = name;
    return h;
}

FuncData* functionOf(std::int16_t kind, std::int32_t index)
{
    std::vector<FuncData>* list = kind == c_Obj ? &Objs : kind == c_Const ? &Cons : nullptr;
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
        return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

// Clears just the listed coordinates, so the cost follows the function's own variables and not
// n_var.
void zeroAt(std::vector<double>& buffer, const std::vector<std::int32_t>& vars)
{
    for (std::int32_t v : vars)
        buffer[static_cast<std::size_t>(v)] = 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The entries

void AnalyzeSelectedFunction(std::int16_t kind)
{
    if (RefuseWhileBusy())
        return;
    // Comes after the busy check, so a refused call keeps the old histograms, but before the
    // selection check, so a call with nothing selected still clears them.
    ClearHistograms();
    std::int32_t index = -1;
    if (kind == c_Obj)
        index = CurrentObj;
    else if (kind == c_Const)
        index = CurrentCon;
    else
        return;
    if (index < 0)
        return;
    // Must be open before the analyzer starts: start reads IsBusy once and pumps events during the
    // analysis only if it was true then.
    BusyScope busy("A function analysis is running. Wait until it ends.");
    ShowAnalysisHourglass(kind, true);
    AnalyzeFunction(kind, index, 1);
    ShowAnalysisHourglass(kind, false);
}

std::int16_t AnalyzeFunction(std::int16_t kind, std::int32_t index, std::int32_t withHistograms)
{
    // Checked here as well as in analyze, so that a bad index does not cost the allocation of the
    // point buffers.
    if (!functionOf(kind, index))
        return c_Unknown;
    FunctionAnalyzer analyzer;
    return analyzer.analyze(kind, index, withHistograms == 1);
}

std::int64_t GetMathErrors()
{
    return counts.mathErrors;
}

std::int64_t GetLineErrors()
{
    return counts.lineErrors;
}

const SampleCounts& LastSampleCounts()
{
    return counts;
}

void ClearHistograms()
{
    ShapeHistogram.reset();
    FuncValHistogram.reset();
    LineHistogram.reset();
    SlopeHistogram.reset();
}

void SetAnalysisHourglass(std::int16_t kind, std::function<void(bool busy)> show)
{
    if (kind == c_Obj)
        objectiveHourglass = std::move(show);
    else if (kind == c_Const)
        constraintHourglass = std::move(show);
}

void ShowAnalysisHourglass(std::int16_t kind, bool busy)
{
    const std::function<void(bool)>* show =
        kind == c_Obj ? &objectiveHourglass : kind == c_Const ? &constraintHourglass : nullptr;
    // Both tests are needed: show is null for an unknown kind, and calling an empty std::function
    // would throw.
    if (show && *show)
        (*show)(busy);
}

// With limits -1, -0.1, 0.1, 1 the first positive limit has index 2: cell 0 is strongly negative,
// 1 slightly negative, 2 near zero, 3 slightly positive, and index 4, the count above 1, strongly
// positive. Without a positive limit f equals cells, so the count above the last limit becomes
// nearZero and both positive bands stay 0.
ShapeBands ReduceShapeHistogram(const Histogram& shape)
{
    const auto cells = static_cast<std::int64_t>(shape.cellCounts().size());
    // Index `cells` is the count above the last limit; nothing lies beyond it.
    auto cell = [&](std::int64_t i) { return i < 0 || i > cells ? 0 : shape.ReturnCellCount(i); };
    const std::int64_t f = shape.FirstPositiveCellNum();
    ShapeBands bands;
    for (std::int64_t i = 0; i <= f - 2; ++i)
        bands.stronglyNegative += cell(i);
    bands.slightlyNegative = cell(f - 1);
    bands.nearZero = cell(f);
    bands.slightlyPositive = cell(f + 1);
    for (std::int64_t i = f + 2; i <= cells; ++i)
        bands.stronglyPositive += cell(i);
    return bands;
}

// ---------------------------------------------------------------------------------------------
// One analysis

FunctionAnalyzer::FunctionAnalyzer()
    : settings_(CurrentSamplingSettings())
{
    // The buffers are indexed by variable number, so every entry of a VarList must be below the
    // n_var read here; after variables are added a new analyzer is needed.
    const auto n = static_cast<std::size_t>(std::max(ModelStats.n_var, 0));
    endA_.assign(n, 0.0);
    endB_.assign(n, 0.0);
    interior_.assign(n, 0.0);
    if (settings_.snapDiscrete)
        snapped_.assign(n, 0.0);
}

std::int16_t FunctionAnalyzer::analyze(std::int16_t kind, std::int32_t index, bool withHistograms)
{
    FuncData* function = functionOf(kind, index);
    if (!function)
        return c_Unknown;
    start(*function, kind, index, withHistograms);
    for (std::int64_t s = 0; s < settings_.numLineSegments; ++s) {
        sampleFunctionLine();
        pumpEvents();
    }
    return finish();
}

void FunctionAnalyzer::start(FuncData& function, std::int16_t kind, std::int32_t index, bool withHistograms)
{
    // Points into Objs or Cons, so the list must not be resized before finish has run, not even by
    // something done while events are pumped.
    function_ = &function;
    kind_ = kind;
    index_ = index;
    withHistograms_ = withHistograms;
    // An objective gets its StatText here because finish writes that text for constraints only.
    if (kind == c_Obj)
        function.StatText = BestValueStartText(function.BoundType);
    counts = SampleCounts{};
    // With 3 points per line the step is 1 / 4, so the interior points lie at 0.25, 0.5 and 0.75
    // and never on an end.
    interiorStep_ = 1.0 / (static_cast<double>(settings_.numPtsPerLine) + 1.0);
    const std::string& name = function.Name;
    // Released even without histograms, while the other three public ones then keep what an
    // earlier analysis left.
    ShapeHistogram.reset();
    if (withHistograms) {
        FuncValHistogram.reset();
        LineHistogram.reset();
        SlopeHistogram.reset();
        funcVal_ = newHistogram("Function Value Histogram: " + name, settings_.funcValCells());
        line_ = newHistogram("Line Histogram: " + name, settings_.lineCells());
        slope_ = newHistogram("Slope Histogram: " + name, settings_.slopeCells());
    }
    // Always built, since the classification in finish reads it; without histograms it is dropped
    // there.
    shape_ = newHistogram("Shape Histogram: " + name, settings_.shapeCells());
    shape_->myTag = kShapeHistogramTag;
    // The box of the function's variables, gathered once: the segments read it compactly.
    boxes_.clear();
    for (std::int32_t v : function.VarList) {
        const VarData& var = Vars[static_cast<std::size_t>(v)];
        boxes_.push_back({var.TempLwrBnd, var.TempUprBnd, var.TempUprBnd - var.TempLwrBnd, var.VarType});
    }
    drawnA_.resize(boxes_.size());
    drawnB_.resize(boxes_.size());
    // Snapping is for constraints with integer or binary variables; it implies snapDiscrete,
    // without which snapped_ would have no entries.
    snap_ = settings_.snapDiscrete && function.NumInt + function.NumBin > 0 && kind == c_Const;
    pump_ = IsBusy();
}

void FunctionAnalyzer::sampleFunctionLine()
{
    double length = 0;
    if (!drawSegment(length))
        return;
    double valueA = 0;
    double valueB = 0;
    // A failed A skips the evaluation of B. When only B fails, A has already been counted or
    // offered as an optimum, though the segment adds nothing to the histograms.
    if (!evaluateEnd(endA_, valueA) || !evaluateEnd(endB_, valueB))
        return;
    if (withHistograms_) {
        funcVal_->AcceptDataPoint(valueA);
        funcVal_->AcceptDataPoint(valueB);
        // The division is sound because drawSegment rejects lengths below kShortestLine.
        slope_->AcceptDataPoint(std::fabs(valueB - valueA) / length);
        line_->AcceptDataPoint(length);
    }
    sampleInterior(valueA, valueB);
}

// Draws both ends, A before B for each variable in VarList order; false for a segment that
// cannot be measured (a line error). The draws are kept in VarList order too, for the interior
// points: where a variable is listed twice its last draw is the one in the ends, and the last
// interior coordinate written for it is that draw's.
bool FunctionAnalyzer::drawSegment(double& length)
{
    // Locals, so that the random generator's calls need no reloading of the buffers.
    const std::int32_t* vars = function_->VarList.data();
    const std::size_t n = function_->VarList.size();
    const VarBox* box = boxes_.data();
    double* endA = endA_.data();
    double* endB = endB_.data();
    double* drawnA = drawnA_.data();
    double* drawnB = drawnB_.data();
    workSincePump_ += static_cast<std::int64_t>(n);
    double sumSquares = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double a = box[k].range * platform::Rnd() + box[k].lower;
        const double b = box[k].range * platform::Rnd() + box[k].lower;
        const auto v = static_cast<std::size_t>(vars[k]);
        endA[v] = drawnA[k] = a;
        endB[v] = drawnB[k] = b;
        const double d = a - b;
        // Tested for each variable, so an unusable difference ends the draw at once. The ends are
        // then partly written, which does no harm: the next draw overwrites them and finish zeroes
        // them.
        if (!usable(d)) {
            ++counts.lineErrors;
            return false;
        }
        sumSquares += d * d;
    }
    length = std::sqrt(sumSquares);
    // A function without variables ends here on every segment, as its length is 0: it collects
    // line errors and no samples.
    if (!usable(length) || length < kShortestLine) {
        ++counts.lineErrors;
        return false;
    }
    return true;
}

// Evaluates a segment end; false (a math error and a line error) when the evaluation failed.
bool FunctionAnalyzer::evaluateEnd(const std::vector<double>& end, double& value)
{
    const std::int16_t status = EvaluateFunction(kind_, index_, end, value);
    workSincePump_ += static_cast<std::int64_t>(boxes_.size());
    // A negative status means success. The call with status 0 below is a deliberate failure code
    // that makes countConstraintSample add an evaluation error; for an objective it does nothing.
    if (status >= 0 || !usable(value)) {
        countConstraintSample(0, 0);
        ++counts.mathErrors;
        ++counts.lineErrors;
        return false;
    }
    if (kind_ == c_Obj) {
        UpdateEmpiricalOptimumOn(index_, value, end, function_->VarList);
    } else if (snap_) {
        // The snapped point serves the effectiveness counts alone; slope, chord and shape keep the
        // unsnapped value. A failure at the snapped point therefore counts as an evaluation error
        // but does not reject the segment.
        const std::vector<std::int32_t>& vars = function_->VarList;
        for (std::size_t k = 0; k < vars.size(); ++k) {
            const auto v = static_cast<std::size_t>(vars[k]);
            snapped_[v] = SnapCoordinate(boxes_[k].type, boxes_[k].lower, boxes_[k].upper, end[v]);
        }
        double snappedValue = 0;
        const std::int16_t snappedStatus = EvaluateFunction(kind_, index_, snapped_, snappedValue);
        countConstraintSample(snappedStatus, snappedValue);
    } else {
        countConstraintSample(status, value);
    }
    return true;
}

void FunctionAnalyzer::countConstraintSample(std::int16_t status, double value)
{
    if (kind_ == c_Obj)
        return;
    // Needed although evaluateEnd has tested its own value, because a snapped value arrives here
    // untested. Written as a negated comparison so that a NaN is caught too.
    if (!(std::fabs(value) < kInfinity) || status >= 0) {
        ++counts.evalErrors;
        return;
    }
    const double e = settings_.equalityLimit;
    // The tolerance widens both sides. For an equality with both limits 5 and e = 0.1, a value of
    // 5.05 is within, 5.2 above and 4.8 below.
    const bool within = function_->RhsLow - e <= value && value <= function_->RhsHigh + e;
    if (function_->BoundType != c_Equality)
        ++(within ? counts.satisfied : counts.violated);
    else if (within)
        ++counts.eqWithin;
    else if (value > function_->RhsHigh + e)
        ++counts.eqAbove;
    else
        ++counts.eqBelow;
}

void FunctionAnalyzer::sampleInterior(double valueA, double valueB)
{
    const std::vector<std::int32_t>& vars = function_->VarList;
    const std::size_t n = vars.size();
    for (std::int32_t j = 0; j < settings_.numPtsPerLine; ++j) {
        const double t = (j + 1) * interiorStep_;
        for (std::size_t k = 0; k < n; ++k)
            interior_[static_cast<std::size_t>(vars[k])] = (drawnB_[k] - drawnA_[k]) * t + drawnA_[k];
        double value = 0;
        const std::int16_t status = EvaluateFunction(kind_, index_, interior_, value);
        workSincePump_ += 2 * static_cast<std::int64_t>(n);
        if (status >= 0 || !usable(value)) {
            // An interior failure skips this point only; the segment and its other points still
            // count, and no line error is added.
            ++counts.mathErrors;
            continue;
        }
        // Chord minus value: with end values 0 and 4, t = 0.5 and a value of 1 the deviation is 2
        // - 1 = 1, positive as for a convex function.
        shape_->AcceptDataPoint(((valueB - valueA) * t + valueA) - value);
        if (kind_ == c_Obj)
            UpdateEmpiricalOptimumOn(index_, value, interior_, vars);
    }
}

void FunctionAnalyzer::pumpEvents()
{
    // With 100 variables and 20 interior points a segment without early rejection adds 100 + 200 +
    // 4000 = 4300, so the fifth one reaches the threshold.
    if (workSincePump_ < kWorkPerPump)
        return;
    workSincePump_ = 0;
    if (pump_)
        platform::DoEvents();
}

std::int16_t FunctionAnalyzer::finish()
{
    const std::vector<std::int32_t>& vars = function_->VarList;
    // Restores the all-zero state that the next function analyzed with these buffers starts from.
    zeroAt(endA_, vars);
    zeroAt(endB_, vars);
    zeroAt(interior_, vars);
    if (!snapped_.empty())
        zeroAt(snapped_, vars);

    const ShapeBands b = ReduceShapeHistogram(*shape_);
    // The arguments are not in the order of the ShapeBands fields, and all bands have the same
    // type, so a swap would compile unnoticed.
    const std::int16_t shape = ClassifyShape(b.stronglyNegative, b.stronglyPositive, b.slightlyPositive,
                                             b.slightlyNegative, b.nearZero, counts.mathErrors);
    FuncData& f = *function_;
    f.EmpShape = shape;
    if (kind_ == c_Obj) {
        f.EmpEffect = OptimumEffect(shape, f.BoundType);
    } else {
        f.StatText = EffectivenessText(f.BoundType, counts.satisfied, counts.violated, counts.evalErrors,
                                       counts.eqWithin, counts.eqBelow, counts.eqAbove);
        f.EmpEffect = RegionEffect(shape, f.BoundType);
    }
    if (withHistograms_) {
        // Done after the shape has been classified, because the move leaves shape_ empty, and
        // before the trace report, so that the public pointers already hold this analysis.
        ShapeHistogram = std::move(shape_);
        FuncValHistogram = std::move(funcVal_);
        LineHistogram = std::move(line_);
        SlopeHistogram = std::move(slope_);
        if (TraceEnabled == 1)
            TraceAnalysisReport(kind_, f);
    }
    shape_.reset();
    function_ = nullptr;
    return shape;
}

} // namespace varnix
