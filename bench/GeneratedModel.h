#pragma once
// A generated MPS model (bench/MpsGenerator.h) read by the model library and loaded into the
// model store as the MPS road does; the file lives only for the read.
#include "access/MpsModelCopy.h"
#include "bench/MpsGenerator.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"

#include <filesystem>
#include <memory>

inline void loadGeneratedMpsModel(int rows, int cols, long nonzeros, MpsModelOptions options)
{
    using namespace varnix;
    const std::string path = (std::filesystem::temp_directory_path() / "varnix_bench_generated.mps").string();
    writeMpsModel(path, rows, cols, nonzeros, 0, options);
    auto model = std::make_shared<quillet::LPModel>();
    model->put_strMPSFile(path);
    model->StartFileReding();
    std::filesystem::remove(path);
    ResetModelStore();
    ModelingSys = kSysMps;
    MpsModel = model;
    CopyMpsModel();
    FinishMpsModelCopy();
    ModelIsLoaded = true;
}
