#pragma once
// Copying an MPS model from its library object (MpsModel) into the model store.
//
//   BuildConRowMap / BuildObjRowMap   the library rows of type other than "N" / of type "N",
//                                     ascending, into ConRowMap / ObjRowMap; their count
//   MpsColTypeCode / MpsRowTypeCode   c_Real, c_Integer, c_Binary / c_LessThan, c_GreaterThan,
//                                     c_Equality, c_Interval for the library's type letters;
//                                     0 for anything else
//   FillMpsConVars / FillMpsObjVars   NumVars and VarList of a function from its mapped row
//   CountConNonzeros / CountObjNonzeros  elements of the mapped rows, exact zeros left out
//   CopyMpsModel                      n_var, n_con, n_obj, then Vars, Cons and Objs as one
//                                     load fills them; says whether some original bound is
//                                     infinite (and was clamped to +-1E+10)
//   FinishMpsModelCopy                after the copy (and the objective senses): the nonzero
//                                     counts, the derived fields and the variable links
//   ReleaseMpsModel                   lets the library object go
#include <cstdint>

namespace varnix {

std::int32_t BuildConRowMap();
std::int32_t BuildObjRowMap();
std::int16_t MpsColTypeCode(std::int32_t j);
std::int16_t MpsRowTypeCode(std::int32_t r);
void FillMpsConVars(std::int32_t i);
void FillMpsObjVars(std::int32_t k);
std::int32_t CountConNonzeros();
std::int32_t CountObjNonzeros();
bool CopyMpsModel();
void FinishMpsModelCopy();
void ReleaseMpsModel();

} // namespace varnix
