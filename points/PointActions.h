#pragma once
// The point actions of the Points Workshop ("Perform Action >") that search for points or change
// the temporary bounds around one, without the window: the window passes what it must do itself
// (PointActionsView) and dispatches its action list to these.
//
//   RandomPointSampling(view)     action 0: NumLineSegments segments inside the temporary bounds
//                                 behind the progress window "Progress: Random Point Sampling"
//                                 (the bar every 10 segments, Stop read once per segment), the
//                                 main window minimised and the model-source items disabled
//                                 until the run ends, however it ends; the question whether to
//                                 use interior points comes after the minimising; then one
//                                 message of what changed (ReportNewSpecialPoints) and, when the
//                                 window shows a special point (items 8 to 10), that point again
//   SetBoxAroundCurrentPoint(view)   action 1: the x% box dialog around CurrentPoint, then the
//                                 grid, whether the box was applied or not; a point that is not
//                                 defined gets "Can not set a box around this point.  This point
//                                 is currently invalid." and nothing else
//   LookAtObjFlatness(view)       action 2: needs a selected objective; the x% box (as action 1,
//                                 its notice included), the grid, the analysis of the objective
//                                 within the temporary bounds now in force, its slope histogram
//   ReadPointIntoUserPoints(dialog, complete)   action 4's reading: the file's point becomes the
//                                 last user-defined point (named "user-defined point number n"
//                                 when the file names none); its index, or -1
//   WriteCurrentPointToFile(dialog)  action 5: CurrentPoint to a point file; a point that is not
//                                 defined gets "Can not write this point to a file.  This point
//                                 is currently invalid." and nothing is written
//   GetNearFeasiblePoint(view)    action 8: the checks (no constraints; a feasible point found
//                                 already), then FindNearFeasiblePoint
//   FindNearFeasiblePoint(view)   the consensus dialog for "GetNearFeasPt", then
//                                 ConstraintConsensus from NumRandomPts random starts inside the
//                                 temporary bounds until one succeeds or Stop; a point found is
//                                 offered to the special points
// Every action holds the program busy while it runs (no model road, unload or quit).
#include "platform/Prompts.h"
#include "points/PointFile.h"

#include <cstdint>
#include <functional>

namespace varnix {

// The reason the program gives while an action holds it busy.
inline constexpr const char* kPointActionBusyReason = "A point action is running. Wait until it ends.";

// What the actions ask of the Points Workshop.
struct PointActionsView {
    std::function<std::int32_t()> shownChoice;   // the index cboTitle shows
    std::function<void()> reloadShownPoint;      // cboTitle_Click
    std::function<void()> showClosestPoint;      // cboTitle := 8 "pt closest to feasibility"
    std::function<void()> activate;              // Form_Activate
    std::function<void()> xPercentBox;           // frmPointXPercentBox, modal
    std::function<void()> fillPointGrid;         // FillPointGrid
};

void RandomPointSampling(const PointActionsView& view);
void SetBoxAroundCurrentPoint(const PointActionsView& view);
void LookAtObjFlatness(const PointActionsView& view);
std::int32_t ReadPointIntoUserPoints(platform::FileRequest& dialog, const CompleteUnassigned& complete);
void WriteCurrentPointToFile(platform::FileRequest& dialog);
void GetNearFeasiblePoint(const PointActionsView& view);
void FindNearFeasiblePoint(const PointActionsView& view);

} // namespace varnix
