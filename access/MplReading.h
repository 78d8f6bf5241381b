#pragma once
// The MPL road's component objects, and reading the structure of the model the component read
// into the model store.
//
//   MplUnbounded         set by the variables pass when a bound was clamped to -+1E+10
//   MplRoot, MplModel    the component's root and the model object that reads the file
//   MplVariables, MplConstraints, MplMatrix   the read model's collections and matrix
//   ReleaseMplObjects()  releases the five references in this order: MplRoot, MplModel,
//                        MplVariables, MplConstraints, MplMatrix (UnloadModel, source MPL)
//   ReadMplStructure(reason)   after a successful read of MplModel: the collections, the
//                        counts, the variables (by their 1-based indexes: name, type, bounds
//                        clamped at -+1E+10 and copied into the temporary bounds), the
//                        constraints (name, relation, limits, shape, and the variables whose
//                        coefficient is not 0, in the variables' collection order), the one
//                        objective, nzo, InitDerivedModelFields and BuildVariableFunctionLinks.
//
// The constraints pass asks the matrix for every constraint and variable pair; it runs in a
// progress window, and Stop ends it. Every count and index the component gives is checked
// before it becomes an array size or position: an index outside 1 .. count or given twice, a
// collection that yields another number of objects than it counts, a model without variables
// or a missing object end the read with `reason` saying which. The store is empty unless the
// model was read.
#include "access/optimax/Optimax.h"

#include <memory>
#include <string>

namespace varnix {

extern bool MplUnbounded;
extern std::shared_ptr<optimax::Root> MplRoot;
extern std::shared_ptr<optimax::Model> MplModel;
extern std::shared_ptr<optimax::VariableCollection> MplVariables;
extern std::shared_ptr<optimax::ConstraintCollection> MplConstraints;
extern std::shared_ptr<optimax::Matrix> MplMatrix;

void ReleaseMplObjects();

enum class MplStructure { Read, Failed, Stopped };
MplStructure ReadMplStructure(std::string& reason);

} // namespace varnix
