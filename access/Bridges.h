#pragma once
// Loading the bridge libraries Ostrel (libostrel.so) and Brindo (libbrindo.so). A library is
// loaded by file name from the bridge folder at the first call of one of its procedures and
// stays loaded; a library or procedure that cannot be found gives nullptr, and the library is
// not tried again until the bridge folder is set anew. Nothing here ends the program.
//
//   BridgeFolder() / SetBridgeFolder(folder)   where the libraries are loaded from; by default
//                                              the program's own folder. Setting it forgets the
//                                              loaded libraries (the next call loads again).
//   BridgeProcedure(bridge, name)              a procedure of a bridge, or nullptr
//   Ostrel(), Brindo()                         the evaluation and clean-up procedures, found
//                                              once (each member nullptr when missing)
#include "access/BridgeAbi.h"

#include <string>

namespace varnix {

enum class Bridge { Ostrel, Brindo };

const std::string& BridgeFolder();
void SetBridgeFolder(const std::string& folder);
void* BridgeProcedure(Bridge bridge, const char* name);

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

const OstrelProcedures& Ostrel();
const BrindoProcedures& Brindo();

} // namespace varnix
