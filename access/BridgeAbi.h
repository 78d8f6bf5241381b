#pragma once
// The procedures that Varnix calls in the bridge libraries, as C functions. The libraries are
// loaded by file name at the first call (dlopen) and each procedure is found by its name here
// (dlsym); a library exports them with these exact names and types.
//
// Ostrel (libostrel.so), the AMPL bridge:
//   FuncVal(value, RelType, index, point) -> int16, negative on success, value written then
//   GradVal(gradient, RelType, index, point) -> int16, negative on success; writes n_var entries
//   cleanup()  releases the model the bridge holds; harmless when it holds none
// Brindo (libbrindo.so), the GAMS bridge:
//   GFuncEval(RelType, index, point, value, errorFlag) -> int32: 0 with flag 0 is success,
//             0 with a nonzero flag a failed evaluation; any other result is passed on
//   GGradEval(gradient, RelType, index, point, value, errorFlag) -> int32, as GFuncEval;
//             writes n_var entries of the gradient
//   GCleanUp() releases the bridge's model; harmless when it holds none
// RelType is c_Obj (0) or c_Const (1); index is 0-based; point holds n_var coordinates in the
// order of the model's variables.
#include <cstdint>

extern "C" {

using OstrelFuncValProc = std::int16_t (*)(double* value, std::int16_t relType, std::int32_t index,
                                           const double* point);
using OstrelGradValProc = std::int16_t (*)(double* gradient, std::int16_t relType, std::int32_t index,
                                           const double* point);
using OstrelCleanupProc = void (*)();

using BrindoFuncEvalProc = std::int32_t (*)(std::int32_t relType, std::int32_t index, const double* point,
                                            double* value, std::int32_t* errorFlag);
using BrindoGradEvalProc = std::int32_t (*)(double* gradient, std::int32_t relType, std::int32_t index,
                                            const double* point, double* value, std::int32_t* errorFlag);
using BrindoCleanUpProc = void (*)();

} // extern "C"

namespace varnix {

inline constexpr const char* kOstrelLibrary = "libostrel.so";
inline constexpr const char* kBrindoLibrary = "libbrindo.so";

inline constexpr const char* kOstrelFuncVal = "FuncVal";
inline constexpr const char* kOstrelGradVal = "GradVal";
inline constexpr const char* kOstrelCleanup = "cleanup";
inline constexpr const char* kBrindoFuncEval = "GFuncEval";
inline constexpr const char* kBrindoGradEval = "GGradEval";
inline constexpr const char* kBrindoCleanUp = "GCleanUp";

} // namespace varnix
