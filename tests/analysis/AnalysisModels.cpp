/*
 * Builds the models on which the analysis tests run and puts the shared state back around each
 * test. The constructor sets default settings, empty histograms and a fixed random seed; the
 * destructor undoes what a test changed. A model comes either from MPS text written to the scratch
 * folder or from a store whose functions a formula in the bridge double computes.
 */
#include "tests/analysis/AnalysisModels.h"

#include "access/BridgeAbi.h"
#include "access/Bridges.h"
#include "access/ModelDerivations.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/FunctionAnalysis.h"
#include "core/Trace.h"
#include "platform/Random.h"
#include "tests/support/FileText.h"

#include <dlfcn.h>

namespace analysis_test {

using namespace varnix;

AnalysisTest::AnalysisTest()
{
    InitAnalysisSettings();
    ClearHistograms();
    platform::Randomize(kSeed);
}

AnalysisTest::~AnalysisTest()
{
    CloseTraceFile();
    ClearHistograms();
    InitAnalysisSettings();
    // The control block lies inside the library, so it must be cleared before the handle is
    // closed. Clearing also matters if another handle keeps the library loaded for the next test.
    if (bridge_)
        *bridge_ = {};
    if (bridgeHandle_)
        ::dlclose(bridgeHandle_);
}

void AnalysisTest::loadMps(const std::string& text)
{
    const std::string path = work.file("model.mps");
    engine_test::writeFile(path, text);
    engine_test::loadMpsFile(path);
}

void AnalysisTest::loadFormulaModel(std::vector<VarData> vars, std::vector<FuncData> cons, std::vector<FuncData> objs,
                                    BridgeDoubleFormula formula)
{
    SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
    bridgeHandle_ = ::dlopen((std::string(VARNIX_BRIDGE_DOUBLES) + "/" + kOstrelLibrary).c_str(), RTLD_NOW);
    ASSERT_NE(bridgeHandle_, nullptr);
    auto block = reinterpret_cast<BridgeDoubleControlProc>(::dlsym(bridgeHandle_, "BridgeDoubleControlBlock"));
    ASSERT_NE(block, nullptr);
    bridge_ = block();
    *bridge_ = {};
    bridge_->formula = formula;
    // The length has to be taken before vars is moved into the store below.
    bridge_->length = static_cast<std::int32_t>(vars.size());
    engine_test::setStore(std::move(vars), std::move(cons), std::move(objs));
    for (FuncData& f : Cons)
        f.AlgShape = c_GenNonlinear;
    for (FuncData& f : Objs) {
        f.AlgShape = c_GenNonlinear;
        f.BoundType = c_Minimize;
    }
    ModelingSys = kSysAmpl;
    InitDerivedModelFields();
    BuildVariableFunctionLinks();
    ModelIsLoaded = true;
}

void AnalysisTest::openTrace()
{
    tracePath_ = work.file("trace.txt");
    // OpenTraceFile gets a copy, so tracePath_ keeps the path that traceText reads later.
    std::string name = tracePath_;
    ASSERT_NE(OpenTraceFile(name), 0);
    TraceEnabled = 1;
}

std::string AnalysisTest::traceText() const
{
    return testing_support::readFile(tracePath_);
}

const FuncData& con(std::int32_t i)
{
    return Cons.at(static_cast<std::size_t>(i));
}

const FuncData& obj(std::int32_t i)
{
    return Objs.at(static_cast<std::size_t>(i));
}

} // namespace analysis_test
