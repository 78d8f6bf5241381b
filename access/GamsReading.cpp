/*
 * Fills the model store from the GAMS bridge in a fixed sequence: counts, variables, function
 * sizes, function data, then derived fields and links. Each step relies on the one before: the
 * counts size the record vectors, and the function sizes allocate the lists the bridge later
 * writes into. The steps return false without a message, and GetGamsModel picks the text and has
 * failed() show it and release the bridge. The store is global, so a failed read can leave it
 * partly filled.
 */
#include "access/GamsReading.h"

#include "access/Bridges.h"
#include "access/ModelDerivations.h"
#include "access/Unload.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <stdexcept>

namespace varnix {

bool GamsUnbounded = false;

namespace {

using platform::Buttons;
using platform::Icon;

const char* const kStatisticsFailed = "Error in retrieving statistics. Aborting.";
const char* const kGVarDataFailed = "Problem with GVarData call in brindo.dll.  Aborting.";
const char* const kGNVarsFailed = "Problem with GNVars call in brindo.dll. Aborting";
const char* const kGRowDataFailed = "Problem with GRowData in brindo.dll. Aborting.";

const BrindoReadProcedures& brindo()
{
    std::string missing;
    // Drops the missing name, so this is for use after bridgeReady has succeeded; the members are
    // called below without a null test.
    return BrindoReading(missing);
}

// The bridge's reading procedures are all there; otherwise says which is not.
bool bridgeReady()
{
    std::string missing;
    BrindoReading(missing);
    const std::string text = MissingBridgeText(Bridge::Brindo, missing);
    if (!text.empty())
        platform::MsgBox(text, Buttons::OK, Icon::Critical, "Varnix");
    return text.empty();
}

// Ends the read: the message, and the bridge releases what it holds.
bool failed(const char* message)
{
    platform::MsgBox(message, Buttons::OK, Icon::Exclamation, "Varnix");
    // Needs a non-null GCleanUp, which holds because GetGamsModel calls this function after
    // bridgeReady has passed.
    brindo().GCleanUp();
    return false;
}

std::size_t size(std::int32_t n)
{
    // For counts already known to be non-negative; -1 would turn into the largest size.
    return static_cast<std::size_t>(n);
}

bool readStatistics()
{
    // The counts arrive in a local array, so ModelStats is not changed when the call fails or a
    // count is negative.
    std::array<std::int32_t, 18> counts{};
    static_assert(sizeof counts == sizeof ModelStats);
    if (brindo().GStats(ScratchDir().c_str(), counts.data(), static_cast<std::int32_t>(counts.size())) > 0)
        return false;
    if (std::any_of(counts.begin(), counts.end(), [](std::int32_t c) { return c < 0; }))
        return false;
    // A raw copy: the fields of ModelStats must stay 32-bit and in the order in which the bridge
    // delivers the counts. The static_assert guards the total size but not the order.
    std::memcpy(static_cast<void*>(&ModelStats), counts.data(), sizeof ModelStats);
    try {
        Vars.assign(size(ModelStats.n_var), VarData{});
        Cons.assign(size(ModelStats.n_con), FuncData{});
        Objs.assign(size(ModelStats.n_obj), FuncData{});
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // Counts beyond memory: the store stays empty.
    Vars.clear();
    // An allocation can fail after earlier vectors were filled, so all three are emptied and the
    // counts reset to agree with them.
    Cons.clear();
    Objs.clear();
    ClearModelStats();
    return false;
}

bool readVariables()
{
    for (std::size_t i = 0; i < Vars.size(); ++i) {
        VarData& v = Vars[i];
        // Null before each call, so a variable for which the bridge sets no name gets an empty one
        // and not its predecessor's.
        const char* name = nullptr;
        if (brindo().GVarData(static_cast<std::int32_t>(i), &name, &v.VarType, &v.OrigLwrBnd, &v.OrigUprBnd,
                              &v.NumCons)
            > 0)
            return false;
        v.Name = name ? name : "";
        // One clamped variable is enough to set the flag, and later variables don't clear it.
        if (ClampOriginalBounds(v))
            GamsUnbounded = true;
    }
    return true;
}

// The number of variables of every function of a kind (1 constraints, 0 objectives).
bool readVariableCounts(std::int32_t kind, std::vector<FuncData>& functions)
{
    for (std::size_t j = 0; j < functions.size(); ++j) {
        FuncData& f = functions[j];
        // The range test must precede the resize. With n_var 3, counts 0 to 3 pass, while -1 or 4
        // end the read.
        if (brindo().GNVars(kind, static_cast<std::int32_t>(j), &f.NumVars) > 0 || f.NumVars < 0
            || f.NumVars > ModelStats.n_var)
            return false;
        f.VarList.resize(size(f.NumVars));
    }
    return true;
}

bool readFunctions(std::int32_t kind, std::vector<FuncData>& functions)
{
    for (std::size_t j = 0; j < functions.size(); ++j) {
        FuncData& f = functions[j];
        const char* name = nullptr;
        // VarList must already have NumVars elements from readVariableCounts, since the bridge
        // receives a bare pointer and that length.
        if (brindo().GRowData(kind, static_cast<std::int32_t>(j), &name, &f.BoundType, &f.RhsLow, &f.RhsHigh,
                              f.VarList.data(), f.NumVars, &f.AlgShape)
            > 0)
            return false;
        f.Name = name ? name : "";
        // With n_var 3, indices 0 to 2 pass and 3 is refused. This keeps bad indices from reaching
        // the derivation steps, which run after both kinds are read.
        const bool inRange = std::all_of(f.VarList.begin(), f.VarList.end(),
                                         [](std::int32_t v) { return v >= 0 && v < ModelStats.n_var; });
        if (!inRange)
            return false;
    }
    return true;
}

} // namespace

std::string GamsModelStem()
{
    return ScratchDir() + "/" + kBrindoModelStem;
}

void ReportUnreadableGamsModel(const std::string& problem)
{
    platform::MsgBox(std::string(kStatisticsFailed) + "\r\n" + problem, Buttons::OK, Icon::Exclamation, "Varnix");
}

bool GetGamsModel()
{
    // Reset before the first exit, so a failed read does not report the clamping of an earlier
    // model.
    GamsUnbounded = false;
    // Returns directly and not through failed(): the message was already shown, and the clean-up
    // procedure may be the missing one.
    if (!bridgeReady())
        return false;
    if (!readStatistics())
        return failed(kStatisticsFailed);
    if (!readVariables())
        return failed(kGVarDataFailed);
    // Sizes are read for both kinds before any function data; constraints come first, and a
    // failure there skips the objectives.
    if (!readVariableCounts(c_Const, Cons) || !readVariableCounts(c_Obj, Objs))
        return failed(kGNVarsFailed);
    if (!readFunctions(c_Const, Cons) || !readFunctions(c_Obj, Objs))
        return failed(kGRowDataFailed);
    // Run last, when the variables and the checked variable lists of both kinds are in the store.
    InitDerivedModelFields();
    BuildVariableFunctionLinks();
    return true;
}

} // namespace varnix
