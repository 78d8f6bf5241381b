#pragma once
// A stand-in for the bridge libraries, built as libostrel.so and libbrindo.so in a folder of its
// own. It exports the bridge's procedures (access/BridgeAbi.h) and a control block through
// which a test sets what the next calls answer and reads what they were given. A second
// libostrel.so and libbrindo.so, in a folder of their own, have only the evaluation and
// clean-up procedures.
#include <cstdint>
#include <string>

// A function value computed from the point: returns the procedure's result (-1 success) and
// writes the value.
using BridgeDoubleFormula = std::int32_t (*)(std::int32_t relType, std::int32_t index, const double* point,
                                             double* value);

struct BridgeDoubleControl {
    // What the evaluation procedures answer; with a formula the value procedures answer
    // through it instead of `result` and `value`.
    BridgeDoubleFormula formula = nullptr;
    std::int32_t result = -1;
    std::int32_t errorFlag = 0;
    double value = 0;
    double gradientBase = 0;   // gradient entry i becomes gradientBase + i
    std::int32_t length = 3;   // the number of variables it takes the model to have
    // What Ostrel's reading procedures answer: every function has gradientSize variables by
    // SizeofCgrad/SizeofOgrad, and GetCgrad/GetOgrad return gradientCount, writing (within the
    // capacity) entries that name gradientVarno. Bounds are 0 and 10, relations c_LessThan.
    std::int32_t parseResult = 1;
    std::int32_t counts[18] = {};
    std::int32_t gradientSize = 0;
    std::int32_t gradientCount = 0;
    std::int32_t gradientVarno = 0;
    // What Brindo's reading procedures answer: the counts above; variable j (j < 4) has the
    // bounds lowers[j] and uppers[j], others 0 and 10, all of type c_Real; every function has
    // gradientSize variables by GNVars, and GRowData writes (within the capacity) that many
    // entries naming gradientVarno. The procedure `failing` (a BrindoReadingProcedure) fails
    // at its call number `failAt` (from 0; GNVars and GRowData count constraints, then
    // objectives), or at every call when failAt is -1.
    std::int32_t failing = 0;
    std::int32_t failAt = -1;
    double lowers[4] = {};
    double uppers[4] = {};
    std::string lastFolder;      // what GStats was given
    // What they were given.
    std::int32_t calls = 0;
    std::int32_t cleanups = 0;
    std::int32_t lastRelType = -99;
    std::int32_t lastIndex = -99;
    double lastPointSum = 0;
};

enum BrindoReadingProcedure { kNoFailure, kGStatsFails, kGVarDataFails, kGNVarsFails, kGRowDataFails };

extern "C" BridgeDoubleControl* BridgeDoubleControlBlock();
using BridgeDoubleControlProc = BridgeDoubleControl* (*)();
