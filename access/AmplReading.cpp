/*
 * Fills the model store from the files AMPL wrote and from the bridge's answers about them.
 * GetModel drives the load: the bridge parses the .nl file, the counts go into ModelStats and size
 * Cons, Objs and Vars, and then limits, names, types and shapes are filled in. The variable lists
 * come last, since they count each function's variables by the types found before. Model data goes
 * into shared globals, so the functions rely on ModelStats and on arrays sized by earlier steps. A
 * failing step shows its own message, and its callers only pass the failure up.
 */
#include "access/AmplReading.h"

#include "access/Bridges.h"
#include "access/ModelDerivations.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace varnix {

// True once ClampOriginalBounds has returned true for a variable of the model; StartAmpl reads it
// after the load.
bool AmplUnbounded = false;
VariableBlockList AmplVarRanges{};
// The first two ranges index Objs and the last four index Cons, so equal numbers in the two groups
// mean different functions.
std::array<IndexRange, 6> AmplFuncRanges{};

namespace {

using platform::Buttons;
using platform::Icon;

const char* const kBridgeName = "The AMPL bridge libostrel.so";

void critical(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::Critical, "Varnix");
}

// A count or index from the bridge that cannot be used: the load ends here.
bool badAnswer(const std::string& what)
{
    critical(std::string(kBridgeName) + " gave an invalid answer: " + what + ". Model loading aborted.");
    return false;
}

const OstrelReadProcedures& ostrel()
{
    // The name of a missing procedure is dropped here, since bridgeReady reports it at the start
    // of GetModel.
    std::string missing;
    return OstrelReading(missing);
}

// The bridge's reading procedures are all there; otherwise says which is not.
bool bridgeReady()
{
    std::string missing;
    OstrelReading(missing);
    const std::string text = MissingBridgeText(Bridge::Ostrel, missing);
    if (!text.empty())
        critical(text);
    return text.empty();
}

std::string modelFile(const char* extension)
{
    return AppFile(std::string(kAmplModelStem) + extension);
}

std::size_t count(std::int32_t n)
{
    // A negative count becomes 0, so the cast cannot turn -1 into a huge size.
    return static_cast<std::size_t>(std::max(n, 0));
}

std::string parseError()
{
    const auto proc = ostrel().GetParseError;
    if (!proc)
        return {};
    // The zeroed buffer gives an empty text when the bridge writes nothing, and
    // ReportMissingModelFile then adds no reason.
    char text[512] = {};
    proc(text, sizeof text);
    return text;
}

// The counts the bridge gave are sizes of arrays: none may be negative, and none of the three
// sizes may exceed the model file's length in bytes.
bool countsUsable()
{
    // Copying the struct into an array lets one test cover all the counts; this needs ModelStats
    // to consist of exactly kModelCountFields 32-bit integers, as the copy in GetModel does too.
    std::array<std::int32_t, kModelCountFields> counts{};
    std::memcpy(counts.data(), &ModelStats, sizeof ModelStats);
    if (std::any_of(counts.begin(), counts.end(), [](std::int32_t c) { return c < 0; }))
        return badAnswer("statistics gave a negative count");
    struct stat st{};
    // A file that cannot be examined counts as 0 bytes, so a positive size is then refused. With a
    // file of 2000 bytes, 2000 variables pass and 2001 are refused, before an array is sized from
    // the number.
    const long long bytes = ::stat(modelFile(".nl").c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    const struct {
        const char* what;
        std::int32_t n;
    } sizes[] = {{"variables", ModelStats.n_var}, {"constraints", ModelStats.n_con}, {"objectives", ModelStats.n_obj}};
    for (const auto& s : sizes)
        if (s.n > bytes)
            return badAnswer("statistics gave " + std::to_string(s.n) + " " + s.what + " for a model file of "
                             + std::to_string(bytes) + " bytes");
    return true;
}

// Reads `n` lines of `in` into the names `name(0)`, ..., `name(n - 1)`; false when the file
// ends first. A CR before the line end is no part of a name.
template <typename Name>
bool readNames(std::istream& in, std::int32_t n, Name name)
{
    // name(i) returns a reference into the store, so names read before a short file ends stay
    // there. With n = 0 nothing is read and the result is true.
    for (std::int32_t i = 0; i < n; ++i)
        if (!ReadNameLine(in, name(i)))
            return false;
    return true;
}

// Asks for the size first and offers one entry more, so the buffer is not empty even for a
// function without variables. For 3 variables the capacity passed is 4 and the expected return is
// 3. The bridge's return value goes back unchecked; fillVarList tests it.
std::int32_t gradientOf(std::int32_t index, std::vector<GradEntry>& entries, OstrelSizeofGradProc size,
                        OstrelGetGradProc get)
{
    if (!size || !get)
        return -1;
    const std::int32_t n = size(index);
    entries.assign(count(n) + 1, GradEntry{});
    return get(entries.data(), static_cast<std::int32_t>(entries.size()), index);
}

// The variable list of `f` from its gradient entries, checking every count and index.
bool fillVarList(FuncData& f, std::int32_t n, const std::vector<GradEntry>& entries, const char* kind,
                 std::int32_t index, std::int32_t constraint)
{
    const std::string which = std::string(kind) + " " + std::to_string(index);
    // The count must match the NumVars that SetFuncVarCounts stored, and must stay below the
    // buffer's size, or the loop would read past the entries.
    if (n < 0 || n != f.NumVars || static_cast<std::size_t>(n) >= entries.size())
        return badAnswer("the gradient of " + which + " has " + std::to_string(n) + " entries, not "
                         + std::to_string(f.NumVars));
    f.VarList.resize(count(n));
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t v = entries[static_cast<std::size_t>(k)].varno;
        if (v < 0 || v >= ModelStats.n_var)
            return badAnswer("the gradient of " + which + " names variable " + std::to_string(v));
        f.VarList[static_cast<std::size_t>(k)] = v;
        VarData& var = Vars[static_cast<std::size_t>(v)];
        // Objectives pass -1 and so leave NumCons and ConList alone.
        if (constraint >= 0) {
            ++var.NumCons;
            var.ConList.push_back(constraint);
        }
        // A constraint on variables 0, 3 and 5 of types real, real and binary ends with NumReal 2,
        // NumInt 0 and NumBin 1.
        switch (var.VarType) {
        case c_Real: ++f.NumReal; break;
        case c_Integer: ++f.NumInt; break;
        case c_Binary: ++f.NumBin; break;
        default: break;
        }
    }
    return true;
}

} // namespace

// The code matters for GetModel alone, so the -1 from ReadFuncName and the 1 from ReadVarName both
// bring up their message. An unknown step shows nothing.
void ReportMissingModelFile(const std::string& step, std::int32_t code, const std::string& reason)
{
    std::string text;
    if (step == "GetModel" && code == -1)
        text = std::string("The model .nl file is missing: model loading aborted. ")
               + "This indicates difficulty in receiving a model file from "
               + "AMPL.  Run AMPL in a console window to observe the messages "
               + "it produces.  One possibility is infeasibility detected by the " + "AMPL presolver.";
    else if (step == "ReadFuncName")
        text = "The model .row file is missing. Model loading aborted.";
    else if (step == "ReadVarName")
        text = "The model .col file is missing. Model loading aborted.";
    else
        return;
    if (!reason.empty())
        text += "\r\n" + reason;
    critical(text);
}

std::int32_t GetModel()
{
    if (::chdir(AppPath().c_str()) != 0) {
        // A missing work folder shows as a missing model file below.
    }
    // ParseFile and statistics are called below without a null test, so this check has to come
    // first.
    if (!bridgeReady())
        return -1;
    if (ostrel().ParseFile(AppFile(kAmplModelStem).c_str()) == 0) {
        ReportMissingModelFile("GetModel", -1, parseError());
        return -1;
    }
    std::array<std::int32_t, kModelCountFields> counts{};
    ostrel().statistics(counts.data(), kModelCountFields);
    // The counts are global from here on, but no array is sized by them until countsUsable has
    // accepted them.
    std::memcpy(static_cast<void*>(&ModelStats), counts.data(), sizeof ModelStats);
    if (!countsUsable())
        return -1;
    if (GetFuncData() < 0)
        return -1;
    if (GetVarData() < 0)
        return -1;
    InitDerivedModelFields();
    // Needs NumVars from GetFuncData and the variable types from GetVarData, so it cannot move
    // ahead of them.
    if (!GetFuncVarLists())
        return -1;
    ModelIsLoaded = true;
    SetStatusPanelText("ModelLoaded", "Model loaded.");
    return 1;
}

std::int32_t GetFuncData()
{
    const std::size_t nCon = count(ModelStats.n_con);
    const std::size_t nObj = count(ModelStats.n_obj);
    // Fresh records drop the previous model's functions. The sizing comes first because
    // ReadFuncName and the later steps index these arrays.
    Objs.assign(nObj, FuncData{});
    Cons.assign(nCon, FuncData{});
    std::vector<std::int16_t> codes(nCon);
    std::vector<double> lows(nCon), highs(nCon);
    if (const auto proc = ostrel().GetBoundType)
        proc(codes.data(), lows.data(), highs.data(), static_cast<std::int32_t>(nCon));
    for (std::size_t i = 0; i < nCon; ++i) {
        Cons[i].BoundType = codes[i];
        Cons[i].RhsLow = lows[i];
        Cons[i].RhsHigh = highs[i];
    }
    if (nObj > 0) {
        // The buffer still holds constraint relations, so it is resized and zeroed before it takes
        // the objective senses.
        codes.assign(nObj, 0);
        if (const auto proc = ostrel().GetObjType)
            proc(codes.data(), static_cast<std::int32_t>(nObj));
        for (std::size_t j = 0; j < nObj; ++j)
            Objs[j].BoundType = codes[j];
    }
    if (ReadFuncName() < 0)
        return -1;
    SetAlgebraicTypes();
    return SetFuncVarCounts() ? 0 : -1;
}

std::int32_t GetVarData()
{
    AmplUnbounded = false;
    const std::size_t n = count(ModelStats.n_var);
    Vars.assign(n, VarData{});
    // The spare pair keeps the buffer non-empty for a model without variables.
    std::vector<BoundPair> pairs(n + 1, BoundPair{0, 0});
    if (const auto proc = ostrel().GetVarBounds)
        proc(pairs.data(), static_cast<std::int32_t>(pairs.size()));
    for (std::size_t j = 0; j < n; ++j) {
        VarData& v = Vars[j];
        v.OrigUprBnd = pairs[j].upper;
        v.OrigLwrBnd = pairs[j].lower;
        if (ClampOriginalBounds(v))
            AmplUnbounded = true;
    }
    if (ReadVarName() < 0)
        return -1;
    // Types in the integer blocks depend on the stored bounds, so this must follow the loop above.
    SetVarTypes();
    return 0;
}

std::int32_t ReadFuncName()
{
    std::ifstream in(modelFile(".row"), std::ios::binary);
    const bool read = in && readNames(in, ModelStats.n_con, [](std::int32_t i) -> std::string& {
        return Cons[static_cast<std::size_t>(i)].Name;
    }) && readNames(in, ModelStats.n_obj, [](std::int32_t j) -> std::string& {
        return Objs[static_cast<std::size_t>(j)].Name;
    });
    if (!read) {
        ReportMissingModelFile("ReadFuncName", -1);
        return -1;
    }
    return 1;
}

std::int32_t ReadVarName()
{
    std::ifstream in(modelFile(".col"), std::ios::binary);
    // The stream is tested first, so the file has to open even when there are no variables to
    // name.
    const bool read = in && readNames(in, ModelStats.n_var, [](std::int32_t j) -> std::string& {
        return Vars[static_cast<std::size_t>(j)].Name;
    });
    if (!read) {
        ReportMissingModelFile("ReadVarName", 1);
        return -1;
    }
    return 1;
}

void ComputeVarRanges()
{
    AmplVarRanges = VariableBlocks(ModelStats);
}

void ComputeFuncRanges()
{
    const ModelCounts& m = ModelStats;
    auto& r = AmplFuncRanges;
    // Low ends are exclusive. With nlc = 5, nlnc = 2, lnc = 1 and n_con = 9 the constraint ranges
    // cover 0 to 2, 3 to 4, 5, and 6 to 8.
    r[0] = {-1, m.nlo - 1};
    r[1] = {m.nlo - 1, m.n_obj - 1};
    r[2] = {-1, m.nlc - m.nlnc - 1};
    r[3] = {m.nlc - m.nlnc - 1, m.nlc - 1};
    r[4] = {m.nlc - 1, m.nlc + m.lnc - 1};
    r[5] = {m.nlc + m.lnc - 1, m.n_con - 1};
}

void SetVarTypes()
{
    ComputeVarRanges();
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        VarData& v = Vars[j];
        // With 10 variables, nbv = 2, niv = 1 and no nonlinear ones, indexes 0 to 6 are real, 7
        // and 8 binary, and 9 is integer unless its bounds are exactly 0 and 1.
        v.VarType = VariableType(AmplVarRanges, static_cast<std::int32_t>(j), v.OrigLwrBnd, v.OrigUprBnd);
    }
}

void SetAlgebraicTypes()
{
    ComputeFuncRanges();
    const auto quadCheck = ostrel().QuadCheck;
    auto shape = [&quadCheck](std::int32_t kind, std::size_t i, std::int32_t nonlinear) {
        const auto index = static_cast<std::int32_t>(i);
        // With nlc = 2, constraint 1 is asked about: 3 makes it quadratic, while 0 or -1 makes it
        // general nonlinear. Constraint 2 is linear without a call.
        return AlgebraicShape(index, nonlinear, [&] { return quadCheck ? quadCheck(kind, index) : -1; });
    };
    for (std::size_t i = 0; i < Cons.size(); ++i)
        Cons[i].AlgShape = shape(1, i, ModelStats.nlc);
    for (std::size_t j = 0; j < Objs.size(); ++j)
        Objs[j].AlgShape = shape(0, j, ModelStats.nlo);
    if (const auto opify = ostrel().VRXqp_opify)
        opify();
}

bool SetFuncVarCounts()
{
    auto size = [](OstrelSizeofGradProc proc, FuncData& f, const char* kind, std::size_t i) {
        // A missing procedure counts as -1 and so fails the same range test as a bad answer; 0
        // variables is accepted.
        f.NumVars = proc ? proc(static_cast<std::int32_t>(i)) : -1;
        if (f.NumVars < 0 || f.NumVars > ModelStats.n_var)
            return badAnswer(std::string(kind) + " " + std::to_string(i) + " has " + std::to_string(f.NumVars)
                             + " variables");
        return true;
    };
    for (std::size_t i = 0; i < Cons.size(); ++i)
        if (!size(ostrel().SizeofCgrad, Cons[i], "constraint", i))
            return false;
    for (std::size_t j = 0; j < Objs.size(); ++j)
        if (!size(ostrel().SizeofOgrad, Objs[j], "objective", j))
            return false;
    return true;
}

std::int32_t GetConGradient(std::int32_t index, std::vector<GradEntry>& entries)
{
    return gradientOf(index, entries, ostrel().SizeofCgrad, ostrel().GetCgrad);
}

std::int32_t GetObjGradient(std::int32_t index, std::vector<GradEntry>& entries)
{
    return gradientOf(index, entries, ostrel().SizeofOgrad, ostrel().GetOgrad);
}

bool GetFuncVarLists()
{
    // fillVarList only increments these counters, so they must start from 0.
    for (VarData& v : Vars)
        v.NumCons = 0;
    for (auto* functions : {&Cons, &Objs})
        for (FuncData& f : *functions)
            f.NumReal = f.NumInt = f.NumBin = 0;
    std::vector<GradEntry> entries;
    for (std::size_t i = 0; i < Cons.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const std::int32_t n = GetConGradient(index, entries);
        if (!fillVarList(Cons[i], n, entries, "constraint", index, index))
            return false;
    }
    for (std::size_t j = 0; j < Objs.size(); ++j) {
        const auto index = static_cast<std::int32_t>(j);
        const std::int32_t n = GetObjGradient(index, entries);
        if (!fillVarList(Objs[j], n, entries, "objective", index, -1))
            return false;
    }
    return true;
}

} // namespace varnix
