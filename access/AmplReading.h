#pragma once
// Reading a model that AMPL wrote into the work folder (VRXMODEL.nl, .row, .col) into the model
// store, through the AMPL bridge libostrel.so. The bridge keeps the model it read for
// evaluation until UnloadModel calls its cleanup.
//
//   GetModel()          -> 1 loaded, -1 failed (a message has been shown): ParseFile, the 18
//                          counts, GetFuncData, GetVarData, InitDerivedModelFields,
//                          GetFuncVarLists; then ModelIsLoaded and "Model loaded.". A failure
//                          leaves what was filled in the store, ModelIsLoaded false.
//   GetFuncData()       -> 0 or -1: relations, limits, senses, names (ReadFuncName),
//                          algebraic shapes (SetAlgebraicTypes), variable counts
//   GetVarData()        -> 0 or -1: bounds (infinite ones stored as -+1E+10, which sets
//                          AmplUnbounded), names (ReadVarName), types (SetVarTypes)
//   ReadFuncName(), ReadVarName()  -> 1 or -1: one name per line of VRXMODEL.row (n_con
//                          constraint names, then n_obj objective names) or VRXMODEL.col
//                          (n_var variable names), taken whole but for a line end of CR LF;
//                          further lines are ignored; a missing or short file gives its
//                          missing-file message
//   ComputeVarRanges(), ComputeFuncRanges()  AmplVarRanges / AmplFuncRanges from ModelStats
//   SetVarTypes()       c_Real in a continuous block, c_Binary in the binary block, else by
//                       bounds (exactly 0 and 1: c_Binary, otherwise c_Integer)
//   SetAlgebraicTypes() c_Linear from index nlc (constraints) or nlo (objectives) on, below
//                       it c_Quadratic or c_GenNonlinear by QuadCheck; then VRXqp_opify
//   SetFuncVarCounts()  -> false on a bad answer: NumVars of every function
//   GetConGradient(i, entries), GetObjGradient(i, entries)  -> the bridge's entry count
//   GetFuncVarLists()   -> false on a bad answer: VarList and type counts of every function,
//                       NumCons and ConList of every variable
//   ReportMissingModelFile(step, code, reason)  the missing-file message of a reading step
//                       ("GetModel" only for code -1, "ReadFuncName", "ReadVarName"); a
//                       non-empty reason is added as a line of its own
//
// Every count and index the bridge gives is checked before it becomes an array size or
// position; a bad one ends the load with a message naming it. A missing bridge library or
// procedure ends it with a message naming that.
#include "access/AmplModelRules.h"
#include "access/BridgeAbi.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varnix {

// The number of counts in ModelCounts, as the bridge's statistics fills them.
inline constexpr std::int32_t kModelCountFields = 18;

// The stem of the model files AMPL writes into the work folder.
inline constexpr const char* kAmplModelStem = "VRXMODEL";

extern bool AmplUnbounded;
extern VariableBlockList AmplVarRanges;
extern std::array<IndexRange, 6> AmplFuncRanges;

std::int32_t GetModel();
std::int32_t GetFuncData();
std::int32_t GetVarData();
std::int32_t ReadFuncName();
std::int32_t ReadVarName();
void ComputeVarRanges();
void ComputeFuncRanges();
void SetVarTypes();
void SetAlgebraicTypes();
bool SetFuncVarCounts();
std::int32_t GetConGradient(std::int32_t index, std::vector<GradEntry>& entries);
std::int32_t GetObjGradient(std::int32_t index, std::vector<GradEntry>& entries);
bool GetFuncVarLists();
void ReportMissingModelFile(const std::string& step, std::int32_t code, const std::string& reason = std::string());

} // namespace varnix
