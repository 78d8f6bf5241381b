#pragma once
// A stand-in for the bridge libraries, built as libostrel.so and libbrindo.so in a folder of its
// own. It exports the bridge's procedures (access/BridgeAbi.h) and a control block through
// which a test sets what the next calls answer and reads what they were given. A second
// libostrel.so, in a folder of its own, has only the evaluation and clean-up procedures.
#include <cstdint>

struct BridgeDoubleControl {
    // What the evaluation procedures answer.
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
    // What they were given.
    std::int32_t calls = 0;
    std::int32_t cleanups = 0;
    std::int32_t lastRelType = -99;
    std::int32_t lastIndex = -99;
    double lastPointSum = 0;
};

extern "C" BridgeDoubleControl* BridgeDoubleControlBlock();
using BridgeDoubleControlProc = BridgeDoubleControl* (*)();
