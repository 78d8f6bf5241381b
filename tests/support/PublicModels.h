#pragma once
// The public MPS models of the shared data folder beside the checkout (../shared/data/mps),
// read as they are: every question of the reader answered to go on, the offer to simplify
// declined, so the shared files stay untouched.
#include "lpmodel/LPModel.h"
#include "tests/support/GoOnPrompts.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace testing_support {

inline std::filesystem::path PublicMpsFolder()
{
    return std::filesystem::path(VARNIX_SHARED_DATA) / "mps";
}

// Every ".mps" file of the folder but the two that are no models (garbage.mps, nan0.mps), by
// name; empty when the folder is missing.
inline std::vector<std::filesystem::path> ReadablePublicMpsModels()
{
    std::vector<std::filesystem::path> models;
    if (!std::filesystem::is_directory(PublicMpsFolder()))
        return models;
    for (const auto& entry : std::filesystem::directory_iterator(PublicMpsFolder())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".mps" && name != "garbage.mps" && name != "nan0.mps")
            models.push_back(entry.path());
    }
    std::sort(models.begin(), models.end());
    return models;
}

// The model read by the library; nullptr when it does not read.
inline std::shared_ptr<quillet::LPModel> ReadPublicModel(const std::filesystem::path& path)
{
    auto m = std::make_shared<quillet::LPModel>();
    GoOnPrompts goOn;
    m->put_strMPSFile(path.string());
    m->StartFileReding();
    return m->ReadMPSFileErr() == -1 ? m : nullptr;
}

} // namespace testing_support
