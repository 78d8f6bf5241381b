#pragma once
// The shared model store: Varnix holds exactly one model at a time, here. Every model road puts
// the loaded model into these globals; every other part of the program reads them directly
// (there are no accessors) and writes its results into the result fields of the records.
// All access is on the user-interface thread; there are no locks.
//
//   Vars, Cons, Objs           the records, 0-based, sized n_var / n_con / n_obj; empty when
//                              no model is loaded
//   ModelStats                 the 18 counts (ModelCounts); n_var, n_con, n_obj size the arrays
//   CurrentVar/Con/Obj         selections, -1 for none
//   ModelingSys                source of the model: kSysAmpl 1, kSysGams 2, kSysMpl 3, kSysMps 4
//   ModelIsLoaded              a model is loaded
//   SnapDiscrete               round integer/binary coordinates before evaluation
//   MpsModel, ConRowMap, ObjRowMap   the library object of an MPS model and its row maps
//   kInfinity (1E+10)          the program's infinity for bounds
//
// The code constants (c_Obj, c_Const, c_Real, ...) and CodeText come from core/ModelCode.h.
// Start-up state: ResetModelStore() (arrays empty, counts 0, selections -1, not loaded).
#include "core/ModelCode.h"
#include "lpmodel/LPModelInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnix {

// 1E+10 is the program's infinity: an upper bound of 1E+10 or more, or a lower bound of
// -1E+10 or less, is infinite; the roads store such an original bound as exactly +-1E+10.
inline constexpr double kInfinity = 1e10;

// The sources of a model (values of ModelingSys).
inline constexpr std::int16_t kSysAmpl = 1;
inline constexpr std::int16_t kSysGams = 2;
inline constexpr std::int16_t kSysMpl = 3;
inline constexpr std::int16_t kSysMps = 4;

// One model variable.
struct VarData {
    std::string Name;
    double OrigUprBnd = 0;
    double OrigLwrBnd = 0;
    double TempUprBnd = 0;
    double TempLwrBnd = 0;
    std::int16_t VarType = c_Real;
    std::int32_t NumCons = 0;              // constraints holding the variable (objectives not counted)
    std::vector<std::int32_t> ConList;     // their indexes into Cons, increasing
    std::vector<double> BestPoint;         // per objective; empty when the model has no objective
    double MinSampled = 0;
    double MaxSampled = 0;
    std::int16_t UprBndRedund = c_Unknown;
    std::int16_t LwrBndRedund = c_Unknown;
    double UprBndSurface = 0;
    double LwrBndSurface = 0;
};

// One constraint or one objective. The relation and the limits come first, side by side: a pass
// that judges every constraint at a point reads only them.
struct FuncData {
    std::int16_t BoundType = 0;            // constraint: relation; objective: sense
    std::int32_t NumVars = 0;
    double RhsLow = 0;
    double RhsHigh = 0;
    std::string Name;
    std::vector<std::int32_t> VarList;     // indexes into Vars
    std::int32_t NumReal = 0;
    std::int32_t NumInt = 0;
    std::int32_t NumBin = 0;
    std::int16_t AlgShape = 0;
    std::int16_t EmpShape = 0;
    std::int16_t EmpEffect = 0;
    std::int16_t SamplingRole = 0;         // constraints only
    std::int16_t Redundancy = 0;           // constraints only
    std::string StatText;
    double Surface = 0;                    // constraints only
};

// The 18 counts, consecutive 32-bit fields in this order (the AMPL bridge fills the block in
// one call by its first field).
struct ModelCounts {
    std::int32_t n_var = 0;
    std::int32_t nbv = 0;
    std::int32_t niv = 0;
    std::int32_t n_con = 0;
    std::int32_t n_obj = 0;
    std::int32_t nlo = 0;
    std::int32_t nranges = 0;
    std::int32_t nlc = 0;
    std::int32_t nlnc = 0;
    std::int32_t nlvb = 0;
    std::int32_t nlvbi = 0;
    std::int32_t nlvc = 0;
    std::int32_t nlvci = 0;
    std::int32_t nlvo = 0;
    std::int32_t nlvoi = 0;
    std::int32_t lnc = 0;
    std::int32_t nzc = 0;
    std::int32_t nzo = 0;
};
static_assert(sizeof(ModelCounts) == 18 * sizeof(std::int32_t));

extern std::vector<VarData> Vars;
extern std::vector<FuncData> Cons;
extern std::vector<FuncData> Objs;
extern ModelCounts ModelStats;

extern std::int32_t CurrentVar;
extern std::int32_t CurrentCon;
extern std::int32_t CurrentObj;
extern std::int16_t ModelingSys;
extern bool ModelIsLoaded;
extern bool SnapDiscrete;

extern std::shared_ptr<quillet::_LPModel> MpsModel;
extern std::vector<std::int32_t> ConRowMap;
extern std::vector<std::int32_t> ObjRowMap;

// The start-up state of the store: arrays and row maps empty, counts 0, selections -1, no
// model loaded, SnapDiscrete false, MpsModel released. ModelingSys is left as it is.
void ResetModelStore();

} // namespace varnix
