#include "access/Bridges.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace varnix {

namespace {

std::string programFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

struct Library {
    explicit Library(const char* file) : fileName(file) {}

    const char* fileName;
    void* handle = nullptr;
    bool tried = false;
    std::string error;

    void* procedure(const std::string& folder, const char* name)
    {
        if (!tried) {
            tried = true;
            handle = ::dlopen((folder + "/" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = ::dlerror();
                error = why ? why : folder + "/" + fileName + " could not be loaded";
            }
        }
        return handle ? ::dlsym(handle, name) : nullptr;
    }
    void forget()
    {
        if (handle)
            ::dlclose(handle);
        handle = nullptr;
        tried = false;
        error.clear();
    }
};

struct Bridges {
    std::string folder = programFolder();
    Library ostrel{kOstrelLibrary};
    Library brindo{kBrindoLibrary};
    OstrelProcedures ostrelProcs;
    OstrelReadProcedures ostrelReadProcs;
    std::string ostrelReadMissing;
    BrindoProcedures brindoProcs;
    bool ostrelFound = false;
    bool ostrelReadFound = false;
    bool brindoFound = false;
};

Bridges& bridges()
{
    static Bridges b;
    return b;
}

} // namespace

const std::string& BridgeFolder()
{
    return bridges().folder;
}

void SetBridgeFolder(const std::string& folder)
{
    Bridges& b = bridges();
    b.ostrel.forget();
    b.brindo.forget();
    b.ostrelProcs = {};
    b.ostrelReadProcs = {};
    b.ostrelReadMissing.clear();
    b.brindoProcs = {};
    b.ostrelFound = b.ostrelReadFound = b.brindoFound = false;
    b.folder = folder;
}

void* BridgeProcedure(Bridge bridge, const char* name)
{
    Bridges& b = bridges();
    return (bridge == Bridge::Ostrel ? b.ostrel : b.brindo).procedure(b.folder, name);
}

const std::string& BridgeLoadError(Bridge bridge)
{
    Bridges& b = bridges();
    return (bridge == Bridge::Ostrel ? b.ostrel : b.brindo).error;
}

const OstrelProcedures& Ostrel()
{
    Bridges& b = bridges();
    if (!b.ostrelFound) {
        b.ostrelFound = true;
        b.ostrelProcs.FuncVal = reinterpret_cast<OstrelFuncValProc>(BridgeProcedure(Bridge::Ostrel, kOstrelFuncVal));
        b.ostrelProcs.GradVal = reinterpret_cast<OstrelGradValProc>(BridgeProcedure(Bridge::Ostrel, kOstrelGradVal));
        b.ostrelProcs.cleanup = reinterpret_cast<OstrelCleanupProc>(BridgeProcedure(Bridge::Ostrel, kOstrelCleanup));
    }
    return b.ostrelProcs;
}

namespace {

template <typename Proc>
void lookUp(Proc& proc, const char* name, std::string& missing)
{
    proc = reinterpret_cast<Proc>(BridgeProcedure(Bridge::Ostrel, name));
    if (!proc && missing.empty())
        missing = name;
}

} // namespace

const OstrelReadProcedures& OstrelReading(std::string& missing)
{
    Bridges& b = bridges();
    if (!b.ostrelReadFound) {
        b.ostrelReadFound = true;
        std::string& first = b.ostrelReadMissing;
        OstrelReadProcedures& p = b.ostrelReadProcs;
        lookUp(p.ParseFile, kOstrelParseFile, first);
        if (!b.ostrel.handle) {
            first = kOstrelLibrary;
        } else {
            lookUp(p.GetParseError, kOstrelGetParseError, first);
            lookUp(p.statistics, kOstrelStatistics, first);
            lookUp(p.GetBoundType, kOstrelGetBoundType, first);
            lookUp(p.GetObjType, kOstrelGetObjType, first);
            lookUp(p.GetVarBounds, kOstrelGetVarBounds, first);
            lookUp(p.SizeofCgrad, kOstrelSizeofCgrad, first);
            lookUp(p.SizeofOgrad, kOstrelSizeofOgrad, first);
            lookUp(p.GetCgrad, kOstrelGetCgrad, first);
            lookUp(p.GetOgrad, kOstrelGetOgrad, first);
            lookUp(p.QuadCheck, kOstrelQuadCheck, first);
            lookUp(p.VRXqp_opify, kOstrelQpOpify, first);
        }
    }
    missing = b.ostrelReadMissing;
    return b.ostrelReadProcs;
}

const BrindoProcedures& Brindo()
{
    Bridges& b = bridges();
    if (!b.brindoFound) {
        b.brindoFound = true;
        b.brindoProcs.GFuncEval = reinterpret_cast<BrindoFuncEvalProc>(BridgeProcedure(Bridge::Brindo, kBrindoFuncEval));
        b.brindoProcs.GGradEval = reinterpret_cast<BrindoGradEvalProc>(BridgeProcedure(Bridge::Brindo, kBrindoGradEval));
        b.brindoProcs.GCleanUp = reinterpret_cast<BrindoCleanUpProc>(BridgeProcedure(Bridge::Brindo, kBrindoCleanUp));
    }
    return b.brindoProcs;
}

} // namespace varnix
