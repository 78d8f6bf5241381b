#pragma once
// Loading the bridge libraries Ostrel (libostrel.so) and Brindo (libbrindo.so). A library is
// loaded by file name from the bridge folder at the first call of one of its procedures and
// stays loaded; a library or procedure that cannot be found gives nullptr, and the library is
// not tried again until the bridge folder is set anew. Nothing here ends the program.
//
//   ProgramFolder()                            the folder of the running program's executable
//   BridgeFolder() / SetBridgeFolder(folder)   where the libraries are loaded from; by default
//                                              the program's own folder. Setting it forgets the
//                                              loaded libraries (the next call loads again).
//   BridgeProcedure(bridge, name)              a procedure of a bridge, or nullptr
//   BridgeLoadError(bridge)                    why its library could not be loaded ("" when
//                                              it is loaded or was not tried yet)
//   MissingBridgeText(bridge, missing)         the message for a `missing` library or procedure
//                                              of OstrelReading or BrindoReading ("" for none):
//                                              "The AMPL bridge libostrel.so could not be loaded.
//                                              Model loading aborted." and the loader's reason on
//                                              a line of its own, or "... has no procedure <name>.
//                                              Model loading aborted."
//   Ostrel(), Brindo()                         the evaluation and clean-up procedures, found
//                                              once (each member nullptr when missing)
//   OstrelReading(missing), BrindoReading(missing)   the procedures the AMPL or GAMS road
//                                              reads a model through; `missing` is set to the
//                                              name of the first one that cannot be found (the
//                                              library's file name when it cannot be loaded),
//                                              else emptied
#include "access/BridgeAbi.h"

#include <string>

namespace varnix {

enum class Bridge { Ostrel, Brindo };

std::string ProgramFolder();
const std::string& BridgeFolder();
void SetBridgeFolder(const std::string& folder);
void* BridgeProcedure(Bridge bridge, const char* name);
const std::string& BridgeLoadError(Bridge bridge);

struct OstrelProcedures {
    OstrelFuncValProc FuncVal = nullptr;
    OstrelGradValProc GradVal = nullptr;
    OstrelCleanupProc cleanup = nullptr;
};
struct BrindoProcedures {
    BrindoFuncEvalProc GFuncEval = nullptr;
    BrindoGradEvalProc GGradEval = nullptr;
    BrindoCleanUpProc GCleanUp = nullptr;
};

struct OstrelReadProcedures {
    OstrelParseFileProc ParseFile = nullptr;
    OstrelGetParseErrorProc GetParseError = nullptr;
    OstrelStatisticsProc statistics = nullptr;
    OstrelGetBoundTypeProc GetBoundType = nullptr;
    OstrelGetObjTypeProc GetObjType = nullptr;
    OstrelGetVarBoundsProc GetVarBounds = nullptr;
    OstrelSizeofGradProc SizeofCgrad = nullptr;
    OstrelSizeofGradProc SizeofOgrad = nullptr;
    OstrelGetGradProc GetCgrad = nullptr;
    OstrelGetGradProc GetOgrad = nullptr;
    OstrelQuadCheckProc QuadCheck = nullptr;
    OstrelQpOpifyProc VRXqp_opify = nullptr;
};

struct BrindoReadProcedures {
    BrindoGStatsProc GStats = nullptr;
    BrindoGVarDataProc GVarData = nullptr;
    BrindoGNVarsProc GNVars = nullptr;
    BrindoGRowDataProc GRowData = nullptr;
    BrindoCleanUpProc GCleanUp = nullptr;
};

const OstrelProcedures& Ostrel();
const OstrelReadProcedures& OstrelReading(std::string& missing);
const BrindoProcedures& Brindo();
const BrindoReadProcedures& BrindoReading(std::string& missing);
std::string MissingBridgeText(Bridge bridge, const std::string& missing);

} // namespace varnix
