#pragma once
// What the analysis tests share: a fresh store with the default analysis settings and a seeded
// generator; small models from MPS text, loaded as the MPS road loads them; models whose
// functions the bridge double computes from formulas; and a trace file in a scratch folder.
#include "core/ModelStore.h"
#include "tests/access/BridgeDouble.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace analysis_test {

inline constexpr std::uint64_t kSeed = 20240611;

class AnalysisTest : public ::testing::Test {
protected:
    AnalysisTest();
    ~AnalysisTest() override;

    // Reads the MPS text with the library and loads it into the store: row maps, records,
    // nonzero counts, derived fields and variable links.
    void loadMps(const std::string& text);

    // A store over the given variables whose functions the bridge double (as the AMPL bridge)
    // evaluates through `formula`; algebraic shapes "nonlinear".
    void loadFormulaModel(std::vector<varnix::VarData> vars, std::vector<varnix::FuncData> cons,
                          std::vector<varnix::FuncData> objs, BridgeDoubleFormula formula);
    BridgeDoubleControl& bridge() { return *bridge_; }

    // Opens a trace file in the scratch folder with tracing enabled; its content so far.
    void openTrace();
    std::string traceText() const;

    engine_test::FreshStore store;
    engine_test::TempWorkFolder work;

private:
    BridgeDoubleControl* bridge_ = nullptr;
    void* bridgeHandle_ = nullptr;
    std::string tracePath_;
};

// The function a constraint or objective index names, for short assertions.
const varnix::FuncData& con(std::int32_t i);
const varnix::FuncData& obj(std::int32_t i);

} // namespace analysis_test
