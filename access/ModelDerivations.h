#pragma once
// Completing the model store after a model road has copied a model into it.
//
//   InitDerivedModelFields()      BestPoint sized n_obj (all 0) for every variable when there
//                                 are objectives; the empirical shape and effect of every
//                                 function from its algebraic shape (only c_Linear counts as
//                                 linear); StatText "?"; constraints: SamplingRole c_Analyze,
//                                 Redundancy c_Unknown; variables: MinSampled/MaxSampled from
//                                 the temporary bounds, both bound redundancies c_Unknown.
//   BuildVariableFunctionLinks()  every variable's NumCons and ConList (constraints only, in
//                                 increasing order, one entry per occurrence in a VarList) and
//                                 every function's NumReal, NumInt, NumBin, from the VarLists.
//   CountFunctionVariableTypes()  every function's NumReal, NumInt, NumBin alone.
//   ClampOriginalBounds(v)        an OrigLwrBnd of -1E+10 or less becomes -1E+10, an OrigUprBnd
//                                 of 1E+10 or more 1E+10; TempLwrBnd and TempUprBnd become
//                                 copies of the original bounds. True when the variable is
//                                 unbounded: a bound reached 1E+10 in magnitude (also exactly).
namespace varnix {

struct VarData;

void InitDerivedModelFields();
void BuildVariableFunctionLinks();
void CountFunctionVariableTypes();
bool ClampOriginalBounds(VarData& v);

} // namespace varnix
