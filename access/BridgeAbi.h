#pragma once
// The procedures that Varnix calls in the bridge libraries, as C functions. The libraries are
// loaded by file name at the first call (dlopen) and each procedure is found by its name here
// (dlsym); a library exports them with these exact names and types. An array is passed with
// the number of its elements, and a bridge writes no element beyond that number.
//
// Ostrel (libostrel.so), the AMPL bridge. It reads a model that AMPL wrote as an ".nl" file and
// keeps it for all later calls:
//   ParseFile(stem) -> int32            reads stem + ".nl" (releasing a model it held before);
//                                       0 when the model was not read, otherwise 1
//   GetParseError(text, capacity) -> int32   why the last ParseFile failed, as one line ended
//                                       by a NUL within capacity; its length ("" after success)
//   statistics(counts, count)           the 18 counts in the order of ModelCounts
//   GetBoundType(codes, lows, highs, count)   per constraint its relation (c_LessThan,
//                                       c_GreaterThan, c_Interval, c_Equality) and its two
//                                       limits, an infinite limit as -1E+10 or 1E+10
//   GetObjType(codes, count)            per objective c_Minimize or c_Maximize
//   GetVarBounds(pairs, count)          per variable its upper and lower bound; an infinite
//                                       bound is an IEEE infinity
//   SizeofCgrad(i), SizeofOgrad(i) -> int32   the number of variables of constraint or
//                                       objective i (-1 for an index out of range)
//   GetCgrad(entries, capacity, i), GetOgrad(...) -> int32   fills one entry per variable of
//                                       the function, in increasing variable order, and
//                                       returns how many it wrote (-1 for a bad index)
//   QuadCheck(kind, i) -> int32         kind 1 constraint, 0 objective: 1 or more when the
//                                       function is quadratic, 0 when linear, -1 otherwise
//   VRXqp_opify()                       called once after the last QuadCheck
//   FuncVal(value, RelType, index, point, pointCount) -> int16   negative on success, the
//                                       value written then
//   GradVal(gradient, gradientCount, RelType, index, point, pointCount) -> int16   negative on
//                                       success; writes n_var entries of the gradient
//   cleanup()                           releases the model; harmless when it holds none
// A failed evaluation (a math error, an index out of range, a point or gradient shorter than
// n_var, no model) gives 0.
//
// Brindo (libbrindo.so), the GAMS bridge. It reads the model that gamskeep left in a scratch
// folder and keeps it for all later calls. Every result but GCleanUp's is 0 or less on success
// and greater than 0 on failure. A name comes back as a pointer to the bridge's own text, valid
// until its next call.
//   GStats(folder, counts, count)       reads the folder's model (releasing a model it held)
//                                       and writes the 18 counts in the order of ModelCounts
//   GVarData(i, name, type, lower, upper, count)   variable i: its name, type (c_Real,
//                                       c_Integer, c_Binary), bounds (an infinite bound is an
//                                       IEEE infinity) and the number of constraints it is in
//   GNVars(kind, i, n)                  kind 1 constraint, 0 objective: the number of
//                                       variables of function i
//   GRowData(kind, i, name, code, lower, upper, varList, capacity, shape)   function i: its
//                                       name, relation (c_LessThan, c_GreaterThan, c_Interval,
//                                       c_Equality) or sense (c_Minimize, c_Maximize), limits
//                                       (an infinite one as -1E+10 or 1E+10; 0 for an
//                                       objective), its variables' 0-based indexes in
//                                       increasing order (failing when more than `capacity`)
//                                       and its algebraic shape (c_Linear, c_GenNonlinear,
//                                       c_Quadratic)
//   GFuncEval(RelType, index, point, value, errorFlag) -> int32: 0 with flag 0 is success,
//             0 with a nonzero flag a failed evaluation; any other result is passed on
//   GGradEval(gradient, RelType, index, point, value, errorFlag) -> int32, as GFuncEval;
//             writes n_var entries of the gradient
//   GCleanUp() releases the bridge's model; harmless when it holds none
// RelType is c_Obj (0) or c_Const (1); index is 0-based; point holds n_var coordinates in the
// order of the model's variables.
#include <cstdint>

extern "C" {

// One variable of a function's gradient as Ostrel delivers it: its 0-based index, then its
// linear coefficient (8 bytes that the road does not read), 12 bytes in all.
#pragma pack(push, 4)
struct GradEntry {
    std::int32_t varno;
    double coef;
};
#pragma pack(pop)
static_assert(sizeof(GradEntry) == 12);

// A variable's bounds as Ostrel delivers them: the upper bound first.
struct BoundPair {
    double upper;
    double lower;
};

using OstrelParseFileProc = std::int32_t (*)(const char* stem);
using OstrelGetParseErrorProc = std::int32_t (*)(char* text, std::int32_t capacity);
using OstrelStatisticsProc = void (*)(std::int32_t* counts, std::int32_t count);
using OstrelGetBoundTypeProc = void (*)(std::int16_t* codes, double* lows, double* highs, std::int32_t count);
using OstrelGetObjTypeProc = void (*)(std::int16_t* codes, std::int32_t count);
using OstrelGetVarBoundsProc = void (*)(BoundPair* pairs, std::int32_t count);
using OstrelSizeofGradProc = std::int32_t (*)(std::int32_t index);
using OstrelGetGradProc = std::int32_t (*)(GradEntry* entries, std::int32_t capacity, std::int32_t index);
using OstrelQuadCheckProc = std::int32_t (*)(std::int32_t kind, std::int32_t index);
using OstrelQpOpifyProc = void (*)();
using OstrelFuncValProc = std::int16_t (*)(double* value, std::int16_t relType, std::int32_t index,
                                           const double* point, std::int32_t pointCount);
using OstrelGradValProc = std::int16_t (*)(double* gradient, std::int32_t gradientCount, std::int16_t relType,
                                           std::int32_t index, const double* point, std::int32_t pointCount);
using OstrelCleanupProc = void (*)();

using BrindoGStatsProc = std::int32_t (*)(const char* folder, std::int32_t* counts, std::int32_t count);
using BrindoGVarDataProc = std::int32_t (*)(std::int32_t index, const char** name, std::int16_t* type, double* lower,
                                            double* upper, std::int32_t* count);
using BrindoGNVarsProc = std::int32_t (*)(std::int32_t kind, std::int32_t index, std::int32_t* count);
using BrindoGRowDataProc = std::int32_t (*)(std::int32_t kind, std::int32_t index, const char** name,
                                            std::int16_t* code, double* lower, double* upper,
                                            std::int32_t* varList, std::int32_t capacity, std::int16_t* shape);
using BrindoFuncEvalProc = std::int32_t (*)(std::int32_t relType, std::int32_t index, const double* point,
                                            double* value, std::int32_t* errorFlag);
using BrindoGradEvalProc = std::int32_t (*)(double* gradient, std::int32_t relType, std::int32_t index,
                                            const double* point, double* value, std::int32_t* errorFlag);
using BrindoCleanUpProc = void (*)();

} // extern "C"

namespace varnix {

inline constexpr const char* kOstrelLibrary = "libostrel.so";
inline constexpr const char* kBrindoLibrary = "libbrindo.so";
// What Brindo reads in the scratch folder: <folder>/model.nl, with model.row and model.col.
inline constexpr const char* kBrindoModelStem = "model";

inline constexpr const char* kOstrelParseFile = "ParseFile";
inline constexpr const char* kOstrelGetParseError = "GetParseError";
inline constexpr const char* kOstrelStatistics = "statistics";
inline constexpr const char* kOstrelGetBoundType = "GetBoundType";
inline constexpr const char* kOstrelGetObjType = "GetObjType";
inline constexpr const char* kOstrelGetVarBounds = "GetVarBounds";
inline constexpr const char* kOstrelSizeofCgrad = "SizeofCgrad";
inline constexpr const char* kOstrelSizeofOgrad = "SizeofOgrad";
inline constexpr const char* kOstrelGetCgrad = "GetCgrad";
inline constexpr const char* kOstrelGetOgrad = "GetOgrad";
inline constexpr const char* kOstrelQuadCheck = "QuadCheck";
inline constexpr const char* kOstrelQpOpify = "VRXqp_opify";
inline constexpr const char* kOstrelFuncVal = "FuncVal";
inline constexpr const char* kOstrelGradVal = "GradVal";
inline constexpr const char* kOstrelCleanup = "cleanup";
inline constexpr const char* kBrindoGStats = "GStats";
inline constexpr const char* kBrindoGVarData = "GVarData";
inline constexpr const char* kBrindoGNVars = "GNVars";
inline constexpr const char* kBrindoGRowData = "GRowData";
inline constexpr const char* kBrindoFuncEval = "GFuncEval";
inline constexpr const char* kBrindoGradEval = "GGradEval";
inline constexpr const char* kBrindoCleanUp = "GCleanUp";

} // namespace varnix
