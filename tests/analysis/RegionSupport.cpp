/*
 * Installs the callbacks through which region analysis tests steer the consensus dialog and record
 * window events. ScriptedConsensusDialog answers each wait from its public fields and keeps the
 * requests, texts and hides it sees, while RegionTest adds window and pointer events to the
 * inherited progress log. The destructors reset global analysis state so that it does not reach
 * the next test.
 */
#include "tests/analysis/RegionSupport.h"

#include "analysis/ConstraintConsensus.h"
#include "analysis/FunctionAnalysis.h"
#include "core/MainWindowHooks.h"

namespace region_test {

using namespace varnix;

ScriptedConsensusDialog::ScriptedConsensusDialog()
{
    FeasibleDialogHooks hooks;
    hooks.wait = [this](const ConsensusRequest& request) {
        requests.push_back(request);
        // Runs before cancel and entries are read, so a test can still change the answer from
        // here.
        if (onWait)
            onWait();
        ConsensusAnswer answer;
        // With cancel set, && stops before the store and the consensus parameters stay as they
        // were. A store that returns false also makes the answer not Go.
        answer.go = !cancel && StoreConsensusEntries(entries);
        if (answer.go)
            answer.entries = entries;
        return answer;
    };
    hooks.setProgressText = [this](const std::string& text) {
        progressTexts.push_back(text);
        if (onProgressText)
            onProgressText(text);
    };
    hooks.hide = [this] { ++hides; };
    SetFeasibleDialogHooks(std::move(hooks));
}

ScriptedConsensusDialog::~ScriptedConsensusDialog()
{
    // The hooks hold this, so they must go before the object does.
    SetFeasibleDialogHooks({});
    StoreConsensusEntries(kDesignEntries);
    HaltSearch = false;
    BootstrapCancel = false;
}

RegionTest::RegionTest()
{
    EnclosurePointState = 0;
    EnclosurePoint.clear();
    MainWindowHooks hooks;
    hooks.minimize = [this] { progress.log.push_back("minimize"); };
    hooks.restoreMaximized = [this] { progress.log.push_back("restore maximized"); };
    hooks.disableGettingAModel = [this] { progress.log.push_back("disable getting a model"); };
    hooks.enableGettingAModel = [this] { progress.log.push_back("enable getting a model"); };
    SetMainWindowHooks(hooks);
    SetAnalysisHourglass(c_Const, [this](bool busy) { progress.log.push_back(busy ? "hourglass" : "pointer"); });
}

RegionTest::~RegionTest()
{
    // The pointer callback writes to progress through this, so it is dropped while the fixture
    // still exists.
    SetAnalysisHourglass(c_Const, nullptr);
    EnclosurePointState = 0;
    EnclosurePoint.clear();
}

void RegionTest::roles(std::initializer_list<std::pair<std::int32_t, std::int16_t>> list)
{
    for (const auto& [c, role] : list)
        Cons.at(static_cast<std::size_t>(c)).SamplingRole = role;
}

void RegionTest::storeStart(std::vector<double> point, std::int16_t state)
{
    EnclosurePoint = std::move(point);
    EnclosurePointState = state;
}

std::vector<std::string> RegionTest::logged(const std::string& what) const
{
    std::vector<std::string> found;
    // Looking at position 0 alone makes rfind a prefix test: "hour" finds "hourglass", "glass"
    // does not.
    for (const std::string& line : progress.log)
        if (line.rfind(what, 0) == 0)
            found.push_back(line);
    return found;
}

} // namespace region_test
