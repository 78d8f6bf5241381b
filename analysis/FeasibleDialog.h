#pragma once
// The consensus dialog "Con. Consensus" (frmFeasible) as the engine sees it, without any widget:
// its public variables, which outlive the window, the checks and storing of its Go, and the
// protocol by which its three callers use it. The window installs the hooks when the main
// window opens; with none installed a request is answered as a Cancel and nothing is shown.
//
// The protocol:
//   "TightenBounds"  (Variables Workshop, action 7): TightenCurrentBoundsViaConsensus() shows
//                    the dialog and sets CalledFrom; Go runs BoxApproxFeasRegion; nobody waits.
//   "GetNearFeasPt"  (Points Workshop) and "Bootstrap" (the region analysis's start point):
//                    frm_feasible::WaitForParameters(request) shows the dialog, sets Done false,
//                    CalledFrom, the prompt and the presets, and waits in a nested event loop
//                    until Done turns true or the dialog is destroyed. Go stores the parameters
//                    (module ConstraintConsensus.h), clears CalledFrom (and hides the dialog for
//                    "GetNearFeasPt"), sets Done: the answer is Go, with the four texts. Cancel
//                    (or the dialog's title-bar close, or its unloading) sets Done with CalledFrom
//                    left set: the answer is Cancel.
// While a run started by the dialog's Go goes on, Go and every new request are ignored (a
// waiting request is answered Cancel at once).
//
//   StoreConsensusEntries(texts)   Go's checks in order, each failure with its message (title
//                    "Data Entry Error", OK, no icon) and nothing stored: a text that is no
//                    number "Entries must be numeric!"; a count outside 32 bits (counts round
//                    half to even), iterations or points not positive, a movement tolerance not
//                    positive or a negative tolerance "Entry out of allowed range!"; a movement
//                    tolerance not below the tolerance "Movement tolerance must be smaller than
//                    the approximate feasibility tolerance!". Then FeasDistTol, MoveTol,
//                    MaxItns and NumRandomPts are stored.
#include <functional>
#include <optional>
#include <string>

namespace varnix {

// The texts of the dialog's four boxes.
struct ConsensusEntries {
    std::string tolerance;   // txtTolerance: FeasDistTol
    std::string moveTol;     // txtMoveTol: MoveTol
    std::string maxItns;     // txtMaxItns: MaxItns
    std::string numPoints;   // txtNumPoints: NumRandomPts
};
inline const ConsensusEntries kDesignEntries{"100", "0.5", "500", "100"};

bool StoreConsensusEntries(const ConsensusEntries& entries);

// A waiting caller's request: its name, the prompt for lblProgress (empty: the label keeps its
// text) and the boxes it presets.
struct ConsensusRequest {
    std::string calledFrom;
    std::string prompt;
    std::optional<std::string> tolerance, moveTol, maxItns, numPoints;
};
struct ConsensusAnswer {
    bool go = false;
    ConsensusEntries entries;   // the boxes' texts at Go
};

struct FeasibleDialogHooks {
    std::function<ConsensusAnswer(const ConsensusRequest&)> wait;
    std::function<void(const std::string& calledFrom)> show;   // modeless, with the focus
    std::function<void(const std::string& text)> setProgressText;
    std::function<void()> hide;
};
void SetFeasibleDialogHooks(FeasibleDialogHooks hooks);

namespace frm_feasible {
// The request being served; Go clears it for "GetNearFeasPt" and "Bootstrap", so a value left
// after Done means the user cancelled.
extern std::string CalledFrom;
// True once Go has finished, Cancel was pressed or the window was destroyed.
extern bool Done;

ConsensusAnswer WaitForParameters(const ConsensusRequest& request);
void Show(const std::string& calledFrom);
// lblProgress's text, repainted at once.
void SetProgressText(const std::string& text);
void Hide();
} // namespace frm_feasible

// The Variables Workshop's action "tighten current bounds via constraint consensus method":
// "This action cannot be used: there are no constraints." without constraints, else the dialog
// for "TightenBounds".
void TightenCurrentBoundsViaConsensus();

} // namespace varnix
