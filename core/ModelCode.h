#pragma once
// The program's one code table. Every classification stored in the model store (function kind,
// relation, objective sense, variable type, algebraic and empirical shape, region and optimum
// effect, sampling role, redundancy class, bound side) is a small 16-bit code, compared by
// number everywhere and shown to the user only through CodeText.
//
//   std::string CodeText(const std::int16_t& code)  -> display text; "" for 47..49, <0, >52
//
// The function-kind codes c_Obj and c_Const are also the RelType argument of
// EvaluateFunction / EvaluateGradient and of the bridges.
#include <cstdint>
#include <string>

namespace varnix {

// Function kind.
inline constexpr std::int16_t c_Obj = 0;
inline constexpr std::int16_t c_Const = 1;
// Constraint relation.
inline constexpr std::int16_t c_LessThan = 2;
inline constexpr std::int16_t c_GreaterThan = 3;
inline constexpr std::int16_t c_Interval = 4;
inline constexpr std::int16_t c_Equality = 5;
// Variable type.
inline constexpr std::int16_t c_Real = 6;
inline constexpr std::int16_t c_Integer = 7;
inline constexpr std::int16_t c_Binary = 8;
// Algebraic shape.
inline constexpr std::int16_t c_Linear = 9;
inline constexpr std::int16_t c_NonlinearUnknown = 10;
inline constexpr std::int16_t c_GenNonlinear = 11;
inline constexpr std::int16_t c_Quadratic = 12;
// Empirical shape (13 to 20, 23 to 27).
inline constexpr std::int16_t c_ShapeLinear = 13;
inline constexpr std::int16_t c_ShapeConvexConcaveAlmostLinear = 14;
inline constexpr std::int16_t c_ShapeConvex = 15;
inline constexpr std::int16_t c_ShapeAlmostConvex = 16;
inline constexpr std::int16_t c_ShapeConcave = 17;
inline constexpr std::int16_t c_ShapeAlmostConcave = 18;
inline constexpr std::int16_t c_ShapeNotAFunction = 19;
inline constexpr std::int16_t c_Unknown = 20; // empirical shape or redundancy not known yet
// Objective sense.
inline constexpr std::int16_t c_Minimize = 21;
inline constexpr std::int16_t c_Maximize = 22;
inline constexpr std::int16_t c_ShapeConvexConcave = 23;
inline constexpr std::int16_t c_ShapeError = 24;              // also a redundancy class
inline constexpr std::int16_t c_ShapeTooManyMathErrors = 25;  // also a redundancy class
inline constexpr std::int16_t c_ShapeConvexAlmostLinear = 26;
inline constexpr std::int16_t c_ShapeConcaveAlmostLinear = 27;
// Region effect (28 to 35); optimum effect (31 to 38).
inline constexpr std::int16_t c_EffConvex = 28;
inline constexpr std::int16_t c_EffAlmostConvex = 29;
inline constexpr std::int16_t c_EffNonconvex = 30;
inline constexpr std::int16_t c_EffUnknown = 31;
inline constexpr std::int16_t c_EffNotAFunction = 32;
inline constexpr std::int16_t c_EffShapeErrors = 33;
inline constexpr std::int16_t c_EffTooManyMathErrors = 34;
inline constexpr std::int16_t c_EffCannotDetermine = 35;
inline constexpr std::int16_t c_LocalOptLikely = 36;
inline constexpr std::int16_t c_GlobalOptPossible = 37;
inline constexpr std::int16_t c_LocalAlmostGlobal = 38;
// Sampling role.
inline constexpr std::int16_t c_Enclosure = 39;
inline constexpr std::int16_t c_EnclosureLower = 40;
inline constexpr std::int16_t c_EnclosureUpper = 41;
inline constexpr std::int16_t c_Analyze = 42;
inline constexpr std::int16_t c_Ignore = 43;
// Redundancy class.
inline constexpr std::int16_t c_Necessary = 44;
inline constexpr std::int16_t c_WeaklyRedundant = 45;
inline constexpr std::int16_t c_Redundant = 46;
// 47 to 49 have no meaning.
inline constexpr std::int16_t c_NotApplicable = 50;
// Bound side (bound tightening).
inline constexpr std::int16_t c_Lower = 51;
inline constexpr std::int16_t c_Upper = 52;

// The display text of a code; "" for 47 to 49 and for any code outside 0 to 52.
std::string CodeText(const std::int16_t& code);

} // namespace varnix
