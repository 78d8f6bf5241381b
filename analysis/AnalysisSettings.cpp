/*
 * Holds the live sampling settings as globals, restores their defaults and copies them into a
 * snapshot for one analysis. The default routines write limits through a span, so they serve both
 * these globals and lists held elsewhere. CurrentSamplingSettings bounds each cell count and packs
 * the used limits from slot 0, after which a run no longer depends on the globals.
 */
#include "analysis/AnalysisSettings.h"

#include "analysis/RegionState.h"
#include "core/ModelStore.h"

#include <algorithm>

namespace varnix {

std::int32_t NumLineSegments = kDefaultNumLineSegments;
std::int32_t NumPtsPerLine = kDefaultNumPtsPerLine;
double EqualityLimit = kDefaultEqualityLimit;
double AlmostLimit = kDefaultAlmostLimit;
std::array<double, kShapeSlots> ShapeCellLimits{};
std::int32_t NumShapeCells = 0;
std::array<double, kCellSlots> FuncValCellLimits{};
std::int32_t NumFuncValCells = 0;
std::array<double, kCellSlots> SlopeCellLimits{};
std::int32_t NumSlopeCells = 0;
std::array<double, kCellSlots> LineCellLimits{};
std::int32_t NumLineCells = 0;

namespace {

template <std::size_t N>
void writeDefaults(const std::array<double, N>& defaults, std::span<double> limits, std::int32_t& count)
{
    // Slots beyond the defaults keep their contents: twelve shape limits written into thirteen
    // slots leave the last one alone.
    std::copy_n(defaults.begin(), std::min(N, limits.size()), limits.begin());
    count = static_cast<std::int32_t>(N);
}

// The first `count` limits of a list, at most as many as the list holds.
template <std::size_t N>
std::size_t copyCells(const std::array<double, N>& from, std::int32_t count, std::array<double, N>& to)
{
    // A negative count is raised to 0 before the cast; cast directly, it would become a huge
    // unsigned number and select the whole list.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), N);
    std::copy_n(from.begin(), n, to.begin());
    return n;
}

} // namespace

void InitAnalysisSettings()
{
    SetDefaultPositiveBins(SlopeCellLimits, NumSlopeCells);
    SetDefaultPositiveBins(LineCellLimits, NumLineCells);
    SetDefaultValueBins(FuncValCellLimits, NumFuncValCells);
    SetDefaultShapeBins(ShapeCellLimits, NumShapeCells);
    SetDefaultSampling();
    EnclosurePointState = 0;
}

void SetDefaultShapeBins(std::span<double> limits, std::int32_t& count)
{
    writeDefaults(kDefaultShapeLimits, limits, count);
    // These two are globals even when `limits` is a list of the caller's, so the call changes them
    // at once.
    EqualityLimit = kDefaultEqualityLimit;
    AlmostLimit = kDefaultAlmostLimit;
}

void SetDefaultValueBins(std::span<double> limits, std::int32_t& count)
{
    writeDefaults(kDefaultValueLimits, limits, count);
}

void SetDefaultPositiveBins(std::span<double> limits, std::int32_t& count)
{
    writeDefaults(kDefaultPositiveLimits, limits, count);
}

void SetDefaultSampling()
{
    NumLineSegments = kDefaultNumLineSegments;
    NumPtsPerLine = kDefaultNumPtsPerLine;
}

ShapeSlotRange UsedShapeSlots(std::int32_t numShapeCells)
{
    // Integer division keeps the count exact for odd numbers too: 6 cells use slots 3 to 8, 5
    // cells use slots 3 to 7, and 0 cells give an empty range at slot 6.
    const std::int32_t n = std::clamp<std::int32_t>(numShapeCells, 0, 12);
    const std::int32_t first = (12 - n) / 2;
    const std::int32_t end = (12 + n) / 2;
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(end - first)};
}

SamplingSettings CurrentSamplingSettings()
{
    SamplingSettings s;
    s.numLineSegments = NumLineSegments;
    s.numPtsPerLine = NumPtsPerLine;
    s.equalityLimit = EqualityLimit;
    s.almostLimit = AlmostLimit;
    const ShapeSlotRange used = UsedShapeSlots(NumShapeCells);
    // Moves the centred slots to the front: with 6 cells, slots 3 to 8 land in 0 to 5, where
    // shapeCells() expects them.
    std::copy_n(ShapeCellLimits.begin() + static_cast<std::ptrdiff_t>(used.first), used.count, s.shapeLimits.begin());
    s.numShapeCells = used.count;
    s.numFuncValCells = copyCells(FuncValCellLimits, NumFuncValCells, s.funcValLimits);
    s.numSlopeCells = copyCells(SlopeCellLimits, NumSlopeCells, s.slopeLimits);
    s.numLineCells = copyCells(LineCellLimits, NumLineCells, s.lineLimits);
    s.snapDiscrete = SnapDiscrete;
    return s;
}

} // namespace varnix
