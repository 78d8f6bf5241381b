/*
 * Builds a bridge library for tests that computes nothing itself: it answers from one control
 * block, which a test reaches through BridgeDoubleControlBlock and fills beforehand. The
 * evaluation procedures also record their last call in that block, so a test can check what
 * arrived. BRIDGE_DOUBLE_OSTREL chooses between two sets of procedures, and
 * BRIDGE_DOUBLE_EVALUATION_ONLY leaves out the reading ones. The assertions at the end tie the
 * signatures to the types that the program calls through.
 */
#include "tests/access/BridgeDouble.h"

#include "access/BridgeAbi.h"

#include <string>
#include <type_traits>

namespace {

// Lives as long as the library stays loaded, so settings and call counts carry over until a test
// resets them.
BridgeDoubleControl control;

// The point must hold at least control.length values. Their sum lets a test check the whole point
// with one number: for length 3 and the point 1, 2, 4 it is 7.
void record(std::int32_t relType, std::int32_t index, const double* point)
{
    ++control.calls;
    control.lastRelType = relType;
    control.lastIndex = index;
    control.lastPointSum = 0;
    for (std::int32_t i = 0; i < control.length; ++i)
        control.lastPointSum += point[i];
}

// The entries differ from one another, so a shifted or swapped gradient shows: base 10 and length
// 3 give 10, 11, 12.
void writeGradient(double* gradient)
{
    for (std::int32_t i = 0; i < control.length; ++i)
        gradient[i] = control.gradientBase + i;
}

} // namespace

extern "C" {

// C linkage keeps the name unmangled, which lets a test find it with dlsym.
BridgeDoubleControl* BridgeDoubleControlBlock()
{
    return &control;
}

#ifdef BRIDGE_DOUBLE_OSTREL
std::int16_t FuncVal(double* value, std::int16_t relType, std::int32_t index, const double* point, std::int32_t)
{
    record(relType, index, point);
    // A formula takes over completely: it writes the value itself, and what it returns becomes the
    // result. The call has been recorded by then in either case.
    if (control.formula)
        return static_cast<std::int16_t>(control.formula(relType, index, point, value));
    *value = control.value;
    return static_cast<std::int16_t>(control.result);
}

std::int16_t GradVal(double* gradient, std::int32_t, std::int16_t relType, std::int32_t index, const double* point,
                     std::int32_t)
{
    record(relType, index, point);
    writeGradient(gradient);
    return static_cast<std::int16_t>(control.result);
}

void cleanup()
{
    ++control.cleanups;
}

#ifndef BRIDGE_DOUBLE_EVALUATION_ONLY
// The path is ignored, so a test can load any file content.
std::int32_t ParseFile(const char*)
{
    return control.parseResult;
}

std::int32_t GetParseError(char* text, std::int32_t capacity)
{
    if (capacity > 0)
        text[0] = '\0';
    return 0;
}

void statistics(std::int32_t* counts, std::int32_t count)
{
    // Stops at 18 counts even if the caller asks for more; entries beyond that stay as they were.
    for (std::int32_t k = 0; k < count && k < 18; ++k)
        counts[k] = control.counts[k];
}

void GetBoundType(std::int16_t* codes, double* lows, double* highs, std::int32_t count)
{
    // A negative count set by a test simply ends the loop at once, so the double itself survives
    // the bad answers it gives.
    for (std::int32_t i = 0; i < count && i < control.counts[3]; ++i) {
        codes[i] = 2;
        lows[i] = -1e10;
        highs[i] = 1;
    }
}

void GetObjType(std::int16_t* codes, std::int32_t count)
{
    for (std::int32_t i = 0; i < count && i < control.counts[4]; ++i)
        codes[i] = 21;
}

void GetVarBounds(BoundPair* pairs, std::int32_t count)
{
    for (std::int32_t j = 0; j < count && j < control.counts[0]; ++j)
        pairs[j] = BoundPair{10, 0};
}

std::int32_t SizeofCgrad(std::int32_t)
{
    return control.gradientSize;
}

std::int32_t SizeofOgrad(std::int32_t)
{
    return control.gradientSize;
}

// Writing stops at the capacity, but the return value doesn't: with capacity 2 and gradientCount
// 1000, two entries are written and 1000 is reported. A test can thus claim too many entries
// without overrunning the caller's array.
std::int32_t GetCgrad(GradEntry* entries, std::int32_t capacity, std::int32_t)
{
    for (std::int32_t k = 0; k < capacity && k < control.gradientCount; ++k)
        entries[k] = GradEntry{control.gradientVarno, 1.0};
    return control.gradientCount;
}

std::int32_t GetOgrad(GradEntry* entries, std::int32_t capacity, std::int32_t index)
{
    return GetCgrad(entries, capacity, index);
}

std::int32_t QuadCheck(std::int32_t, std::int32_t)
{
    return 0;
}

void VRXqp_opify() {}
#endif
#else
#ifndef BRIDGE_DOUBLE_EVALUATION_ONLY
namespace {

// One call counter for each reading procedure, set back to zero by GStats.
std::int32_t readingCalls[5] = {};
std::string name; // the text a name points to until the next call

// Counts the call whether or not it fails. failAt counts from 0, so 2 fails the third call since
// GStats, and -1 fails every call of the chosen procedure.
bool fails(BrindoReadingProcedure procedure)
{
    const std::int32_t call = readingCalls[procedure]++;
    return control.failing == procedure && (control.failAt == -1 || control.failAt == call);
}

} // namespace

std::int32_t GStats(const char* folder, std::int32_t* counts, std::int32_t count)
{
    // GStats starts a new reading. The reset comes before its own check, so its call number is 0
    // each time.
    for (std::int32_t& calls : readingCalls)
        calls = 0;
    control.lastFolder = folder;
    if (fails(kGStatsFails))
        return 1;
    for (std::int32_t k = 0; k < count && k < 18; ++k)
        counts[k] = control.counts[k];
    return 0;
}

std::int32_t GVarData(std::int32_t index, const char** varName, std::int16_t* type, double* lower, double* upper,
                      std::int32_t* count)
{
    if (fails(kGVarDataFails))
        return 1;
    // The shared buffer is overwritten by the next name, so a caller must copy the text before it
    // calls again. Variables 0 to 3 take their bounds from the control block, later ones get 0 and
    // 10.
    name = "x" + std::to_string(index);
    *varName = name.c_str();
    *type = 6;
    *lower = index < 4 ? control.lowers[index] : 0;
    *upper = index < 4 ? control.uppers[index] : 10;
    *count = 99;
    return 0;
}

std::int32_t GNVars(std::int32_t, std::int32_t, std::int32_t* count)
{
    if (fails(kGNVarsFails))
        return 1;
    *count = control.gradientSize;
    return 0;
}

std::int32_t GRowData(std::int32_t kind, std::int32_t index, const char** rowName, std::int16_t* code, double* lower,
                      double* upper, std::int32_t* varList, std::int32_t capacity, std::int16_t* shape)
{
    if (fails(kGRowDataFails))
        return 1;
    // Kind 1 is a constraint, and anything else is treated as an objective: index 0 gives c0 or
    // o0, each with its own code and bounds.
    name = (kind == 1 ? "c" : "o") + std::to_string(index);
    *rowName = name.c_str();
    *code = kind == 1 ? 2 : 21;
    *lower = kind == 1 ? -1e10 : 0;
    *upper = kind == 1 ? 1 : 0;
    // Fills as many entries as GNVars announces, unless the capacity is smaller.
    for (std::int32_t k = 0; k < capacity && k < control.gradientSize; ++k)
        varList[k] = control.gradientVarno;
    *shape = 9;
    return 0;
}
#endif

std::int32_t GFuncEval(std::int32_t relType, std::int32_t index, const double* point, double* value,
                       std::int32_t* errorFlag)
{
    // Value, error flag and result are set independently, so a test can combine a good result with
    // a raised error flag.
    record(relType, index, point);
    *value = control.value;
    *errorFlag = control.errorFlag;
    return control.result;
}

std::int32_t GGradEval(double* gradient, std::int32_t relType, std::int32_t index, const double* point,
                       double* value, std::int32_t* errorFlag)
{
    record(relType, index, point);
    writeGradient(gradient);
    *value = control.value;
    *errorFlag = control.errorFlag;
    return control.result;
}

void GCleanUp()
{
    ++control.cleanups;
}
#endif

} // extern "C"

// The procedures must match the types the program calls them through.
#ifdef BRIDGE_DOUBLE_OSTREL
static_assert(std::is_same_v<decltype(&FuncVal), OstrelFuncValProc>);
// The program finds these procedures by name at run time, where a wrong signature would go
// unnoticed; here it stops the build.
static_assert(std::is_same_v<decltype(&GradVal), OstrelGradValProc>);
static_assert(std::is_same_v<decltype(&cleanup), OstrelCleanupProc>);
#ifndef BRIDGE_DOUBLE_EVALUATION_ONLY
// These procedures exist only in the full build, so their checks need the same condition.
static_assert(std::is_same_v<decltype(&statistics), OstrelStatisticsProc>);
static_assert(std::is_same_v<decltype(&GetCgrad), OstrelGetGradProc>);
static_assert(std::is_same_v<decltype(&GetVarBounds), OstrelGetVarBoundsProc>);
#endif
#else
#ifndef BRIDGE_DOUBLE_EVALUATION_ONLY
static_assert(std::is_same_v<decltype(&GStats), BrindoGStatsProc>);
static_assert(std::is_same_v<decltype(&GVarData), BrindoGVarDataProc>);
static_assert(std::is_same_v<decltype(&GNVars), BrindoGNVarsProc>);
static_assert(std::is_same_v<decltype(&GRowData), BrindoGRowDataProc>);
#endif
static_assert(std::is_same_v<decltype(&GFuncEval), BrindoFuncEvalProc>);
static_assert(std::is_same_v<decltype(&GGradEval), BrindoGradEvalProc>);
static_assert(std::is_same_v<decltype(&GCleanUp), BrindoCleanUpProc>);
#endif
