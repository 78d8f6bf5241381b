#include "tests/access/BridgeDouble.h"

#include "access/BridgeAbi.h"

#include <type_traits>

namespace {

BridgeDoubleControl control;

void record(std::int32_t relType, std::int32_t index, const double* point)
{
    ++control.calls;
    control.lastRelType = relType;
    control.lastIndex = index;
    control.lastPointSum = 0;
    for (std::int32_t i = 0; i < control.length; ++i)
        control.lastPointSum += point[i];
}

void writeGradient(double* gradient)
{
    for (std::int32_t i = 0; i < control.length; ++i)
        gradient[i] = control.gradientBase + i;
}

} // namespace

extern "C" {

BridgeDoubleControl* BridgeDoubleControlBlock()
{
    return &control;
}

#ifdef BRIDGE_DOUBLE_OSTREL
std::int16_t FuncVal(double* value, std::int16_t relType, std::int32_t index, const double* point)
{
    record(relType, index, point);
    if (control.formula)
        return static_cast<std::int16_t>(control.formula(relType, index, point, value));
    *value = control.value;
    return static_cast<std::int16_t>(control.result);
}

std::int16_t GradVal(double* gradient, std::int16_t relType, std::int32_t index, const double* point)
{
    record(relType, index, point);
    writeGradient(gradient);
    return static_cast<std::int16_t>(control.result);
}

void cleanup()
{
    ++control.cleanups;
}
#else
std::int32_t GFuncEval(std::int32_t relType, std::int32_t index, const double* point, double* value,
                       std::int32_t* errorFlag)
{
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
static_assert(std::is_same_v<decltype(&GradVal), OstrelGradValProc>);
static_assert(std::is_same_v<decltype(&cleanup), OstrelCleanupProc>);
#else
static_assert(std::is_same_v<decltype(&GFuncEval), BrindoFuncEvalProc>);
static_assert(std::is_same_v<decltype(&GGradEval), BrindoGradEvalProc>);
static_assert(std::is_same_v<decltype(&GCleanUp), BrindoCleanUpProc>);
#endif
