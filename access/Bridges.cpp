/*
 * Opens two shared libraries on demand and hands out function addresses found in them. One
 * function-local object holds the whole state: the folder, a load record for each library, and
 * four cached address tables with a flag each. Table requests go through BridgeProcedure to
 * Library::procedure, which makes the single load attempt and remembers its outcome. A failed
 * lookup leaves a null member, so a caller tests the pointer or the missing name before calling.
 * SetBridgeFolder discards all of this, after which addresses copied earlier must not be called.
 */
#include "access/Bridges.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace varnix {

std::string ProgramFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    // An error (-1) or an empty result falls back to the current directory.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.find_last_of('/');
    // "/opt/app/run" gives "/opt/app". For "/run" the slash is at 0, and one character is kept so
    // that the result is "/" and not an empty string.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

namespace {

// The load state of one library. A null handle means "not tried yet" while tried is false and
// "failed" once it is true.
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
            // RTLD_NOW resolves the library's undefined functions here, so an unmet dependency is
            // a load failure with a reason and not a crash at a later call. RTLD_LOCAL keeps its
            // symbols from serving libraries loaded afterwards.
            handle = ::dlopen((folder + "/" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                // dlerror hands over its message once and may give null, from which a std::string
                // must not be built.
                const char* why = ::dlerror();
                error = why ? why : folder + "/" + fileName + " could not be loaded";
            }
        }
        return handle ? ::dlsym(handle, name) : nullptr;
    }
    // Closing the library can unmap its code, so whoever calls this must also drop the addresses
    // obtained through procedure.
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
    std::string folder = ProgramFolder();
    Library ostrel{kOstrelLibrary};
    Library brindo{kBrindoLibrary};
    OstrelProcedures ostrelProcs;
    OstrelReadProcedures ostrelReadProcs;
    std::string ostrelReadMissing;
    BrindoProcedures brindoProcs;
    BrindoReadProcedures brindoReadProcs;
    std::string brindoReadMissing;
    bool ostrelFound = false;
    bool ostrelReadFound = false;
    bool brindoFound = false;
    bool brindoReadFound = false;
};

Bridges& bridges()
{
    // Built at the first call, which is also when ProgramFolder runs. The references handed out by
    // the functions below point into this object and last until the program ends.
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
    // The tables hold addresses inside the libraries just closed. They are emptied in place, so a
    // reference from Ostrel() or Brindo() stays valid but shows null members until the next
    // lookup.
    b.ostrelProcs = {};
    b.ostrelReadProcs = {};
    b.ostrelReadMissing.clear();
    b.brindoProcs = {};
    b.brindoReadProcs = {};
    b.brindoReadMissing.clear();
    // Without this reset the accessors would take the emptied tables for finished lookups and keep
    // returning null members.
    b.ostrelFound = b.ostrelReadFound = b.brindoFound = b.brindoReadFound = false;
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
        // Set before the lookups, so an absent procedure is not searched for again at each
        // evaluation.
        b.ostrelFound = true;
        b.ostrelProcs.FuncVal = reinterpret_cast<OstrelFuncValProc>(BridgeProcedure(Bridge::Ostrel, kOstrelFuncVal));
        b.ostrelProcs.GradVal = reinterpret_cast<OstrelGradValProc>(BridgeProcedure(Bridge::Ostrel, kOstrelGradVal));
        b.ostrelProcs.cleanup = reinterpret_cast<OstrelCleanupProc>(BridgeProcedure(Bridge::Ostrel, kOstrelCleanup));
    }
    return b.ostrelProcs;
}

namespace {

// Looks a procedure up; the first name that cannot be found goes to `missing`.
template <typename Proc>
void lookUp(Bridge bridge, Proc& proc, const char* name, std::string& missing)
{
    proc = reinterpret_cast<Proc>(BridgeProcedure(bridge, name));
    // Later misses don't overwrite the name: with the second and fourth procedures absent, the
    // second is reported.
    if (!proc && missing.empty())
        missing = name;
}

// Looks up the reading procedures of a bridge once: `first` the first one, which loads the
// library, then `rest` when it is loaded; `missing` names the library when it is not.
template <typename First, typename Rest>
void lookUpReading(Library& library, std::string& missing, First first, Rest rest)
{
    // Must come before the handle test, because the handle is null until a first lookup has tried
    // to load the library. If loading fails, the procedure name stored by this lookup is replaced
    // by the file name.
    first();
    if (!library.handle)
        missing = library.fileName;
    else
        rest();
}

} // namespace

const OstrelReadProcedures& OstrelReading(std::string& missing)
{
    Bridges& b = bridges();
    if (!b.ostrelReadFound) {
        b.ostrelReadFound = true;
        std::string& first = b.ostrelReadMissing;
        OstrelReadProcedures& p = b.ostrelReadProcs;
        const Bridge o = Bridge::Ostrel;
        lookUpReading(b.ostrel, first, [&] { lookUp(o, p.ParseFile, kOstrelParseFile, first); }, [&] {
            lookUp(o, p.GetParseError, kOstrelGetParseError, first);
            lookUp(o, p.statistics, kOstrelStatistics, first);
            lookUp(o, p.GetBoundType, kOstrelGetBoundType, first);
            lookUp(o, p.GetObjType, kOstrelGetObjType, first);
            lookUp(o, p.GetVarBounds, kOstrelGetVarBounds, first);
            lookUp(o, p.SizeofCgrad, kOstrelSizeofCgrad, first);
            lookUp(o, p.SizeofOgrad, kOstrelSizeofOgrad, first);
            lookUp(o, p.GetCgrad, kOstrelGetCgrad, first);
            lookUp(o, p.GetOgrad, kOstrelGetOgrad, first);
            lookUp(o, p.QuadCheck, kOstrelQuadCheck, first);
            lookUp(o, p.VRXqp_opify, kOstrelQpOpify, first);
        });
    }
    // Copied from the cache at each call, so repeated calls report the same name and an old text
    // in the caller's string is replaced.
    missing = b.ostrelReadMissing;
    return b.ostrelReadProcs;
}

const BrindoReadProcedures& BrindoReading(std::string& missing)
{
    Bridges& b = bridges();
    if (!b.brindoReadFound) {
        b.brindoReadFound = true;
        std::string& first = b.brindoReadMissing;
        BrindoReadProcedures& p = b.brindoReadProcs;
        const Bridge g = Bridge::Brindo;
        lookUpReading(b.brindo, first, [&] { lookUp(g, p.GStats, kBrindoGStats, first); }, [&] {
            lookUp(g, p.GVarData, kBrindoGVarData, first);
            lookUp(g, p.GNVars, kBrindoGNVars, first);
            lookUp(g, p.GRowData, kBrindoGRowData, first);
            lookUp(g, p.GCleanUp, kBrindoCleanUp, first);
        });
    }
    missing = b.brindoReadMissing;
    return b.brindoReadProcs;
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

std::string MissingBridgeText(Bridge bridge, const std::string& missing)
{
    if (missing.empty())
        return {};
    const bool ostrel = bridge == Bridge::Ostrel;
    const std::string name = std::string(ostrel ? "The AMPL bridge " : "The GAMS bridge ")
                             + (ostrel ? kOstrelLibrary : kBrindoLibrary);
    // The file name in `missing` is the mark of a failed load; other non-empty text is taken as a
    // procedure name. The loader's reason is still in the Library record, so this must be called
    // before the folder is set again.
    if (missing == (ostrel ? kOstrelLibrary : kBrindoLibrary))
        return name + " could not be loaded. Model loading aborted.\r\n" + BridgeLoadError(bridge);
    return name + " has no procedure " + missing + ". Model loading aborted.";
}

} // namespace varnix
