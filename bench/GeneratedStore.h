#pragma once
// A generated MPS model (bench/MpsGenerator.h) read by the library and loaded into the model
// store as the MPS road loads it. Returns the library object, for rows added afterwards
// (then call FinishGeneratedStore again).
#include "bench/MpsGenerator.h"
#include "lpmodel/LPModelInterface.h"

#include <memory>

std::shared_ptr<quillet::_LPModel> loadGeneratedModel(int rows, int cols, long nonzeros, MpsModelOptions options = {});
// Copies the library object (MpsModel) into the store again, after rows were added to it.
void copyGeneratedModel();
