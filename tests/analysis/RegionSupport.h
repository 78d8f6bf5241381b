#pragma once
// What the region analysis tests share: the consensus dialog answered as a test says (Go with
// its entries stored as the dialog's Go stores them, or Cancel), the Constraints Workshop's
// pointer recorded in the progress log, and the enclosure roles and stored start point set in
// one call.
#include "analysis/FeasibleDialog.h"
#include "analysis/RegionState.h"
#include "tests/analysis/TighteningSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace region_test {

using tightening_test::Col;
using tightening_test::Row;

inline constexpr double kInf = 1e10;

class ScriptedConsensusDialog {
public:
    ScriptedConsensusDialog();    // installs itself
    ~ScriptedConsensusDialog();   // removes itself; the consensus parameters back to their design values

    bool cancel = false;
    varnix::ConsensusEntries entries = varnix::kDesignEntries;   // the boxes at Go
    std::vector<varnix::ConsensusRequest> requests;
    std::vector<std::string> progressTexts;
    int hides = 0;
    // Called with every progress text, before the caller yields.
    std::function<void(const std::string&)> onProgressText;
    // Called while the dialog waits for the user, before the answer.
    std::function<void()> onWait;
};

class RegionTest : public tightening_test::TighteningTest {
protected:
    RegionTest();
    ~RegionTest() override;

    // Roles by constraint index; the others keep theirs (42 after a load).
    void roles(std::initializer_list<std::pair<std::int32_t, std::int16_t>> list);
    // A start point stored in the given state.
    void storeStart(std::vector<double> point, std::int16_t state = 2);
    // The progress log's entries that `what` begins with.
    std::vector<std::string> logged(const std::string& what) const;

    ScriptedConsensusDialog dialog;
};

} // namespace region_test
