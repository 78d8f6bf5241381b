/*
 * Writes a generated model to a temporary file, has the library read it, deletes the file and
 * fills the model store from the library object. copyGeneratedModel works on the global MpsModel,
 * so that must be set first.
 */
#include "bench/Scratch.h"
#include "bench/GeneratedStore.h"

#include "access/MpsModelCopy.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"

#include <filesystem>

std::shared_ptr<quillet::_LPModel> loadGeneratedModel(int rows, int cols, long nonzeros, MpsModelOptions options)
{
    const std::string path = (benchScratch("varnix_bench_generated") += ".mps").string();
    writeMpsModel(path, rows, cols, nonzeros, 0, options);
    auto model = std::make_shared<quillet::LPModel>();
    model->put_strMPSFile(path);
    model->StartFileReding();
    std::filesystem::remove(path);
    varnix::MpsModel = model;
    copyGeneratedModel();
    return model;
}

void copyGeneratedModel()
{
    // Held here across the reset, so the object survives it and can be put back.
    auto model = varnix::MpsModel;
    varnix::ResetModelStore();
    varnix::ModelingSys = varnix::kSysMps;
    varnix::MpsModel = model;
    varnix::CopyMpsModel();
    varnix::FinishMpsModelCopy();
    varnix::ModelIsLoaded = true;
}
