/*
 * Defines the globals that hold the one loaded model, and the reset that empties them together.
 */
#include "core/ModelStore.h"

namespace varnix {

std::vector<VarData> Vars;
std::vector<FuncData> Cons;
std::vector<FuncData> Objs;
ModelCounts ModelStats;

std::int32_t CurrentVar = -1;
std::int32_t CurrentCon = -1;
std::int32_t CurrentObj = -1;
std::int16_t ModelingSys = kSysAmpl;
bool ModelIsLoaded = false;
bool SnapDiscrete = false;

std::shared_ptr<quillet::_LPModel> MpsModel;
std::vector<std::int32_t> ConRowMap;
std::vector<std::int32_t> ObjRowMap;

void ResetModelStore()
{
    Vars.clear();
    Cons.clear();
    Objs.clear();
    ModelStats = ModelCounts{};
    // An old selection would index into the emptied arrays.
    CurrentVar = CurrentCon = CurrentObj = -1;
    ModelIsLoaded = false;
    SnapDiscrete = false;
    // Gives up only this reference; the object lives on while another shared_ptr holds it.
    MpsModel.reset();
    ConRowMap.clear();
    ObjRowMap.clear();
}

} // namespace varnix
