#pragma once
// The analysis engine's sampling settings and histogram cells. They start from the defaults
// at every program start (InitAnalysisSettings, called by the main window's start-up) and
// change only through the settings dialogs; nothing is saved between runs. Every sampling
// routine reads them here.
//
//   NumLineSegments   random segments per function analysis (500)
//   NumPtsPerLine     interior points evaluated on each segment (3)
//   EqualityLimit     the near-zero band of deviations, the tolerance of constraint tests; always
//                     the first positive shape limit (0.0001)
//   AlmostLimit       the band of slight deviations; always the second positive shape limit (0.1)
//   ShapeCellLimits   13 slots; with N = NumShapeCells cells the used slots are (12 - N) / 2 to
//                     (12 + N) / 2 - 1, centred; slot 12 is never used
//   FuncValCellLimits / NumFuncValCells, SlopeCellLimits / NumSlopeCells,
//   LineCellLimits / NumLineCells       up to 10 limits used from slot 0
//
// The default routines are the one source of the defaults, for start-up and for the dialogs'
// Reset buttons: each writes its limits into the first slots of `limits` (as many as fit) and
// sets `count`.
#include <array>
#include <cstdint>
#include <span>

namespace varnix {

inline constexpr std::size_t kShapeSlots = 13;
inline constexpr std::size_t kCellSlots = 10;

inline constexpr std::array<double, 12> kDefaultShapeLimits{-1000, -100, -10, -1, -0.1, -0.0001,
                                                            0.0001, 0.1,  1,   10, 100,  1000};
inline constexpr std::array<double, 10> kDefaultValueLimits{-1000, -100, -10, -1, -0.1,
                                                            0.1,   1,    10,  100, 1000};
inline constexpr std::array<double, 10> kDefaultPositiveLimits{1, 5, 10, 25, 50, 100, 250, 500, 750, 1000};
inline constexpr double kDefaultEqualityLimit = 0.0001;
inline constexpr double kDefaultAlmostLimit = 0.1;
inline constexpr std::int32_t kDefaultNumLineSegments = 500;
inline constexpr std::int32_t kDefaultNumPtsPerLine = 3;

extern std::int32_t NumLineSegments;
extern std::int32_t NumPtsPerLine;
extern double EqualityLimit;
extern double AlmostLimit;
extern std::array<double, kShapeSlots> ShapeCellLimits;
extern std::int32_t NumShapeCells;
extern std::array<double, kCellSlots> FuncValCellLimits;
extern std::int32_t NumFuncValCells;
extern std::array<double, kCellSlots> SlopeCellLimits;
extern std::int32_t NumSlopeCells;
extern std::array<double, kCellSlots> LineCellLimits;
extern std::int32_t NumLineCells;

// Every setting to its default and the region analysis's start point state to 0 (none).
void InitAnalysisSettings();

// The twelve shape limits into slots 0 to 11, count 12; also EqualityLimit and AlmostLimit.
void SetDefaultShapeBins(std::span<double> limits, std::int32_t& count);
// The ten function value limits, count 10.
void SetDefaultValueBins(std::span<double> limits, std::int32_t& count);
// The ten slope and line length limits, count 10.
void SetDefaultPositiveBins(std::span<double> limits, std::int32_t& count);
// NumLineSegments 500, NumPtsPerLine 3.
void SetDefaultSampling();

// The used shape slots of a cell count: first and count of the slots, inside the 13 slots
// whatever the count is.
struct ShapeSlotRange {
    std::size_t first = 0;
    std::size_t count = 0;
};
ShapeSlotRange UsedShapeSlots(std::int32_t numShapeCells);

// What one analysis runs with, taken at its start: the dialogs can change the settings while a
// long analysis yields to the event loop, and that counts from the next run.
struct SamplingSettings {
    std::int32_t numLineSegments = 0;
    std::int32_t numPtsPerLine = 0;
    double equalityLimit = 0;
    double almostLimit = 0;
    std::array<double, kShapeSlots> shapeLimits{};   // the used slots, from slot 0
    std::size_t numShapeCells = 0;
    std::array<double, kCellSlots> funcValLimits{};
    std::size_t numFuncValCells = 0;
    std::array<double, kCellSlots> slopeLimits{};
    std::size_t numSlopeCells = 0;
    std::array<double, kCellSlots> lineLimits{};
    std::size_t numLineCells = 0;
    bool snapDiscrete = false;

    std::span<const double> shapeCells() const { return {shapeLimits.data(), numShapeCells}; }
    std::span<const double> funcValCells() const { return {funcValLimits.data(), numFuncValCells}; }
    std::span<const double> slopeCells() const { return {slopeLimits.data(), numSlopeCells}; }
    std::span<const double> lineCells() const { return {lineLimits.data(), numLineCells}; }
};
SamplingSettings CurrentSamplingSettings();

} // namespace varnix
